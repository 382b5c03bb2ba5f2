#pragma once
// Named persistent key-value boxes ("ostravine", "resource"). Values are JSON
// (strings, numbers, booleans, tables). set() changes memory; save() writes
// to disk in one SQLite transaction, so a process killed at any point leaves
// either the old or the new content, never a torn box.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/json/json_util.h"

namespace plat {

class Box {
public:
    // Opens (or creates) the box stored at `path`. Throws std::runtime_error
    // naming the file when it cannot be opened or read.
    explicit Box(std::string path);
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Nothing when the key is missing.
    std::optional<Json> get(const std::string& key) const;
    void set(const std::string& key, Json value);
    void erase(const std::string& key);
    // Writes every change since the last save. Throws on failure; the file then
    // keeps its previous content.
    void save();

    const std::string& path() const { return path_; }

private:
    struct Db;
    std::string path_;
    std::unique_ptr<Db> db_;
    std::map<std::string, Json> values_;
    std::set<std::string> dirty_;
};

// The boxes of the game by name, each stored as "<dir>/<name>.box".
class BoxStore {
public:
    explicit BoxStore(std::string directory) : directory_(std::move(directory)) {}
    Box& box(const std::string& name);

private:
    std::string directory_;
    std::map<std::string, std::unique_ptr<Box>> boxes_;
};

}  // namespace plat
