#include "tests/support/new_versions.h"

#include "core/files/line_writer.h"

#include <fcntl.h>
#include <unistd.h>

namespace kvlin::test {

FullDiskUnder::FullDiskUnder(std::string fileName) {
    SetNewVersionHookForTesting([fileName](const std::filesystem::path& target, int fd) {
        if (target.filename() != fileName)
            return;
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ::dup3(full, fd, O_CLOEXEC);
        ::close(full);
    });
}

FullDiskUnder::~FullDiskUnder() { SetNewVersionHookForTesting({}); }

} // namespace kvlin::test
