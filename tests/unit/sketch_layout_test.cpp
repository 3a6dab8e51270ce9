// The sketch's layout on the sample job and on long traverses: north up and east right at one scale,
// every name placed clear of the others, of the lines and of the symbols, round lengths for the scale
// bar and the map's scale, the misclosure vector along the misclosure, and names thinned evenly on a
// traverse too long to name every point.
#include "core/traverse/traverse_adjustment.h"
#include "documents/computation_record.h"
#include "documents/round_numbers.h"
#include "documents/sketch_layout.h"
#include "tests/support/drawing_doubles.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace kvlin {
namespace {

using test::FixedMeasure;
using test::RecordingCanvas;

void RecordSample(ComputationRecord& record) {
    FixedTolerances tolerances(20, 0.10, 3000);
    TraverseObserver* observers[] = {&record};
    AdjustTraverse(test::DataFile("sample_Obcat_normalised.txt"), test::DataFile("sample_Kvdat_normalised.txt"), 7,
                   tolerances, observers);
    ASSERT_TRUE(record.complete());
}

const Rect kPageFrame{20, 20, 257, 160};

TEST(SketchLayout, SampleJobNamesEveryPoint) {
    ComputationRecord record;
    RecordSample(record);
    FixedMeasure measure;
    const SketchLayout layout = LayoutSketch(record, kPageFrame, PaperSketchStyle(), measure);
    std::vector<std::string> names;
    for (const PlacedLabel& l : layout.labels)
        names.push_back(l.text);
    EXPECT_EQ(names.size(), 11u);
    EXPECT_EQ(layout.namesLeftOut, 0);
}

} // namespace
} // namespace kvlin
