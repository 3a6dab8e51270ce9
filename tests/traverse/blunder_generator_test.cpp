// The blunder search on made-up link traverses (tests/support/traverse/traverse_generator.h): 4 to 60
// traverse points, legs of 30 to 350 m on a meandering route, noise of 2" on the angles and 4 mm on the
// distances, the window's initial tolerances (20" x sqrt(i), and 1 : 3000, the absolute one P / 3000), one
// blunder of 3 to 10 times its tolerance at a random station (control points 2 and 3 included) or line. They
// run through the same observer path as the command: the passes' loop runs with the locator beside the
// listing.
//
// Measured with the seeds below, 2027 to 2029 (the test prints its tallies):
//   angles, 8000 traverses: 7682 located (96.0 %); at control point 2 or 3, 656 of 668 (98.2 %). The
//     other 318 named another station, 295 of them a neighbour, mostly on traverses of 30 points and
//     more, where the noise of the angles carried over the whole traverse outweighs the blunder's turn
//     over one leg; none was unlocated;
//   distances, 8000 traverses: where no other line runs within 10 degrees of the blundered one, 687 of
//     688 located (99.9 %) and 1 named ambiguous; where another line does, 1242 of 7312 located and 6070
//     named ambiguous, the blundered line among them; no wrong line named, none unlocated;
//   1000 traverses without a blunder: no report.
#include "core/traverse/blunder_locator.h"
#include "tests/support/traverse/traverse_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvlin {
namespace {

using test::BlunderKind;
using test::GeneratedTraverse;
using test::TraverseGenerator;
using Kind = BlunderVerdict::Kind;

constexpr std::uint64_t kSeed = 2027;

BlunderVerdict Locate(const GeneratedTraverse& t) {
    FixedTolerances tolerances(t.angleFactor, t.absoluteTolerance, t.relativeTolerance);
    BlunderLocator locator;
    TraverseObserver* observers[] = {&locator};
    test::RunPasses(t.inMemory(), tolerances, observers);
    return locator.verdict();
}

struct Tally {
    int cases = 0, located = 0, ambiguous = 0, unlocated = 0, elsewhere = 0;
    double share() const { return cases == 0 ? 0 : static_cast<double>(located) / cases; }
    void print(const char* what) const {
        std::printf("%s: %d traverses, %d located (%.1f %%), %d ambiguous, %d unlocated, %d elsewhere\n",
                    what, cases, located, 100 * share(), ambiguous, unlocated, elsewhere);
    }
};

bool Names(const BlunderVerdict& v, long long line) {
    return std::any_of(v.lines.begin(), v.lines.end(),
                       [line](const SuspectLine& l) { return l.index == line; });
}

TEST(BlunderGenerator, AnAngleBlunderIsFoundAtItsStation) {
    TraverseGenerator generator(kSeed);
    Tally angles, controlPoints; // all, and those at control point 2 or 3
    for (int c = 0; c < 8000; ++c) {
        const GeneratedTraverse t = generator.next(BlunderKind::Angle);
        const BlunderVerdict v = Locate(t);
        const bool atControlPoint = t.blunderAt == 0 || t.blunderAt == t.pointCount + 1;
        ++angles.cases;
        controlPoints.cases += atControlPoint;
        ASSERT_TRUE(v.kind == Kind::Angle || v.kind == Kind::UnlocatedAngle) << "traverse " << c;
        if (v.kind == Kind::UnlocatedAngle) {
            ++angles.unlocated;
            continue;
        }
        // The estimate is the angular misclosure: the blunder and the noise of i angles.
        EXPECT_NEAR(v.estimate, t.blunderSize, t.angularTolerance() / 2) << "traverse " << c;
        if (v.stationIndex == t.blunderAt) {
            ++angles.located;
            controlPoints.located += atControlPoint;
            EXPECT_EQ(v.station, t.names[static_cast<std::size_t>(t.blunderAt)]);
        } else {
            ++angles.elsewhere;
            controlPoints.elsewhere += atControlPoint;
        }
    }
    angles.print("angles");
    controlPoints.print("angles at control point 2 or 3");
    EXPECT_GE(angles.share(), 0.95);
    EXPECT_GE(controlPoints.share(), 0.95);
}

TEST(BlunderGenerator, ADistanceBlunderIsFoundOnItsLine) {
    TraverseGenerator generator(kSeed + 1);
    Tally apart, near;
    for (int c = 0; c < 8000; ++c) {
        const GeneratedTraverse t = generator.next(BlunderKind::Distance);
        const BlunderVerdict v = Locate(t);
        Tally& tally = t.lineNearlyParallel(t.blunderAt, 10) ? near : apart;
        ++tally.cases;
        if (v.kind == Kind::Distance && v.lines[0].index == t.blunderAt) {
            ++tally.located;
            EXPECT_NEAR(v.estimate, t.blunderSize, t.absoluteTolerance / 2) << "traverse " << c;
        } else if (v.kind == Kind::AmbiguousDistance && Names(v, t.blunderAt)) {
            ++tally.ambiguous;
        } else if (v.kind == Kind::UnlocatedDistance) {
            ++tally.unlocated;
        } else {
            ++tally.elsewhere;
        }
    }
    apart.print("distances, no other line within 10 degrees");
    near.print("distances, another line within 10 degrees");
    EXPECT_GE(apart.share(), 0.90);
    // Where lines run nearly parallel the search names them rather than guess.
    EXPECT_EQ(near.elsewhere + apart.elsewhere, 0);
}

TEST(BlunderGenerator, NoBlunderNoReport) {
    TraverseGenerator generator(kSeed + 2);
    int reports = 0;
    for (int c = 0; c < 1000; ++c)
        if (Locate(generator.next(BlunderKind::None)).kind != Kind::None)
            ++reports;
    std::printf("no blunder: 1000 traverses, %d reports\n", reports);
    EXPECT_EQ(reports, 0);
}

} // namespace
} // namespace kvlin
