#pragma once
// What a front end keeps of the computations, for the documents and for the user: the record of the
// last complete computation (the sketch, the typeset statement, the exchange files are made from it),
// checked against the files that computation left, and the blunder search's verdict on it. One observer
// that both front ends put on their workbench alike.
#include "core/files/noted_files.h"
#include "core/traverse/blunder_locator.h"
#include "documents/blunder_findings.h"
#include "documents/computation_record.h"

#include <vector>

namespace kvlin {

class ComputationFindings final : public TraverseObserver {
public:
    // Listens to every computation told to `observers` from now on, and checks the record against the
    // files the commands note in `files` (both must outlive this).
    void listenTo(std::vector<TraverseObserver*>& observers, const NotedFiles& files) {
        observers.push_back(this);
        record_.watchFiles(&files);
    }

    const ComputationRecord& record() const { return record_; }
    const BlunderVerdict& verdict() const { return locator_.verdict(); }
    // The verdict as the sketch and the statement show it, in the user's regional form.
    DocumentFindings documentFindings(const RegionalRules& regional) const {
        return FindingsOf(locator_.verdict(), regional);
    }

    void computationBegins() override { every_.computationBegins(); }
    void passBegins(const PassStart& start) override { every_.passBegins(start); }
    void startConnection(const StartConnection& s) override { every_.startConnection(s); }
    void station(const StationRow& row) override { every_.station(row); }
    void endStation(const EndStation& end) override { every_.endStation(end); }
    void endConnection(const EndConnection& end) override { every_.endConnection(end); }
    void passEnds(const PassEnd& end) override { every_.passEnds(end); }
    void computationEnds(const TraverseEnd& end) override { every_.computationEnds(end); }

private:
    BlunderLocator locator_;
    ComputationRecord record_;
    TraverseObserver* const parts_[2] = {&locator_, &record_};
    EveryObserver every_{parts_};
};

} // namespace kvlin
