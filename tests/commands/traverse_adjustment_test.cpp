// The computation read by the files' own readers: the sample traverse in memory is the sample job's
// normalised files, and AdjustTraverse on those files computes what the passes compute in memory.
#include "app/traverse_adjustment.h"
#include "tests/support/app/job_texts.h"
#include "tests/support/temp_dir.h"
#include "tests/support/traverse/in_memory_traverse.h"
#include "tests/support/traverse/traverse_generator.h"

#include <gtest/gtest.h>

namespace kvlin {
namespace {

TEST(TraverseAdjustment, TheSampleInMemoryIsTheSampleJobsFiles) {
    const test::TraverseInMemory sample = test::SampleTraverse();
    EXPECT_EQ(test::CatalogueText(sample), test::DataFile("sample_Obcat_normalised.txt"));
    EXPECT_EQ(test::StatementText(sample), test::DataFile("sample_Kvdat_normalised.txt"));
}

TEST(TraverseAdjustment, TheFilesComputeAsTheTraverseInMemory) {
    test::TraverseGenerator generator(5);
    std::vector<test::TraverseInMemory> traverses{test::SampleTraverse()};
    for (int i = 0; i < 3; ++i)
        traverses.push_back(generator.next(test::BlunderKind::None).inMemory());
    for (const test::TraverseInMemory& t : traverses) {
        FixedTolerances tolerances(20, 0.10, 3000);
        const TraverseRun inMemory = test::RunPasses(t, tolerances);
        const TraverseRun fromFiles =
            AdjustTraverse(test::CatalogueText(t), test::StatementText(t), t.pointCount(), tolerances);
        EXPECT_EQ(fromFiles.passesCompleted, 3);
        EXPECT_EQ(fromFiles.listing, inMemory.listing);
        EXPECT_EQ(fromFiles.coordinates, inMemory.coordinates);
        EXPECT_EQ(fromFiles.messages, inMemory.messages);
    }
    FixedTolerances tolerances(20, 0.10, 3000);
    EXPECT_EQ(AdjustTraverse(test::DataFile("sample_Obcat_normalised.txt"),
                             test::DataFile("sample_Kvdat_normalised.txt"), 7, tolerances)
                  .listing,
              test::DataFile("sample_Kvlst.txt"));
}

} // namespace
} // namespace kvlin
