#pragma once
// The new versions of files that the writers make beside them (ReplacementFile): which are left in a
// directory, and a full disk under them.
#include <filesystem>
#include <string>
#include <vector>

namespace kvlin::test {

// The names of new versions left in the directory: none once a command has ended, however it ended.
inline std::vector<std::string> NewVersionsIn(const std::filesystem::path& directory = ".") {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".kvlin-") && name.ends_with(".new"))
            names.push_back(name);
    }
    return names;
}

// While it lives, every new version of a file of this name (links followed) is written onto /dev/full,
// as onto a full disk: its writes fail for want of room.
class FullDiskUnder {
public:
    explicit FullDiskUnder(std::string fileName);
    ~FullDiskUnder();
    FullDiskUnder(const FullDiskUnder&) = delete;
    FullDiskUnder& operator=(const FullDiskUnder&) = delete;
};

} // namespace kvlin::test
