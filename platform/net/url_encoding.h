#pragma once
// Percent-encoding as RFC 3986 has it: letters, digits and "-._~" stay, every
// other byte becomes %XX. Safe for query values, path segments and OAuth
// signatures alike.

#include <string>
#include <utility>
#include <vector>

namespace plat {

std::string percentEncode(const std::string& text);

// "k1=v1&k2=v2", keys and values encoded, in the order given.
std::string queryString(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace plat
