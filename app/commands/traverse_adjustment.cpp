#include "app/traverse_adjustment.h"

#include "catalogue/catalogue_reading.h"
#include "core/files/job_files.h"
#include "core/text/line_streams.h"
#include "core/traverse/coordinate_writer.h"
#include "core/traverse/listing_writer.h"
#include "core/traverse/traverse_computation.h"
#include "statement/statement_reader.h"

#include <memory>

namespace kvlin {

namespace {

// The two texts, the same every pass.
class TextInputs final : public TraverseInputs {
public:
    TextInputs(std::string_view catalogue, std::string_view statement, long long pointCount)
        : statement_(statement), pointCount_(pointCount),
          catalogue_([catalogue] { return std::make_unique<MemoryLines>(catalogue, kCatalogueFile); }) {}
    std::optional<long long> preparePass(int) override { return pointCount_; }
    std::unique_ptr<StationSource> openStations() override {
        return std::make_unique<StatementReader>(std::make_unique<MemoryLines>(statement_, kStatementFile));
    }
    ControlPointLookup& controlPoints() override { return catalogue_; }

private:
    std::string_view statement_;
    long long pointCount_;
    CatalogueLookup catalogue_;
};

// The values of each pass and the messages the window would show.
class RunRecord final : public TraverseObserver {
public:
    explicit RunRecord(TraverseRun& run) : run_(run) {}
    void passEnds(const PassEnd& end) override {
        run_.passes[static_cast<std::size_t>(end.pass - 1)] = end.result;
        if (end.result.anglesOutOfTolerance)
            run_.messages.emplace_back(kAnglesOutOfTolerance);
        if (end.result.linesOutOfTolerance)
            run_.messages.emplace_back(kLinesOutOfTolerance);
    }
    void computationEnds(const TraverseEnd& end) override {
        run_.passesCompleted = end.passesCompleted;
        if (end.how == TraverseEnd::How::MissingControlPoint)
            run_.messages.push_back(NotFoundMessage(end.missingPoint));
    }

private:
    TraverseRun& run_;
};

} // namespace

TraverseRun AdjustTraverse(std::string_view catalogue, std::string_view statement, long long pointCount,
                           Tolerances& tolerances, TraverseObservers more) {
    TraverseRun run;
    StringSink listingText, coordinatesText;
    CoordinateWriter coordinates(coordinatesText);
    ListingWriter listing(listingText);
    RunRecord record(run);
    std::vector<TraverseObserver*> observers{&coordinates, &listing, &record};
    observers.insert(observers.end(), more.begin(), more.end());
    TextInputs inputs(catalogue, statement, pointCount);
    RunTraverse(inputs, tolerances, observers);
    run.listing = std::move(listingText.text);
    run.coordinates = std::move(coordinatesText.text);
    return run;
}

} // namespace kvlin
