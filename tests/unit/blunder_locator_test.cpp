// The blunder search: its streaming form against the hand method done the long way, every station
// kept; its verdicts on the worked example with one measurement spoilt; and the texts it is shown in.
#include "app/traverse_adjustment.h"
#include "core/traverse/blunder_locator.h"
#include "core/traverse/blunder_text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/traverse_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kvlin {
namespace {

using test::BlunderKind;
using test::GeneratedTraverse;
using test::TraverseGenerator;
using Kind = BlunderVerdict::Kind;

struct Point {
    double x = 0, y = 0;
};

Point Along(Point from, double direction, double distance) {
    const double r = direction * kPi / 180;
    return {from.x + distance * std::cos(r), from.y + distance * std::sin(r)};
}

double Apart(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The search done by hand: the traverse carried forward from control point 2 and backward from
// control point 3, every position kept, and the lines' directions with the corrected angles.
BlunderVerdict SearchByHand(const GeneratedTraverse& t, const TraverseRun& run) {
    const std::size_t stations = static_cast<std::size_t>(t.pointCount) + 2;
    const PassResult& first = run.passes[0];
    const PassResult& second = run.passes[1];
    BlunderVerdict v;
    if (first.anglesOutOfTolerance) {
        // Forward: the direction out of each station is the arrival direction + 180 + its angle.
        std::vector<Point> forward{{t.cp2.X, t.cp2.Y}};
        double direction = InverseProblem(t.cp1.X, t.cp1.Y, t.cp2.X, t.cp2.Y).direction;
        for (std::size_t j = 0; j + 1 < stations; ++j) {
            direction += 180 + DecimalDegrees(t.angles[j]);
            forward.push_back(Along(forward.back(), direction, t.distances[j]));
        }
        // Backward: at each station the direction toward the previous one is the direction toward the
        // next one less its angle, starting from the known direction control point 3 -> 4.
        std::vector<Point> backward(stations);
        backward[stations - 1] = {t.cp3.X, t.cp3.Y};
        double ahead = InverseProblem(t.cp3.X, t.cp3.Y, t.cp4.X, t.cp4.Y).direction;
        for (std::size_t j = stations - 1; j > 0; --j) {
            const double back = ahead - DecimalDegrees(t.angles[j]);
            backward[j - 1] = Along(backward[j], back, t.distances[j - 1]);
            ahead = back + 180;
        }
        std::size_t best = 0;
        for (std::size_t j = 1; j < stations; ++j)
            if (Apart(forward[j], backward[j]) < Apart(forward[best], backward[best]))
                best = j;
        double squares = 0;
        for (const Point& p : forward)
            squares += std::pow(Apart(p, forward[best]), 2);
        const double k = first.angleFactor / 3600 * kPi / 180;
        v.misfit = Apart(forward[best], backward[best]);
        v.bound = std::hypot(first.absoluteTolerance, k * std::sqrt(squares));
        v.kind = v.misfit > v.bound ? Kind::UnlocatedAngle : Kind::Angle;
        if (v.kind == Kind::Angle) {
            v.station = t.names[best];
            v.stationIndex = static_cast<long long>(best);
            v.estimate = first.angularMisclosure * 3600;
        }
    } else if (second.linesOutOfTolerance) {
        std::vector<double> misfits;
        double direction = first.startDirection;
        for (std::size_t j = 0; j + 1 < stations; ++j) {
            direction += 180 + DecimalDegrees(t.angles[j]) + second.angularCorrection;
            const double r = direction * kPi / 180;
            misfits.push_back(std::fabs(second.fx * std::sin(r) - second.fy * std::cos(r)));
            v.lines.push_back({static_cast<long long>(j), t.names[j], t.names[j + 1],
                               second.fx * std::cos(r) + second.fy * std::sin(r)});
        }
        std::size_t best = 0;
        for (std::size_t j = 1; j < misfits.size(); ++j)
            if (misfits[j] < misfits[best])
                best = j;
        v.misfit = misfits[best];
        v.bound = second.absoluteTolerance;
        v.estimate = v.lines[best].estimate;
        std::vector<SuspectLine> near;
        for (std::size_t j = 0; j < misfits.size(); ++j)
            if (misfits[j] <= misfits[best] + second.absoluteTolerance / 2)
                near.push_back(v.lines[j]);
        v.lines = near;
        v.kind = v.misfit > v.bound                   ? Kind::UnlocatedDistance
                 : v.lines.size() > kMostSuspectLines ? Kind::UnlocatedDistance
                 : v.lines.size() == 1                ? Kind::Distance
                                                      : Kind::AmbiguousDistance;
        if (v.kind == Kind::UnlocatedDistance) {
            if (v.misfit <= v.bound)
                v.lineCount = static_cast<long long>(v.lines.size());
            v.lines.clear();
            v.estimate = 0;
        }
    }
    return v;
}

std::vector<long long> LineIndices(const BlunderVerdict& v) {
    std::vector<long long> indices;
    for (const SuspectLine& line : v.lines)
        indices.push_back(line.index);
    return indices;
}

// One or two blunders of each kind: the streaming search gives what the long way gives, unlocated
// verdicts included.
TEST(BlunderLocator, FindsWhatTheHandMethodFindsWithEveryStationKept) {
    TraverseGenerator generator(18);
    int verdicts[6] = {};
    for (int c = 0; c < 1200; ++c) {
        const BlunderKind kind = c % 2 ? BlunderKind::Angle : BlunderKind::Distance;
        const GeneratedTraverse t = generator.next(kind, c % 3 == 0 ? 2 : 1);
        FixedTolerances tolerances(t.angleFactor, t.absoluteTolerance, t.relativeTolerance);
        BlunderLocator locator;
        TraverseObserver* observers[] = {&locator};
        const TraverseRun run = AdjustTraverse(t.catalogue, t.statement, t.pointCount, tolerances, observers);
        const BlunderVerdict& streamed = locator.verdict();
        const BlunderVerdict byHand = SearchByHand(t, run);
        ++verdicts[static_cast<int>(streamed.kind)];
        ASSERT_EQ(streamed.kind, byHand.kind) << "traverse " << c;
        EXPECT_EQ(streamed.station, byHand.station) << "traverse " << c;
        EXPECT_EQ(streamed.stationIndex, byHand.stationIndex) << "traverse " << c;
        EXPECT_NEAR(streamed.misfit, byHand.misfit, 1e-6) << "traverse " << c;
        EXPECT_NEAR(streamed.bound, byHand.bound, 1e-6) << "traverse " << c;
        EXPECT_NEAR(streamed.estimate, byHand.estimate, 1e-6) << "traverse " << c;
        EXPECT_EQ(LineIndices(streamed), LineIndices(byHand)) << "traverse " << c;
        EXPECT_EQ(streamed.lineCount, byHand.lineCount) << "traverse " << c;
        for (std::size_t i = 0; i < streamed.lines.size() && i < byHand.lines.size(); ++i) {
            EXPECT_EQ(streamed.lines[i].from, byHand.lines[i].from);
            EXPECT_EQ(streamed.lines[i].to, byHand.lines[i].to);
            EXPECT_NEAR(streamed.lines[i].estimate, byHand.lines[i].estimate, 1e-6);
        }
    }
    // Every kind of verdict came up (None only where two blunders cancel out).
    for (Kind kind : {Kind::Angle, Kind::Distance, Kind::AmbiguousDistance, Kind::UnlocatedAngle,
                      Kind::UnlocatedDistance})
        EXPECT_GT(verdicts[static_cast<int>(kind)], 0) << static_cast<int>(kind);
}

// The worked example with one line of its statement changed.
struct Spoilt {
    const char* what;
    const char* line;    // as the normalised statement holds it
    const char* instead; // what it becomes
    const char* verdict; // print diagnosis
};

std::string Spoil(std::string statement, std::string_view line, std::string_view instead) {
    const std::size_t at = statement.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
        statement.replace(at, line.size(), instead);
    return statement;
}

BlunderVerdict LocateInSample(const std::string& statement, BlunderLocator& locator,
                              const std::string& catalogue = test::DataFile("sample_Obcat_normalised.txt")) {
    FixedTolerances tolerances(20, 0.10, 3000);
    TraverseObserver* observers[] = {&locator};
    try {
        AdjustTraverse(catalogue, statement, 7, tolerances, observers);
    } catch (const std::exception&) { // the verdict of a computation that failed is asked for below
    }
    return locator.verdict();
}

TEST(BlunderLocator, NamesTheSpoiltMeasurementOfTheWorkedExample) {
    // The example's own misclosures: fb -24.2", f 0.031 m after the angular correction, within 60" and
    // 0.10 m. Its lines run at 113, 166, 187, 202, 178, 144, 120 and 40 degrees.
    const Spoilt cases[] = {
        {"as measured", "", "", "none"},
        {"control point 2 read 3' large", "  pp1111  56 25 48", "  pp1111  56 28 48",
         "angle-blunder pp1111 +155.8"},
        {"T3 read 2' small", "      T3 195 12  0", "      T3 195 10  0", "angle-blunder T3 -144.2"},
        {"control point 3 read 5' large", "  pp5555  219 53 24", "  pp5555  219 58 24",
         "angle-blunder pp5555 +275.8"},
        {"T2 - T3 10 m long", "      71.414", "      81.414", "distance-blunder T2 T3 +10.023"},
        {"T5 - T6 half a metre short", "      47.008", "      46.508", "distance-blunder T5 T6 -0.469"},
        // 9 degrees apart: T4 - T5 explains a quarter of a metre as well, within the noise
        {"T2 - T3 a quarter metre long", "      71.414", "      71.664", "ambiguous-distance T2 T3, T4 T5"},
        {"control point 2 and T5 read 3' and 2' large",
         "  pp1111  56 25 48\r\n                    125.122\r\n"
         "      T1 232 31 48\r\n                     68.781\r\n"
         "      T2 201  3 36\r\n                     71.414\r\n"
         "      T3 195 12  0\r\n                    107.317\r\n"
         "      T4 155 54  0\r\n                     58.251\r\n"
         "      T5 146 15  0",
         "  pp1111  56 28 48\r\n                    125.122\r\n"
         "      T1 232 31 48\r\n                     68.781\r\n"
         "      T2 201  3 36\r\n                     71.414\r\n"
         "      T3 195 12  0\r\n                    107.317\r\n"
         "      T4 155 54  0\r\n                     58.251\r\n"
         "      T5 146 17  0",
         "unlocated angle"},
        {"pp1111 - T1 and T3 - T4, at right angles, 2 m long",
         "                    125.122\r\n      T1 232 31 48\r\n                     68.781\r\n"
         "      T2 201  3 36\r\n                     71.414\r\n      T3 195 12  0\r\n                    "
         "107.317",
         "                    127.122\r\n      T1 232 31 48\r\n                     68.781\r\n"
         "      T2 201  3 36\r\n                     71.414\r\n      T3 195 12  0\r\n                    "
         "109.317",
         "unlocated distance"},
    };
    const std::string sample = test::DataFile("sample_Kvdat_normalised.txt");
    for (const Spoilt& c : cases) {
        BlunderLocator locator;
        const std::string statement = *c.line ? Spoil(sample, c.line, c.instead) : sample;
        EXPECT_EQ(DiagnosisLine(LocateInSample(statement, locator)), c.verdict) << c.what;
    }
}

TEST(BlunderLocator, TellsOnlyTheLastCompleteComputation) {
    const std::string sample = test::DataFile("sample_Kvdat_normalised.txt");
    const std::string spoilt = Spoil(sample, "      71.414", "      81.414");
    BlunderLocator locator;
    EXPECT_EQ(locator.verdict().kind, Kind::None); // before any computation
    EXPECT_EQ(LocateInSample(spoilt, locator).kind, Kind::Distance);
    EXPECT_EQ(LocateInSample(sample, locator).kind, Kind::None);

    // Control point 4 missing: pass 1 stops, and an earlier verdict is not kept.
    EXPECT_EQ(LocateInSample(spoilt, locator).kind, Kind::Distance);
    std::string catalogue = test::DataFile("sample_Obcat_normalised.txt");
    catalogue = Spoil(catalogue, "  pp4444", "  pp4445");
    EXPECT_EQ(LocateInSample(spoilt, locator, catalogue).kind, Kind::None);

    // A tolerance that is no number stops the computation at pass 1's summary.
    class NoNumber final : public Tolerances {
    public:
        double angleFactor() override { throw std::runtime_error("\"2O\" is an invalid float"); }
        double absolute() override { return 0.10; }
        double relative() override { return 3000; }
    } noNumber;
    EXPECT_EQ(LocateInSample(spoilt, locator).kind, Kind::Distance);
    TraverseObserver* observers[] = {&locator};
    EXPECT_THROW(
        AdjustTraverse(test::DataFile("sample_Obcat_normalised.txt"), spoilt, 7, noNumber, observers),
        std::runtime_error);
    EXPECT_EQ(locator.verdict().kind, Kind::None);
}

// Traverses along one straight line, B to C with A behind and D ahead: with no point between, the two
// stations and the one line; with two points, three lines that run the same way, so a distance blunder
// cannot be pinned to one of them; with six points, seven such lines, too many to name.
TEST(BlunderLocator, StraightTraverses) {
    const std::string catalogue = "     4\r\n"
                                  "       A   1000.000   2000.000     0.000\r\n"
                                  "       B   1100.000   2000.000     0.000\r\n"
                                  "       C   1400.000   2000.000     0.000\r\n"
                                  "       D   1500.000   2000.000     0.000\r\n";
    const std::string longCatalogue = "     4\r\n"
                                      "       A   1000.000   2000.000     0.000\r\n"
                                      "       B   1100.000   2000.000     0.000\r\n"
                                      "       C   1800.000   2000.000     0.000\r\n"
                                      "       D   1900.000   2000.000     0.000\r\n";
    struct Case {
        long long pointCount;
        const char* statement;
        const char* verdict;
    };
    const Case cases[] = {
        {0,
         "       A\r\n       B 180  5  0\r\n                    300.000\r\n       C  180  0  0\r\n       "
         "D\r\n",
         "angle-blunder B +300.0"},
        {0,
         "       A\r\n       B 180  0  0\r\n                    300.000\r\n       C  179 55  0\r\n       "
         "D\r\n",
         "angle-blunder C -300.0"},
        {0,
         "       A\r\n       B 180  0  0\r\n                    299.600\r\n       C  180  0  0\r\n       "
         "D\r\n",
         "distance-blunder B C -0.400"},
        {2,
         "       A\r\n       B 180  0  0\r\n                    100.000\r\n      T1 180  0  0\r\n"
         "                    100.500\r\n      T2 180  0  0\r\n                    100.000\r\n"
         "       C  180  0  0\r\n       D\r\n",
         "ambiguous-distance B T1, T1 T2, T2 C"},
        {6,
         "       A\r\n       B 180  0  0\r\n                    100.000\r\n      T1 180  0  0\r\n"
         "                    100.500\r\n      T2 180  0  0\r\n                    100.000\r\n"
         "      T3 180  0  0\r\n                    100.000\r\n      T4 180  0  0\r\n"
         "                    100.000\r\n      T5 180  0  0\r\n                    100.000\r\n"
         "      T6 180  0  0\r\n                    100.000\r\n       C  180  0  0\r\n       D\r\n",
         "unlocated distance"},
    };
    for (const Case& c : cases) {
        FixedTolerances tolerances(20, 0.10, 3000);
        BlunderLocator locator;
        TraverseObserver* observers[] = {&locator};
        AdjustTraverse(c.pointCount > 2 ? longCatalogue : catalogue, c.statement, c.pointCount, tolerances,
                       observers);
        EXPECT_EQ(DiagnosisLine(locator.verdict()), c.verdict);
        if (c.pointCount == 6) {
            EXPECT_EQ(DiagnosisInWords(locator.verdict(), {}),
                      "Вероятная ошибка: длина одной из 7 линий — не локализуется");
        }
    }
}

TEST(BlunderText, EachVerdictInItsLineAndInWords) {
    struct Case {
        BlunderVerdict verdict;
        const char* line;
        const char* words; // under a decimal comma
    };
    const SuspectLine t2t3{2, "T2", "T3", 10.0234};
    const SuspectLine t4t5{4, "T4", "T5", 9.9};
    const Case cases[] = {
        {BlunderVerdict(), "none", ""},
        {{Kind::Angle, "T3", 3, {}, -95.04},
         "angle-blunder T3 -95.0",
         "Вероятная ошибка: угол на точке T3 (-95,0″)"},
        {{Kind::Angle, "pp1111", 0, {}, 155.75},
         "angle-blunder pp1111 +155.8",
         "Вероятная ошибка: угол на точке pp1111 (+155,8″)"},
        {{Kind::Angle, "T9", 9, {}, -0.04},
         "angle-blunder T9 -0.0",
         "Вероятная ошибка: угол на точке T9 (-0,0″)"},
        {{Kind::Distance, "", 0, {t2t3}, 10.0234},
         "distance-blunder T2 T3 +10.023",
         "Вероятная ошибка: длина линии T2 – T3 (+10,023 м, измерена длиннее)"},
        {{Kind::Distance, "", 0, {{5, "T5", "T6", -0.4696}}, -0.4696},
         "distance-blunder T5 T6 -0.470",
         "Вероятная ошибка: длина линии T5 – T6 (-0,470 м, измерена короче)"},
        {{Kind::AmbiguousDistance, "", 0, {t2t3, t4t5}, 10.0234},
         "ambiguous-distance T2 T3, T4 T5",
         "Вероятная ошибка: длина одной из линий T2 – T3, T4 – T5"},
        {{Kind::UnlocatedAngle, "", 0, {}, 0},
         "unlocated angle",
         "Угловая невязка не объясняется ошибкой одного угла"},
        {{Kind::UnlocatedDistance, "", 0, {}, 0},
         "unlocated distance",
         "Линейная невязка не объясняется ошибкой одной линии"},
        {{Kind::UnlocatedDistance, "", 0, {}, 0, 0, 0, 1204},
         "unlocated distance",
         "Вероятная ошибка: длина одной из 1204 линий — не локализуется"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DiagnosisLine(c.verdict), c.line);
        EXPECT_EQ(DiagnosisInWords(c.verdict, {",", " "}), c.words) << c.line;
    }
    // Under a decimal point the words keep it.
    EXPECT_EQ(DiagnosisInWords(cases[1].verdict, {}), "Вероятная ошибка: угол на точке T3 (-95.0″)");
}

} // namespace
} // namespace kvlin
