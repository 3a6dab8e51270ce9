#pragma once
// The horizontal distances of the traverse's legs: every distance measured in the file between the two
// points of a leg, from either end and in any setup (chain setups, backsight checks, reversed sets).
//
// The file is read once: a leg is known from the moment its first station joins the chain, and every
// later measurement between its points is kept. A measurement between two points that are no leg yet
// is only noted, in a filter of fixed size that can tell for sure that a pair was never measured (a
// Bloom filter); when the finished chain has a leg whose pair the filter cannot rule out, the file is
// read once more for the distances alone (see needsSecondReading). The memory is the chain's and the
// filter's, whatever the file's length.
#include "fieldbook/traverse_chain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvlin {

struct LegMeasurement {
    long line = 0;
    bool fromFirst = true; // measured at the leg's first station (else at its second)
    double metres = 0;
};

struct LegLine {
    std::string first, second;
    std::vector<LegMeasurement> measurements;
};

class LegDistances final : public DistanceSink {
public:
    LegDistances();
    ~LegDistances() override;

    void legStarts(const std::string& from, const std::string& to) override;
    void measured(const MeasuredDistance& distance) override;

    // The line between two points, when it is one of the registered pairs.
    const LegLine* line(const std::string& a, const std::string& b) const;
    // Whether a measurement of a leg of the chain (each station's line to the next) may have come before
    // the leg was known.
    bool needsSecondReading(const std::vector<ChainStation>& chain) const;
    // For the second reading: every registered pair known from the start, the measurements forgotten.
    void startSecondReading();

private:
    static void Key(std::string& key, std::string_view a, std::string_view b);
    void note(std::string_view key);
    bool mayHaveNoted(std::string_view key) const;

    std::unordered_map<std::string, std::size_t> index_;
    std::vector<LegLine> lines_;
    std::string key_;                         // reused for every lookup
    std::unique_ptr<std::uint64_t[]> filter_; // made at the first unknown pair
    bool secondReading_ = false;
};

} // namespace kvlin
