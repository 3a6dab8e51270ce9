#pragma once
// Reading numbers: tokens from files, and texts typed into window fields.
//
// In files a number is a token: characters with codes 0 to 32 are skipped before it, and the token,
// the run of characters above 32 that follows, must be a decimal number with '.' as decimal point and
// an optional sign and exponent. Anything else is the input error "Invalid input".
//
// In window fields a number follows the user's regional rules: the regional decimal separator stands
// for the point, a regional thousands separator is refused, and where the decimal separator is not '.'
// a '.' is refused too. A failed conversion is "\"<text>\" is an invalid float", with a Russian line
// below it that names the separators of the rules.
#include <string>
#include <string_view>

namespace kvlin {

// The next run of characters above 32 in `rest`, after skipping characters 0 to 32; `rest` moves past
// it. Empty when `rest` holds nothing more.
std::string_view NextWord(std::string_view& rest);

// Parses a whole token as a decimal number with '.'; false if it is not one.
bool ParseDecimalNumber(std::string_view token, double& value);

// Reads the next number token of `rest`; InputError when there is none or it is not a number.
double ReadNumberToken(std::string_view& rest);

// Whether a whole token is a decimal number with '.' (without working out its value when that is
// not needed to know).
bool IsNumberToken(std::string_view token);
// The next token of `rest`, which must be a number (InputError otherwise), as its text.
std::string_view ReadNumberText(std::string_view& rest);

// The separators of the user's regional settings, as UTF-8 text (Qt gives Russian a non-breaking space,
// U+00A0, as its group separator).
struct RegionalRules {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

double ConvertTypedNumber(std::string_view typed, const RegionalRules& rules);
// A number written with '.', such as a field's initial text "0.10", as the user types it under the
// rules ("0,10" under a decimal comma): ConvertTypedNumber gives back the number the text stands for.
std::string RegionalNumberText(std::string_view text, const RegionalRules& rules);
// The line that tells the user how the rules want a number typed, in Russian.
std::string TypedNumberHint(const RegionalRules& rules);

} // namespace kvlin
