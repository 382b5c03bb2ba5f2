#pragma once
// pagesetlint: the ordering and form rules every shipped page set keeps and
// the reader relies on. Each broken rule gives one line naming the run.

#include <string>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

std::vector<std::string> lintPageSet(const plat::Json& set);

}  // namespace ov
