#include "core/traverse/statement_reader.h"

#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"

namespace kvlin {

namespace {
constexpr const char* kNameExpected = "Ожидалась строка с именем исходного пункта.";
constexpr const char* kAngleExpected = "Ожидалась строка с именем точки и углом: градусы, минуты, секунды.";
constexpr const char* kDistanceExpected = "Ожидалась строка с горизонтальным расстоянием.";
} // namespace

std::string_view StatementReader::nextLine(const char* expected) {
    std::string_view line;
    if (!lines_.next(line)) {
        InputError error;
        error.locateEnd(lines_.name(), lines_.lineNumber(), expected);
        throw error;
    }
    return line;
}

std::string_view StatementReader::nameLine() { return FirstBytes(nextLine(kNameExpected), kNameWidth); }

std::string_view StatementReader::angleLine(MeasuredAngle& angle) {
    const std::string_view line = nextLine(kAngleExpected);
    std::string_view rest = line.substr(std::min(line.size(), kNameWidth));
    try {
        angle.degrees = ReadNumberToken(rest);
        angle.minutes = ReadNumberToken(rest);
        angle.seconds = ReadNumberToken(rest);
    } catch (InputError& error) {
        error.locate(lines_.name(), lines_.lineNumber(), std::string(line), kAngleExpected);
        throw;
    }
    return FirstBytes(line, kNameWidth);
}

double StatementReader::distanceLine() {
    const std::string_view line = nextLine(kDistanceExpected);
    std::string_view rest = line;
    try {
        return ReadNumberToken(rest);
    } catch (InputError& error) {
        error.locate(lines_.name(), lines_.lineNumber(), std::string(line), kDistanceExpected);
        throw;
    }
}

} // namespace kvlin
