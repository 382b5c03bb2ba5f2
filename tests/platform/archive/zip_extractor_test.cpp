// Unpacking resource packs: good archives land whole, hostile or broken ones
// fail without leaving anything half-written.

#include "platform/archive/zip_extractor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/runtime/runtime.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// One archive entry. A name ending in a slash makes a folder and its content is ignored; with
// symlink set, content is the path the link points to.
struct Item {
    std::string name;
    std::string content;
    bool symlink = false;
};

// Builds an archive with exactly the entry names given, hostile ones included.
void writeZip(const std::string& path, const std::vector<Item>& items) {
    int code = 0;
    // Truncating lets a test write case after case to the same path without keeping entries from
    // the previous archive.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(zip, nullptr);
    for (const Item& item : items) {
        zip_int64_t index = -1;
        if (!item.name.empty() && item.name.back() == '/') {
            index = zip_dir_add(zip, item.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The source refers to the item's bytes without copying them, and libzip reads them in
            // zip_close, so items must stay alive until then. The last argument 0 tells libzip not
            // to free the buffer.
            zip_source_t* source = zip_source_buffer(zip, item.content.data(), item.content.size(), 0);
            index = zip_file_add(zip, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        ASSERT_GE(index, 0) << item.name << ": " << zip_strerror(zip);
        if (item.symlink) {
            // For Unix entries the file mode sits in the upper 16 bits of the external attributes,
            // hence the shift. The S_IFLNK type there is what marks the entry as a link.
            zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
        }
    }
    // The archive is written to disk here, so a failure to compress or write shows up only in this
    // result.
    ASSERT_EQ(zip_close(zip), 0);
}

// A file that cannot be opened reads as an empty string, so comparing with non-empty content also
// catches a missing file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file under dir, relative.
std::vector<std::string> filesUnder(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_directory()) out.push_back(fs::relative(e.path(), dir).string());
    }
    // Directory iteration has no defined order; sorting makes the list comparable with a literal.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives each test its own runtime folders and a target that already holds one file, so tests can
// tell an untouched tree from a changed one.
class ZipExtractorTest : public ::testing::Test {
protected:
    ZipExtractorTest() {
        fs::create_directories(target);
        std::ofstream(target / "kept.txt") << "from the last pack";
    }

    // Declared first because the two paths below are built from its device folders.
    TestRuntime runtime;
    fs::path archive = fs::path(runtime.device().temporaryDirectory()) / "pack.zip";
    fs::path target = fs::path(runtime.device().documentsDirectory()) / "res";
};

TEST_F(ZipExtractorTest, UnpacksFilesAndFoldersOverTheExistingTree) {
    writeZip(archive,
             {{"images/", ""}, {"images/ui/a.png", "PNGDATA"}, {"./sounds/b.wav", "RIFF"}, {"kept.txt", "replaced"}});
    ZipResult r = extractZip(archive, target);
    ASSERT_TRUE(r.ok) << r.error;
    // Four entries but three files: the folder entry is not counted, and the leading ./ of the
    // sound's name is dropped on disk.
    EXPECT_EQ(r.files, 3u);
    EXPECT_EQ(filesUnder(target), (std::vector<std::string>{"images/ui/a.png", "kept.txt", "sounds/b.wav"}));
    EXPECT_EQ(readFile(target / "images/ui/a.png"), "PNGDATA");
    EXPECT_EQ(readFile(target / "kept.txt"), "replaced");
}

TEST_F(ZipExtractorTest, HostileOrBrokenArchivesFailAndWriteNothing) {
    struct Case {
        const char* name;
        std::vector<Item> items;
        const char* error;
    };
    // The cap below is 2 MiB of unpacked data, so this 3 MiB entry must fail although the archive
    // itself is tiny.
    const std::string big(3 * 1024 * 1024, '\0');  // squeezes to a few KiB
    // Several cases put a harmless ok.txt before the bad entry, to prove that even entries already
    // accepted are not left in the target. In the duplicate case the two spellings name the same
    // file once ./ is dropped.
    const Case cases[] = {
        {"zip slip", {{"ok.txt", "x"}, {"images/../../evil.txt", "x"}}, "refused entry name"},
        {"parent first", {{"../evil.txt", "x"}}, "refused entry name"},
        {"absolute", {{"ok.txt", "x"}, {"/tmp/evil.txt", "x"}}, "refused entry name"},
        {"backslash", {{"..\\evil.txt", "x"}}, "refused entry name"},
        {"symlink", {{"ok.txt", "x"}, {"link", "/etc/passwd", true}}, "refused symbolic link"},
        {"duplicate", {{"a.txt", "1"}, {"./a.txt", "2"}}, "appears twice"},
        {"over the cap", {{"ok.txt", "x"}, {"bomb.bin", big}}, "size limit"},
    };
    ZipLimits limits;
    limits.maxTotalBytes = 2 * 1024 * 1024;
    // The cases share one target, so leftovers from one would also make the following ones fail.
    for (const Case& c : cases) {
        writeZip(archive, c.items);
        ZipResult r = extractZip(archive, target, limits);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        EXPECT_EQ(filesUnder(target), std::vector<std::string>{"kept.txt"}) << c.name;
        EXPECT_EQ(readFile(target / "kept.txt"), "from the last pack") << c.name;
        EXPECT_FALSE(fs::exists(fs::path(runtime.root()) / "evil.txt")) << c.name;
    }
}

// Every path under dir, folders too, relative.
std::vector<std::string> everythingUnder(const fs::path& dir) {
    std::vector<std::string> out;
    // Taken from the path text alone, so a symbolic link is listed under its own name;
    // fs::relative would resolve it to where it points.
    for (const auto& e : fs::recursive_directory_iterator(dir))
        out.push_back(e.path().lexically_relative(dir).string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(ZipExtractorTest, AFailureHalfwayLeavesNoNewFolderBehind) {
    // The first entries' folders are made before the last entry is found to
    // lead through a link; the failure takes them away again, but not the
    // folders that were there.
    fs::path outside = fs::path(runtime.root()) / "outside";
    fs::create_directories(outside);
    // Exists before the extraction, so it must survive the clean-up, while images/ui,
    // images/ui/deep and sounds must vanish.
    fs::create_directories(target / "images");
    fs::create_directory_symlink(outside, target / "trap");
    writeZip(archive, {{"images/ui/deep/a.png", "x"}, {"sounds/", ""}, {"sounds/b.wav", "y"}, {"trap/c.png", "z"}});
    ZipResult r = extractZip(archive, target);
    EXPECT_FALSE(r.ok);
    // The link itself stays as it was. The iterator does not descend into linked folders, so
    // nothing behind trap is listed.
    EXPECT_EQ(everythingUnder(target), (std::vector<std::string>{"images", "kept.txt", "trap"}));
    EXPECT_TRUE(fs::is_empty(outside));
}

// Every path under dir with what it holds ("<folder>" for a folder).
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        // Holding paths and contents in one map lets a single comparison find an added, removed,
        // changed or converted entry.
        out[e.path().lexically_relative(dir).string()] = e.is_directory() ? "<folder>" : readFile(e.path());
    }
    return out;
}

TEST_F(ZipExtractorTest, ANameThatIsBothFileAndFolderFailsAndLeavesTheTargetByteForByte) {
    // The target holds a file and a folder with a file; each archive first
    // replaces a file, then trips over a name taken by the other kind.
    fs::create_directories(target / "old");
    std::ofstream(target / "old/x.png") << "old picture";
    // Taken once before the loop, so each archive must put back exactly this state, including the
    // old content of files it had replaced.
    const std::map<std::string, std::string> before = snapshot(target);
    // The clashes come in both orders, folder first and file first, and from both sides: between
    // two entries of one archive, and between an entry and what the target already holds. For
    // example, old is a folder on disk while the archive brings a file of that name, and kept.txt
    // is a file while the archive wants a folder there.
    const std::vector<std::vector<Item>> cases = {
        {{"I/k/", ""}, {"I", "file where a folder goes"}},
        {{"kept.txt", "replaced"}, {"I/k/", ""}, {"I", "file"}},
        {{"kept.txt", "replaced"}, {"I", "file"}, {"I/k/", ""}},
        {{"kept.txt", "replaced"}, {"a", "file"}, {"a/b", "file below it"}},
        {{"kept.txt", "replaced"}, {"old/x.png", "new picture"}, {"old", "file over a folder"}},
        {{"old/x.png", "new picture"}, {"kept.txt/", ""}},
        {{"old/x.png", "new picture"}, {"kept.txt/inner.png", "below a file"}},
        {{"kept.txt", "replaced"}, {"old/", ""}, {"old/x.png/", ""}},
    };
    for (const std::vector<Item>& items : cases) {
        std::string names;
        for (const Item& item : items) names += item.name + " ";
        writeZip(archive, items);
        ZipResult r = extractZip(archive, target);
        EXPECT_FALSE(r.ok) << names;
        EXPECT_EQ(snapshot(target), before) << names << r.error;
    }
}

TEST_F(ZipExtractorTest, AReplacedFileLeavesNothingAsideAfterSuccess) {
    // A name left beside it by a crash is neither used nor removed.
    std::ofstream(target / "kept.txt.unzip-kept") << "left by a crash";
    writeZip(archive, {{"kept.txt", "replaced"}});
    ZipResult r = extractZip(archive, target);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(snapshot(target), (std::map<std::string, std::string>{{"kept.txt", "replaced"},
                                                                    {"kept.txt.unzip-kept", "left by a crash"}}));
    // The suffix is refused in an entry name even though the target has no a.png that would need
    // to be set aside.
    writeZip(archive, {{"a.png.unzip-kept", "x"}});
    EXPECT_FALSE(extractZip(archive, target).ok) << "the name of a file kept aside";
}

TEST_F(ZipExtractorTest, ReservedNamesAreRefusedBeforeAnythingIsWritten) {
    ZipLimits limits;
    // Matches one exact name and everything below one folder; rfind with position 0 is a prefix
    // test. It knows nothing of ./state.db, so that spelling is refused only if the extractor
    // tidies the name before asking.
    limits.isReserved = [](const std::string& name) { return name == "state.db" || name.rfind("secret/", 0) == 0; };
    for (const std::string name : {"state.db", "./state.db", "secret/x"}) {
        // The harmless entry comes first, so a check made entry by entry while writing would leave
        // at least the folder new behind. That is why the check below lists folders too.
        writeZip(archive, {{"new/a.png", "x"}, {name, "owned"}});
        ZipResult r = extractZip(archive, target, limits);
        EXPECT_FALSE(r.ok) << name;
        EXPECT_NE(r.error.find("reserved"), std::string::npos) << r.error;
        EXPECT_EQ(everythingUnder(target), std::vector<std::string>{"kept.txt"}) << name;
    }
}

TEST_F(ZipExtractorTest, NeverWritesThroughALinkPlantedAtAPartFile) {
    fs::path outside = fs::path(runtime.root()) / "victim";
    std::ofstream(outside) << "precious";
    // Opening this name for writing would follow the link and overwrite the file outside. The
    // extraction must still succeed, not merely stop at the obstacle.
    fs::create_symlink(outside, target / "a.png.unzip-part");
    writeZip(archive, {{"a.png", "new"}});
    ZipResult r = extractZip(archive, target);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(readFile(outside), "precious");
    EXPECT_EQ(readFile(target / "a.png"), "new");
    // is_symlink looks at the entry itself, so it would notice if the planted link had been
    // renamed to the final name.
    EXPECT_FALSE(fs::is_symlink(target / "a.png"));
}

TEST_F(ZipExtractorTest, AnHtmlErrorPageIsNotAnArchive) {
    std::ofstream(archive) << "<html><body>404 Not Found</body></html>";
    ZipResult r = extractZip(archive, target);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not a ZIP archive"), std::string::npos) << r.error;

    // A path with no file at all must fail too, with some message; the wording is left open.
    ZipResult missing = extractZip(archive.string() + ".gone", target);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(ZipExtractorTest, ADirectoryLinkedOutOfTheTargetIsNotFollowed) {
    fs::path outside = fs::path(runtime.root()) / "outside";
    fs::create_directories(outside);
    // The entry name is harmless by itself; only the link on disk would lead images/a.png out of
    // the target.
    fs::create_directory_symlink(outside, target / "images");
    writeZip(archive, {{"images/a.png", "x"}});
    ZipResult r = extractZip(archive, target);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(ZipExtractorTest, ExtractionInStepsReportsOnceWhenDone) {
    std::vector<Item> items;
    for (int i = 0; i < 6; ++i) items.push_back({"f" + std::to_string(i) + ".bin", std::string(1000, 'a' + i)});
    writeZip(archive, items);
    ZipLimits limits;
    // Six files of 1000 bytes at 2000 per step need at least three steps, so two frames cannot
    // finish the job and five in all are enough.
    limits.bytesPerStep = 2000;
    std::vector<ZipResult> reports;
    ZipExtraction job(
        runtime.app(), archive, target, [&](const ZipResult& r) { reports.push_back(r); }, limits);
    runtime.app().advanceFrames(2);
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(fs::exists(target / "f0.bin")) << "no file shows under its name before the end";
    runtime.app().advanceFrames(3);
    // Frames after the end must not report again, so the list holds one result however many frames
    // ran.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].ok) << reports[0].error;
    EXPECT_EQ(reports[0].files, 6u);
    EXPECT_EQ(reports[0].bytes, 6000u);
    EXPECT_TRUE(job.finished());
}

TEST_F(ZipExtractorTest, AnExtractionDroppedHalfwayLeavesNoPartFiles) {
    writeZip(archive, {{"a.bin", std::string(5000, 'a')}, {"b.bin", std::string(5000, 'b')}});
    ZipLimits limits;
    limits.bytesPerStep = 1000;
    {
        // The inner block destroys the job after one frame, when at most a fraction of the 10000
        // bytes is unpacked at 1000 per step. Its callback must not run, neither on destruction
        // nor in the later frames.
        ZipExtraction job(
            runtime.app(), archive, target, [](const ZipResult&) { FAIL() << "dropped job reported"; }, limits);
        runtime.app().advanceFrames(1);
    }
    runtime.app().advanceFrames(3);
    // Lists files of every name, so a part file left behind would show up here.
    EXPECT_EQ(filesUnder(target), std::vector<std::string>{"kept.txt"});
}

}  // namespace
}  // namespace plat
