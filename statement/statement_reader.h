#pragma once
// Reads the normalised statement in the order the computation needs it: a name line, then angle and
// distance lines in turn, then the end station's angle line and the last name line. A name is the
// first 8 bytes of its line; the angle's three numbers follow as tokens; a distance line holds one
// number. Anything else is the input error, located in the statement.
#include "core/angles/angles.h"
#include "core/text/line_streams.h"
#include "core/traverse/traverse_sources.h"

#include <memory>
#include <string_view>

namespace kvlin {

class StatementReader final : public StationSource {
public:
    explicit StatementReader(LineSource& lines) : lines_(lines) {}
    // Reads lines it keeps (a file opened for one pass).
    explicit StatementReader(std::unique_ptr<LineSource> lines) : owned_(std::move(lines)), lines_(*owned_) {}

    // The name field (first 8 bytes) of a name line.
    std::string_view nameLine() override;
    // The name field of an angle line and the angle after it.
    std::string_view angleLine(MeasuredAngle& angle) override;
    double distanceLine() override;

private:
    std::string_view nextLine(const char* expected);

    std::unique_ptr<LineSource> owned_;
    LineSource& lines_;
};

} // namespace kvlin
