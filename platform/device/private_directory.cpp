/*
 * Gets a directory with mode 0700 by creating it, by adopting one that passes the ownership check,
 * or by falling back to a new name beside it.
 */
#include "platform/device/private_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace plat {

namespace {

bool isOwnDirectory(const std::string& path) {
    struct stat info {};
    // lstat looks at a link itself, so a link to a directory fails the S_ISDIR test below.
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    // The mask 077 picks the group and other bits: 0755 leaves 055 and needs the chmod, while 0700
    // leaves 0.
    return (info.st_mode & 077) == 0 || ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

std::string makePrivateDirectory(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    // Creating first and asking questions only on EEXIST leaves no gap between a check and the
    // creation.
    if (::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isOwnDirectory(path))) {
        // mkdir's mode passes through the umask; say it again to be sure.
        if (::chmod(path.c_str(), 0700) == 0) return path;
    }
    std::string fresh = path + "-XXXXXX";
    // mkdtemp replaces the X characters in place, so `fresh` holds the real name afterwards.
    if (::mkdtemp(fresh.data()) == nullptr) throw std::runtime_error("cannot make a private directory beside " + path);
    return fresh;
}

}  // namespace plat
