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
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kvlin {

struct LegMeasurement {
    double metres = 0;
    long line = 0;
    std::int32_t next = -1; // the line's next measurement
    bool fromFirst = true;  // measured at the line's first point (else at its second)
};

struct LegLine {
    std::string first, second;
    std::int32_t firstMeasurement = -1, lastMeasurement = -1;
    std::size_t count = 0;
};

class LegDistances final : public DistanceSink {
public:
    LegDistances();
    ~LegDistances() override;

    std::size_t legStarts(const std::string& from, const std::string& to) override;
    void measured(const MeasuredDistance& distance) override;

    const LegLine& line(std::size_t index) const { return lines_[index]; }
    // Calls visit(measurement) for each measurement of the line, in the order of the file.
    template <class Visit> void forEach(const LegLine& line, Visit&& visit) const {
        for (std::int32_t at = line.firstMeasurement; at >= 0;
             at = measurements_[static_cast<std::size_t>(at)].next)
            visit(measurements_[static_cast<std::size_t>(at)]);
    }
    // Whether a measurement of a leg of the chain (each station's line to the next) may have come before
    // the leg was known.
    bool needsSecondReading(const Chain& chain) const;
    // For the second reading: every registered pair known from the start, the measurements forgotten.
    void startSecondReading();

private:
    static void Key(std::string& key, std::string_view a, std::string_view b);
    // The index of the registered line between the two points, or -1.
    std::int64_t find(const std::string& from, const std::string& to);
    void note(std::string_view key);
    bool mayHaveNoted(std::string_view key) const;

    std::unordered_map<std::string, std::size_t> index_;
    std::deque<LegLine> lines_;
    std::deque<LegMeasurement> measurements_; // of every line, linked line by line
    std::string key_;                         // reused for every lookup
    // The last pairs looked up, either way round: a setup measures the same few pairs round after
    // round, and its backsight's line was its predecessor's foresight's.
    struct Recent {
        std::string a, b;
        std::int64_t line = -2; // -2: no pair; -1: a pair that is no line
    };
    void remember(const std::string& a, const std::string& b, std::int64_t line);
    Recent recent_[4];
    std::size_t nextRecent_ = 0;
    std::unique_ptr<std::uint64_t[]> filter_; // made at the first unknown pair
    bool secondReading_ = false;
};

} // namespace kvlin
