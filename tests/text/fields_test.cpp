// The fixed-point writer and byte-width fields: every number the system writes goes through them.
#include "core/text/fields.h"
#include "core/text/fixed_point_detail.h"
#include "core/text/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace kvlin {
namespace {

struct FixedCase {
    double value;
    int width;
    int decimals;
    const char* expected;
};

class FixedPoint : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedPoint, WritesTheRoundedValueRightAligned) {
    const FixedCase& c = GetParam();
    std::string out;
    AppendFixed(out, c.value, c.width, c.decimals);
    EXPECT_EQ(out, c.expected) << c.value << " w" << c.width << " d" << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedPoint,
    ::testing::Values(
        // plain values and widths
        FixedCase{593718.95, 11, 3, " 593718.950"}, FixedCase{2325309.07, 12, 3, " 2325309.070"},
        FixedCase{225.123, 10, 3, "   225.123"}, FixedCase{0, 10, 3, "     0.000"},
        // exact binary halves round away from zero, not to even
        FixedCase{0.5, 0, 0, "1"}, FixedCase{1.5, 0, 0, "2"}, FixedCase{2.5, 0, 0, "3"},
        FixedCase{-2.5, 0, 0, "-3"}, FixedCase{0.125, 0, 2, "0.13"}, FixedCase{-0.125, 0, 2, "-0.13"},
        FixedCase{0.375, 0, 2, "0.38"}, FixedCase{2.25, 0, 1, "2.3"}, FixedCase{48.5, 3, 0, " 49"},
        FixedCase{9.5, 0, 0, "10"}, FixedCase{99.95, 0, 1, "100.0"}, // 99.95 is a hair above the half
        FixedCase{999.5, 0, 0, "1000"}, FixedCase{-9.75, 0, 1, "-9.8"},
        // decimal fractions that are not exact round by their true binary value
        FixedCase{1.005, 0, 2, "1.00"}, FixedCase{2.675, 0, 2, "2.67"}, FixedCase{0.0005, 0, 3, "0.001"},
        // negatives that round to zero keep their sign, and so does negative zero
        FixedCase{-0.0004, 0, 3, "-0.000"}, FixedCase{-0.0, 0, 2, "-0.00"},
        FixedCase{-0.00001, 11, 4, "    -0.0000"}, FixedCase{-0.4, 3, 0, " -0"},
        // 0 decimals writes no point; a width that is exceeded is ignored, nothing is cut
        FixedCase{60, 5, 0, "   60"}, FixedCase{1234567.89, 11, 3, "1234567.890"},
        FixedCase{12345678.9, 11, 3, "12345678.900"}, FixedCase{-24.23, 5, 1, "-24.2"},
        FixedCase{59.96, 5, 1, " 60.0"}, FixedCase{1e20, 0, 0, "100000000000000000000"}));

// The integer path must give exactly what the to_chars path gives, ties and signs included.
TEST(FixedPoint, FastPathAgreesWithTheReferenceEverywhere) {
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> exponent(-40, 45);
    auto check = [](double v) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
            char fast[400], reference[400];
            const int a = detail::WriteFixed(fast, v, decimals);
            const int b = detail::WriteFixedReference(reference, v, decimals);
            ASSERT_EQ(std::string(fast, a), std::string(reference, b)) << v << " d" << decimals;
        }
    };
    for (int i = 0; i < 200000; ++i) {
        const double mantissa = std::uniform_real_distribution<double>(-1, 1)(random);
        check(std::ldexp(mantissa, exponent(random)));
        // exact binary halves at every place, where rounding to even and away from zero differ
        const auto k = static_cast<double>(random() % 2000001) - 1000000;
        check(std::ldexp(k + 0.5, -static_cast<int>(random() % 12)));
    }
    for (double v : {0.0, -0.0, 1e15, -1e15, 9.2e18, 1.8e19, 3e19, 1e300, 5e-324, -5e-324, 1e-300})
        check(v);
}

