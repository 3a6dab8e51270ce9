#include "tests/support/documents/sample_record.h"

#include "tests/support/traverse/in_memory_traverse.h"

#include <gtest/gtest.h>

namespace kvlin::test {

void RecordSample(ComputationRecord& record) {
    TraverseObserver* observers[] = {&record};
    RunPasses(SampleTraverse(), observers);
    ASSERT_TRUE(record.complete());
}

} // namespace kvlin::test
