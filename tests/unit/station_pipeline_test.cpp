// Observers behind the station pipeline see what they would see told directly, in the same order, on a
// thread of their own; an error there stops the computation with that error and nothing after it, and an
// error of the computation's own reaches them only after every station before it.
#include "app/traverse_adjustment.h"
#include "core/files/work_ticker.h"
#include "core/traverse/station_pipeline.h"
#include "tests/support/traverse_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kvlin {
namespace {

// Each event in a line, with every value of a station row the writers print.
class Recorder : public TraverseObserver {
public:
    std::vector<std::string> events;
    std::vector<std::thread::id> stationThreads;

    void computationBegins() override { events.push_back("begins"); }
    void passBegins(const PassStart& s) override { events.push_back("pass " + std::to_string(s.pass)); }
    void startConnection(const StartConnection& s) override { events.push_back("start " + s.second.name); }
    void station(const StationRow& row) override {
        char values[256];
        std::snprintf(
            values, sizeof values, " %.17g %.17g %.17g %.17g %.17g %.17g %.17g %.17g %g %g %g %.17g", row.x,
            row.y, row.direction, row.distance, row.dx, row.dy, row.cx, row.cy, row.directionDms.degrees,
            row.directionDms.minutes, row.measured.minutes, row.controlPoint ? row.controlPoint->H : -1.0);
        events.push_back("station " + std::to_string(row.pass) + " " + std::to_string(row.index) + " [" +
                         std::string(row.name) + "]" + values);
        stationThreads.push_back(std::this_thread::get_id());
        TickWork(777, 888); // a writer's tick
    }
    void endStation(const EndStation& e) override { events.push_back("end station " + std::string(e.name)); }
    void endConnection(const EndConnection& e) override { events.push_back("end " + e.fourth.name); }
    void passEnds(const PassEnd& e) override { events.push_back("pass ends " + std::to_string(e.pass)); }
    void computationEnds(const TraverseEnd& end) override {
        events.push_back(end.complete() ? "complete"
                                        : "stopped " + std::to_string(static_cast<int>(end.how)));
    }
};

// Throws at one station of one pass.
class ThrowsAt : public TraverseObserver {
public:
    ThrowsAt(int pass, long long index) : pass_(pass), index_(index) {}
    void station(const StationRow& row) override {
        if (row.pass == pass_ && row.index == index_)
            throw std::runtime_error("at " + std::to_string(index_));
    }

private:
    int pass_;
    long long index_;
};

class CountingTicker : public WorkTicker {
public:
    int writerTicks = 0;
    void tick(std::uint64_t done, std::uint64_t total) override {
        if (done == 777 && total == 888)
            ++writerTicks;
    }
};

struct Job {
    test::GeneratedTraverse traverse;
    FixedTolerances tolerances;
};

// A traverse long enough for many batches, not a multiple of a batch.
Job LongTraverse() {
    test::GeneratorSettings settings;
    settings.fewestPoints = settings.mostPoints = 3001;
    test::GeneratedTraverse traverse = test::TraverseGenerator(7, settings).next(test::BlunderKind::None);
    FixedTolerances tolerances(traverse.angleFactor, traverse.absoluteTolerance, traverse.relativeTolerance);
    return {std::move(traverse), tolerances};
}

TraverseRun Adjust(Job& job, TraverseObservers observers) {
    return AdjustTraverse(job.traverse.catalogue, job.traverse.statement, job.traverse.pointCount,
                          job.tolerances, observers);
}

TEST(StationPipeline, TellsTheSameEventsInOrderOnItsOwnThreadWithoutTheTicker) {
    Job job = LongTraverse();
    Recorder direct;
    TraverseObserver* directly[] = {&direct};
    const TraverseRun expected = Adjust(job, directly);

    Recorder behind;
    TraverseObserver* downstream[] = {&behind};
    CountingTicker ticker;
    SetWorkTicker(&ticker);
    TraverseRun run;
    {
        StationPipeline pipeline(downstream);
        TraverseObserver* observers[] = {&pipeline};
        run = Adjust(job, observers);
    }
    SetWorkTicker(nullptr);

    EXPECT_EQ(run.listing, expected.listing);
    ASSERT_EQ(behind.events.size(), direct.events.size());
    EXPECT_EQ(behind.events, direct.events);
    EXPECT_EQ(behind.stationThreads.size(), 3u * 3002);
    for (const std::thread::id thread : behind.stationThreads)
        ASSERT_NE(thread, std::this_thread::get_id());
    EXPECT_EQ(ticker.writerTicks, 0);
}

// The pass-2 station at which an observer behind the pipeline throws, and where the computation throws
// by itself (after the pipeline has had that station), each at the start, inside a batch and at a
// batch's end.
TEST(StationPipeline, AnErrorOnEitherSideStopsTheComputationWithTheStationsBeforeIt) {
    for (const long long at : {0LL, 255LL, 1000LL, 3001LL}) {
        SCOPED_TRACE(at);
        Job job = LongTraverse();
        {
            Recorder behind;
            ThrowsAt thrower(2, at);
            TraverseObserver* downstream[] = {&behind, &thrower};
            StationPipeline pipeline(downstream);
            TraverseObserver* observers[] = {&pipeline};
            EXPECT_THROW(Adjust(job, observers), std::runtime_error);
            ASSERT_TRUE(pipeline.failure());
            // Pass 1's events, then pass 2's up to the failing station, then the end.
            const std::string last = behind.events[behind.events.size() - 2];
            EXPECT_EQ(last.rfind("station 2 " + std::to_string(at) + " ", 0), 0u) << last;
            EXPECT_EQ(behind.events.back(), "stopped 3");
        }
        {
            Recorder behind;
            ThrowsAt thrower(2, at);
            TraverseObserver* downstream[] = {&behind};
            StationPipeline pipeline(downstream);
            TraverseObserver* observers[] = {&pipeline, &thrower};
            EXPECT_THROW(Adjust(job, observers), std::runtime_error);
            EXPECT_FALSE(pipeline.failure());
            const std::string last = behind.events[behind.events.size() - 2];
            EXPECT_EQ(last.rfind("station 2 " + std::to_string(at) + " ", 0), 0u) << last;
            EXPECT_EQ(behind.events.back(), "stopped 3");
        }
    }
}

} // namespace
} // namespace kvlin
