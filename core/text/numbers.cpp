#include "core/text/numbers.h"

#include "core/text/errors.h"
#include "core/text/fields.h"

#include <charconv>
#include <cmath>

namespace kvlin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool MatchesDecimalGrammar(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == t.size();
}

} // namespace

std::string_view NextWord(std::string_view& rest) {
    std::size_t i = 0;
    while (i < rest.size() && static_cast<unsigned char>(rest[i]) <= 32)
        ++i;
    std::size_t end = i;
    while (end < rest.size() && static_cast<unsigned char>(rest[end]) > 32)
        ++end;
    const std::string_view word = rest.substr(i, end - i);
    rest.remove_prefix(end);
    return word;
}

bool ParseDecimalNumber(std::string_view token, double& value) {
    if (!MatchesDecimalGrammar(token))
        return false;
    if (token.front() == '+')
        token.remove_prefix(1);
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    return r.ec == std::errc() && r.ptr == token.data() + token.size() && std::isfinite(value);
}

double ReadNumberToken(std::string_view& rest) {
    double value = 0;
    if (!ParseDecimalNumber(NextWord(rest), value))
        throw InputError();
    return value;
}

double ConvertTypedNumber(std::string_view typed, const RegionalRules& rules) {
    std::string text(TrimControl(typed));
    const std::string& decimal = rules.decimalSeparator;
    const std::string& group = rules.groupSeparator;
    const bool refused = (!group.empty() && group != decimal && text.find(group) != std::string::npos) ||
                         (decimal != "." && text.find('.') != std::string::npos);
    if (!refused && decimal != ".") {
        const std::size_t at = text.find(decimal);
        if (at != std::string::npos) {
            std::string withPoint;
            withPoint.append(text, 0, at).append(".").append(text, at + decimal.size());
            text = std::move(withPoint);
        }
    }
    double value = 0;
    if (refused || !ParseDecimalNumber(text, value))
        throw ConversionError(std::string(typed));
    return value;
}

} // namespace kvlin
