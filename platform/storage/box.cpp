/*
 * Keeps a whole key-value table in memory, backed by a SQLite file. The constructor loads the rows
 * into a map that answers get(). set() and erase() change the map and note the key as dirty, and
 * save() brings the rows of the dirty keys in line with it. BoxStore opens a box on first request
 * and keeps it open.
 */
#include "platform/storage/box.h"

#include <sqlite3.h>

#include <stdexcept>

namespace plat {

// Owns the connection apart from Box, so the handle is closed even when Box's constructor throws
// after a failed open.
struct Box::Db {
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close(handle); }
};

namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what, sqlite3* db) {
    throw std::runtime_error("storage box " + path + ": " + what + (db ? std::string(": ") + sqlite3_errmsg(db) : ""));
}

void exec(sqlite3* db, const std::string& path, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("storage box " + path + ": " + message);
    }
}

// A failed prepare leaves stmt null, so throwing here, which skips the destructor, leaks nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const std::string& path, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) fail(path, "prepare", db);
    }
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

Box::Box(std::string path) : path_(std::move(path)), db_(std::make_unique<Db>()) {
    if (sqlite3_open_v2(path_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        fail(path_, "cannot open", db_->handle);
    }
    // Waits up to two seconds for another connection's lock before reporting the file busy.
    sqlite3_busy_timeout(db_->handle, 2000);
    exec(db_->handle, path_, "PRAGMA synchronous=FULL;");
    exec(db_->handle, path_, "CREATE TABLE IF NOT EXISTS box (key TEXT PRIMARY KEY, value TEXT NOT NULL);");
    Statement read(db_->handle, path_, "SELECT key, value FROM box;");
    while (sqlite3_step(read.stmt) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 0));
        std::string text = reinterpret_cast<const char*>(sqlite3_column_text(read.stmt, 1));
        auto value = parseJson(text);
        // One bad value refuses the whole box. The error is not SQLite's, hence the null handle.
        if (!value) fail(path_, "unreadable value for key \"" + key + "\"", nullptr);
        values_[key] = std::move(*value);
    }
}

// Changes not yet saved are dropped here.
Box::~Box() = default;

std::optional<Json> Box::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void Box::set(const std::string& key, Json value) {
    if (value.is_null()) {
        erase(key);
        return;
    }
    values_[key] = std::move(value);
    dirty_.insert(key);
}

// The key is marked even when absent; save() then runs a DELETE that matches no row.
void Box::erase(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void Box::save() {
    if (dirty_.empty()) return;
    sqlite3* db = db_->handle;
    // Takes the write lock at once, and outside the try, since a failure here leaves no
    // transaction to roll back.
    exec(db, path_, "BEGIN IMMEDIATE;");
    try {
        Statement put(db, path_, "INSERT OR REPLACE INTO box (key, value) VALUES (?1, ?2);");
        Statement remove(db, path_, "DELETE FROM box WHERE key = ?1;");
        for (const auto& key : dirty_) {
            auto it = values_.find(key);
            // The map's present state decides, not the history: a key set and then erased gets one
            // DELETE.
            sqlite3_stmt* stmt = it == values_.end() ? remove.stmt : put.stmt;
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            std::string text;
            if (it != values_.end()) {
                text = it->second.dump();
                sqlite3_bind_text(stmt, 2, text.c_str(), -1, SQLITE_TRANSIENT);
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) fail(path_, "write", db);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        exec(db, path_, "COMMIT;");
    } catch (...) {
        // The rollback's own result is ignored so that the first error reaches the caller. dirty_
        // stays filled, so a later save() tries the same keys again.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
    dirty_.clear();
}

Box& BoxStore::box(const std::string& name) {
    auto& slot = boxes_[name];
    // If opening throws, the empty entry remains and the next call tries again.
    if (!slot) slot = std::make_unique<Box>(directory_ + "/" + name + ".box");
    return *slot;
}

}  // namespace plat
