#pragma once
// Some observers of the computation told on a second thread, so that what they do with the stations (the
// listing and the coordinate file format and write them) runs while the passes read and compute the next
// ones. They see the same events in the same order as when told directly: the stations reach them in
// batches through a small queue, every other event after the queue has drained. An error thrown there is
// thrown again on the computation's thread at the next station handed over or the next event, so the
// computation stops as it would have, a few stations later; the observers never see a station after it.
//
// The observers behind the pipeline must keep to themselves while stations flow: they touch nothing that
// the computation's thread or its other observers use (the work ticker, which is the computation thread's,
// is silent on the second thread).
#include "core/text/fields.h"
#include "core/traverse/control_point.h"
#include "core/traverse/traverse_observer.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kvlin {

class StationPipeline final : public TraverseObserver {
public:
    // `downstream` must outlive the pipeline.
    explicit StationPipeline(TraverseObservers downstream);
    ~StationPipeline() override;
    StationPipeline(const StationPipeline&) = delete;
    StationPipeline& operator=(const StationPipeline&) = delete;

    void computationBegins() override;
    void passBegins(const PassStart& start) override;
    void startConnection(const StartConnection& s) override;
    void station(const StationRow& row) override;
    void endStation(const EndStation& end) override;
    void endConnection(const EndConnection& end) override;
    void passEnds(const PassEnd& end) override;
    // Drains the queue and tells the end, without throwing an error of the second thread again: after a
    // failure the error on its way is the first one the computation met, or failure() says otherwise.
    void computationEnds(const TraverseEnd& end) override;

    // The error the observers behind the pipeline threw, once the queue has drained; null when none.
    // A computation that failed on its own thread afterwards failed at a later station than this.
    std::exception_ptr failure() const { return failure_; }

private:
    // A station as it was told: the row with its name kept here, since the computation's buffers move
    // on (control point 2, in the first row of a pass, is kept in startPoint_).
    struct Slot {
        StationRow row;
        char name[kNameWidth];
    };
    static constexpr std::size_t kBatchRows = 256;
    static constexpr std::size_t kBatches = 4; // one filled here, the rest queued or being told
    using Batch = std::vector<Slot>;

    // Hands the batch being filled to the second thread and waits for a free one to fill.
    void handOver();
    // Hands over what is filled and waits until the second thread has told all of it; throws its error.
    void drain();
    void drainQuietly();
    void tellBatch(Batch& batch, std::size_t rows);
    void work();
    template <class Event> void tell(void (TraverseObserver::*event)(const Event&), const Event& e) {
        drain();
        (downstream_.*event)(e);
    }

    EveryObserver downstream_;
    std::array<Batch, kBatches> batches_;
    std::array<std::size_t, kBatches> rows_{}; // the rows each batch holds
    std::size_t filling_ = 0;                  // the batch being filled, by its sequence number
    std::exception_ptr failure_; // written by the second thread under mutex_; read there or after a drain
    std::optional<ControlPoint> startPoint_; // control point 2 of the pass, for its row

    std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t handedOver_ = 0; // batches handed over, under mutex_
    std::uint64_t told_ = 0;       // batches the second thread has told, under mutex_
    bool stopping_ = false;        // under mutex_
    std::thread worker_;           // not running when the system gave no thread: batches told here
};

} // namespace kvlin
