#include "core/text/numbers.h"

#include "core/text/control_scan.h"
#include "core/text/errors.h"
#include "core/text/trim.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kvlin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A token split by the decimal grammar: [+-] digits [. digits] [e [+-] digits], with digits on at least
// one side of the point.
struct DecimalToken {
    bool negative = false;
    std::uint64_t significand = 0; // all the digits, when there are at most 19 of them
    int fractionDigits = 0;
    bool exact = true; // false when there are more digits than `significand` can hold
    long exponent = 0;
};

bool SplitDecimalToken(std::string_view t, DecimalToken& d) {
    const char* p = t.data();
    const char* const end = p + t.size();
    if (p < end && (*p == '+' || *p == '-'))
        d.negative = *p++ == '-';
    std::uint64_t significand = 0;
    const char* const wholeStart = p;
    while (p < end && IsDigit(*p))
        significand = significand * 10 + static_cast<std::uint64_t>(*p++ - '0');
    std::ptrdiff_t digits = p - wholeStart;
    if (p < end && *p == '.') {
        const char* const fractionStart = ++p;
        while (p < end && IsDigit(*p))
            significand = significand * 10 + static_cast<std::uint64_t>(*p++ - '0');
        d.fractionDigits = static_cast<int>(p - fractionStart);
        digits += p - fractionStart;
    }
    if (digits == 0)
        return false;
    d.significand = significand;
    d.exact = digits <= 19; // beyond that the sum above may have wrapped
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
            negativeExponent = *p++ == '-';
        const char* const exponentStart = p;
        for (; p < end && IsDigit(*p); ++p)
            if (d.exponent < 100000)
                d.exponent = d.exponent * 10 + (*p - '0');
        if (p == exponentStart)
            return false;
        if (negativeExponent)
            d.exponent = -d.exponent;
    }
    return p == end;
}

// The correctly rounded value when it can be had with one exact division or multiplication: a
// significand below 2^53 and a power of ten up to 10^22 are both exact doubles, and IEEE arithmetic
// rounds their quotient or product correctly.
bool FastDecimalValue(const DecimalToken& d, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!d.exact || d.significand > (std::uint64_t{1} << 53))
        return false;
    const long scale = d.exponent - d.fractionDigits; // value = significand x 10^scale
    const double significand = static_cast<double>(d.significand);
    if (d.significand == 0)
        value = 0;
    else if (scale >= 0 && scale <= 22)
        value = significand * kPowers[scale];
    else if (scale < 0 && scale >= -22)
        value = significand / kPowers[-scale];
    else
        return false;
    if (d.negative)
        value = -value;
    return true;
}

} // namespace

std::string_view NextWord(std::string_view& rest) {
    const char* const end = rest.data() + rest.size();
    const char* const begin = SkipControlAndBlanks(rest.data(), end);
    const char* const wordEnd = FindControlOrBlank(begin, end);
    rest = std::string_view(wordEnd, static_cast<std::size_t>(end - wordEnd));
    return std::string_view(begin, static_cast<std::size_t>(wordEnd - begin));
}

bool ParseDecimalNumber(std::string_view token, double& value) {
    DecimalToken d;
    if (!SplitDecimalToken(token, d))
        return false;
    if (FastDecimalValue(d, value))
        return std::isfinite(value);
    if (token.front() == '+')
        token.remove_prefix(1);
    const auto r = std::from_chars(token.data(), token.data() + token.size(), value);
    return r.ec == std::errc() && r.ptr == token.data() + token.size() && std::isfinite(value);
}

bool IsNumberToken(std::string_view token) {
    // The common token, [+-] digits [. digits] with 1 to 19 digits, is finite: no value is worked out.
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char* const wholeStart = p;
    while (p < end && IsDigit(*p))
        ++p;
    std::ptrdiff_t digits = p - wholeStart;
    if (p < end && *p == '.') {
        const char* const fractionStart = ++p;
        while (p < end && IsDigit(*p))
            ++p;
        digits += p - fractionStart;
    }
    if (p == end && digits > 0 && digits <= 19)
        return true;
    DecimalToken d;
    if (!SplitDecimalToken(token, d))
        return false;
    if (d.exact && d.exponent == 0) // at most 19 digits and no exponent: finite
        return true;
    double value = 0;
    return ParseDecimalNumber(token, value);
}

std::string_view ReadNumberText(std::string_view& rest) {
    const std::string_view token = NextWord(rest);
    if (!IsNumberToken(token))
        throw InputError();
    return token;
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
    if (refused || !ParseDecimalNumber(text, value)) {
        ConversionError error{std::string(typed)};
        error.explain(TypedNumberHint(rules));
        throw error;
    }
    return value;
}

std::string RegionalNumberText(std::string_view text, const RegionalRules& rules) {
    std::string regional;
    for (char c : text) {
        if (c == '.')
            regional += rules.decimalSeparator;
        else
            regional += c;
    }
    return regional;
}

namespace {

// A separator as the user can recognise it; blanks of every kind look alike, so they are named.
std::string SeparatorName(const std::string& separator) {
    if (separator == ",")
        return "запятая \",\"";
    if (separator == ".")
        return "точка \".\"";
    if (separator == " ")
        return "пробел";
    if (separator == "\xC2\xA0")
        return "неразрывный пробел";
    if (separator == "\xE2\x80\xAF")
        return "узкий неразрывный пробел";
    if (separator == "'" || separator == "\xE2\x80\x99")
        return "апостроф";
    return "\"" + separator + "\"";
}

} // namespace

std::string TypedNumberHint(const RegionalRules& rules) {
    const std::string& decimal = rules.decimalSeparator;
    const std::string& group = rules.groupSeparator;
    std::string hint = "По региональным настройкам десятичный разделитель: " + SeparatorName(decimal);
    const bool pointRefused = decimal != ".";
    const bool groupRefused = !group.empty() && group != decimal && !(pointRefused && group == ".");
    if (pointRefused && groupRefused)
        hint += "; точка и разделитель групп разрядов (" + SeparatorName(group) + ") не допускаются";
    else if (pointRefused)
        hint += "; точка не допускается";
    else if (groupRefused)
        hint += "; разделитель групп разрядов (" + SeparatorName(group) + ") не допускается";
    return hint + ".";
}

} // namespace kvlin
