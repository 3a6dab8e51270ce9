#include "fieldbook/leg_distances.h"

#include <functional>

namespace kvlin {

namespace {

// 2^23 bits (1 MiB) and three probes: for 10^5 unknown pairs a pair never measured passes for measured
// about once in twenty thousand.
constexpr std::size_t kFilterBits = std::size_t{1} << 23;
constexpr std::size_t kFilterWords = kFilterBits / 64;

std::size_t Probe(std::size_t hash, int k) {
    // Three probes from one hash (the two halves combined, as double hashing does).
    const std::size_t low = hash & 0xFFFFFFFFu, high = (hash >> 32) | 1;
    return (low + static_cast<std::size_t>(k) * high * 0x9E3779B1u) % kFilterBits;
}

} // namespace

LegDistances::LegDistances() = default;
LegDistances::~LegDistances() = default;

void LegDistances::Key(std::string& key, std::string_view a, std::string_view b) {
    // The pair in a fixed order, so that either end finds it; a byte no name holds between them.
    if (b < a)
        std::swap(a, b);
    key.assign(a);
    key.push_back('\n');
    key.append(b);
}

void LegDistances::legStarts(const std::string& from, const std::string& to) {
    Key(key_, from, to);
    if (index_.contains(key_))
        return;
    index_.emplace(key_, lines_.size());
    LegLine& line = lines_.emplace_back();
    line.first = from;
    line.second = to;
}

void LegDistances::measured(const MeasuredDistance& distance) {
    const std::string& from = *distance.from;
    const std::string& to = distance.observation->target;
    Key(key_, from, to);
    const auto found = index_.find(key_);
    if (found == index_.end()) {
        if (!secondReading_)
            note(key_);
        return;
    }
    LegLine& line = lines_[found->second];
    line.measurements.push_back({distance.observation->line, from == line.first, distance.horizontal});
}

const LegLine* LegDistances::line(const std::string& a, const std::string& b) const {
    std::string key;
    Key(key, a, b);
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &lines_[found->second];
}

void LegDistances::note(std::string_view key) {
    if (!filter_)
        filter_ = std::make_unique<std::uint64_t[]>(kFilterWords); // zeroed
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (int k = 0; k < 3; ++k) {
        const std::size_t bit = Probe(hash, k);
        filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

bool LegDistances::mayHaveNoted(std::string_view key) const {
    if (!filter_)
        return false;
    const std::size_t hash = std::hash<std::string_view>{}(key);
    for (int k = 0; k < 3; ++k) {
        const std::size_t bit = Probe(hash, k);
        if (!(filter_[bit / 64] & (std::uint64_t{1} << (bit % 64))))
            return false;
    }
    return true;
}

bool LegDistances::needsSecondReading(const std::vector<ChainStation>& chain) const {
    std::string key;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        Key(key, chain[i].station, chain[i + 1].station);
        if (mayHaveNoted(key))
            return true;
    }
    return false;
}

void LegDistances::startSecondReading() {
    secondReading_ = true;
    for (LegLine& line : lines_)
        line.measurements.clear();
}

} // namespace kvlin
