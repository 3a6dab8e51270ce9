// Angle arithmetic: the inverse problem, the traverse step and the split into degrees, minutes, seconds.
#include "core/angles/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kvlin {
namespace {

TEST(InverseProblem, DirectionsByQuadrantAndAxis) {
    struct Case {
        double x2, y2, distance, direction;
    };
    const Case cases[] = {
        {-10, 0, 10, 180}, {0, 5, 5, 90}, {0, -5, 5, 270}, {10, 0, 10, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const InverseSolution s = InverseProblem(0, 0, c.x2, c.y2);
        EXPECT_EQ(s.distance, c.distance);
        EXPECT_EQ(s.direction, c.direction) << c.x2 << "," << c.y2;
    }
    EXPECT_NEAR(InverseProblem(0, 0, 3, -3).direction, 315, 1e-12);
    const InverseSolution s = InverseProblem(0, 0, -3, -4);
    EXPECT_EQ(s.distance, 5);
    EXPECT_NEAR(s.direction, 233.13010235415598, 1e-12);
    EXPECT_EQ(s.split.degrees, 233);
    EXPECT_EQ(s.split.minutes, 7);
    EXPECT_NEAR(s.split.seconds, 48.368, 1e-3);
}

TEST(SplitAngle, TruncatesTowardZeroWithoutRounding) {
    const DmsAngle a = SplitAngle(1.5);
    EXPECT_EQ(a.degrees, 1);
    EXPECT_EQ(a.minutes, 30);
    EXPECT_EQ(a.seconds, 0);

    const DmsAngle b = SplitAngle(-0.02);
    EXPECT_EQ(b.degrees, 0);
    EXPECT_FALSE(std::signbit(b.degrees)); // a zero part is +0
    EXPECT_EQ(b.minutes, -1);
    EXPECT_NEAR(b.seconds, -12, 1e-9);

    const DmsAngle c = SplitAngle(-24.23 / 3600);
    EXPECT_EQ(c.degrees, 0);
    EXPECT_FALSE(std::signbit(c.degrees));
    EXPECT_EQ(c.minutes, 0);
    EXPECT_FALSE(std::signbit(c.minutes));
    EXPECT_NEAR(c.seconds, -24.23, 1e-9);

    // 56 25 48 through decimal degrees comes back a hair under 48 seconds
    const DmsAngle d = SplitAngle((48.0 / 60 + 25) / 60 + 56);
    EXPECT_EQ(d.degrees, 56);
    EXPECT_EQ(d.minutes, 25);
    EXPECT_LT(d.seconds, 48);
    EXPECT_NEAR(d.seconds, 48, 1e-9);
}

TEST(TraverseStep, ReducesBaseAndDirectionOnceOnly) {
    EXPECT_NEAR(TraverseStep(0, 0, 400, 0, 0, 0, 1).direction, 40, 1e-12);
    EXPECT_NEAR(TraverseStep(0, 0, 540, 200, 0, 0, 1).direction, 20, 1e-12);
    const StepSolution full = TraverseStep(10, 20, 180, 180, 0, 0, 5);
    EXPECT_EQ(full.direction, 360); // exactly 360 stays 360
    EXPECT_NEAR(full.x2, 15, 1e-12);
    EXPECT_NEAR(full.y2, 20, 1e-12);
    EXPECT_NEAR(full.dx, 5, 1e-12);
}

TEST(TraverseStep, StepsAlongTheTurnedDirection) {
    const StepSolution s = TraverseStep(100, 200, 180, 90, 0, 0, 10); // 270: toward -Y
    EXPECT_NEAR(s.x2, 100, 1e-12);
    EXPECT_NEAR(s.y2, 190, 1e-12);
    EXPECT_NEAR(s.dy, -10, 1e-12);
    const DirectionSolution c = CloseDirection(200, 10, 30, 0);
    EXPECT_NEAR(c.direction, 210.5, 1e-12);
    EXPECT_EQ(c.split.minutes, 30);
}

} // namespace
} // namespace kvlin
