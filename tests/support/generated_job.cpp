#include "tests/support/generated_job.h"

#include "core/text/fields.h"

#include <cmath>
#include <vector>

namespace kvlin::test {

namespace {

double Direction(Ground a, Ground b) {
    double d = std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.141592653589793;
    return d < 0 ? d + 360 : d;
}

// The angle at `at` measured from the back direction (to `from`) turning toward `to`, as d m s.
std::string Angle(Ground from, Ground at, Ground to) {
    double angle = Direction(at, to) - Direction(at, from);
    while (angle < 0)
        angle += 360;
    long long seconds = std::llround(angle * 3600) % (360LL * 3600);
    return std::to_string(seconds / 3600) + " " + std::to_string(seconds / 60 % 60) + " " +
           std::to_string(seconds % 60);
}

std::string Point(const std::string& name, Ground p) {
    std::string line = name;
    AppendFixed(line, p.x, 12, 3);
    AppendFixed(line, p.y, 12, 3);
    return line + " 100.000\r\n";
}

std::string Distance(Ground a, Ground b) {
    std::string line;
    AppendFixed(line, std::hypot(b.x - a.x, b.y - a.y), 12, 3);
    return line + "\r\n";
}

} // namespace

GeneratedJob MeanderJob(int points, const MeanderNames& names) {
    // Control point 2, T1 ... Tn, control point 3, at whole millimetres.
    std::vector<Ground> stations;
    for (int k = 0; k <= points + 1; ++k)
        stations.push_back({std::round((5000 + 40 * std::sin(k * 0.9) + (k % 3) * 7.0) * 1000) / 1000,
                            std::round((20000 + 55.0 * k) * 1000) / 1000});
    const Ground first{5300, 19800}, fourth{stations.back().x - 150, stations.back().y + 260};
    return JobThrough(stations, first, fourth, names);
}

GeneratedJob JobThrough(const std::vector<Ground>& stations, Ground first, Ground fourth,
                        const MeanderNames& names) {
    const int points = static_cast<int>(stations.size()) - 2;
    GeneratedJob job;
    const auto& [cp1, cp2, cp3, cp4] = names.control;
    job.catalogue = "4\r\n" + Point(cp1, first) + Point(cp2, stations.front()) + Point(cp3, stations.back()) +
                    Point(cp4, fourth);
    job.statement = cp1 + "\r\n" + cp2 + " " + Angle(first, stations[0], stations[1]) + "\r\n" +
                    Distance(stations[0], stations[1]);
    for (int k = 1; k <= points; ++k)
        job.statement += (names.point ? names.point(k) : "T" + std::to_string(k)) + " " +
                         Angle(stations[k - 1], stations[k], stations[k + 1]) + "\r\n" +
                         Distance(stations[k], stations[k + 1]);
    job.statement +=
        cp3 + " " + Angle(stations[points], stations[points + 1], fourth) + "\r\n" + cp4 + "\r\n";
    return job;
}

} // namespace kvlin::test
