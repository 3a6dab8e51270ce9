#include "core/text/work_ticker.h"

namespace kvlin {

namespace {
WorkTicker* listener = nullptr;
}

void SetWorkTicker(WorkTicker* ticker) { listener = ticker; }

WorkTicker* CurrentWorkTicker() { return listener; }

} // namespace kvlin
