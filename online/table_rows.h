#pragma once
// Row lookups over the game's tables (lists of records).

#include <string>

#include "platform/json/json_util.h"

namespace ov {

// The first row whose `key` equals value (types must match: 3 is not "3");
// null when there is none or rows is no list.
const plat::Json* findRow(const plat::Json& rows, const std::string& key, const plat::Json& value);

// A row's field as a number; fallback when it is missing or no number.
double numberField(const plat::Json& row, const std::string& key, double fallback = 0);

}  // namespace ov
