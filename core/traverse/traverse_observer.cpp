#include "core/traverse/traverse_observer.h"

namespace kvlin {

void EveryObserver::computationBegins() {
    for (TraverseObserver* observer : observers_)
        observer->computationBegins();
}

void EveryObserver::computationEnds(const TraverseEnd& end) {
    if (end.how != TraverseEnd::How::Failed) {
        tell(&TraverseObserver::computationEnds, end);
        return;
    }
    for (TraverseObserver* observer : observers_) {
        try {
            observer->computationEnds(end);
        } catch (...) { // the first error is the one the user is to see
        }
    }
}

} // namespace kvlin
