/*
 * Creates a file exclusively, clearing a leftover name once before giving up.
 */
#include "platform/storage/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

std::FILE* openNewFile(const std::string& path, unsigned mode) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0) {
            std::FILE* file = ::fdopen(fd, "wb");
            // Without a stream, nothing else would close the descriptor.
            if (!file) ::close(fd);
            return file;
        }
        // Only a name already taken earns the second attempt.
        if (errno != EEXIST || ::unlink(path.c_str()) != 0) return nullptr;
    }
    return nullptr;
}

}  // namespace plat
