#include "core/files/work_ticker.h"

namespace kvlin {

namespace {
// Each thread's own: a thread the front end did not start never calls into it.
thread_local WorkTicker* listener = nullptr;
} // namespace

void SetWorkTicker(WorkTicker* ticker) { listener = ticker; }

WorkTicker* CurrentWorkTicker() { return listener; }

} // namespace kvlin
