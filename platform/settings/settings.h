#pragma once
// The one JSON settings file: server sets, application ids, keys, product ids,
// outside page addresses, log host and token, analytics ids, font mapping and
// the simulator switch. Every value the game calls a setting comes from here.

#include <stdexcept>
#include <string>

#include "platform/json/json_util.h"

namespace plat {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Settings {
public:
    Settings() : root_(Json::object()) {}
    explicit Settings(Json root);

    // Throws SettingsError naming the file and the problem.
    static Settings load(const std::string& path);
    // The same from text already read; source names it in errors.
    static Settings fromText(const std::string& text, const std::string& source);

    const Json& raw() const { return root_; }
    // Dotted path ("log.host", "serverSet.asia.appId"); nothing when absent.
    const Json* find(const std::string& path) const;
    std::string text(const std::string& path, const std::string& fallback = "") const;
    double number(const std::string& path, double fallback = 0) const;
    bool flag(const std::string& path, bool fallback = false) const;
    // A required text; throws SettingsError when missing.
    std::string require(const std::string& path) const;

private:
    Json root_;
};

}  // namespace plat
