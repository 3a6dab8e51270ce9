#pragma once
// The record of the worked example's computation, made without a working directory: what the document
// tests draw and typeset.
#include "documents/computation_record.h"

namespace kvlin::test {

void RecordSample(ComputationRecord& record);

} // namespace kvlin::test
