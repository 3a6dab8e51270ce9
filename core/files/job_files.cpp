#include "core/files/job_files.h"

#include <algorithm>

namespace kvlin {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

std::optional<std::string_view> JobFileNamed(std::string_view name) {
    for (std::string_view job : kJobFiles)
        if (job.size() == name.size() && std::equal(job.begin(), job.end(), name.begin(),
                                                    [](char a, char b) { return Lower(a) == Lower(b); }))
            return job;
    return std::nullopt;
}

} // namespace kvlin
