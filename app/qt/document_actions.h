#pragma once
// The window's printing and saving of the documents of the last complete computation, on buttons
// beside the tabs of the results column: fitting the sketch to the window, the print preview and the
// printing of the statement, saving the statement (PDF) and the sketch (PDF, SVG or PNG), and, on the
// arrow of the sketch's button, the files for CAD and GIS: the sketch as DXF, the coordinates as CSV. The
// printer and the PDF are painted by the same code (app/paint). Errors are shown as a command's are.
#include "documents/computation_record.h"
#include "documents/sketch_layout.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QMenu;
class QPrinter;
class QToolButton;
class QWidget;

namespace kvlin {

class SketchView;
class TfMain;

class DocumentActions : public QObject {
    Q_OBJECT

public:
    DocumentActions(TfMain& window, const ComputationRecord& record, SketchView& sketch);

    // The row of buttons, made once.
    QWidget* buttons() const { return buttons_; }
    // Buttons usable only with a complete computation.
    void refresh();

    // Shows the sketch, the whole traverse in the window.
    void fitSketch();
    void printPreview();
    void print();
    void saveStatement();
    void saveSketch();
    void saveSketchDxf();
    void saveCoordinates();
    // Paints the statement on a printer: the preview's, the print dialog's, or one writing a PDF.
    void printStatementOn(QPrinter& printer);

    // Asks where to save: (dialog title, suggested file, filters) -> the chosen path, nothing when
    // cancelled. A Qt file dialog unless a test answers in its place.
    std::function<std::optional<QString>(const QString&, const QString&, const QStringList&)> chooseSavePath;

    // What the statement adds under its summary and the sketch shows in red (for other findings).
    std::vector<std::string> statementNotes;
    SketchMarks marks;

private:
    QToolButton* addButton(const char* name, const char* caption, void (DocumentActions::*action)());
    void addMenuAction(QMenu& menu, const char* name, const char* caption, void (DocumentActions::*action)());
    std::optional<QString> askSavePath(const QString& title, const QString& suggested,
                                       const QStringList& filters);

    TfMain& window_;
    const ComputationRecord& record_;
    SketchView& sketch_;
    QWidget* buttons_ = nullptr;
    std::vector<QToolButton*> needComputation_;
    std::vector<QAction*> menuActions_;
};

} // namespace kvlin
