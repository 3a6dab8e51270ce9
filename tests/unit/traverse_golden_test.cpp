// The sample job computed in memory: the whole listing and the coordinate file are golden, and the
// listing ends in the third section that the worked example shows.
#include "app/traverse_adjustment.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

TraverseRun SampleRun() {
    FixedTolerances tolerances(20, 0.10, 3000);
    return AdjustTraverse(test::DataFile("sample_Obcat_normalised.txt"),
                          test::DataFile("sample_Kvdat_normalised.txt"), 7, tolerances);
}

TEST(TraverseGolden, SampleJobGivesTheExpectedAdjustment) {
    const TraverseRun run = SampleRun();
    ASSERT_EQ(run.passesCompleted, 3);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.listing, test::DataFile("sample_Kvlst.txt"));
    EXPECT_EQ(run.coordinates, test::DataFile("sample_Kvlin.txt"));
}

TEST(TraverseGolden, TheWholeListingEndsInTheThirdSectionOfTheWorkedExample) {
    const std::string listing = test::DataFile("sample_Kvlst.txt");
    const std::string section = test::DataFile("sample_pass3_section.txt"); // with its two empty lines
    ASSERT_GT(listing.size(), section.size());
    EXPECT_EQ(listing.substr(listing.size() - section.size()), section);
    EXPECT_EQ(listing.find("\r\n\r\n  уравнивание приращений координат"), listing.size() - section.size());
}

TEST(TraverseGolden, SampleJobPassFiguresMatchTheWorkedExample) {
    const TraverseRun run = SampleRun();
    const PassResult& p1 = run.passes[0];
    const PassResult& p2 = run.passes[1];
    EXPECT_NEAR(p1.angularMisclosure * 3600, -24.23, 0.005);
    EXPECT_NEAR(p2.angularCorrection * 3600, 2.69, 0.005);
    EXPECT_NEAR(p1.perimeter, 654.267, 1e-9);
    EXPECT_NEAR(p2.linearMisclosure, 0.031, 0.0005);
    EXPECT_NE(run.listing.find("f(abs) =    0.033            f(отн.) = 1 :       19826\r\n"),
              std::string::npos);
    EXPECT_NE(run.listing.find("f(abs) =    0.030            f(отн.) = 1 :       21809\r\n"),
              std::string::npos);
    EXPECT_NE(run.listing.find("mb(доп.) =  0  1  0.0"), std::string::npos);
}

} // namespace
} // namespace kvlin
