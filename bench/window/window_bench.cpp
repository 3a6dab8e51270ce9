// window_bench DIR: runs "ВЫЧИСЛИТЬ" once through the real window, offscreen, on a fresh copy of the
// Obcat.txt and Kvdat.txt of DIR (its button clicked, the window then repainted), then draws a screenful
// of the listing pane at its top, middle and end, and prints one line of key=value figures: the
// computation's seconds and the milliseconds of each screenful (the median of several draws). One
// computation a process, so that the process's peak memory (measured around it) is the window's.
#include "app/qt/pane_view.h"
#include "app/qt/tf_main.h"
#include "bench/bench_support.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>

#include <cstdio>
#include <filesystem>
#include <vector>

using namespace kvlin::bench;

namespace {

// Milliseconds to draw the viewport with `line` at the top, the median of a few draws.
double ScreenfulMs(kvlin::PaneView& view, std::size_t line) {
    view.verticalScrollBar()->setValue(static_cast<int>(line));
    std::vector<double> draws;
    for (int i = 0; i < 7; ++i)
        draws.push_back(1000 * Seconds([&] { view.viewport()->repaint(); }));
    return Median(draws);
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_bench DIR\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const fs::path work = data / "work";
    FreshCopy(data, work);
    kvlin::RecordingScreen screen;
    double computation = 0, top = 0, middle = 0, end = 0;
    std::size_t lines = 0;
    {
        kvlin::TfMain shown(&screen);
        shown.show();
        ChooseDirectory(shown.workbench(), work);
        shown.syncFromModel();
        QApplication::processEvents(); // the window on screen before the clock starts
        computation = Seconds([&] {
            shown.button(kvlin::CommandId::ComputeTraverse)->click();
            QApplication::processEvents(); // the panes drawn
        });
        if (!Completed(shown.workbench(), screen, "in the window"))
            return 1;
        kvlin::PaneView& view = *shown.paneView(kvlin::PaneId::Results);
        lines = shown.workbench().resultsPane().lineCount();
        const std::size_t page = static_cast<std::size_t>(view.visibleLineCount());
        top = ScreenfulMs(view, 0);
        middle = ScreenfulMs(view, lines / 2);
        end = ScreenfulMs(view, lines > page ? lines - page : 0);
    }
    std::printf("window_s=%.3f lines=%zu draw_top_ms=%.2f draw_middle_ms=%.2f draw_end_ms=%.2f\n",
                computation, lines, top, middle, end);
    fs::current_path(data);
    fs::remove_all(work);
    return 0;
}