// The plain path (one multiplication in doubles) must give what the exact path gives, and leave the
// values it cannot be sure of to it: values a few units of the last place either side of a decimal tie,
// where the product in doubles may land on the wrong side of the half.
TEST(FixedPoint, PlainPathAgreesNearTiesAndLeavesTheTiesToTheExactPath) {
    std::mt19937_64 random(20261217);
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000};
    long long declined = 0;
    for (int i = 0; i < 300000; ++i) {
        const int decimals = static_cast<int>(random() % 6);
        // k + 1/2 units of the last decimal, for values of the size of coordinates, distances, angles
        const double units = static_cast<double>(random() % 4000000000000ULL >> (random() % 40)) + 0.5;
        double value = units / kPowers[decimals];
        for (int step = static_cast<int>(random() % 9) - 4; step != 0; step += step > 0 ? -1 : 1)
            value = std::nextafter(value, step > 0 ? INFINITY : -INFINITY);
        if (random() % 2)
            value = -value;
        char exact[400], reference[400], written[400];
        const std::string viaExact(exact,
                                   static_cast<std::size_t>(detail::WriteFixedExact(exact, value, decimals)));
        const std::string viaReference(
            reference, static_cast<std::size_t>(detail::WriteFixedReference(reference, value, decimals)));
        const std::string viaWriter(written,
                                    static_cast<std::size_t>(detail::WriteFixed(written, value, decimals)));
        ASSERT_EQ(viaExact, viaReference) << value << " d" << decimals;
        ASSERT_EQ(viaWriter, viaReference) << value << " d" << decimals;
        declined += detail::TakesPlainPath(value, decimals) ? 0 : 1;
    }
    EXPECT_GT(declined, 0); // the exact path is reached near ties
    // Clearly away from a tie the plain path decides.
    EXPECT_TRUE(detail::TakesPlainPath(593718.95, 3));
    EXPECT_TRUE(detail::TakesPlainPath(-24.23, 1));
    // Exact binary halves, and values a hair from a decimal half, go to the exact path; with no decimals
    // nothing is multiplied, and a half is plain to see.
    EXPECT_FALSE(detail::TakesPlainPath(0.125, 2));
    EXPECT_FALSE(detail::TakesPlainPath(2.675, 2));
    EXPECT_TRUE(detail::TakesPlainPath(2.5, 0));
}

// Fields written straight into a line buffer are the fields appended to a string.
TEST(FixedPoint, WritingInPlaceGivesTheAppendedField) {
    const FixedCase cases[] = {{593718.95, 11, 3, " 593718.950"},     {-0.0004, 0, 3, "-0.000"},
                               {1234567.89, 11, 3, "1234567.890"},    {59.96, 5, 1, " 60.0"},
                               {1e20, 0, 0, "100000000000000000000"}, {-2.5, 76, 0, ""}};
    for (const FixedCase& c : cases) {
        std::string appended;
        AppendFixed(appended, c.value, c.width, c.decimals);
        char buffer[FieldRoom(76) + 1];
        const char* end = WriteFixed(buffer, c.value, c.width, c.decimals);
        EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), appended) << c.value;
        std::string kept;
        AppendFixedKeepingGap(kept, c.value, c.width, c.decimals);
        end = WriteFixed(buffer, c.value, c.width, c.decimals, 1);
        EXPECT_EQ(std::string(static_cast<const char*>(buffer), end), kept) << c.value;
    }
}

// The field writer takes its own path for the common numbers (up to 4 decimals, at most 32 bits of units
// of the last place, fields of up to a few hundred bytes) and the general one for the rest: either way
// a field is its blanks and the reference text, written over whatever the buffer held.
TEST(FixedPoint, FieldsAgreeWithTheReferenceOnEveryPath) {
    std::mt19937_64 random(20261218);
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    static constexpr int kWidths[] = {0, 1, 3, 5, 8, 11, 13, 32, 33, 65, 76, 300, 308, 309, 330};
    auto check = [&](double value, int decimals) {
        char reference[400];
        const std::string number(
            reference, static_cast<std::size_t>(detail::WriteFixedReference(reference, value, decimals)));
        const int width = kWidths[random() % std::size(kWidths)];
        const int gap = static_cast<int>(random() % 2);
        std::string buffer(FieldRoom(width) + 1, 'x');
        const char* end = WriteFixed(buffer.data(), value, width, decimals, gap);
        const auto blanks = static_cast<std::size_t>(std::max(width - static_cast<int>(number.size()), gap));
        ASSERT_EQ(std::string(static_cast<const char*>(buffer.data()), end),
                  std::string(blanks, ' ') + number)
            << value << " w" << width << " d" << decimals << " gap " << gap;
    };
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(random() % 7);
        // values of every size, around 2^32 units of the last place (where the common path ends) too
        const double mantissa = std::uniform_real_distribution<double>(-1, 1)(random);
        check(std::ldexp(mantissa, static_cast<int>(random() % 80) - 30), decimals);
        const double units = static_cast<double>(4294967295ULL + random() % 5 - 2);
        check((random() % 2 ? units : -units) / kPowers[decimals], decimals);
        // a few units of the last place either side of a decimal tie
        double value =
            (static_cast<double>(random() % 4000000000000ULL >> (random() % 40)) + 0.5) / kPowers[decimals];
        for (int step = static_cast<int>(random() % 9) - 4; step != 0; step += step > 0 ? -1 : 1)
            value = std::nextafter(value, step > 0 ? INFINITY : -INFINITY);
        check(random() % 2 ? value : -value, decimals);
    }
    const double special[] = {0.0,  -0.0,   0.5,    -0.5, 4294967295.0, 4294967295.5, 4294967296.0,
                              1e20, -1e300, 5e-324, NAN,  INFINITY,     -INFINITY};
    for (double v : special)
        for (int decimals = 0; decimals <= 6; ++decimals)
            check(v, decimals);
}

