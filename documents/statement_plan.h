#pragma once
// Which page of the typeset statement holds what: the heading on the first page, the table's rows
// (its header repeated on every page), the summary with the signatures under it, and the sketch on a
// page of its own at the end. The last rows of the table (control point 3, the closing direction,
// control point 4 and the sums) stay on one page with the summary and the signatures, after the rows
// before them where all fit, else together on the next page: the signatures never stand apart from the
// figures they sign. The plan is a few numbers whatever the length of the traverse, so that any page can
// be drawn without the ones before it.
namespace kvlin {

// Heights in the drawing's units, as the surface measured them.
struct StatementMetrics {
    double content = 0; // the part of a page the blocks share
    double heading = 0; // the title and the sign-off details
    double tableHeader = 0;
    double row = 0;
    double summary = 0; // the summary with its notes
    double signatures = 0;
    double gap = 0; // between blocks
};

struct StatementPage {
    bool heading = false;
    long long firstRow = 0, endRow = 0; // rows [firstRow, endRow); none when equal
    bool summary = false;
    bool signatures = false;
    bool sketch = false;
};

class StatementPlan {
public:
    // The rows kept with the summary, as many as a page has room for with it.
    static constexpr long long kRowsWithSummary = 5;

    StatementPlan(const StatementMetrics& metrics, long long rowCount);
    long long pageCount() const { return sketchPage_ + 1; }
    // Page `index`, from 0.
    StatementPage page(long long index) const;

private:
    long long rowCount_ = 0;
    long long flowing_ = 0; // the rows before those kept with the summary, page after page
    long long firstPageRows_ = 0, pageRows_ = 0;
    long long tablePages_ = 0; // the pages of the flowing rows (the first page at least)
    long long summaryPage_ = 0, sketchPage_ = 0;
};

} // namespace kvlin
