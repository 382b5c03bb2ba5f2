#include "platform/storage/file_name.h"

namespace plat {

bool isBareFileName(const std::string& name) {
    if (name.empty() || name == "." || name.rfind("..", 0) == 0) return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace plat
