// The adjustment on small hand-made traverses: tolerance tests, misclosure hints, missing control
// points, the 0/360 line, a traverse without new points, and what the listing prints at the edges.
#include "core/text/errors.h"
#include "core/traverse/traverse_adjustment.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvlin {
namespace {

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// The sample statement with one text replaced.
std::string SampleStatementWith(const std::string& from, const std::string& to) {
    std::string statement = test::DataFile("sample_Kvdat_normalised.txt");
    const std::size_t at = statement.find(from);
    EXPECT_NE(at, std::string::npos);
    return statement.replace(at, from.size(), to);
}

TraverseRun Sample(double k, double absolute,
                   const std::string& statement = test::DataFile("sample_Kvdat_normalised.txt"),
                   const std::string& catalogue = test::DataFile("sample_Obcat_normalised.txt")) {
    FixedTolerances tolerances(k, absolute, 3000);
    return AdjustTraverse(catalogue, statement, 7, tolerances);
}

const std::vector<std::string> kAngles3 = {"Углы не в допуске !!!", "Углы не в допуске !!!",
                                           "Углы не в допуске !!!"};

TEST(ToleranceTests, AnglesOutOfToleranceAreReportedInEveryPassAndTheRunCompletes) {
    const TraverseRun run = Sample(5, 0.10); // 5 x 3 = 15 seconds < 24.2
    EXPECT_EQ(run.passesCompleted, 3);
    EXPECT_EQ(run.messages, kAngles3);
    EXPECT_EQ(Count(run.listing, "          Углы не в допуске !!!\r\n"), 3u);
    EXPECT_EQ(run.coordinates,
              test::DataFile("sample_Kvlin.txt")); // the tolerance never changes the adjustment
}

TEST(ToleranceTests, LinesOutOfToleranceBeforeTheAngularCorrectionOnly) {
    const TraverseRun probe = Sample(20, 0.10);
    const double between = (probe.passes[0].linearMisclosure + probe.passes[1].linearMisclosure) / 2;
    const TraverseRun run = Sample(20, between);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Линии не в допуске !!!"});
    EXPECT_EQ(Count(run.listing, "        Линии не в допуске !!!\r\n"), 1u);
}

TEST(ToleranceTests, ValuesEqualToTheirTolerancesPass) {
    const TraverseRun probe = Sample(20, 0.10);
    const double fb = std::fabs(probe.passes[0].angularMisclosure);
    // k such that k x sqrt(9) / 3600 is exactly |fb|
    double k = fb * 3600 / 3;
    for (int step = 0; step < 200 && k * 3 / 3600 != fb; ++step)
        k = std::nextafter(k, k * 3 / 3600 < fb ? 1e9 : 0.0);
    ASSERT_EQ(k * 3 / 3600, fb);
    EXPECT_TRUE(Sample(k, probe.passes[0].linearMisclosure).messages.empty());
    EXPECT_EQ(Sample(std::nextafter(k, 0.0), 0.10).messages, kAngles3);
    EXPECT_EQ(Sample(20, std::nextafter(probe.passes[0].linearMisclosure, 0.0)).messages,
              std::vector<std::string>{"Линии не в допуске !!!"});
}

TEST(ToleranceTests, ADistanceBlunderPointsAtTheLineInPassTwo) {
    // T2 -> T3 (direction about 186 48) measured 10 m too long
    const std::string statement = SampleStatementWith("71.414", "81.414");
    const TraverseRun run = Sample(20, 0.10, statement);
    EXPECT_EQ(run.messages, (std::vector<std::string>{"Линии не в допуске !!!", "Линии не в допуске !!!"}));
    EXPECT_NE(run.listing.find(
                  "\r\n\r\n        Линии не в допуске !!!Возможно, ошибка в линии с А(дир.) примерно = "
                  "  6 +-180 градусов\r\n"),
              std::string::npos);
}

TEST(ToleranceTests, BothFailingInPassTwoEndTheSectionWithAnglesEmptyLineAndTheHint) {
    const TraverseRun run = Sample(5, 0.10, SampleStatementWith("71.414", "81.414"));
    const std::string pass2End =
        "          Углы не в допуске !!!\r\n\r\n        Линии не в допуске !!!Возможно, ошибка";
    EXPECT_EQ(Count(run.listing, pass2End), 1u);
    EXPECT_EQ(run.messages.size(), 3u + 2u);
}

TEST(MissingControlPoint, BeforeTheSectionNothingIsWritten) {
    std::string catalogue = test::DataFile("sample_Obcat_normalised.txt");
    catalogue.replace(catalogue.find("pp2222"), 6, "pp2229");
    const TraverseRun run = Sample(20, 0.10, test::DataFile("sample_Kvdat_normalised.txt"), catalogue);
    EXPECT_EQ(run.passesCompleted, 0);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Пункт с именем :\"pp2222\" в каталоге не найден !!!"});
    EXPECT_EQ(run.listing, "");
    EXPECT_EQ(run.coordinates, "");
}

