#include "documents/round_numbers.h"

#include "core/text/fields.h"

#include <cmath>
#include <initializer_list>

namespace kvlin {

namespace {

// The first of `steps` (ascending, within [1, 10)) times a power of ten that is not below `value`.
double RoundUp(double value, std::initializer_list<double> steps) {
    double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (;;) {
        for (double step : steps)
            if (step * decade >= value * (1 - 1e-12))
                return step * decade;
        decade *= 10;
    }
}

} // namespace

double RoundDown125(double value) {
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {5.0, 2.0, 1.0})
        if (step * decade <= value * (1 + 1e-12))
            return step * decade;
    return decade / 2;
}

double RoundUp125(double value) { return RoundUp(value, {1, 2, 5}); }

double RoundUpMapScale(double value) { return value <= 1 ? 1 : RoundUp(value, {1, 2, 2.5, 5}); }

std::string RoundNumberText(double value) {
    int decimals = 0;
    for (double scaled = value;
         decimals < 6 && std::fabs(scaled - std::round(scaled)) > 1e-9 * std::fabs(scaled); scaled *= 10)
        ++decimals;
    std::string text;
    AppendFixed(text, value, 0, decimals);
    return text;
}

} // namespace kvlin
