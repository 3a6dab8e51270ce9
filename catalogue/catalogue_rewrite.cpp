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

void BackUp(const CatalogueFiles& files) {
    LineReader in(files.catalogue);
    LineWriter out(files.backup, LineWriter::Mode::Create);
    std::string_view line;
    while (in.next(line))
        out.writeLine(line);
    out.close();
}

// An unreadable point is shown where the user wrote it: the point-th non-blank line after line 1 of
// obcat.bak, a line-for-line copy of Obcat.txt, so its line numbers are those of Obcat.txt.
void LocateInCatalogue(const CatalogueFiles& files, long long point, InputError& error) {
    LineReader backup(files.backup);
    std::string_view line;
    backup.next(line);
    long long seen = 0;
    while (backup.next(line)) {
        if (!TrimControl(line).empty() && ++seen == point) {
            error.locate(files.catalogue.filename().string(), backup.lineNumber(), std::string(line),
                         kFreeLayoutExpected);
            return;
        }
    }
}

// Writes obv.txt from obcat.bak; returns the number of point lines. The points are read, and checked,
// when the catalogue is rebuilt from it.
long long Reverse(const CatalogueFiles& files) {
    LineReader in(files.backup);
    LineWriter out(files.reversed, LineWriter::Mode::Create);
    std::string_view line;
    std::string text(kCountIndent);
    if (in.next(line))
        text.append(line);
    out.writeLine(text);
    long long count = 0;
    while (in.next(line)) {
        if (TrimControl(line).empty())
            continue;
        ReverseTokensInto(line, text);
        out.writeLine(text);
        ++count;
    }
    out.close();
    return count;
}

void Rebuild(const CatalogueFiles& files, long long count, const PointLineWriter& writePoint,
             LineSink* copy) {
    LineReader in(files.reversed);
    ReplacementFile file(files.catalogue);
    const auto emit = [&](std::string_view text) {
        file.writer().writeLine(text);
        if (copy)
            copy->writeLine(text);
    };
    std::string_view line;
    in.next(line); // the count line of obcat.bak, not read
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
    file.commit();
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

long long RewriteCatalogue(const CatalogueFiles& files, const PointLineWriter& writePoint, LineSink* copy) {
    BackUp(files);
    ScratchFile scratch(files.reversed);
    const long long count = Reverse(files);
    Rebuild(files, count, writePoint, copy);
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