TEST(MissingControlPoint, AtTheEndTheSectionIsLeftPartlyWritten) {
    std::string catalogue = test::DataFile("sample_Obcat_normalised.txt");
    catalogue.replace(catalogue.find("pp4444"), 6, "pp4449");
    const TraverseRun run = Sample(20, 0.10, test::DataFile("sample_Kvdat_normalised.txt"), catalogue);
    EXPECT_EQ(run.passesCompleted, 0);
    EXPECT_EQ(run.messages, std::vector<std::string>{"Пункт с именем :\"pp4444\" в каталоге не найден !!!"});
    const std::string lastLine =
        "  pp5555  219 53 24                                                       593350.639  "
        "2325201.152 (kontrol)\r\n";
    ASSERT_GE(run.listing.size(), lastLine.size());
    EXPECT_EQ(run.listing.substr(run.listing.size() - lastLine.size()), lastLine);
}

// A, B, C, D on the line X = 1000; one leg turned a second off the line, with no traverse points.
const char* kLineCatalogue = "     4\r\n"
                             "       A   1000.000    900.000     1.000\r\n"
                             "       B   1000.000   1000.000     2.000\r\n"
                             "       C   1000.000   1050.000     3.000\r\n"
                             "       D   1000.000   1100.000     4.000\r\n";
const char* kLineStatement = "       A\r\n"
                             "       B 180  0  1\r\n"
                             "                     50.000\r\n"
                             "       C  180  0  0\r\n"
                             "       D\r\n";

TEST(SmallTraverses, NoTraversePointsGiveOneLineAndAnEmptyCoordinateFile) {
    FixedTolerances tolerances(20, 0.10, 3000);
    const TraverseRun run = AdjustTraverse(kLineCatalogue, kLineStatement, 0, tolerances);
    ASSERT_EQ(run.passesCompleted, 3);
    EXPECT_EQ(run.coordinates, "         0\r\n");
    EXPECT_NE(run.listing.find("               L =       1"), std::string::npos);
    EXPECT_NEAR(run.passes[0].angularMisclosure * 3600, 1, 1e-6);
    // the step turns a second past +Y: its dX is a negative value too small to show
    EXPECT_NE(
        run.listing.find("                              90  0  1.0     50.000     -0.000     50.000\r\n"),
        std::string::npos);
    // a misclosure under a millimetre: f(отн.) has no finite value
    EXPECT_NE(run.listing.find("f(abs) =    0.000            f(отн.) = 1 :         ∞\r\n"),
              std::string::npos);
}

// A closed traverse: A is both control point 1 and control point 3, B both 2 and 4.
std::string ClosedStatement(const char* endAngle) {
    return std::string("       A\r\n"
                       "       B 270  0  0\r\n"
                       "                    100.000\r\n"
                       "      T1 315  0  0\r\n"
                       "                    141.421\r\n"
                       "       A") +
           endAngle + "\r\n       B\r\n";
}
const char* kClosedCatalogue = "     2\r\n"
                               "       A      0.000      0.000     5.000\r\n"
                               "       B    100.000      0.000     6.000\r\n";

TEST(SmallTraverses, AClosedTraverseFindsEachPointInBothRoles) {
    FixedTolerances tolerances(20, 0.10, 3000);
    const TraverseRun run = AdjustTraverse(kClosedCatalogue, ClosedStatement("  315  0  0"), 1, tolerances);
    ASSERT_EQ(run.passesCompleted, 3);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.passes[0].angularMisclosure, 0); // 360 computed against 0 known: the same direction
    EXPECT_EQ(run.coordinates, "         1\r\n      T1       100.000       100.000     0.000\r\n");
}

TEST(SmallTraverses, AMisclosureAcrossTheZeroDirectionIsReducedToTheShortWay) {
    FixedTolerances tolerances(20, 0.10, 3000);
    // the closing direction comes out at 359 59 50 against a known 0: 10 seconds, not 360 degrees
    const TraverseRun run = AdjustTraverse(kClosedCatalogue, ClosedStatement("  314 59 50"), 1, tolerances);
    ASSERT_EQ(run.passesCompleted, 3);
    EXPECT_NEAR(run.passes[0].angularMisclosure * 3600, -10, 1e-6);
    EXPECT_NEAR(run.passes[1].angularCorrection * 3600, 10.0 / 3, 1e-6);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_NE(run.listing.find("      mb =  0  0-10.0"), std::string::npos);
}

TEST(StatementReading, AShortStatementIsALocatedInputError) {
    FixedTolerances tolerances(20, 0.10, 3000);
    try {
        AdjustTraverse(kLineCatalogue, kLineStatement, 1,
                       tolerances); // one traverse point more than there is
        FAIL();
    } catch (const InputError& e) {
        EXPECT_NE(e.detail().find("Kvdat.txt"), std::string::npos) << e.detail();
    }
}

} // namespace
} // namespace kvlin
