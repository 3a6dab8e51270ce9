#include "catalogue/catalogue_rewrite.h"

#include "catalogue/point_layouts.h"
#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/text/file_system.h"
#include "core/text/line_reader.h"
#include "core/text/line_writer.h"
#include "core/text/numbers.h"
#include "core/text/reverse_tokens.h"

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

// The backup and the reversed lines in one reading of the catalogue: every line into the backup, the
// point lines through ReverseTokens into obv.txt; returns the number of point lines. The points are
// read, and checked, when the catalogue is rebuilt from obv.txt.
long long BackUpAndReverse(const CatalogueFiles& files, ReplacementFile& backup) {
    LineReader in(files.catalogue);
    LineWriter out(files.reversed, LineWriter::Mode::Scratch);
    std::string_view line;
    std::string text(kCountIndent);
    if (in.next(line)) {
        backup.writer().writeLine(line);
        text.append(line);
    }
    out.writeLine(text);
    long long count = 0;
    while (in.next(line)) {
        backup.writer().writeLine(line);
        if (TrimControl(line).empty())
            continue;
        ReverseTokensInto(line, text);
        out.writeLine(text);
        ++count;
    }
    out.close();
    return count;
}

void Rebuild(const CatalogueFiles& files, ReplacementFile& file, long long count,
             const PointLineWriter& writePoint, LineSink* copy) {
    LineReader in(files.reversed);
    const auto emit = [&](std::string_view text) {
        file.writer().writeLine(text);
        if (copy)
            copy->writeLine(text);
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
    : catalogue(directory / kCatalogueFile), backup(directory / "obcat.bak"),
      reversed(directory / "obv.txt") {}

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

long long RewriteCatalogue(const CatalogueFiles& files, const PointLineWriter& writePoint, LineSink* copy) {
    CheckCountLineOf(files.catalogue);
    ReplacementFile catalogue(files.catalogue);
    ReplacementFile backup(files.backup);
    ScratchFile scratch(files.reversed);
    const long long count = BackUpAndReverse(files, backup);
    try {
        Rebuild(files, catalogue, count, writePoint, copy);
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
    return count;
}

long long NormaliseCatalogueFile(const CatalogueFiles& files, LineSink* copy) {
    return RewriteCatalogue(
        files,
        [](const PointLineTokens& point, std::string& line) {
            AppendNormalisedPointLine(line, point);
            return true;
        },
        copy);
}

Deletion DeleteCataloguePoints(const CatalogueFiles& files, std::string_view target, LineSink* copy) {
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
        copy);
    return deletion;
}

} // namespace kvlin
