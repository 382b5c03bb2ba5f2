#pragma once
// Names that come from outside (the backend, a pack) and must stay a plain
// file name inside the directory they are joined to.

#include <optional>
#include <string>

namespace plat {

// True for a non-empty name with no "/", "\\" or NUL, that is neither "." nor
// "..", and does not start with "..": safe to join to a directory.
bool isBareName(const std::string& name);

// A relative path from outside ("images/ui/a.png") made safe to join to a
// directory: "." steps and empty steps dropped, steps joined by "/". Nothing
// for an absolute path, a drive name, a backslash, a NUL, a ".." step, or a
// path with no step left.
std::optional<std::string> safeRelativePath(const std::string& path);

// The check for a path that data names (descriptors, tables, skeletons): true
// for a relative path of plain steps joined by single "/", none of them empty,
// "." or "..", with no backslash, NUL or drive name. Stricter than
// safeRelativePath, which tidies names first.
bool isSafeRelativePath(const std::string& path);

// True for a relative path (as safeRelativePath gives it) that names, or lies
// inside, a file the game itself keeps in its documents directory: a storage
// box or its SQLite side files ("*.box", "*.box-journal", ...), a hidden file
// (the device id), "savedid.json" or "social_post_session.json". Compared
// without regard to case, for file systems that ignore it.
bool isGameStateName(const std::string& relativePath);

}  // namespace plat
