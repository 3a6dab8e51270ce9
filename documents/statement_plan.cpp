#include "documents/statement_plan.h"

#include <algorithm>
#include <cmath>

namespace kvlin {

namespace {

long long RowsIn(double height, double row) {
    return std::max(1LL, static_cast<long long>(std::floor(height / row + 1e-9)));
}

} // namespace

StatementPlan::StatementPlan(const StatementMetrics& m, long long rowCount) : rowCount_(rowCount) {
    firstPageRows_ = RowsIn(m.content - m.heading - m.gap - m.tableHeader, m.row);
    pageRows_ = RowsIn(m.content - m.tableHeader, m.row);
    const double closing = m.gap + m.summary + m.gap + m.signatures;
    // The rows kept with the summary: as many of them as a page holds with it.
    const double room = std::floor((m.content - m.tableHeader - closing) / m.row + 1e-9);
    const long long kept =
        std::min({kRowsWithSummary, rowCount, static_cast<long long>(std::max(room, 0.0))});
    flowing_ = rowCount - kept;
    long long lastRows = flowing_;
    tablePages_ = 1;
    if (flowing_ > firstPageRows_) {
        const long long rest = flowing_ - firstPageRows_;
        tablePages_ = 1 + (rest + pageRows_ - 1) / pageRows_;
        lastRows = rest - (tablePages_ - 2) * pageRows_;
    }
    const double used = (tablePages_ == 1 ? m.heading + m.gap : 0) + m.tableHeader +
                        static_cast<double>(lastRows + kept) * m.row;
    summaryPage_ = used + closing <= m.content ? tablePages_ - 1 : tablePages_;
    sketchPage_ = summaryPage_ + 1;
}

StatementPage StatementPlan::page(long long index) const {
    StatementPage p;
    p.heading = index == 0;
    if (index < tablePages_) {
        p.firstRow = index == 0 ? 0 : firstPageRows_ + (index - 1) * pageRows_;
        p.endRow = std::min(flowing_, index == 0 ? firstPageRows_ : p.firstRow + pageRows_);
    } else {
        p.firstRow = p.endRow = rowCount_;
    }
    if (index == summaryPage_) {
        p.firstRow = std::min(p.firstRow, flowing_);
        p.endRow = rowCount_;
    }
    p.summary = p.signatures = index == summaryPage_;
    p.sketch = index == sketchPage_;
    return p;
}

} // namespace kvlin
