// The positional reading rule of the catalogue and the lookup by name.
#include "catalogue/catalogue_reading.h"
#include "core/files/line_reader.h"
#include "core/text/errors.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

TEST(PointLine, NameIsTheFirstEightBytesTrimmed) {
    EXPECT_EQ(PointLineName("  pp1111 593718.950 2324953.470   225.123"), "pp1111");
    EXPECT_EQ(PointLineName("All    588240.000"), "All    5"); // a free-layout line is misread
    EXPECT_EQ(PointLineName("BazaKPR0 1 2 3"), "BazaKPR0");
    EXPECT_EQ(PointLineName("ab"), "ab");
    double x = 0, y = 0, h = 0;
    ReadPointNumbers("  pp11111234567.890 2 3 comment", x, y, h); // an X that runs into the name still reads
    EXPECT_EQ(x, 1234567.89);
    ReadPointNumbers("  pp1111 593718.950 2324953.470   225.123", x, y, h);
    EXPECT_EQ(x, 593718.95);
    EXPECT_EQ(y, 2324953.47);
    EXPECT_EQ(h, 225.123);
    EXPECT_THROW(ReadPointNumbers("  pp1111 593718.950 2324953.470", x, y, h), InputError);
}

std::optional<ControlPoint> Find(const char* name) {
    LineReader catalogue("Obcat.txt");
    return FindControlPoints(catalogue, name, name).first;
}

TEST(FindControlPoints, FindsTheFirstExactMatchAndSkipsTheCountLine) {
    test::TempDir dir;
    test::WriteFile("Obcat.txt", "  pp2222 9 9 9\r\n"
                                 "  pp1111 1.5 2.5 3.5\r\n"
                                 "\r\n"
                                 "  PP2222 4 5 6\r\n"
                                 "  pp2222 7 8 9\r\n"
                                 "  pp2222 10 11 12\r\n");
    const auto found = Find("pp2222");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->X, 7);
    EXPECT_EQ(found->H, 9);
    EXPECT_EQ(Find("PP2222")->X, 4);
    EXPECT_FALSE(Find("pp3333"));
}

TEST(FindControlPoints, AShortLineIsAnInputErrorNamingFileAndLine) {
    test::TempDir dir;
    test::WriteFile("Obcat.txt", "     2\r\n  pp1111 1 2 3\r\n  pp2222 1 2\r\n  pp3333 4 5 6\r\n");
    EXPECT_EQ(Find("pp1111")->X, 1);
    try {
        Find("pp2222");
        FAIL();
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "Invalid input");
        EXPECT_NE(e.detail().find("Obcat.txt, строка 3: \"  pp2222 1 2\""), std::string::npos) << e.detail();
    }
}

} // namespace
} // namespace kvlin
