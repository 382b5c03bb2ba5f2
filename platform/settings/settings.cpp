/*
 * Loads the settings tree and answers lookups by dotted path. load reads the file and passes its
 * text to fromText, which checks depth, parses and makes sure the root is an object. The typed
 * getters go through find and differ in what they do when a value is absent or of another type.
 */
#include "platform/settings/settings.h"

#include <fstream>
#include <sstream>

namespace plat {

Settings::Settings(Json root) : root_(std::move(root)) {
    if (!root_.is_object()) throw SettingsError("settings: the top level must be a JSON object");
}

Settings Settings::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsError("settings file " + path + ": cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    return fromText(text.str(), path);
}

Settings Settings::fromText(const std::string& text, const std::string& source) {
    // Checked on the raw text, so a document nested too deeply is refused before a tree is built.
    if (nestsDeeperThan(text, kMaxJsonDepth)) throw SettingsError("settings file " + source + ": nested too deeply");
    try {
        Json root = Json::parse(text);
        // The constructor checks this too, but only here can the message name the source.
        // SettingsError is not a Json::exception, so it passes the catch below unchanged.
        if (!root.is_object()) throw SettingsError("settings file " + source + ": the top level must be a JSON object");
        return Settings(std::move(root));
    } catch (const Json::exception& e) {
        // Parse errors, and numbers no double holds ("1e99999").
        throw SettingsError("settings file " + source + ": malformed JSON (" + e.what() + ")");
    }
}

const Json* Settings::find(const std::string& path) const {
    const Json* node = &root_;
    std::size_t begin = 0;
    // "log.host" takes "log" from 0 to the dot at 3, then "host" from 4, and stops as no dot
    // follows. With <=, an empty path or a trailing dot still looks up an empty key.
    while (begin <= path.size()) {
        std::size_t dot = path.find('.', begin);
        std::string key = path.substr(begin, dot == std::string::npos ? std::string::npos : dot - begin);
        node = field(*node, key);
        if (!node) return nullptr;
        if (dot == std::string::npos) break;
        begin = dot + 1;
    }
    return node;
}

std::string Settings::text(const std::string& path, const std::string& fallback) const {
    const Json* v = find(path);
    // A value of another type gives the fallback too, just like an absent one.
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

double Settings::number(const std::string& path, double fallback) const {
    const Json* v = find(path);
    return v && v->is_number() ? v->get<double>() : fallback;
}

bool Settings::flag(const std::string& path, bool fallback) const {
    const Json* v = find(path);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string Settings::require(const std::string& path) const {
    const Json* v = find(path);
    // An empty text is accepted; only an absent or non-text value throws.
    if (!v || !v->is_string()) throw SettingsError("settings: missing text value \"" + path + "\"");
    return v->get<std::string>();
}

}  // namespace plat
