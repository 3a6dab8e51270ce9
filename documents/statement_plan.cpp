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
    long long lastRows = rowCount;
    tablePages_ = 1;
    if (rowCount > firstPageRows_) {
        const long long rest = rowCount - firstPageRows_;
        tablePages_ = 1 + (rest + pageRows_ - 1) / pageRows_;
        lastRows = rest - (tablePages_ - 2) * pageRows_;
    }
    double used =
        (tablePages_ == 1 ? m.heading + m.gap : 0) + m.tableHeader + static_cast<double>(lastRows) * m.row;
    summaryPage_ = tablePages_ - 1;
    if (used + m.gap + m.summary > m.content) {
        ++summaryPage_;
        used = m.summary;
    } else {
        used += m.gap + m.summary;
    }
    signaturesPage_ = summaryPage_;
    if (used + m.gap + m.signatures > m.content)
        ++signaturesPage_;
    sketchPage_ = signaturesPage_ + 1;
}

StatementPage StatementPlan::page(long long index) const {
    StatementPage p;
    p.heading = index == 0;
    if (index < tablePages_) {
        p.firstRow = index == 0 ? 0 : firstPageRows_ + (index - 1) * pageRows_;
        p.endRow = std::min(rowCount_, index == 0 ? firstPageRows_ : p.firstRow + pageRows_);
    } else {
        p.firstRow = p.endRow = rowCount_;
    }
    p.summary = index == summaryPage_;
    p.signatures = index == signaturesPage_;
    p.sketch = index == sketchPage_;
    return p;
}

} // namespace kvlin
