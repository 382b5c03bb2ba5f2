#include "platform/archive/zip_extractor.h"

#include <sys/stat.h>
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "platform/storage/file_name.h"
#include "platform/storage/new_file.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPartSuffix = ".unzip-part";
// What a file replaces waits under this name until every file is stored.
constexpr const char* kKeptSuffix = ".unzip-kept";

bool isSymlinkEntry(zip_t* zip, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0) return false;
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

struct Entry {
    std::string name;
    zip_uint64_t index;
    fs::path finalPath;
    fs::path partPath;
    bool directory;
};

// A file stored under its final name, and where what it replaced waits.
struct Stored {
    fs::path finalPath;
    std::optional<fs::path> kept;
};

bool occupied(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// A name beside `path` that nothing uses yet (a crash may have left one).
fs::path freeKeepName(const fs::path& path) {
    for (int n = 0;; ++n) {
        fs::path name = path.string() + kKeptSuffix + (n ? std::to_string(n) : "");
        if (!occupied(name)) return name;
    }
}

}  // namespace

// The extraction, entry by entry: checked as a whole when opened, then
// unpacked by step() until done.
class ZipExtraction::Job {
public:
    Job(const std::string& archivePath, const std::string& target, const ZipLimits& limits) : limits_(limits) {
        open(archivePath, target);
    }

    ~Job() {
        if (zip_) zip_discard(zip_);
        if (!result_.ok) removeParts();
    }

    bool done() const { return done_; }
    const ZipResult& result() const { return result_; }

    // Unpacks entries until the step's byte budget is spent or all are done.
    void step() {
        std::uint64_t budget = limits_.bytesPerStep;
        while (!done_ && next_ < entries_.size()) {
            const Entry& entry = entries_[next_++];
            std::uint64_t before = result_.bytes;
            if (!unpack(entry)) return;
            std::uint64_t used = result_.bytes - before;
            if (used >= budget) return;
            budget -= used;
        }
        if (!done_) commit();
    }

private:
    void fail(std::string why) {
        result_.ok = false;
        result_.error = std::move(why);
        done_ = true;
        removeParts();
    }

    void open(const std::string& archivePath, const std::string& target) {
        int code = 0;
        zip_ = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!zip_) {
            if (code == ZIP_ER_NOZIP || code == ZIP_ER_INCONS) return fail("not a ZIP archive: " + archivePath);
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            std::string text = zip_error_strerror(&error);
            zip_error_fini(&error);
            return fail("cannot open " + archivePath + ": " + text);
        }
        std::error_code ec;
        root_ = fs::weakly_canonical(target, ec);
        if (ec) return fail("cannot use the directory " + target);

