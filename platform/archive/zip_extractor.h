#pragma once
// Unpacking a ZIP archive (a resource pack) into a directory, a few entries
// per frame, with one completion report.
//
// Every entry is checked before anything is written: an absolute name, a ".."
// step, a backslash, a symlink, an encrypted entry, a reserved name or a total
// size over the cap fails the whole extraction. Folders are made one step at a
// time and never through a link; files are written under temporary names
// (opened exclusively, never through a link) and renamed only when every entry
// has been unpacked. The renames go all or none: a file they replace is kept
// aside until the last one succeeds and put back when one fails. So a failed
// extraction leaves the target as it was, byte for byte: no new file,
// half-written file or new folder, and no replaced file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/app.h"

namespace plat {

struct ZipLimits {
    std::uint64_t maxTotalBytes = 1024ull * 1024 * 1024;  // unpacked, all entries together
    std::uint64_t maxEntries = 100000;
    std::uint64_t bytesPerStep = 8ull * 1024 * 1024;  // unpacked per frame before yielding
    // Names (relative, "/"-separated) the archive may not write; none when unset.
    std::function<bool(const std::string&)> isReserved;
};

struct ZipResult {
    bool ok = false;
    std::string error;  // why it failed, for logs and alerts
    std::uint64_t files = 0;  // files written
    std::uint64_t bytes = 0;  // bytes written
};

// Unpacks the whole archive now.
ZipResult extractZip(const std::string& archivePath, const std::string& targetDirectory, const ZipLimits& limits = {});

// Unpacks in the network step of successive frames; `done` is called once,
// on the game thread. Destroying the job stops it and removes what it wrote.
class ZipExtraction {
public:
    using Done = std::function<void(const ZipResult&)>;
    ZipExtraction(App& app, std::string archivePath, std::string targetDirectory, Done done, ZipLimits limits = {});
    ~ZipExtraction();
    ZipExtraction(const ZipExtraction&) = delete;
    ZipExtraction& operator=(const ZipExtraction&) = delete;

    bool finished() const { return finished_; }

    class Job;

private:
    void step();

    App& app_;
    ListenerId hook_ = 0;
    std::unique_ptr<Job> job_;
    Done done_;
    bool finished_ = false;
};

}  // namespace plat
