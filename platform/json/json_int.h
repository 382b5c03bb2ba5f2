#pragma once
// The one conversion of a number read from outside (a table, a script, a
// reply) into an int: truncated toward zero as the game always read them,
// and nothing when the value lies outside int (1e12, inf, NaN) instead of
// the undefined conversion. Callers treat nothing as that table's error.

#include <optional>

#include "platform/json/json_util.h"

namespace plat {

std::optional<int> toInt(double value);
// A number or a numeric text (readNumber), converted by toInt.
std::optional<int> readInt(const Json& value);

}  // namespace plat
