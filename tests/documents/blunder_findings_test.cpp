// The blunder search's verdict as the documents mark it: the station or the lines it names, and its
// words with the regional decimal separator, as the statement's table has it.
#include "documents/blunder_findings.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

using Kind = BlunderVerdict::Kind;

TEST(BlunderFindings, MarksWhatTheVerdictNames) {
    BlunderVerdict angle;
    angle.kind = Kind::Angle;
    angle.station = "pp5555";
    angle.stationIndex = 8; // control point 3 of a traverse of seven points
    angle.estimate = -61.25;
    const DocumentFindings a = FindingsOf(angle, {});
    EXPECT_EQ(a.marks.station, 8);
    EXPECT_TRUE(a.marks.lines.empty());
    EXPECT_EQ(a.notes, std::vector<std::string>{"Вероятная ошибка: угол на точке pp5555 (-61.3″)"});
    EXPECT_EQ(FindingsOf(angle, {",", " "}).notes,
              std::vector<std::string>{"Вероятная ошибка: угол на точке pp5555 (-61,3″)"});

    BlunderVerdict lines;
    lines.kind = Kind::AmbiguousDistance;
    lines.lines = {{2, "T2", "T3", 0.1}, {4, "T4", "T5", 0.1}};
    const DocumentFindings l = FindingsOf(lines, {});
    EXPECT_FALSE(l.marks.station);
    EXPECT_EQ(l.marks.lines, (std::vector<long long>{2, 4}));
    EXPECT_EQ(l.notes, std::vector<std::string>{"Вероятная ошибка: длина одной из линий T2 – T3, T4 – T5"});

    // Nothing to mark where no single measurement explains it; only the words.
    BlunderVerdict unlocated;
    unlocated.kind = Kind::UnlocatedAngle;
    const DocumentFindings u = FindingsOf(unlocated, {});
    EXPECT_EQ(u.marks, SketchMarks{});
    EXPECT_EQ(u.notes, std::vector<std::string>{"Угловая невязка не объясняется ошибкой одного угла"});
    // Nor where too many lines explain it alike: no red lines, and a short note.
    BlunderVerdict many;
    many.kind = Kind::UnlocatedDistance;
    many.lineCount = 1204;
    const DocumentFindings m = FindingsOf(many, {});
    EXPECT_EQ(m.marks, SketchMarks{});
    EXPECT_EQ(m.notes,
              std::vector<std::string>{"Вероятная ошибка: длина одной из 1204 линий — не локализуется"});

    EXPECT_EQ(FindingsOf(BlunderVerdict{}, {}), DocumentFindings{});
}

} // namespace
} // namespace kvlin
