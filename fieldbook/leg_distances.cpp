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

void LegDistances::remember(const std::string& a, const std::string& b, std::int64_t line) {
    for (Recent& r : recent_) {
        if (r.line != -2 && ((r.a == a && r.b == b) || (r.a == b && r.b == a))) {
            r.line = line;
            return;
        }
    }
    Recent& r = recent_[nextRecent_++ % 4];
    r.a = a;
    r.b = b;
    r.line = line;
}

std::size_t LegDistances::legStarts(const std::string& from, const std::string& to) {
    Key(key_, from, to);
    const auto [at, added] = index_.try_emplace(key_, lines_.size());
    if (added) {
        LegLine& line = lines_.emplace_back();
        line.first = from;
        line.second = to;
    }
    remember(from, to, static_cast<std::int64_t>(at->second)); // a pair looked up before may be this one
    return at->second;
}

std::int64_t LegDistances::find(const std::string& from, const std::string& to) {
    for (const Recent& r : recent_)
        if (r.line != -2 && ((r.a == from && r.b == to) || (r.a == to && r.b == from)))
            return r.line;
    Key(key_, from, to);
    const auto found = index_.find(key_);
    const std::int64_t line = found == index_.end() ? -1 : static_cast<std::int64_t>(found->second);
    if (line < 0 && !secondReading_)
        note(key_);
    remember(from, to, line);
    return line;
}

void LegDistances::measured(const MeasuredDistance& distance) {
    const std::int64_t at = find(*distance.from, distance.observation->target);
    if (at < 0)
        return;
    LegLine& line = lines_[static_cast<std::size_t>(at)];
    const auto index = static_cast<std::int32_t>(measurements_.size());
    measurements_.push_back(
        {distance.horizontal, distance.observation->line, -1, *distance.from == line.first});
    if (line.lastMeasurement >= 0)
        measurements_[static_cast<std::size_t>(line.lastMeasurement)].next = index;
    else
        line.firstMeasurement = index;
    line.lastMeasurement = index;
    ++line.count;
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

bool LegDistances::needsSecondReading(const Chain& chain) const {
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
    measurements_.clear();
    for (LegLine& line : lines_) {
        line.firstMeasurement = line.lastMeasurement = -1;
        line.count = 0;
    }
    for (Recent& r : recent_)
        r.line = -2;
}

} // namespace kvlin
