/*
 * Looks up rows in JSON tables, formats numbers and times, and dumps values for debugging. The
 * three lookups share one linear search that stops at the first match; they differ in what they
 * return and in the line they print on a miss. The two timestamp readers share one conversion of
 * matched digits to calendar fields and differ in the time zone applied. Nothing is cached between
 * calls except the compiled patterns.
 */
#include "core/functions.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <regex>

#include "core/console.h"
#include "platform/app/error.h"

namespace ov {

namespace {

bool rowMatches(const Json& row, const std::string& key, const Json& value) {
    const Json* cell = plat::field(row, key);
    // A missing cell and a null cell count as the same: both match a null value and nothing else.
    if (!cell || cell->is_null()) return value.is_null();
    return plat::strictEquals(*cell, value);
}

// Index of the first matching row; raises when the list is not a list.
std::optional<std::size_t> firstMatch(const Json& list, const std::string& key, const Json& value) {
    if (!list.is_array()) plat::raise("attempt to index a nil value (table)");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (rowMatches(list[i], key, value)) return i;
    }
    return std::nullopt;
}

}  // namespace

const Json* findValue(const Json& list, const std::string& key, const Json& value, const std::string& wanted) {
    auto i = firstMatch(list, key, value);
    if (!i) {
        consolePrint({"error in finding Value", key, plat::toText(value), wanted});
        return nullptr;
    }
    const Json* cell = plat::field(list[*i], wanted);
    // A cell that holds null is reported like a missing one, so callers test only the pointer.
    return cell && !cell->is_null() ? cell : nullptr;
}

const Json* findTable(const Json& list, const std::string& key, const Json& value) {
    // Catches a null list before the search, which would raise a different message; other
    // non-lists still get that one.
    plat::check(!list.is_null(), "table is not exist!");
    auto i = firstMatch(list, key, value);
    if (!i) {
        consolePrint({"error in finding Table", key, plat::toText(value)});
        return nullptr;
    }
    return &list[*i];
}

Json* findTable(Json& list, const std::string& key, const Json& value) {
    // The cast is sound because the caller's list is not const. The pointer leads into that list,
    // so edits through it change the table.
    return const_cast<Json*>(findTable(static_cast<const Json&>(list), key, value));
}

std::optional<int> findIndex(const Json& list, const std::string& key, const Json& value) {
    auto i = firstMatch(list, key, value);
    if (!i) {
        consolePrint({"error in finding Index", key, plat::toText(value)});
        return std::nullopt;
    }
    return static_cast<int>(*i) + 1;
}

std::string comma_value(const Json& number) {
    std::string text = plat::toText(number);
    for (;;) {
        std::size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
        std::size_t end = start;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        // Each pass puts one comma before the last three digits of the leading run, which then
        // ends at that comma: 1234567 becomes 1234,567, then 1,234,567. A run under four digits
        // ends the loop.
        if (end - start < 4) return text;
        text.insert(end - 3, 1, ',');
    }
}

std::string comma_value(double number) { return comma_value(Json(number)); }

std::size_t tablelength(const Json& record) { return record.is_object() || record.is_array() ? record.size() : 0; }

std::vector<double> parseColonData(const Json& value) {
    std::string text = plat::toText(value);
    std::vector<double> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        // Anything but a digit only separates, signs and points included: "12:5" gives 12 and 5,
        // "-1.5" gives 1 and 5.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        numbers.push_back(std::stod(text.substr(i, j - i)));
        i = j;
    }
    return numbers;
}

TimeSpan timeCount(double s) {
    if (s == 0) return {};
    TimeSpan t;
    // 90061 gives 1 day, leaving 3661, then 1 hour, 1 minute and 1 second. Seconds keep any
    // fraction. Flooring makes only the days negative: -1 gives -1 day, 23:59:59.
    t.days = std::floor(s / 86400);
    double r = s - t.days * 86400;
    t.hours = std::floor(r / 3600);
    r -= t.hours * 3600;
    t.minutes = std::floor(r / 60);
    t.seconds = r - t.minutes * 60;
    return t;
}

namespace {
std::tm calendar(const std::smatch& m) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0.
    tm.tm_year = std::stoi(m[1]) - 1900;
    tm.tm_mon = std::stoi(m[2]) - 1;
    tm.tm_mday = std::stoi(m[3]);
    tm.tm_hour = std::stoi(m[4]);
    tm.tm_min = std::stoi(m[5]);
    tm.tm_sec = std::stoi(m[6]);
    // Lets mktime work out whether daylight saving applied on that date.
    tm.tm_isdst = -1;
    return tm;
}
}  // namespace

std::optional<std::int64_t> convertISOTimeStamp(const std::string& text) {
    static const std::regex form(R"((\d+)-(\d+)-(\d+)[A-Za-z](\d+):(\d+):(\d+)[\d.]*)");
    std::smatch m;
    if (!std::regex_search(text, m, form)) return std::nullopt;
    std::tm tm = calendar(m);
    // The fields are UTC, so daylight saving is switched off and timegm is used in place of
    // mktime. The fraction is dropped.
    tm.tm_isdst = 0;
    return static_cast<std::int64_t>(timegm(&tm));
}

std::optional<std::pair<std::int64_t, std::string>> convertUnixTimestamp(const std::string& text) {
    static const std::regex form(R"((\d+)-(\d+)-(\d+) (\d+):(\d+):(\d+).(\d+))");
    std::smatch m;
    if (!std::regex_search(text, m, form)) return std::nullopt;
    std::tm tm = calendar(m);
    // The fraction stays text, so leading zeros survive: "050" is not turned into 50.
    return std::make_pair(static_cast<std::int64_t>(std::mktime(&tm)), m[7].str());
}

long get_timezone() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Includes daylight saving when it is in force; nine hours ahead of UTC gives 32400.
    return local.tm_gmtoff;
}

namespace {
void dump(const Json& value, const std::string& indent, std::string& out) {
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::string key = value.is_object() ? it.key() : std::to_string(std::distance(value.begin(), it) + 1);
        const Json& v = it.value();
        if (v.is_object() || v.is_array()) {
            out += indent + "[" + key + "] => table {\n";
            // "[key] => " is six characters longer than the key, so the closing brace lines up
            // under "table" and the children sit two further in.
            dump(v, indent + std::string(key.size() + 8, ' '), out);
            out += indent + std::string(key.size() + 6, ' ') + "}\n";
        } else if (v.is_string()) {
            out += indent + "[" + key + "] => \"" + v.get<std::string>() + "\"\n";
        } else {
            out += indent + "[" + key + "] => " + plat::toText(v) + "\n";
        }
    }
}
}  // namespace

void print_r(const Json& value) {
    if (value.is_object() || value.is_array()) {
        std::string out = "table {\n";
        dump(value, "  ", out);
        out += "}";
        consolePrint(out);
    } else {
        consolePrint(plat::toText(value));
    }
    consolePrint("");
}

std::string fillText(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Values go straight to the output and are not scanned again, so a "%s" inside one stays.
        // "%s of %s" with only "3" gives "3 of %s".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != values.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace ov
