// window_bench DIR RUNS: times "ВЫЧИСЛИТЬ" on the Obcat.txt and Kvdat.txt of DIR twice over, through
// the headless command layer and through the real window (its button clicked, the window then
// repainted), each run on a fresh copy, the two kinds taking turns; prints one line of key=value
// figures: the medians and their ratio. Without a display Qt's offscreen platform is used.
#include "app/command_layer.h"
#include "app/qt/tf_main.h"
#include "bench/bench_support.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace kvlin::bench;

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_bench DIR RUNS\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path work = data / "work";

    std::vector<double> headless, window;
    std::string headlessListing;
    for (int run = 0; run < runs; ++run) {
        {
            FreshCopy(data, work);
            kvlin::RecordingScreen screen;
            kvlin::Workbench w(screen);
            kvlin::CommandLayer layer(w);
            ChooseDirectory(w, work);
            headless.push_back(Seconds([&] { layer.press(kvlin::CommandId::ComputeTraverse); }));
            if (!Completed(w, screen, "without the window"))
                return 1;
            headlessListing = w.resultsPane().text();
        }
        {
            FreshCopy(data, work);
            kvlin::RecordingScreen screen;
            kvlin::TfMain shown(&screen);
            shown.show();
            ChooseDirectory(shown.workbench(), work);
            shown.syncFromModel();
            QApplication::processEvents(); // the window on screen before the clock starts
            window.push_back(Seconds([&] {
                shown.button(kvlin::CommandId::ComputeTraverse)->click();
                QApplication::processEvents(); // the panes drawn
            }));
            if (!Completed(shown.workbench(), screen, "in the window"))
                return 1;
            if (shown.workbench().resultsPane().text() != headlessListing) {
                std::fprintf(stderr, "the window shows another listing\n");
                return 1;
            }
        }
    }
    const double headlessS = Median(headless), windowS = Median(window);
    std::printf("headless_s=%.4f window_s=%.4f ratio=%.2f\n", headlessS, windowS, windowS / headlessS);
    fs::current_path(data);
    fs::remove_all(work);
    return 0;
}