        const zip_int64_t count = zip_get_num_entries(zip_, 0);
        if (count < 0 || static_cast<std::uint64_t>(count) > limits_.maxEntries)
            return fail("too many entries in the archive");
        std::uint64_t total = 0;
        std::set<std::string> seen;
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            zip_stat_t stat;
            if (zip_stat_index(zip_, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
                return fail("unreadable entry");
            const std::string name = stat.name;
            const std::optional<std::string> relative = safeRelativePath(name);
            if (!relative) return fail("refused entry name \"" + name + "\"");
            if (limits_.isReserved && limits_.isReserved(*relative))
                return fail("refused reserved name \"" + name + "\"");
            if (relative->ends_with(kPartSuffix) ||
                fs::path(*relative).filename().string().find(kKeptSuffix) != std::string::npos)
                return fail("refused entry name \"" + name + "\"");
            if (isSymlinkEntry(zip_, i)) return fail("refused symbolic link \"" + name + "\"");
            if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
                return fail("refused encrypted entry \"" + name + "\"");
            }
            total += stat.size;
            if (total > limits_.maxTotalBytes) return fail("archive unpacks to more than the size limit");
            if (!seen.insert(*relative).second) return fail("entry \"" + name + "\" appears twice");
            Entry entry{name, i, root_ / *relative, {}, name.back() == '/'};
            if (!entry.directory) entry.partPath = entry.finalPath.string() + kPartSuffix;
            entries_.push_back(std::move(entry));
        }
        // Every entry passed: only now may the target itself be made.
        if (!fs::exists(root_, ec)) {
            fs::create_directories(root_, ec);
            made_.push_back(root_);
        }
        if (!fs::is_directory(root_, ec)) return fail("cannot use the directory " + target);
    }

    // Makes one directory (recorded, so a failure removes it again), or
    // accepts one that is there: a real directory, never a link.
    bool makeDirectory(const fs::path& path) {
        std::error_code ec;
        if (fs::create_directory(path, ec)) {
            made_.push_back(path);
            return true;
        }
        if (ec) return false;
        const fs::file_status status = fs::symlink_status(path, ec);
        return !ec && fs::is_directory(status);
    }

    // The entry's folders below the root, made one step at a time so that no
    // step can lead outside through a link someone left in the tree.
    bool makeFolders(const fs::path& directory) {
        fs::path path = root_;
        for (const fs::path& step : directory.lexically_relative(root_)) {
            if (step == ".") continue;
            path /= step;
            if (!makeDirectory(path)) return false;
        }
        return true;
    }

    bool unpack(const Entry& entry) {
        const fs::path directory = entry.directory ? entry.finalPath : entry.finalPath.parent_path();
        if (!makeFolders(directory)) {
            fail("entry would land outside the target or cannot get its folder: " + entry.name);
            return false;
        }
        if (entry.directory) return true;

        zip_file_t* in = zip_fopen_index(zip_, entry.index, 0);
        if (!in) {
            fail(std::string("cannot read entry: ") + zip_strerror(zip_));
            return false;
        }
        std::FILE* out = openNewFile(entry.partPath);
        if (!out) {
            zip_fclose(in);
            fail("cannot write the entry \"" + entry.name + "\"");
            return false;
        }
        written_.push_back(entry.partPath);
        char buffer[64 * 1024];
        bool good = true;
        zip_int64_t n = 0;
        while ((n = zip_fread(in, buffer, sizeof buffer)) > 0) {
            // The sizes in the directory can lie; count what really comes out.
            result_.bytes += static_cast<std::uint64_t>(n);
            if (result_.bytes > limits_.maxTotalBytes) {
                good = false;
                break;
            }
            if (std::fwrite(buffer, 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
                good = false;
                break;
            }
        }
        const bool readFailed = n < 0;
        zip_fclose(in);
        const bool closed = std::fclose(out) == 0;
        if (result_.bytes > limits_.maxTotalBytes) {
            fail("archive unpacks to more than the size limit");
            return false;
        }
        if (!good || readFailed || !closed) {
            fail("cannot unpack \"" + entry.name + "\" (damaged archive or disk full)");
            return false;
        }
        return true;
    }

    // Every file lands under its name or none does: what a rename replaces
    // waits aside until the last rename has succeeded, and goes back when one
    // fails.
    void commit() {
        std::vector<Stored> stored;
        for (const Entry& entry : entries_) {
            if (entry.directory) continue;
            std::string why = store(entry, stored);
            if (!why.empty()) {
                putBack(stored);
                return fail("cannot store \"" + entry.name + "\": " + why);
            }
            ++result_.files;
        }
        std::error_code ec;
        for (const Stored& file : stored) {
            if (file.kept) fs::remove(*file.kept, ec);
        }
        written_.clear();
        made_.clear();
        result_.ok = true;
        done_ = true;
    }

    // Renames one part file to its name; the reason when it cannot.
    std::string store(const Entry& entry, std::vector<Stored>& stored) {
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(entry.finalPath, ec);
        if (ec && status.type() != fs::file_type::not_found) return ec.message();
        if (fs::is_directory(status)) return "a folder has that name";
        Stored file{entry.finalPath, std::nullopt};
        if (fs::exists(status)) {
            const fs::path keep = freeKeepName(entry.finalPath);
            fs::rename(entry.finalPath, keep, ec);
            if (ec) return ec.message();
            file.kept = keep;
        }
        fs::rename(entry.partPath, entry.finalPath, ec);
        if (ec) {
            std::error_code back;
            if (file.kept) fs::rename(*file.kept, entry.finalPath, back);
            return ec.message();
        }
        stored.push_back(std::move(file));
        return {};
    }

    // Undoes the stores, last first: each new file goes, what it replaced
    // comes back.
    static void putBack(const std::vector<Stored>& stored) {
        std::error_code ec;
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
            fs::remove(it->finalPath, ec);
            if (it->kept) fs::rename(*it->kept, it->finalPath, ec);
        }
    }

    // What a failed or dropped extraction made goes again: its part files,
    // then its folders, deepest first (fs::remove leaves a folder that holds
    // anything else).
    void removeParts() {
        std::error_code ec;
        for (const fs::path& part : written_) fs::remove(part, ec);
        written_.clear();
        for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ec);
        made_.clear();
    }

    ZipLimits limits_;
    zip_t* zip_ = nullptr;
    fs::path root_;
    std::vector<Entry> entries_;
    std::vector<fs::path> written_;
    std::vector<fs::path> made_;
    std::size_t next_ = 0;
    bool done_ = false;
    ZipResult result_;
};

ZipResult extractZip(const std::string& archivePath, const std::string& targetDirectory, const ZipLimits& limits) {
    ZipLimits unlimitedSteps = limits;
    unlimitedSteps.bytesPerStep = UINT64_MAX;
    ZipExtraction::Job job(archivePath, targetDirectory, unlimitedSteps);
    while (!job.done()) job.step();
    return job.result();
}

ZipExtraction::ZipExtraction(App& app, std::string archivePath, std::string targetDirectory, Done done,
                             ZipLimits limits)
    : app_(app),
      job_(std::make_unique<Job>(archivePath, targetDirectory, limits)),
      done_(std::move(done)) {
    hook_ = app_.addFrameHook(FramePhase::Network, [this] { step(); });
}

ZipExtraction::~ZipExtraction() { app_.removeFrameHook(FramePhase::Network, hook_); }

void ZipExtraction::step() {
    if (finished_) return;
    job_->step();
    if (!job_->done()) return;
    finished_ = true;
    app_.removeFrameHook(FramePhase::Network, hook_);
    ZipResult result = job_->result();
    Done done = std::move(done_);
    if (done) done(result);
}

}  // namespace plat
