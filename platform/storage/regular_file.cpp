/*
 * Asks the file system, following links, and turns an error into false.
 */
#include "platform/storage/regular_file.h"

#include <filesystem>
#include <system_error>

namespace plat {

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace plat
