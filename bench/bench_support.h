#pragma once
// What both benchmarks share: a screen that asks nothing, timing, medians and fresh copies of the job.
#include "app/screen.h"
#include "app/workbench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kvlin::bench {

namespace fs = std::filesystem;

// Answers nothing: the computation asks no question and shows only messages.
class QuietScreen final : public Screen {
public:
    std::string lastError;
    void showMessage(std::string_view) override {}
    void showError(std::string_view text) override { lastError = text; }
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    Answer askYesNoCancel(std::string_view, std::string_view) override { return Answer::Cancel; }
    std::optional<std::string> chooseDirectory(std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> askForFile(std::string_view, std::string_view, int,
                                          std::string_view) override {
        return {};
    }
    void focusCommand(CommandId) override {}
};

template <class F> double Seconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The job's two input files copied into a fresh `work` directory, which becomes the current directory.
inline void FreshCopy(const fs::path& from, const fs::path& work) {
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* name : {"Obcat.txt", "Kvdat.txt"})
        fs::copy_file(from / name, work / name);
    fs::current_path(work);
}

// As if the working directory had been chosen: the computation is available.
inline void ChooseDirectory(Workbench& w, const fs::path& work) {
    w.session.workingDirectory = work.string();
    w.enable(CommandId::ComputeTraverse);
}

inline bool Completed(const Workbench& w, const QuietScreen& screen, const char* how) {
    if (screen.lastError.empty() && w.model.available(CommandId::OpenSignOff))
        return true;
    std::fprintf(stderr, "the computation %s did not complete: %s\n", how, screen.lastError.c_str());
    return false;
}

} // namespace kvlin::bench
