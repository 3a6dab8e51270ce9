#include "core/files/file_handle.h"

#include <unistd.h>

namespace kvlin {

FileHandle::~FileHandle() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace kvlin
