#pragma once
// One process-wide listener for every line the recorder writes, with or
// without a record file: development runs that stop some time after a line.

#include <functional>
#include <string>

namespace plat {

// An empty function removes it.
void setRecordListener(std::function<void(const std::string& line)> listener);

}  // namespace plat
