#include "statement/normalise_statement.h"

#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/text/file_system.h"
#include "core/text/line_reader.h"
#include "core/text/line_writer.h"
#include "core/text/reverse_tokens.h"

namespace kvlin {

namespace {

std::string TooShortExpected(long long lines) {
    return "Непустых строк в ведомости: " + std::to_string(lines) +
           ", а нужно не меньше 5: имя 1-го исходного пункта, 2-й пункт с углом, расстояние, "
           "3-й пункт с углом, имя 4-го.";
}

std::string EvenCountExpected(long long lines) {
    return "Непустых строк в ведомости: " + std::to_string(lines) +
           " — чётное число, а нужно нечётное: после последнего расстояния ожидались строка 3-го исходного "
           "пункта с углом и строка с именем 4-го.";
}

// Where the first line that breaks the structure is, in the user's file.
struct Fault {
    long long position = 0; // among the non-blank lines; 0 for none
    long lineNumber = 0;
    std::string text;
    const char* expected = nullptr;
};

struct Compaction {
    long long lines = 0; // n, the non-blank lines
    long lastLineNumber = 0;
    std::string lastLine;
    Fault fault;
};

// What a non-blank line must hold, by its position, unless it is the last line (a name).
const char* FaultOf(long long position, std::string_view reversed) {
    if (position == 1)
        return nullptr;
    if (position % 2 == 0) {
        StationAngle station;
        return ReadReversedStationLine(reversed, station) ? nullptr : kStationLineExpected;
    }
    std::string_view distance;
    return ReadDistanceLine(reversed, distance) ? nullptr : kDistanceLineExpected;
}

// Step 1: the backup and the scratch file in one reading of the statement, checking each line's
// structure on the way. The backup is complete whatever the lines hold; it is put in place by the caller.
Compaction CompactAndReverse(const StatementFiles& files, ReplacementFile& backup) {
    Compaction c;
    LineReader statement(files.statement);
    LineWriter scratch(files.scratch, LineWriter::Mode::Scratch);
    std::string reversed;
    std::string_view line;
    while (statement.next(line)) {
        const std::string_view item = TrimControl(line);
        if (item.empty())
            continue;
        ++c.lines;
        backup.writer().writeLine(item);
        ReverseTokensInto(item, reversed);
        scratch.writeLine(reversed);
        // A line that does not fit its position is a fault unless it turns out to be the last line.
        if (c.fault.position == 0) {
            if (const char* expected = FaultOf(c.lines, reversed))
                c.fault = {c.lines, statement.lineNumber(), std::string(line), expected};
        }
        c.lastLineNumber = statement.lineNumber();
        c.lastLine.assign(line);
    }
    scratch.close();
    if (c.fault.position == c.lines)
        c.fault = {};
    return c;
}

[[noreturn]] void ThrowLocated(const StatementFiles& files, long lineNumber, const std::string& text,
                               const std::string& expected) {
    InputError error;
    error.locate(files.statement.filename().string(), lineNumber, text, expected);
    throw error;
}

void CheckStructure(const StatementFiles& files, const Compaction& c) {
    if (c.fault.position != 0)
        ThrowLocated(files, c.fault.lineNumber, c.fault.text, c.fault.expected);
    if (c.lines < 5)
        ThrowLocated(files, c.lines == 0 ? 1 : c.lastLineNumber, c.lastLine, TooShortExpected(c.lines));
    if (c.lines % 2 == 0)
        ThrowLocated(files, c.lastLineNumber, c.lastLine, EvenCountExpected(c.lines));
}

std::string_view NextLine(LineReader& reader) {
    std::string_view line;
    if (!reader.next(line))
        throw InputError();
    return line;
}

// Step 2: the fixed-column statement from the scratch file of n lines, every one checked in step 1;
// returns m.
int LayOut(const StatementFiles& files, ReplacementFile& statement, long long lines, LineSink* copy) {
    LineReader scratch(files.scratch);
    std::string text;
    const auto emit = [&] {
        statement.writer().writeLine(text);
        if (copy)
            copy->writeLine(text);
        text.clear();
    };
    StationAngle station;
    std::string_view distance;

    AppendNameLine(text, ReadNameLine(NextLine(scratch)));
    emit();
    const long long pairs = (lines - 3) / 2; // the start station's and each traverse point's
    for (long long i = 0; i < pairs; ++i) {
        if (!SplitReversedStationLine(NextLine(scratch), station))
            throw InputError();
        AppendStationLine(text, station, kStationDegreeWidth);
        emit();
        if (!SplitDistanceLine(NextLine(scratch), distance))
            throw InputError();
        AppendDistanceLine(text, distance);
        emit();
    }
    if (!SplitReversedStationLine(NextLine(scratch), station))
        throw InputError();
    AppendStationLine(text, station, kEndStationDegreeWidth);
    emit();
    AppendNameLine(text, ReadNameLine(NextLine(scratch)));
    emit();
    return static_cast<int>(pairs - 1);
}

// Removes the scratch file however the normalisation ends.
class ScratchFile {
public:
    explicit ScratchFile(const std::filesystem::path& path) : path_(path) {}
    ~ScratchFile() { RemoveFileQuietly(path_); }
    // On success a file that cannot be removed is reported.
    void remove() { RemoveFile(path_); }

private:
    const std::filesystem::path& path_;
};

} // namespace

int NormaliseStatementFile(const StatementFiles& files, LineSink* copy) {
    ReplacementFile statement(files.statement);
    ReplacementFile backup(files.backup);
    ScratchFile scratch(files.scratch);
    const Compaction c = CompactAndReverse(files, backup);
    int traversePoints = 0;
    try {
        CheckStructure(files, c);
        traversePoints = LayOut(files, statement, c.lines, copy);
    } catch (const InputError&) {
        backup.commit(); // every non-blank line of the input is kept in the backup
        throw;
    }
    // Neither file changes unless both can: a write-protected statement that the normalisation would
    // change (or backup) stops it here, with everything as it was.
    statement.close();
    backup.close();
    backup.commit();
    statement.commit();
    scratch.remove();
    return traversePoints;
}

std::string PointCountLine(int traversePoints) {
    std::string line = "Всего точек:     ";
    AppendInteger(line, traversePoints, 0);
    return line;
}

} // namespace kvlin
