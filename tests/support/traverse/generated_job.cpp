#include "tests/support/traverse/generated_job.h"

#include "core/text/fields.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace kvlin::test {

namespace {

double Direction(Ground a, Ground b) {
    double d = std::atan2(b.y - a.y, b.x - a.x) * 180 / 3.141592653589793;
    return d < 0 ? d + 360 : d;
}

// The angle at `at` measured from the back direction (to `from`) turning toward `to`, in whole seconds.
MeasuredAngle AngleAt(Ground from, Ground at, Ground to) {
    double angle = Direction(at, to) - Direction(at, from);
    while (angle < 0)
        angle += 360;
    long long seconds = std::llround(angle * 3600) % (360LL * 3600);
    return {static_cast<double>(seconds / 3600), static_cast<double>(seconds / 60 % 60),
            static_cast<double>(seconds % 60)};
}

std::string Text(const MeasuredAngle& a) {
    return std::to_string(static_cast<long long>(a.degrees)) + " " +
           std::to_string(static_cast<long long>(a.minutes)) + " " +
           std::to_string(static_cast<long long>(a.seconds));
}

// A number as its text reads back: what the statement and the catalogue hold.
double AsWritten(double value) {
    std::string text;
    AppendFixed(text, value, 0, 3);
    return std::strtod(text.c_str(), nullptr);
}

// A name as the reader takes it from a normalised line: a traverse point's 8-byte field, a control
// point's name trimmed.
std::string PointField(const std::string& name) { return NameField(name).substr(0, kNameWidth); }
std::string ControlName(const std::string& name) {
    return std::string(TrimControl(FirstBytes(name, kNameWidth)));
}

std::string Point(const std::string& name, Ground p) {
    std::string line = name;
    AppendFixed(line, p.x, 12, 3);
    AppendFixed(line, p.y, 12, 3);
    return line + " 100.000\r\n";
}

double Length(Ground a, Ground b) { return std::hypot(b.x - a.x, b.y - a.y); }

std::string Distance(Ground a, Ground b) {
    std::string line;
    AppendFixed(line, Length(a, b), 12, 3);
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
    TraverseInMemory& t = job.traverse;
    const auto control = [](const std::string& name, Ground p) {
        return ControlPoint{ControlName(name), AsWritten(p.x), AsWritten(p.y), 100};
    };
    t.catalogue = {control(cp1, first), control(cp2, stations.front()), control(cp3, stations.back()),
                   control(cp4, fourth)};
    t.first = ControlName(cp1);
    t.fourth = ControlName(cp4);

    const MeasuredAngle start = AngleAt(first, stations[0], stations[1]);
    job.statement = cp1 + "\r\n" + cp2 + " " + Text(start) + "\r\n" + Distance(stations[0], stations[1]);
    t.stations.push_back({ControlName(cp2), start, AsWritten(Length(stations[0], stations[1]))});
    for (int k = 1; k <= points; ++k) {
        const std::string name = names.point ? names.point(k) : "T" + std::to_string(k);
        const MeasuredAngle angle = AngleAt(stations[k - 1], stations[k], stations[k + 1]);
        job.statement += name + " " + Text(angle) + "\r\n" + Distance(stations[k], stations[k + 1]);
        t.stations.push_back({PointField(name), angle, AsWritten(Length(stations[k], stations[k + 1]))});
    }
    const MeasuredAngle end = AngleAt(stations[points], stations[points + 1], fourth);
    job.statement += cp3 + " " + Text(end) + "\r\n" + cp4 + "\r\n";
    t.stations.push_back({ControlName(cp3), end, 0});
    return job;
}

} // namespace kvlin::test
