/*
 * Reads and writes whole files, with JSON laid over a raw byte writer that fills a temporary file,
 * syncs it and renames it over the target.
 */
#include "platform/storage/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace plat {

std::optional<Json> readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return parseJson(text.str());
}

void writeFileAtomically(const std::string& path, const std::string& bytes, mode_t mode) {
    // The temporary sits beside the target because rename cannot cross file systems; the process
    // id keeps two processes from sharing one.
    std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    ::fchmod(fd, mode);  // the umask must not widen or narrow what was asked
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal may interrupt the call before it writes anything; short writes are handled by
        // the loop.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, since close and unlink may overwrite errno.
            int error = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    // The bytes must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content.
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
    }
}

void writeJsonFile(const std::string& path, const Json& value, mode_t mode) {
    writeFileAtomically(path, value.dump(), mode);
}

}  // namespace plat
