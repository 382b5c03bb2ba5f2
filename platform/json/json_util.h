#pragma once
// Helpers for the game's loosely typed records (backend replies, tables),
// where the number 3 and the text "3" are different values but a field may
// arrive as either.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

using Json = nlohmann::json;

// Equality as the original runtime saw it: types must match (3 != "3"), and
// integer and floating numbers compare by value (3 == 3.0).
bool strictEquals(const Json& a, const Json& b);

// A number, or a text that reads fully as one; nothing otherwise.
std::optional<double> readNumber(const Json& value);
// readNumber with a fallback.
double numberOr(const Json& value, double fallback);

// Number to text as the original runtime printed it ("%.14g"):
// 0.05 * 100 -> "5", 3.0 -> "3", 0.1 -> "0.1".
std::string numberToText(double value);

// Text of a value as the runtime's tostring gave it: strings as they are,
// numbers by numberToText, booleans "true"/"false", null "nil".
std::string toText(const Json& value);

// Field lookup that never throws: nothing for a missing key or a non-object.
const Json* field(const Json& object, const std::string& key);

// Records nest at most this deep: printing and comparing values recurse, so
// deeper input from outside is refused when it is read.
inline constexpr int kMaxJsonDepth = 128;

// True when arrays and objects in the text nest deeper than limit (strings
// skipped); a quick look that needs no parse.
bool nestsDeeperThan(std::string_view text, int limit);

// Parses text, returning nothing on malformed input or input nested deeper
// than kMaxJsonDepth.
std::optional<Json> parseJson(const std::string& text);

}  // namespace plat
