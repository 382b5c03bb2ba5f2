#pragma once
// The shared helpers every module calls: row lookups in data tables, number
// and time formatting, a debug dump. Tables are JSON lists of row records;
// keys compare by plain equality (3 is not "3").

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/json_util.h"

namespace ov {

using plat::Json;

// The wanted field of the first row whose key column equals value; null when
// no row matches (printed) or that row lacks the field (silent). A null value
// matches the first row without the key column. A list that is not a list
// raises an error.
const Json* findValue(const Json& list, const std::string& key, const Json& value, const std::string& wanted);
// The first matching row itself; raises "table is not exist!" when the list is missing.
const Json* findTable(const Json& list, const std::string& key, const Json& value);
Json* findTable(Json& list, const std::string& key, const Json& value);
// The 1-based position of the first matching row.
std::optional<int> findIndex(const Json& list, const std::string& key, const Json& value);

// "1,234,567"; digits after a decimal point are never grouped.
std::string comma_value(const Json& number);
std::string comma_value(double number);

// The number of keys (or entries) of a record.
std::size_t tablelength(const Json& record);
// Records are values here, so a copy is already deep: two fields holding the
// same sub-record never share it.
inline Json deepcopy(const Json& value) { return value; }

// Every run of decimal digits of the value's text form, as numbers.
std::vector<double> parseColonData(const Json& value);

struct TimeSpan {
    double days = 0, hours = 0, minutes = 0, seconds = 0;
    bool operator==(const TimeSpan&) const = default;
};
TimeSpan timeCount(double seconds);

// "2026-01-05T10:20:30.123Z" -> epoch seconds of that UTC instant.
std::optional<std::int64_t> convertISOTimeStamp(const std::string& text);
// "2026-01-05 10:20:30.123" read as local time -> epoch seconds and "123".
std::optional<std::pair<std::int64_t, std::string>> convertUnixTimestamp(const std::string& text);
// Local time minus UTC, in seconds, for the present moment.
long get_timezone();

// Fills the "%s" placeholders of a pattern in order; other "%" sequences
// stay as written, a "%s" beyond the values stays, extra values are ignored.
// Patterns may come from downloaded tables, so this is never printf.
std::string fillText(const std::string& pattern, const std::vector<std::string>& values);

// Debug dump of a value to the console.
void print_r(const Json& value);

}  // namespace ov
