#include "catalogue/catalogue_rewrite.h"

#include "catalogue/point_layouts.h"
#include "core/files/file_system.h"
#include "core/files/job_files.h"
#include "core/files/line_reader.h"
#include "core/files/line_writer.h"
#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "core/text/reverse_tokens.h"

#include <fcntl.h>
#include <utility>

namespace kvlin {

namespace {

constexpr const char* kFreeLayoutExpected =
    "Ожидались имя пункта и три числа X, Y, H через пробелы; дробная часть отделяется точкой.";
constexpr const char* kCountLineExpected =
    "Ожидалось число пунктов: первую строку каталога программа не читает, и записанный в ней пункт был бы "
    "потерян. Вставьте перед ним строку с числом пунктов.";
constexpr std::string_view kCountIndent = "     ";

// Removes obv.txt when the rewrite ends early; the normal end removes it with errors reported.
class ScratchFile {
public:
    explicit ScratchFile(const std::filesystem::path& path) : path_(path) {}
    ~ScratchFile() {
        if (!removed_)
            RemoveFileQuietly(path_);
    }
    void remove() {
        removed_ = true;
        RemoveFile(path_);
    }

private:
    const std::filesystem::path& path_;
    bool removed_ = false;
};

void CheckCountLineOf(const std::filesystem::path& catalogue) {
    LineReader in(catalogue);
    std::string_view line;
    if (in.next(line))
        CheckCountLine(line, in.name());
}

// An unreadable point is shown where the user wrote it: the point-th non-blank line after line 1 of
// Obcat.txt, which the rewrite has not changed.
void LocateInCatalogue(const CatalogueFiles& files, long long point, InputError& error) {
    LineReader catalogue(files.catalogue);
    std::string_view line;
    catalogue.next(line);
    long long seen = 0;
    while (catalogue.next(line)) {
        if (!TrimControl(line).empty() && ++seen == point) {
            error.locate(files.catalogue.filename().string(), catalogue.lineNumber(), std::string(line),
                         kFreeLayoutExpected);
            return;
        }
    }
}

// What a normalisation notes for the next one: the point lines as they went in and as they came out,
// and obv.txt kept open.
struct Trace {
    ContentHasher pointsRead, pointsWritten;
    SharedFile reversed;
    std::uint64_t reversedTail = 0;
    std::uint64_t reversedSize = 0;
};

void AddLine(ContentHasher& hasher, std::string_view line) {
    hasher.add(line);
    hasher.add(kLineEnd);
}

// The backup and the reversed lines in one reading of the catalogue: every line into the backup, the
// point lines through ReverseTokens into obv.txt; returns the number of point lines. The points are
// read, and checked, when the catalogue is rebuilt from obv.txt.
long long BackUpAndReverse(const CatalogueFiles& files, ReplacementFile& backup, SharedFile& reversed,
                           Trace* trace) {
    LineReader in(files.catalogue);
    LineWriter out(files.reversed, LineWriter::Mode::Scratch);
    std::string_view line;
    std::string text(kCountIndent);
    if (in.next(line)) {
        backup.writer().writeLine(line);
        text.append(line);
    }
    out.writeLine(text);
    const std::uint64_t tail = text.size() + kLineEnd.size();
    std::uint64_t size = tail;
    long long count = 0;
    while (in.next(line)) {
        backup.writer().writeLine(line);
        if (TrimControl(line).empty())
            continue;
        ReverseTokensInto(line, text);
        out.writeLine(text);
        size += text.size() + kLineEnd.size();
        ++count;
        if (trace)
            AddLine(trace->pointsRead, line);
    }
    out.close();
    if (out.version())
        reversed = out.version()->file;
    if (trace && out.version()) {
        trace->reversed = out.version()->file;
        trace->reversedTail = tail;
        trace->reversedSize = size;
    }
    return count;
}

// obv.txt is read back through the descriptor it was written with, whatever has its name meanwhile.
void Rebuild(const CatalogueFiles& files, const SharedFile& reversed, ReplacementFile& file, long long count,
             const PointLineWriter& writePoint, Trace* trace) {
    LineReader in(reversed, files.reversed.filename().string());
    bool countLine = true;
    const auto emit = [&](std::string_view text) {
        file.writer().writeLine(text);
        if (trace && !countLine)
            AddLine(trace->pointsWritten, text);
        countLine = false;
    };
    std::string_view line;
    in.next(line); // the count line of the catalogue, not read
    std::string text(kCountIndent);
    AppendInteger(text, count, 0);
    emit(text);
    PointLineTokens point;
    while (in.next(line)) {
        try {
            ReadReversedPointLine(line, point);
        } catch (InputError& error) {
            LocateInCatalogue(files, in.lineNumber() - 1, error);
            throw;
        }
        text.clear();
        if (writePoint(point, text))
            emit(text);
    }
}

} // namespace

CatalogueFiles::CatalogueFiles(const std::filesystem::path& directory)
    : catalogue(directory / kCatalogueFile), backup(directory / kCatalogueBackup),
      reversed(directory / kCatalogueScratch) {}

void ReadReversedPointLine(std::string_view reversed, PointLineTokens& point) {
    point.h = ReadNumberText(reversed);
    point.y = ReadNumberText(reversed);
    point.x = ReadNumberText(reversed);
    point.name = FirstBytes(TrimControl(reversed), kNameWidth);
}

void CheckCountLine(std::string_view line, const std::string& file) {
    const std::string reversed = ReverseTokens(line);
    std::string_view rest = reversed;
    for (int number = 0; number < 3; ++number)
        if (!IsNumberToken(NextWord(rest)))
            return;
    if (TrimControl(rest).empty())
        return;
    InputError error;
    error.locate(file, 1, std::string(line), kCountLineExpected);
    throw error;
}

void CheckCatalogueRewritable(const CatalogueFiles& files) {
    CheckReplaceable(files.catalogue);
    CheckReplaceable(files.backup);
}

namespace {

// The rewrite, with a trace for the next normalisation when one is asked for.
long long Rewrite(const CatalogueFiles& files, const PointLineWriter& writePoint,
                  std::optional<FileVersion>* shown, std::optional<CatalogueNormalisation>* repeat) {
    CheckCountLineOf(files.catalogue);
    ReplacementFile catalogue(files.catalogue);
    if (shown || repeat)
        catalogue.writer().keepLineIndex();
    if (repeat)
        catalogue.writer().digestContent();
    ReplacementFile backup(files.backup);
    ScratchFile scratch(files.reversed);
    std::optional<Trace> trace;
    if (repeat)
        trace.emplace();
    Trace* const traced = trace ? &*trace : nullptr;
    SharedFile reversed;
    const long long count = BackUpAndReverse(files, backup, reversed, traced);
    try {
        Rebuild(files, reversed, catalogue, count, writePoint, traced);
    } catch (const InputError&) {
        backup.commit(); // the catalogue as it stood is kept in the backup
        throw;
    }
    // Neither file changes unless both can: a write-protected catalogue that the rewrite would change
    // (or backup) stops the rewrite here, with everything as it was.
    catalogue.close();
    backup.close();
    backup.commit();
    catalogue.commit();
    scratch.remove();
    if (shown)
        *shown = catalogue.version();
    if (repeat && trace->reversed && catalogue.version() &&
        trace->pointsRead.digest() == trace->pointsWritten.digest()) {
        *repeat = CatalogueNormalisation{RecordWritten(files.catalogue, catalogue.writer().digest()),
                                         catalogue.version()->lines,
                                         count,
                                         trace->reversed,
                                         trace->reversedTail,
                                         trace->reversedSize};
    }
    return count;
}

// Makes the three files of the last normalisation again by copying, when the catalogue is still as it
// wrote it; nothing when it is not.
std::optional<long long> Repeat(const CatalogueFiles& files, const CatalogueNormalisation& last,
                                std::optional<FileVersion>* shown) {
    const int fd = ::open(files.catalogue.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    const FileHandle input(fd);
    if (!StillWritten(fd, last.catalogue))
        return std::nullopt;
    const std::uint64_t size = last.catalogue.identity.size;
    // The same steps as the rewrite, so that every rule on the files holds as it does there.
    ReplacementFile catalogue(files.catalogue);
    catalogue.writer().keepOpen();
    ReplacementFile backup(files.backup);
    ScratchFile scratch(files.reversed);
    backup.writer().copyFrom(fd, 0, size); // the catalogue line for line: the same bytes
    {
        LineWriter out(files.reversed, LineWriter::Mode::Scratch);
        std::string text(kCountIndent);
        text.append(kCountIndent);
        AppendInteger(text, last.count, 0);
        out.writeLine(text);
        out.copyFrom(last.reversed->fd(), last.reversedTail, last.reversedSize - last.reversedTail);
        out.close();
    }
    catalogue.writer().copyFrom(fd, 0, size);
    catalogue.close();
    backup.close();
    backup.commit();
    catalogue.commit();
    scratch.remove();
    if (shown && catalogue.version()) {
        FileVersion version = *catalogue.version();
        version.lines = last.lines;
        *shown = std::move(version);
    }
    return last.count;
}

} // namespace

long long RewriteCatalogue(const CatalogueFiles& files, const PointLineWriter& writePoint,
                           std::optional<FileVersion>* shown) {
    return Rewrite(files, writePoint, shown, nullptr);
}

long long NormaliseCatalogueFile(const CatalogueFiles& files, std::optional<FileVersion>* shown,
                                 std::optional<CatalogueNormalisation>* repeat) {
    std::optional<CatalogueNormalisation> last;
    if (repeat)
        last = std::exchange(*repeat, std::nullopt); // whatever happens, it is used at most once
    if (last) {
        if (const std::optional<long long> count = Repeat(files, *last, shown)) {
            last->catalogue = RecordWritten(files.catalogue, last->catalogue.digest);
            *repeat = std::move(last);
            return *count;
        }
    }
    return Rewrite(
        files,
        [](const PointLineTokens& point, std::string& line) {
            AppendNormalisedPointLine(line, point);
            return true;
        },
        shown, repeat);
}

Deletion DeleteCataloguePoints(const CatalogueFiles& files, std::string_view target,
                               std::optional<FileVersion>* shown) {
    Deletion deletion;
    deletion.pointsBefore = RewriteCatalogue(
        files,
        [&](const PointLineTokens& point, std::string& line) {
            if (TrimControl(point.name) == target) {
                ++deletion.removed;
                return false;
            }
            AppendEntryPointLine(line, point);
            return true;
        },
        shown);
    return deletion;
}

} // namespace kvlin
