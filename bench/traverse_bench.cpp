// traverse_bench DIR RUNS: times the whole "ВЫЧИСЛИТЬ" command through the headless command layer on the
// Obcat.txt and Kvdat.txt of DIR (each run on a fresh copy), then each phase on its own, and prints one
// line of key=value figures. Peak memory is that of this process.
#include "app/command_layer.h"
#include "app/commands.h"
#include "bench/bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace kvlin::bench;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: traverse_bench DIR RUNS\n");
        return 2;
    }
    const fs::path data = fs::absolute(argv[1]);
    const int runs = std::max(1, std::atoi(argv[2]));
    const fs::path work = data / "work";

    std::vector<double> totals;
    std::size_t paneBytes = 0;
    for (int run = 0; run < runs; ++run) {
        FreshCopy(data, work);
        kvlin::RecordingScreen screen;
        kvlin::Workbench w(screen);
        kvlin::CommandLayer layer(w);
        ChooseDirectory(w, work);
        totals.push_back(Seconds([&] { layer.press(kvlin::CommandId::ComputeTraverse); }));
        if (!Completed(w, screen, "headless"))
            return 1;
        paneBytes = 0;
        for (kvlin::PaneId id : {kvlin::PaneId::Catalogue, kvlin::PaneId::Statement, kvlin::PaneId::Results})
            paneBytes += w.model.pane(id).text().size();
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // before the phases below, which fill panes of their own

    // The normalisations on their own, on the files the last run left (already normalised, as they are
    // inside the command from the second time on), each with its pane; the passes are the rest.
    kvlin::RecordingScreen screen;
    kvlin::Workbench w(screen);
    const double normaliseCatalogue =
        Seconds([&] { kvlin::RunDirect(w, kvlin::CommandId::NormaliseCatalogue); });
    const double normaliseStatement =
        Seconds([&] { kvlin::RunDirect(w, kvlin::CommandId::NormaliseStatement); });
    const double total = Median(totals);
    const double normalisations = 3 * (normaliseCatalogue + normaliseStatement);

    std::printf("total_s=%.3f normalise_s=%.3f passes_s=%.3f peak_mib=%.1f pane_mib=%.1f\n", total,
                normalisations, total - normalisations, usage.ru_maxrss / 1024.0, paneBytes / 1048576.0);
    fs::current_path(data);
    fs::remove_all(work);
    return 0;
}
