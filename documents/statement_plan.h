#pragma once
// Which page of the typeset statement holds what: the heading on the first page, the table's rows
// (its header repeated on every page), the summary and the signatures where they fit after the last
// row, and the sketch on a page of its own at the end. The plan is a few numbers whatever the length
// of the traverse, so that any page can be drawn without the ones before it.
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
    StatementPlan(const StatementMetrics& metrics, long long rowCount);
    long long pageCount() const { return sketchPage_ + 1; }
    // Page `index`, from 0.
    StatementPage page(long long index) const;

private:
    long long rowCount_ = 0;
    long long firstPageRows_ = 0, pageRows_ = 0;
    long long tablePages_ = 0;
    long long summaryPage_ = 0, signaturesPage_ = 0, sketchPage_ = 0;
};

} // namespace kvlin
