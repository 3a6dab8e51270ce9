#pragma once
// Long file work ticks as it goes, once for every buffer read or written, so that a front end can show
// how far a command has come and keep its window painted while the command runs on the window's one
// thread. Nothing listens unless a front end does. The listener is the thread's that set it (the file
// work of a helper thread ticks nobody): passing it down through every command and file would cross
// every signature for a display.
#include <cstdint>

namespace kvlin {

class WorkTicker {
public:
    virtual ~WorkTicker() = default;
    // `done` of the `total` bytes of a file being read; total is 0 for a file being written.
    virtual void tick(std::uint64_t done, std::uint64_t total) = 0;
};

// The listener of the calling thread, or null for none.
void SetWorkTicker(WorkTicker* ticker);
WorkTicker* CurrentWorkTicker();

inline void TickWork(std::uint64_t done, std::uint64_t total) {
    if (WorkTicker* ticker = CurrentWorkTicker())
        ticker->tick(done, total);
}

} // namespace kvlin
