// traverse_bench DIR RUNS: times the whole "ВЫЧИСЛИТЬ" command through the headless command layer on the
// Obcat.txt and Kvdat.txt of DIR (each run on a fresh copy), then each phase on its own, and prints one
// line of key=value figures. Peak memory is that of this process.
#include "app/command_layer.h"
#include "app/commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class QuietScreen final : public kvlin::Screen {
public:
    int messages = 0;
    std::string lastError;
    void showMessage(std::string_view) override { ++messages; }
    void showError(std::string_view text) override { lastError = text; }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> chooseDirectory(std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> askForFile(std::string_view, std::string_view, int, std::string_view) override {
        return {};
    }
    void focusCommand(kvlin::CommandId) override {}
};

template <class F> double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void FreshCopy(const fs::path& from, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* name : {"Obcat.txt", "Kvdat.txt"})
        fs::copy_file(from / name, work / name);
}

} // namespace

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
        fs::current_path(work);
        QuietScreen screen;
        kvlin::Workbench w(screen);
        kvlin::CommandLayer layer(w);
        w.session.workingDirectory = work.string();
        w.enable(kvlin::CommandId::ComputeTraverse);
        totals.push_back(Seconds([&] { layer.press(kvlin::CommandId::ComputeTraverse); }));
        if (!screen.lastError.empty() || !w.model.available(kvlin::CommandId::OpenSignOff)) {
            std::fprintf(stderr, "the computation did not complete: %s\n", screen.lastError.c_str());
            return 1;
        }
        paneBytes = 0;
        for (kvlin::PaneId id : {kvlin::PaneId::Catalogue, kvlin::PaneId::Statement, kvlin::PaneId::Results})
            paneBytes += w.model.pane(id).text().size();
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage); // before the phases below, which fill panes of their own

    // The normalisations on their own, on the files the last run left (already normalised, as they are
    // inside the command from the second time on), each with its pane; the passes are the rest.
    QuietScreen screen;
    kvlin::Workbench w(screen);
    const double normaliseCatalogue = Seconds([&] { kvlin::RunDirect(w, kvlin::CommandId::NormaliseCatalogue); });
    const double normaliseStatement = Seconds([&] { kvlin::RunDirect(w, kvlin::CommandId::NormaliseStatement); });
    const double total = Median(totals);
    const double normalisations = 3 * (normaliseCatalogue + normaliseStatement);

    std::printf("total_s=%.3f normalise_s=%.3f passes_s=%.3f peak_mib=%.1f pane_mib=%.1f\n", total, normalisations,
                total - normalisations, usage.ru_maxrss / 1024.0, paneBytes / 1048576.0);
    fs::current_path(data);
    fs::remove_all(work);
    return 0;
}
