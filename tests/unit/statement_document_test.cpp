// The typeset statement without any surface: its table and summary against the listing's last
// section of the sample job, number for number; its rows read from any row alike; its pages planned
// for any length; its texts wrapped without losing a character; and its sketch's SVG text escaped.
#include "core/text/fields.h"
#include "documents/computation_record.h"
#include "documents/statement_layout.h"
#include "documents/statement_plan.h"
#include "documents/statement_summary.h"
#include "documents/statement_table.h"
#include "documents/svg_canvas.h"
#include "documents/text_wrap.h"
#include "documents/value_text.h"
#include "tests/support/drawing_doubles.h"
#include "tests/support/sample_record.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kvlin {
namespace {

using C = StatementColumn;
using test::RecordSample;

std::vector<std::string> Tokens(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::string Joined(const std::vector<std::string>& tokens, std::size_t first, std::size_t count) {
    std::string text;
    for (std::size_t i = first; i < first + count; ++i)
        text += (i == first ? "" : " ") + tokens[i];
    return text;
}

std::vector<StatementRow> AllRows(const ComputationRecord& record, long long first = 0) {
    std::vector<StatementRow> rows;
    StatementRows reader(record, first);
    for (StatementRow row; reader.next(row);)
        rows.push_back(row);
    return rows;
}

// The listing's last section (tests/data/sample_pass3_section.txt), line by line: the heading block of
// six lines, control points 1 and 2, the stations with their lines, control point 3, the directions and
// control points 3 and 4, the summary.
TEST(StatementTable, EveryNumberAsTheListingPrintsIt) {
    ComputationRecord record;
    RecordSample(record);
    const test::Lines listing = test::LinesOf(test::DataFile("sample_pass3_section.txt"));
    const std::vector<StatementRow> rows = AllRows(record);
    ASSERT_EQ(rows.size(), 2u * 7 + 8);
    ASSERT_EQ(StatementRows::count(record), 22);

    auto known = [&](const StatementRow& row, const std::string& line) {
        const std::vector<std::string> t = Tokens(line);
        EXPECT_EQ(row.kind, RowKind::ControlPoint);
        EXPECT_EQ(row[C::Point], t[0]);
        EXPECT_EQ(row[C::X], t[1]);
        EXPECT_EQ(row[C::Y], t[2]);
    };
    known(rows[0], listing[6]);
    EXPECT_EQ(rows[1][C::Direction], Joined(Tokens(listing[7]), 0, 3));
    for (std::size_t k = 0; k <= 7; ++k) {
        const std::vector<std::string> station = Tokens(listing[10 + 2 * k]);
        const std::vector<std::string> step = Tokens(listing[11 + 2 * k]);
        const StatementRow& s = rows[2 + 2 * k];
        const StatementRow& l = rows[3 + 2 * k];
        EXPECT_EQ(s[C::Point], station[0]);
        EXPECT_EQ(s[C::MeasuredAngle], Joined(station, 1, 3));
        EXPECT_EQ(s[C::AngleCorrection], station[4]);
        EXPECT_EQ(s[C::X], station[7]) << station[0];
        EXPECT_EQ(s[C::Y], station[8]) << station[0];
        EXPECT_EQ(l[C::Direction], Joined(step, 0, 3)) << station[0];
        EXPECT_EQ(l[C::Distance], step[3]);
        EXPECT_EQ(l[C::Dx], step[4]);
        EXPECT_EQ(l[C::Dy], step[5]);
        EXPECT_EQ(l[C::CorrectionX], station[5]);
        EXPECT_EQ(l[C::CorrectionY], station[6]);
    }
    // The corrected angle and increments, which the listing does not print: the sums of what it does.
    EXPECT_EQ(rows[2][C::CorrectedAngle], "56 25 50.7");
    EXPECT_EQ(rows[3][C::CorrectedDx], "-49.319");
    EXPECT_EQ(rows[3][C::CorrectedDy], "114.988");
    const std::vector<std::string> end = Tokens(listing[26]);
    EXPECT_EQ(rows[18][C::Point], end[0]);
    EXPECT_EQ(rows[18][C::MeasuredAngle], Joined(end, 1, 3));
    EXPECT_EQ(rows[18][C::X], end[5]);
    EXPECT_EQ(rows[18][C::Y], end[6]);
    EXPECT_EQ(rows[19][C::Direction], Joined(Tokens(listing[30]), 0, 3));
    known(rows[20], listing[31]);

    // The sums: P and the increments as the summary lines print them, the corrections summing to -f.
    // "mb = 0 0-24.2 P = 654.267 -368.326 247.667", "mb(доп.) = 0 1 0.0 L = 8 -368.300 247.650",
    // "mb(доп.) = 20(сек.) x Sqrt(i) -0.026 0.017"
    const std::vector<std::string> misclosure = Tokens(listing[33]), tolerance = Tokens(listing[34]);
    const std::vector<std::string> formula = Tokens(listing[35]);
    const StatementRow& sums = rows[21];
    EXPECT_EQ(sums.kind, RowKind::Sums);
    EXPECT_EQ(sums[C::Distance], misclosure[6]);
    EXPECT_EQ(sums[C::Dx], misclosure[7]);
    EXPECT_EQ(sums[C::Dy], misclosure[8]);
    EXPECT_EQ(sums[C::CorrectedDx], tolerance[8]);
    EXPECT_EQ(sums[C::CorrectedDy], tolerance[9]);
    EXPECT_EQ("-" + sums[C::CorrectionX], formula[5]);
    EXPECT_EQ(sums[C::CorrectionY], "-" + formula[6]);
    EXPECT_EQ(sums[C::MeasuredAngle], "1463 12 0.0"); // never 60.0 seconds
    EXPECT_EQ(sums[C::CorrectedAngle], "1463 12 24.2");
}

TEST(StatementTable, RowsReadFromAnyRowAreTheSame) {
    ComputationRecord record;
    RecordSample(record);
    const std::vector<StatementRow> all = AllRows(record);
    for (long long first = 0; first < static_cast<long long>(all.size()); ++first) {
        const std::vector<StatementRow> rest = AllRows(record, first);
        ASSERT_EQ(rest.size(), all.size() - static_cast<std::size_t>(first));
        for (std::size_t i = 0; i < rest.size(); ++i)
            ASSERT_EQ(rest[i].cells, all[static_cast<std::size_t>(first) + i].cells) << first << " " << i;
    }
}

TEST(StatementSummary, TheListingsFiguresAndTheComputationsVerdicts) {
    ComputationRecord record;
    RecordSample(record);
    const std::vector<SummaryRow> summary = StatementSummary(record.traverse());
    auto row = [&](std::string_view quantity) {
        for (const SummaryRow& r : summary)
            if (r.quantity.find(quantity) != std::string::npos)
                return r;
        ADD_FAILURE() << "no row " << quantity;
        return SummaryRow{};
    };
    // As the listing's summary lines: "mb =  0  0-24.2", "mb(доп.) =  0  1  0.0", fx, fy, f(abs), f(отн.).
    EXPECT_EQ(row("fβ").value, "0 0 -24.2");
    EXPECT_EQ(row("fβ").admissible, "0 1 0.0 (20″ × √9)");
    EXPECT_EQ(row("fβ").verdict, "в допуске");
    EXPECT_EQ(row("P").value, "654.267 м");
    EXPECT_EQ(row("fx").value, "-0.026 м");
    EXPECT_EQ(row("fy").value, "0.017 м");
    EXPECT_EQ(row("f абс.").value, "0.030 м");
    EXPECT_EQ(row("f абс.").admissible, "0.100 м");
    EXPECT_EQ(row("f отн.").value, "1 : 21809");
    EXPECT_EQ(row("f отн.").admissible, "1 : 3000");
    EXPECT_EQ(row("f отн.").verdict, "не проверяется");
    EXPECT_EQ(row("Σβ изм.").value, "1463 12 0.0");
    EXPECT_EQ(row("Σβ теор.").value, "1463 12 24.2");

    // Out of tolerance: the angles as every pass found them, the lines as the second pass did.
    RecordedTraverse t = record.traverse();
    t.passes[0].anglesOutOfTolerance = true;
    t.passes[1].linesOutOfTolerance = true;
    t.passes[2].linesOutOfTolerance = false; // the adjusted traverse always closes
    const std::vector<SummaryRow> out = StatementSummary(t);
    EXPECT_EQ(out[2].verdict, "не в допуске");
    EXPECT_EQ(out[6].verdict, "не в допуске");
}

TEST(ValueText, AnglesAsTheListingOrRoundedToATenth) {
    struct Case {
        double degrees;
        const char* listing;
        const char* rounded;
    };
    const Case cases[] = {
        {113.2159, "113 12 57.2", "113 12 57.2"},
        {-24.2 / 3600, "0 0 -24.2", "-0 0 24.2"},
        {-(1 + 12.0 / 60) / 60, "0 -1 -12.0", "-0 1 12.0"},
        {12 + 59.0 / 60 + 59.99 / 3600, "12 59 60.0", "13 0 0.0"}, // a hair under a minute
        {1463.2 - 1e-12, "1463 11 60.0", "1463 12 0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListingAngleText(c.degrees), c.listing) << c.degrees;
        EXPECT_EQ(RoundedAngleText(c.degrees), c.rounded) << c.degrees;
    }
    EXPECT_EQ(MeasuredAngleText({56, 25, 48.1}), "56 25 48");
    EXPECT_EQ(FixedText(-0.00004, 4), "-0.0000");
}

// Page by page: the heading on the first, the rows in order with none left out, the summary and the
// signatures after the last row where they fit, the sketch on the last page of its own.
TEST(StatementPlan, RowsInOrderSummarySignaturesAndSketchWhereTheyFit) {
    StatementMetrics m;
    m.content = 100;
    m.heading = 20;
    m.tableHeader = 10;
    m.row = 5;
    m.summary = 30;
    m.signatures = 15;
    m.gap = 2;
    // First page: (100 - 20 - 2 - 10) / 5 = 13 rows; others (100 - 10) / 5 = 18.
    struct Case {
        long long rows, pages, summaryPage, signaturesPage;
    };
    const Case cases[] = {
        {1, 2, 0, 0},       // 37 + 2 + 30 + 2 + 15 = 86: all on the first page
        {4, 3, 0, 1},       // 52 + 2 + 30 = 84; + 2 + 15 = 101: the signatures on a page of their own
        {8, 3, 1, 1},       // 72 + 2 + 30 = 104: the summary and the signatures on the next page
        {13, 3, 1, 1},      // a full first page
        {14, 3, 1, 1},      // one row on the second page, the rest after it
        {31, 4, 2, 2},      // 13 + 18: a full second page
        {1000, 58, 56, 56}, // 13 + 54 x 18 + 15
    };
    for (const Case& c : cases) {
        const StatementPlan plan(m, c.rows);
        long long next = 0;
        long long summaryPage = -1, signaturesPage = -1, sketches = 0;
        for (long long p = 0; p < plan.pageCount(); ++p) {
            const StatementPage page = plan.page(p);
            EXPECT_EQ(page.heading, p == 0);
            EXPECT_EQ(page.firstRow, next) << c.rows << " rows, page " << p;
            EXPECT_GE(page.endRow, page.firstRow);
            next = page.endRow;
            if (page.summary)
                summaryPage = p;
            if (page.signatures)
                signaturesPage = p;
            sketches += page.sketch;
            EXPECT_EQ(page.sketch, p == plan.pageCount() - 1);
            if (page.sketch) {
                EXPECT_EQ(page.endRow, page.firstRow);
            }
        }
        EXPECT_EQ(next, c.rows);
        EXPECT_EQ(sketches, 1);
        EXPECT_EQ(plan.pageCount(), c.pages) << c.rows << " rows";
        EXPECT_EQ(summaryPage, c.summaryPage) << c.rows << " rows";
        EXPECT_EQ(signaturesPage, c.signaturesPage) << c.rows << " rows";
    }
}

TEST(TextWrap, BreaksBetweenWordsAndWithinAWordTooLongNothingLost) {
    const test::FixedMeasure measure; // 0.6 units a character at size 1
    const TextStyle style{1, false};
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"ООО Строители", 6, {"ООО", "Строители"}}, // 10 characters to a line
        {"ООО Строители", 8, {"ООО Строители"}},
        {"  blanks   between  ", 20, {"blanks between"}},
        {"Многоэтажный", 3, {"Много", "этажн", "ый"}}, // 5 characters to a line
        {"a Многоэтажный b", 4.9, {"a", "Многоэта", "жный b"}},
        {"x", 0.1, {"x"}}, // a character wider than the line still goes on one
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.text, c.width, style, measure), c.lines) << c.text;
}

TEST(SvgText, MarkupEscapedAndAnyBytesWellFormed) {
    EXPECT_EQ(XmlText("T<1>&\"x\""), "T&lt;1&gt;&amp;&quot;x&quot;");
    EXPECT_EQ(XmlText("Схема"), "Схема");
    EXPECT_EQ(XmlText("T\x01\xff"), "T?\xEF\xBF\xBD"); // a control character, a byte of no UTF-8
}

} // namespace
} // namespace kvlin
