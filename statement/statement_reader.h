#pragma once
// Reads the normalised statement in the order the computation needs it: a name line, then angle and
// distance lines in turn, then the end station's angle line and the last name line. A name is the
// first 8 bytes of its line; the angle's three numbers follow as tokens; a distance line holds one
// number. Anything else is the input error, located in the statement.
#include "core/angles/angles.h"
#include "core/text/line_streams.h"

#include <string_view>

namespace kvlin {

class StatementReader {
public:
    explicit StatementReader(LineSource& lines) : lines_(lines) {}

    // The name field (first 8 bytes) of a name line.
    std::string_view nameLine();
    // The name field of an angle line and the angle after it.
    std::string_view angleLine(MeasuredAngle& angle);
    double distanceLine();

private:
    std::string_view nextLine(const char* expected);

    LineSource& lines_;
};

} // namespace kvlin
