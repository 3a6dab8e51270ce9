#include "statement/statement_reader.h"

#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"
#include "statement/statement_lines.h"

namespace kvlin {

std::string_view StatementReader::nextLine(const char* expected) {
    std::string_view line;
    if (!lines_.next(line)) {
        InputError error;
        error.locateEnd(lines_.name(), lines_.lineNumber(), expected);
        throw error;
    }
    return line;
}

std::string_view StatementReader::nameLine() { return FirstBytes(nextLine(kNameLineExpected), kNameWidth); }

std::string_view StatementReader::angleLine(MeasuredAngle& angle) {
    const std::string_view line = nextLine(kStationLineExpected);
    std::string_view rest = line.substr(std::min(line.size(), kNameWidth));
    try {
        angle.degrees = ReadNumberToken(rest);
        angle.minutes = ReadNumberToken(rest);
        angle.seconds = ReadNumberToken(rest);
    } catch (InputError& error) {
        error.locate(lines_.name(), lines_.lineNumber(), std::string(line), kStationLineExpected);
        throw;
    }
    return FirstBytes(line, kNameWidth);
}

double StatementReader::distanceLine() {
    const std::string_view line = nextLine(kDistanceLineExpected);
    std::string_view rest = line;
    try {
        return ReadNumberToken(rest);
    } catch (InputError& error) {
        error.locate(lines_.name(), lines_.lineNumber(), std::string(line), kDistanceLineExpected);
        throw;
    }
}

} // namespace kvlin
