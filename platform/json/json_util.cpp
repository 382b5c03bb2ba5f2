/*
 * Compares, converts and parses JSON values whose fields may hold numbers or texts. Reading a
 * number or a field answers a misfit with nothing or a fallback instead of throwing. parseJson
 * checks the nesting before it parses, which bounds the recursion of strictEquals and toText on
 * the values it returns.
 */
#include "platform/json/json_util.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat {

bool strictEquals(const Json& a, const Json& b) {
    // Must precede the type test, since the library gives signed, unsigned and floating numbers
    // different types.
    if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
    if (a.type() != b.type()) return false;
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!strictEquals(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            // With equal sizes, finding each key of a in b is enough to show that b has no others.
            auto other = b.find(it.key());
            if (other == b.end() || !strictEquals(it.value(), *other)) return false;
        }
        return true;
    }
    return a == b;
}

std::optional<double> readNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would refuse a
    // good number. "3 " reads as 3, while "3x" and "1e999" give nothing.
    errno = 0;
    double parsed = std::strtod(begin, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n') ++end;
    if (end == begin || *end != '\0' || errno == ERANGE || std::isnan(parsed)) return std::nullopt;
    return parsed;
}

double numberOr(const Json& value, double fallback) { return readNumber(value).value_or(fallback); }

std::string numberToText(double value) {
    // Spelled out here because printf's text for these values differs between platforms.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.14g", value);
    return buffer;
}

std::string toText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return numberToText(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_null()) return "nil";
    return value.dump();
}

const Json* field(const Json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    // The returned pointer leads into the object itself and holds only while that object lives and
    // the entry stays.
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string. The text {"a":"[["} therefore has depth 1.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

std::optional<Json> parseJson(const std::string& text) {
    if (nestsDeeperThan(text, kMaxJsonDepth)) return std::nullopt;
    // The false turns exceptions off: malformed text comes back as a discarded value.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace plat
