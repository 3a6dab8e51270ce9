// Number tokens read from files and numbers typed into fields under regional rules.
#include "core/text/errors.h"
#include "core/text/fields.h"
#include "core/text/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <random>
#include <string>

namespace kvlin {
namespace {

TEST(NumberToken, AcceptsDecimalNumbersWithSignAndExponent) {
    const std::pair<const char*, double> cases[] = {
        {"593718.950", 593718.95},
        {"-12", -12},
        {"+3.5", 3.5},
        {"1e3", 1000},
        {"2.5E-1", 0.25},
        {".5", 0.5},
        {"7.", 7},
        {"0", 0},
        {"-0.0", -0.0},
    };
    for (const auto& [text, expected] : cases) {
        double value = 0;
        EXPECT_TRUE(ParseDecimalNumber(text, value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(NumberToken, RefusesWhatIsNotADecimalNumber) {
    for (const char* text : {"", "593718,950", "12a", "pp1111", "1e", "+", "-", ".", "1..2", "inf", "nan",
                             "0x1A", "1e999", "--1", "1,5", "\xD0\x98"}) {
        double value = 0;
        EXPECT_FALSE(ParseDecimalNumber(text, value)) << text;
    }
}

// Whether a token is a number is known without its value for the common shapes: it must be what
// reading the value says, for tokens right and wrong, short and long (past 19 digits), with and
// without sign, point and exponent.
TEST(NumberToken, IsANumberExactlyWhenItsValueCanBeRead) {
    for (const char* text : {"",
                             "593718,950",
                             "12a",
                             "pp1111",
                             "1e",
                             "+",
                             "-",
                             ".",
                             "1..2",
                             "inf",
                             "nan",
                             "0x1A",
                             "1e999",
                             "--1",
                             "1,5",
                             "\xD0\x98",
                             "+.5",
                             "-7.",
                             "1e0",
                             "00.500",
                             "1234567890123456789",
                             "12345678901234567890",
                             "1.5.",
                             "5-",
                             "1e+3x"}) {
        double value = 0;
        EXPECT_EQ(IsNumberToken(text), ParseDecimalNumber(text, value)) << text;
    }
    std::mt19937_64 random(8);
    const char pieces[] = {'0', '9', '5', '.', '-', '+', 'e', 'x'};
    for (int i = 0; i < 300000; ++i) {
        std::string text;
        const int digits = static_cast<int>(random() % 26);
        for (int k = 0; k < digits; ++k)
            text += random() % 8 == 0 ? pieces[random() % std::size(pieces)]
                                      : static_cast<char>('0' + random() % 10);
        double value = 0;
        ASSERT_EQ(IsNumberToken(text), ParseDecimalNumber(text, value)) << text;
    }
}

// The quick path for short decimals must give the correctly rounded value that from_chars gives.
TEST(NumberToken, AgreesWithFromCharsOnDecimalsOfEveryShape) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 300000; ++i) {
        std::string text = (random() % 4 == 0) ? "-" : "";
        const int before = static_cast<int>(random() % 12), after = static_cast<int>(random() % 12);
        for (int k = 0; k < before; ++k)
            text += static_cast<char>('0' + random() % 10);
        if (after > 0 || before == 0)
            text += '.';
        for (int k = 0; k < after || (before == 0 && k == 0); ++k)
            text += static_cast<char>('0' + random() % 10);
        if (random() % 5 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 60) - 30);
        double parsed = 0, expected = 0;
        ASSERT_TRUE(ParseDecimalNumber(text, parsed)) << text;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(parsed, expected) << text;
        ASSERT_EQ(std::signbit(parsed), std::signbit(expected)) << text;
    }
}

TEST(NumberToken, SkipsCodesUpTo32AndReadsTokensInTurn) {
    std::string_view rest = " \t 1.5\x01-2\r\n 3e1 tail";
    EXPECT_EQ(ReadNumberToken(rest), 1.5);
    EXPECT_EQ(ReadNumberToken(rest), -2);
    EXPECT_EQ(ReadNumberToken(rest), 30);
    EXPECT_EQ(rest, " tail");
}

// Words and trimmed texts are found sixteen bytes at a time: on lines of every length, with the codes
// 0 to 32 anywhere (before, inside and after a block of sixteen) and bytes above 127, they are what a
// byte-by-byte reading finds.
TEST(NumberToken, WordsAndTrimmedTextsAreWhatAByteByByteReadingFinds) {
    const auto low = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    const char bytes[] = {' ', ' ', ' ', '\t',   '\0',   '\x1f', '!',
                          'a', '7', '.', '\xD0', '\x98', '\x7f', '\xff'};
    std::mt19937 random(16);
    for (int i = 0; i < 20000; ++i) {
        std::string line(random() % 70, ' ');
        for (char& c : line)
            c = bytes[random() % std::size(bytes)];
        std::size_t begin = 0, end = line.size();
        while (begin < end && low(line[begin]))
            ++begin;
        while (end > begin && low(line[end - 1]))
            --end;
        EXPECT_EQ(TrimControl(line), std::string_view(line).substr(begin, end - begin));
        std::string_view rest = line;
        std::size_t at = 0;
        for (;;) {
            while (at < line.size() && low(line[at]))
                ++at;
            std::size_t wordEnd = at;
            while (wordEnd < line.size() && !low(line[wordEnd]))
                ++wordEnd;
            const std::string_view word = NextWord(rest);
            ASSERT_EQ(word, std::string_view(line).substr(at, wordEnd - at)) << line;
            ASSERT_EQ(rest.data(), line.data() + wordEnd);
            at = wordEnd;
            if (word.empty())
                break;
        }
    }
}

TEST(NumberToken, AMissingOrWrongTokenIsTheInputError) {
    std::string_view empty = "   ";
    EXPECT_THROW(ReadNumberToken(empty), InputError);
    std::string_view comma = "225,123";
    try {
        ReadNumberToken(comma);
        FAIL();
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "Invalid input");
    }
}

struct TypedCase {
    const char* decimal;
    const char* group;
    const char* typed;
    bool valid;
    double value;
};

TEST(TypedNumber, FollowsTheRegionalRules) {
    const TypedCase cases[] = {
        {".", ",", "593000.5", true, 593000.5},
        {".", ",", "  210 ", true, 210},
        {".", ",", "-1.5e2", true, -150},
        {".", ",", "593000,5", false, 0}, // a thousands separator is refused
        {".", ",", "593 000.5", false, 0},
        {",", "\xC2\xA0", "593000,5", true, 593000.5},
        {",", "\xC2\xA0", "593000.5", false, 0}, // under a comma locale a point is refused
        {",", "\xC2\xA0",
         "593\xC2\xA0"
         "000,5",
         false, 0},
        {",", ".", "1,5", true, 1.5},
        {",", ".", "1.500,5", false, 0},
        {",", "\xC2\xA0", "1,5,5", false, 0},
        {".", ",", "", false, 0},
        {".", ",", "abc", false, 0},
    };
    for (const TypedCase& c : cases) {
        const RegionalRules rules{c.decimal, c.group};
        if (c.valid) {
            EXPECT_EQ(ConvertTypedNumber(c.typed, rules), c.value) << c.typed;
        } else {
            EXPECT_THROW(ConvertTypedNumber(c.typed, rules), ConversionError) << c.typed;
        }
    }
}

// The first line names the typed text; the line below names the separators the user's rules expect,
// blanks of every kind by name, since they cannot be told apart on the screen.
TEST(TypedNumber, TheErrorNamesTheTypedTextAndTheExpectedSeparator) {
    struct Case {
        RegionalRules rules;
        const char* typed;
        const char* hint;
    };
    const Case cases[] = {
        {{".", ","},
         "12,5",
         "По региональным настройкам десятичный разделитель: точка \".\"; разделитель групп разрядов "
         "(запятая "
         "\",\") не допускается."},
        {{",", "\xC2\xA0"},
         "0.10",
         "По региональным настройкам десятичный разделитель: запятая \",\"; точка и разделитель групп "
         "разрядов "
         "(неразрывный пробел) не допускаются."},
        {{",", " "},
         "1 000,5",
         "По региональным настройкам десятичный разделитель: запятая \",\"; точка и разделитель групп "
         "разрядов "
         "(пробел) не допускаются."},
        {{",", "."},
         "1.5",
         "По региональным настройкам десятичный разделитель: запятая \",\"; точка не допускается."},
        {{".", "'"},
         "1'000",
         "По региональным настройкам десятичный разделитель: точка \".\"; разделитель групп разрядов "
         "(апостроф) не допускается."},
        {{".", ""}, "x", "По региональным настройкам десятичный разделитель: точка \".\"."},
    };
    for (const Case& c : cases) {
        try {
            ConvertTypedNumber(c.typed, c.rules);
            ADD_FAILURE() << c.typed;
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()), "\"" + std::string(c.typed) + "\" is an invalid float");
            EXPECT_EQ(e.detail(), c.hint) << c.typed;
        }
    }
}

// A number written with '.' becomes the text the user would type, and that text converts back to the
// same number, whatever the rules.
TEST(TypedNumber, RegionalTextConvertsBackToTheNumber) {
    struct Case {
        RegionalRules rules;
        const char* regional; // of "0.10"
    };
    const Case cases[] = {
        {{".", ","}, "0.10"},
        {{",", "\xC2\xA0"}, "0,10"},
        {{",", " "}, "0,10"},
        {{",", "."}, "0,10"},
        {{"\xD9\xAB", "\xD9\xAC"},
         "0\xD9\xAB"
         "10"}, // Arabic separators, two bytes each
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionalNumberText("0.10", c.rules), c.regional);
        EXPECT_EQ(ConvertTypedNumber(RegionalNumberText("0.10", c.rules), c.rules), 0.1) << c.regional;
        for (const char* whole : {"20", "3000", "-5"}) {
            EXPECT_EQ(RegionalNumberText(whole, c.rules), whole);
            double value = 0;
            ASSERT_TRUE(ParseDecimalNumber(whole, value));
            EXPECT_EQ(ConvertTypedNumber(RegionalNumberText(whole, c.rules), c.rules), value) << whole;
        }
    }
}

} // namespace
} // namespace kvlin
