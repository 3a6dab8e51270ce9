// "ВЫЧИСЛИТЬ в файл Kvlin.txt": the three passes of the traverse adjustment on the working directory's
// files, each after a fresh normalisation of both inputs.
#include "app/commands.h"
#include "catalogue/control_point.h"
#include "core/text/file_system.h"
#include "core/text/line_reader.h"
#include "core/text/line_writer.h"
#include "core/traverse/coordinate_writer.h"
#include "core/traverse/listing_writer.h"
#include "core/traverse/traverse_pass.h"
#include "statement/statement_lines.h"

#include <memory>
#include <optional>

namespace kvlin {

namespace {

// The tolerance fields, converted by the regional rules each time a value is needed, so that a field
// that is not a number stops the computation where its value is first used.
class FieldTolerances final : public Tolerances {
public:
    explicit FieldTolerances(Workbench& w) : w_(w) {}
    double angleFactor() override { return convert(FieldId::angleTolerance); }
    double absolute() override { return convert(FieldId::absoluteTolerance); }
    double relative() override { return convert(FieldId::relativeTolerance); }

private:
    double convert(FieldId id) { return ConvertTypedNumber(w_.field(id), w_.regional); }
    Workbench& w_;
};

void NormaliseInputs(Workbench& w) {
    RunDirect(w, CommandId::NormaliseCatalogue);
    RunDirect(w, CommandId::NormaliseStatement);
}

bool InputFilesPresent(Workbench& w) {
    if (!FileExists(kCatalogueFile)) {
        w.screen.showMessage("В каталоге нет файла Obcat.txt");
        return false;
    }
    if (!FileExists(kStatementFile)) {
        w.screen.showMessage("В каталоге нет файла Kvdat.txt");
        return false;
    }
    return true;
}

// The results pane shows the listing as the file now holds it. The pane held the listing up to the
// last pass, and this pass's lines were staged as they were written, so they need not be read back.
void ShowListing(Workbench& w) {
    if (FileExists(kListingFile)) {
        w.resultsPane().showStagedAfterContent();
    } else {
        w.resultsPane().dropStaged();
        w.screen.showMessage("В каталоге нет файла  Kvlst.txt");
    }
}

// One pass on the files; false when it stopped at a control point missing from the catalogue.
bool RunPassOnFiles(Workbench& w, int pass, PassResult& carried) {
    const long long pointCount = w.session.traversePointCount;
    LineReader statement(kStatementFile);
    LineWriter listing(kListingFile, pass == 1 ? LineWriter::Mode::Create : LineWriter::Mode::Append);
    PaneStaging staging(w.resultsPane());
    TeeSink listingAndPane(listing, staging);
    std::optional<ReplacementFile> coordinates; // replaces Kvlin.txt once its last point line is written
    if (pass == 3)
        coordinates.emplace(kCoordinateFile);
    PassIo io{statement, [] { return std::make_unique<LineReader>(kCatalogueFile); }, listingAndPane,
              coordinates ? &coordinates->writer() : nullptr, [&coordinates] { coordinates->commit(); }};
    FieldTolerances tolerances(w);
    const PassOutcome outcome = RunPass(pass, pointCount, carried, io, tolerances);
    listing.close();
    if (!outcome.completed()) {
        w.resultsPane().dropStaged();
        w.screen.showMessage(NotFoundMessage(outcome.missingPoint));
        return false;
    }
    for (const std::string& message : outcome.messages)
        w.screen.showMessage(message);
    carried = outcome.result;
    return true;
}

} // namespace

void ComputeTraverse(Workbench& w) {
    NormaliseInputs(w);
    w.session.computedMarker = kComputedMarker;
    if (!InputFilesPresent(w))
        return;
    w.resultsPane().clear();
    PassResult carried;
    for (int pass = 1; pass <= 3; ++pass) {
        if (pass > 1) {
            NormaliseInputs(w);
            PrepareNextPass(carried, w.session.traversePointCount);
            if (!InputFilesPresent(w))
                return;
        }
        if (!RunPassOnFiles(w, pass, carried))
            return;
        if (pass < 3)
            ShowListing(w);
    }
    w.enable(CommandId::AppendComputedPoints);
    w.enable(CommandId::OpenSignOff);
    w.enable(CommandId::MakePrintableStatement);
    std::size_t finalSection = w.resultsPane().lineCount();
    ShowListing(w);
    // The user sees the adjusted coordinates: the final section from its heading on.
    Pane& results = w.resultsPane();
    while (finalSection < results.lineCount() && results.line(finalSection).empty())
        ++finalSection;
    if (finalSection < results.lineCount())
        results.revealFrom(finalSection);
}

} // namespace kvlin