// A number token is written as its value would be: a token already in that form is copied, and the
// copy must be exactly what reading and writing would give.
TEST(FixedPointToken, GivesWhatReadingAndWritingTheValueGives) {
    const std::pair<const char*, int> tokens[] = {
        {"593718.950", 3},
        {"-0.000", 3},
        {"0.000", 3},
        {"48", 0},
        {"-0", 0},
        {"48.5", 0},
        {"59.6", 0},
        {"593000.5", 3},
        {"+1.000", 3},
        {"1e3", 3},
        {"00.500", 3},
        {".5", 3},
        {"7.", 3},
        {"123456789012.345", 3},
        {"1234567890123.456", 3},
        {"0.0005", 3},
        {"2.675", 2},
        {"-0.0004", 3},
    };
    for (const auto& [token, decimals] : tokens) {
        std::string viaToken, viaValue;
        AppendFixedTokenKeepingGap(viaToken, token, 12, decimals);
        double value = 0;
        ASSERT_TRUE(ParseDecimalNumber(token, value)) << token;
        AppendFixedKeepingGap(viaValue, value, 12, decimals);
        EXPECT_EQ(viaToken, viaValue) << token;
    }
    std::mt19937_64 random(3);
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(random() % 5);
        std::string token = random() % 3 == 0 ? "-" : "";
        token += std::to_string(random() % 10000000000000ULL >> (random() % 40));
        if (decimals > 0) {
            token += '.';
            for (int k = 0; k < decimals; ++k)
                token += static_cast<char>('0' + random() % 10);
        }
        std::string viaToken, viaValue;
        AppendFixedToken(viaToken, token, 0, decimals);
        double value = 0;
        ParseDecimalNumber(token, value);
        AppendFixed(viaValue, value, 0, decimals);
        ASSERT_EQ(viaToken, viaValue) << token;
    }
}

TEST(FixedPointKeepingGap, AFilledFieldStillGetsOneBlank) {
    std::string out;
    AppendFixedKeepingGap(out, 1234567.89, 11, 3);
    EXPECT_EQ(out, " 1234567.890");
    out.clear();
    AppendFixedKeepingGap(out, 123456.789, 11, 3);
    EXPECT_EQ(out, " 123456.789");
    out.clear();
    AppendFixedKeepingGap(out, 12.5, 11, 3);
    EXPECT_EQ(out, "     12.500");
}

TEST(Fields, WidthCountsBytesOfTheUtf8Text) {
    std::string out;
    AppendRight(out, "Имя", 8); // six bytes
    EXPECT_EQ(out, "  Имя");
    out.clear();
    AppendRight(out, "", 4);
    EXPECT_EQ(out, "    ");
    out.clear();
    AppendRight(out, "ABCDEFGHIJ", 8);
    EXPECT_EQ(out, "ABCDEFGHIJ");
    out.clear();
    AppendInteger(out, 7, 10);
    EXPECT_EQ(out, "         7");
    out.clear();
    AppendInteger(out, -12, 0);
    EXPECT_EQ(out, "-12");
}

TEST(Fields, TrimControlRemovesCodesUpTo32AtBothEnds) {
    EXPECT_EQ(TrimControl(" \t\x01pp1111 \r\x1f"), "pp1111");
    EXPECT_EQ(TrimControl("a b"), "a b");
    EXPECT_EQ(TrimControl(" \t "), "");
    EXPECT_EQ(TrimControl("\xD0\x98"), "\xD0\x98"); // bytes above 127 are text
}

TEST(Fields, SingleLineTurnsLineBreaksAndTabsIntoBlanks) {
    const std::pair<std::string, std::string> cases[] = {
        {"Объект", "Объект"},
        {"a\r\nb\nc\rd", "a b c d"},
        {"\tИП\tИванов\r\n", " ИП Иванов "},
        {"a\r\n\r\nb", "a  b"},
        {"line\xE2\x80\xA8sep\xE2\x80\xA9par", "line sep par"}, // the Unicode line and paragraph separators
        {"\xE2\x80\x94 and \x0b stay", "\xE2\x80\x94 and \x0b stay"},
        {"", ""},
    };
    for (const auto& [typed, field] : cases)
        EXPECT_EQ(SingleLine(typed), field) << typed;
}

} // namespace
} // namespace kvlin
