#include "tests/support/sample_record.h"

#include "app/traverse_adjustment.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace kvlin::test {

void RecordSample(ComputationRecord& record) {
    FixedTolerances tolerances(20, 0.10, 3000);
    TraverseObserver* observers[] = {&record};
    AdjustTraverse(DataFile("sample_Obcat_normalised.txt"), DataFile("sample_Kvdat_normalised.txt"), 7,
                   tolerances, observers);
    ASSERT_TRUE(record.complete());
}

} // namespace kvlin::test
