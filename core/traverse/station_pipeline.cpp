#include "core/traverse/station_pipeline.h"

#include <cstring>
#include <system_error>

namespace kvlin {

StationPipeline::StationPipeline(TraverseObservers downstream) : downstream_(downstream) {
    for (Batch& batch : batches_)
        batch.resize(kBatchRows);
    try {
        worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) { // no second thread: every batch is told on this one
    }
}

StationPipeline::~StationPipeline() {
    if (!worker_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void StationPipeline::tellBatch(Batch& batch, std::size_t rows) {
    for (std::size_t i = 0; i < rows; ++i)
        downstream_.station(batch[i].row);
}

void StationPipeline::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || told_ < handedOver_; });
        if (told_ == handedOver_)
            return; // stopping, and nothing left
        const std::size_t index = told_ % kBatches;
        const bool skip = failure_ != nullptr; // nothing more is told after an error
        lock.unlock();
        std::exception_ptr error;
        if (!skip) {
            try {
                tellBatch(batches_[index], rows_[index]);
            } catch (...) {
                error = std::current_exception();
            }
        }
        lock.lock();
        if (error)
            failure_ = error;
        ++told_;
        changed_.notify_all();
    }
}

void StationPipeline::handOver() {
    const std::size_t index = filling_ % kBatches;
    if (rows_[index] == 0)
        return;
    if (!worker_.joinable()) {
        const std::size_t rows = rows_[index];
        rows_[index] = 0;
        tellBatch(batches_[index], rows);
        return;
    }
    std::unique_lock lock(mutex_);
    ++handedOver_;
    ++filling_;
    changed_.notify_all();
    // The next batch to fill is free once the second thread has told it.
    changed_.wait(lock, [this] { return handedOver_ - told_ < kBatches; });
    rows_[filling_ % kBatches] = 0;
}

void StationPipeline::drainQuietly() {
    handOver();
    if (!worker_.joinable())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return told_ == handedOver_; });
}

void StationPipeline::drain() {
    drainQuietly();
    if (failure_)
        std::rethrow_exception(failure_);
}

void StationPipeline::station(const StationRow& row) {
    if (row.name.size() > kNameWidth) { // no name of the formats is longer; told in its turn here
        tell(&TraverseObserver::station, row);
        return;
    }
    if (row.controlPoint) { // the start station, once a pass: no row queued still points to the last one
        drain();
        startPoint_ = *row.controlPoint;
    }
    const std::size_t index = filling_ % kBatches;
    Slot& slot = batches_[index][rows_[index]++];
    slot.row = row;
    std::memcpy(slot.name, row.name.data(), row.name.size());
    slot.row.name = std::string_view(slot.name, row.name.size());
    if (row.controlPoint)
        slot.row.controlPoint = &*startPoint_;
    if (rows_[index] == kBatchRows) {
        handOver();
        bool failed = false;
        if (worker_.joinable()) {
            const std::lock_guard lock(mutex_);
            failed = failure_ != nullptr;
        }
        if (failed)
            drain(); // throws the error of the second thread
    }
}

// Nothing is queued before the computation begins.
void StationPipeline::computationBegins() { downstream_.computationBegins(); }

void StationPipeline::passBegins(const PassStart& start) { tell(&TraverseObserver::passBegins, start); }

void StationPipeline::startConnection(const StartConnection& s) {
    tell(&TraverseObserver::startConnection, s);
}

void StationPipeline::endStation(const EndStation& end) { tell(&TraverseObserver::endStation, end); }

void StationPipeline::endConnection(const EndConnection& end) { tell(&TraverseObserver::endConnection, end); }

void StationPipeline::passEnds(const PassEnd& end) { tell(&TraverseObserver::passEnds, end); }

void StationPipeline::computationEnds(const TraverseEnd& end) {
    drainQuietly();
    downstream_.computationEnds(end);
}

} // namespace kvlin
