#pragma once
// What both benchmarks share: timing, medians and fresh copies of the job. Their screen is the
// recording one: the computation asks nothing.
#include "app/recording_screen.h"
#include "app/workbench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace kvlin::bench {

namespace fs = std::filesystem;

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

inline bool Completed(const Workbench& w, const RecordingScreen& screen, const char* how) {
    for (const std::string& shown : screen.messages) {
        if (shown.starts_with("error: ")) {
            std::fprintf(stderr, "the computation %s did not complete: %s\n", how, shown.c_str());
            return false;
        }
    }
    if (w.model.available(CommandId::OpenSignOff))
        return true;
    std::fprintf(stderr, "the computation %s did not complete\n", how);
    return false;
}

} // namespace kvlin::bench
