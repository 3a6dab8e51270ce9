// A normalisation repeated within a computation: when its input is still exactly what the last one
// wrote, and that one's lines came out as they went in, it writes the same three files by copying. Every
// file is then byte for byte what a normalisation from scratch writes; an input changed in the meantime,
// even in the same tick of the clock without changing its size or time stamps, is normalised anew.
#include "catalogue/catalogue_rewrite.h"
#include "core/files/written_content.h"
#include "statement/normalise_statement.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
#include <sys/stat.h>

namespace kvlin {
namespace {

namespace fs = std::filesystem;

struct Outputs {
    std::string file, backup;
    long long count = 0;
    bool scratchLeft = false;
    bool operator==(const Outputs&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Outputs& o) {
        return out << "count " << o.count << (o.scratchLeft ? ", scratch file left" : "") << "\nfile:\n"
                   << o.file << "backup:\n"
                   << o.backup;
    }
};

Outputs Catalogue(std::optional<RewriteRecord>* repeat) {
    Outputs out;
    out.count = NormaliseCatalogueFile(CatalogueFiles(), nullptr, repeat);
    out.file = test::ReadFile("Obcat.txt");
    out.backup = test::ReadFile("obcat.bak");
    out.scratchLeft = fs::exists("obv.txt");
    return out;
}

Outputs Statement(std::optional<RewriteRecord>* repeat) {
    Outputs out;
    out.count = NormaliseStatementFile({}, nullptr, repeat);
    out.file = test::ReadFile("Kvdat.txt");
    out.backup = test::ReadFile("Kvdat.bak");
    out.scratchLeft = fs::exists("Kvlin_v.txt");
    return out;
}

struct Runs {
    std::string edit;             // when set, written between the second run and the third (in place)
    const char* edited = nullptr; // into this file; the input when not set
    bool comesBack = true;        // the file normalised comes back as it went in: the last run is remembered
};

// Three normalisations in a row, remembered, against three from scratch in another directory.
template <class Normalise>
void RepeatLikeFromScratch(const char* file, const std::string& input, Normalise normalise,
                           const Runs& runs = {}) {
    const auto edit = [&](int run) {
        if (run == 2 && !runs.edit.empty())
            test::WriteFile(runs.edited ? runs.edited : file, runs.edit);
    };
    test::TempDir remembered;
    test::WriteFile(file, input);
    std::optional<RewriteRecord> record;
    std::vector<Outputs> repeated;
    for (int run = 0; run < 3; ++run) {
        edit(run);
        repeated.push_back(normalise(&record));
    }
    EXPECT_EQ(record.has_value(), runs.comesBack) << file;
    test::TempDir fresh;
    test::WriteFile(file, input);
    for (int run = 0; run < 3; ++run) {
        edit(run);
        EXPECT_EQ(normalise(nullptr), repeated[run]) << file << " run " << run + 1;
    }
}

TEST(RepeatedNormalisation, CatalogueFilesAreThoseOfANormalisationFromScratch) {
    const std::string sample = test::DataFile("sample_Obcat.txt");
    const std::string normalised = test::DataFile("sample_Obcat_normalised.txt");
    RepeatLikeFromScratch("Obcat.txt", sample, Catalogue);     // free layout first
    RepeatLikeFromScratch("Obcat.txt", normalised, Catalogue); // repeats at once
    // A count line of its own and blank lines: the point lines still come out as they went in.
    RepeatLikeFromScratch("Obcat.txt", "99\r\n\r\n" + normalised.substr(8), Catalogue);
    // Edited between two normalisations: normalised anew.
    std::string edited = normalised;
    edited.replace(edited.find("593718.950"), 10, "593718.951");
    RepeatLikeFromScratch("Obcat.txt", normalised, Catalogue, {.edit = edited});
    // A name of two words comes out with its words the other way round, at every normalisation: the
    // catalogue written is never what the next one would write, so none is repeated by copying.
    RepeatLikeFromScratch("Obcat.txt", "1\r\nab cd 100 200 300\r\n", Catalogue, {.comesBack = false});
}

TEST(RepeatedNormalisation, StatementFilesAreThoseOfANormalisationFromScratch) {
    const std::string sample = test::DataFile("sample_Kvdat.txt");
    const std::string normalised = test::DataFile("sample_Kvdat_normalised.txt");
    RepeatLikeFromScratch("Kvdat.txt", sample, Statement);
    RepeatLikeFromScratch("Kvdat.txt", normalised, Statement);
    std::string edited = normalised;
    edited.replace(edited.find("125.122"), 7, "125.123");
    RepeatLikeFromScratch("Kvdat.txt", normalised, Statement, {.edit = edited});
    // The backup, which a repeat copies from itself, edited to as many bytes: normalised anew.
    std::string backup;
    {
        test::TempDir dir;
        test::WriteFile("Kvdat.txt", normalised);
        NormaliseStatementFile();
        backup = test::ReadFile("Kvdat.bak");
    }
    backup.replace(backup.find("125.122"), 7, "125.123");
    RepeatLikeFromScratch("Kvdat.txt", normalised, Statement, {.edit = backup, .edited = "Kvdat.bak"});
}

// A write-protected catalogue that already holds what the normalisation writes stays as it is, whether
// the files are written anew or copied.
TEST(RepeatedNormalisation, AProtectedCatalogueAlreadyNormalisedIsLeftAlone) {
    test::TempDir dir;
    test::WriteFile("Obcat.txt", test::DataFile("sample_Obcat_normalised.txt"));
    ::chmod("Obcat.txt", 0444);
    std::optional<RewriteRecord> record;
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(NormaliseCatalogueFile(CatalogueFiles(), nullptr, &record), 7);
    EXPECT_TRUE(record.has_value());
    EXPECT_EQ(test::ReadFile("Obcat.txt"), test::DataFile("sample_Obcat_normalised.txt"));
    EXPECT_EQ(fs::status("Obcat.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

// What settles that a file still holds what was written: its identity, and where the identity alone
// cannot tell (the file changed in the same tick of the clock as it was recorded), its bytes.
TEST(RepeatedNormalisation, AnEditInTheSameTickIsFoundByTheDigest) {
    test::TempDir dir;
    test::WriteFile("f.txt", "593718.950\r\n");
    ContentHasher written;
    written.add("593718.950\r\n");
    WrittenContent recorded = RecordWritten("f.txt", written.digest());
    const int fd = ::open("f.txt", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const FileHandle handle(fd);
    recorded.racy = true;
    EXPECT_TRUE(StillWritten(fd, recorded));
    // The same size, and, as a write in the same tick leaves them, the same identity: only the bytes
    // tell the edit.
    test::WriteFile("f.txt", "593718.951\r\n");
    ASSERT_TRUE(IdentityOf(fd, recorded.identity));
    EXPECT_FALSE(StillWritten(fd, recorded));
    recorded.racy = false; // recorded a tick after the last change: the identity settles it
    EXPECT_TRUE(StillWritten(fd, recorded));
    // A change of identity settles it the other way.
    recorded.identity.size += 1;
    EXPECT_FALSE(StillWritten(fd, recorded));
}

// Which identities cannot tell a later change alone: those of a file changed (its bytes, or its inode: a
// rename, a change of permissions) within the coarsest tick of a file system's clock, two seconds, before
// they were taken. A file just written is one of them, so a normalisation's record of it reads the bytes.
TEST(RepeatedNormalisation, AnIdentityTakenSoonAfterAChangeIsRacy) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    struct Case {
        const char* what;
        std::int64_t modifiedAgo, changedAgo;
        bool racy;
    };
    const Case cases[] = {
        {"changed now", 0, 0, true},
        {"changed a second ago", 1, 1, true},
        {"its bytes written long ago, its inode changed now", 100, 0, true},
        {"changed ten seconds ago", 10, 10, false},
    };
    for (const Case& c : cases) {
        FileIdentity identity;
        identity.inode = 1;
        identity.modifiedSeconds = now.tv_sec - c.modifiedAgo;
        identity.changedSeconds = now.tv_sec - c.changedAgo;
        EXPECT_EQ(IdentityIsRacy(identity), c.racy) << c.what;
    }
    test::TempDir dir;
    test::WriteFile("f.txt", "593718.950\r\n");
    EXPECT_TRUE(RecordWritten("f.txt", ContentDigest{}).racy);
}

} // namespace
} // namespace kvlin
