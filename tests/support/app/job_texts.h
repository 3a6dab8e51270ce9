#pragma once
// A traverse held in memory written as the files hold it: the normalised catalogue (its points) and the
// normalised statement, for the commands and for kvlin-run.
#include "tests/support/traverse/in_memory_traverse.h"

#include <string>

namespace kvlin::test {

std::string CatalogueText(const TraverseInMemory& traverse);
// Angles and distances are written as the shortest texts that read back as the same numbers, so the
// computation of the files is that of the traverse in memory.
std::string StatementText(const TraverseInMemory& traverse);

} // namespace kvlin::test
