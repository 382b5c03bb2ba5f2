#pragma once
// What a backend reply must look like before the player state takes it in.
// A reply of another shape (numbers as text, nulls, arrays where records
// belong, numbers out of range) is the server's fault: the checks raise a
// plat::ScriptError, which the gateway reports as a server error.

#include <string>

#include "platform/json/json_util.h"

namespace ov {

// Counts, levels and epoch seconds are whole enough to fit an int.
inline constexpr double kLargestCount = 2147483647;

// True for a field the state keeps as a number.
bool isNumericField(const std::string& name);
// Raises unless value is a number from 0 to kLargestCount.
void checkCount(const plat::Json& value, const std::string& name);
// A userData reply: {user: {objectId, ...}, equipment?: [records], time}.
void checkUserData(const plat::Json& userData);

}  // namespace ov
