#pragma once
// Normalisations repeated within one computation against the same made from scratch: three in a row,
// each remembering what the last wrote, give the files that three from scratch in another directory give.
#include "core/files/repeatable_rewrite.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kvlin::test {

// What one normalisation left: the file, its backup, the count it gave, and whether its scratch file is
// still there.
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

struct Runs {
    std::string edit = {};        // when set, written between the second run and the third (in place)
    const char* edited = nullptr; // into this file; the input when not set
    bool comesBack = true;        // the file normalised comes back as it went in: the last run is remembered
};

// Three normalisations in a row, remembered, against three from scratch in another directory.
template <class Normalise>
inline void RepeatLikeFromScratch(const char* file, const std::string& input, Normalise normalise,
                                  const Runs& runs = {}) {
    const auto edit = [&](int run) {
        if (run == 2 && !runs.edit.empty())
            WriteFile(runs.edited ? runs.edited : file, runs.edit);
    };
    TempDir remembered;
    WriteFile(file, input);
    std::optional<RewriteRecord> record;
    std::vector<Outputs> repeated;
    for (int run = 0; run < 3; ++run) {
        edit(run);
        repeated.push_back(normalise(&record));
    }
    EXPECT_EQ(record.has_value(), runs.comesBack) << file;
    TempDir fresh;
    WriteFile(file, input);
    for (int run = 0; run < 3; ++run) {
        edit(run);
        EXPECT_EQ(normalise(nullptr), repeated[run]) << file << " run " << run + 1;
    }
}

} // namespace kvlin::test
