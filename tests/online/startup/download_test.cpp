/*
 * Tests the screen that brings the resource packs up to a target version, one pack at a time. A
 * run takes the next version after the one saved in the gateway, downloads its zip to the
 * temporary directory, unpacks it into the documents directory, saves the new number and goes on
 * until the target is reached. A failure stops the run with one alert, and pressing it requests
 * the same version again. The saved number is the only progress that lasts, so a later run resumes
 * from it. Tests answer requests by hand and advance the clock so that unpacking can finish.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/globals.h"
#include "core/ui/uibase.h"
#include "online/startup/download.h"
#include "tests/online/startup/startup_fakes.h"
#include "tests/support/shared_record.h"

namespace ov::testing {
namespace {

namespace fs = std::filesystem;

class DownloadTest : public StartupTest {
protected:
    DownloadTest() {
        download = Download::create(services);
        download->initialize();
    }
    void run(double target) {
        // Counting the calls, rather than setting a flag, lets a test tell a run that finished
        // twice from one that finished once.
        download->run(target, [this] { ++finished; });
    }
    // Answers the open pack request with a pack and lets the unpacking finish.
    void deliverPack(int version, const std::string& bytes) {
        const auto& sent = http.last();
        // Makes sure the open request is for the expected version before it is answered. A failed
        // ASSERT leaves only this helper, so the calling test goes on.
        ASSERT_NE(sent.request.url.find("_v" + std::to_string(version)), std::string::npos) << sent.request.url;
        http.answerDownload(sent.id, bytes);
        // Unpacking goes on over time after the download. Once this has passed, the request for
        // the next pack is already open, which lets a test call deliverPack in a loop.
        runtime.app().advanceMs(400);
    }
    std::vector<std::string> savedVersions() const { return gateway.callsNamed("saveResourceBox"); }

    std::shared_ptr<Download> download;
    int finished = 0;
};

TEST_F(DownloadTest, NamesPacksPerVersionAndLanguage) {
    // Language 2 adds _eng and language 1 adds nothing. Names exist for versions 30 to 50, and the
    // versions just outside, 29 and 51, give nullopt.
    EXPECT_EQ(Download::fileName(43, 2), "ostravine_resouces_v43_eng.zip");
    EXPECT_EQ(Download::fileName(43, 1), "ostravine_resouces_v43.zip");
    EXPECT_EQ(Download::fileName(30, 1), "ostravine_resouces_v30.zip");
    EXPECT_EQ(Download::fileName(50, 2), "ostravine_resouces_v50_eng.zip");
    EXPECT_EQ(Download::fileName(29, 1), std::nullopt);
    EXPECT_EQ(Download::fileName(51, 1), std::nullopt);
}

TEST_F(DownloadTest, AFreshInstallFetchesFrom42ToTheTargetRecordingEachPack) {
    // With no saved version the run starts at 42, not at the lowest version that has a name, so a
    // target of 45 takes four packs.
    run(45);
    for (int version = 42; version <= 45; ++version) {
        EXPECT_TRUE(download->shown());
        deliverPack(version, packBytes("v" + std::to_string(version)));
        EXPECT_EQ(gateway.getResourceVersion(), version);
        EXPECT_TRUE(fs::exists(documents() + "/packs/v" + std::to_string(version) + ".txt"));
    }
    EXPECT_EQ(savedVersions(), (std::vector<std::string>{"saveResourceBox 42", "saveResourceBox 43",
                                                         "saveResourceBox 44", "saveResourceBox 45"}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(download->shown());
    EXPECT_EQ(http.sent.size(), 4u);
    // The archives do not stay behind in the temporary directory.
    EXPECT_TRUE(fs::is_empty(runtime.device().temporaryDirectory()));
}

TEST_F(DownloadTest, AnInstalledPackDropsTheSheetsParsedBeforeIt) {
    // The downloader's own sheet, from the application's resources as it reads it.
    auto downloadSheet = [this] {
        // The downloader's sheet comes with the application, while installed packs lie in the
        // documents directory. The global path is switched for this one load and then set to the
        // documents directory.
        globals().resourceDirectory = runtime.device().resourceDirectory();
        auto sheet = loadSheet(context, "imageAtlases.download", "download/download.png");
        globals().resourceDirectory = runtime.device().documentsDirectory();
        return sheet;
    };
    // Holding on to this sheet keeps it in use throughout the install. A different sheet
    // afterwards therefore means that the pack made the stored one invalid, not that it was
    // dropped for want of users.
    auto before = downloadSheet();
    EXPECT_EQ(downloadSheet(), before) << "parsed once while in use";
    run(42);
    deliverPack(42, packBytes("v42"));
    ASSERT_EQ(gateway.getResourceVersion(), 42);
    EXPECT_NE(downloadSheet(), before) << "read anew after the pack";
}

TEST_F(DownloadTest, TheRequestAsksForTheRawFileWithProgressAndALongTimeOut) {
    gateway.language = 1;
    // The fixture initialized the screen before the language was changed, so it is initialized
    // again. The name then carries no _eng.
    download->initialize();
    run(43);
    const auto& request = http.last().request;
    EXPECT_EQ(request.url.rfind("http://files.test/ostravine_resouces_v42.zip?a=", 0), 0u) << request.url;
    EXPECT_EQ(request.headers.at("ACCEPT-ENCODING"), "");
    EXPECT_TRUE(request.wantProgress);
    EXPECT_EQ(request.timeoutSeconds, 10000);
    // The local file has the plain pack name, without the time query of the address.
    EXPECT_EQ(request.downloadPath, runtime.device().temporaryDirectory() + "/ostravine_resouces_v42.zip");
}

TEST_F(DownloadTest, InstalledAtOrAboveTheTargetFetchesNothing) {
    // An installed version above the target is left as it is: 47 is not taken back to 44. The
    // callback runs within run itself, with no request and without showing the screen.
    for (double installed : {44.0, 47.0}) {
        finished = 0;
        gateway.setResourceVersion(installed);
        run(44);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(http.sent.empty());
        EXPECT_FALSE(download->shown());
        EXPECT_EQ(gateway.getResourceVersion(), installed);
    }
}

TEST_F(DownloadTest, AnInterruptedRunResumesAfterTheLastRecordedPack) {
    gateway.setResourceVersion(43);
    run(44);
    // With 43 saved, the first request is for 44; packs 42 and 43 are not fetched again.
    EXPECT_NE(http.last().request.url.find("ostravine_resouces_v44_eng.zip"), std::string::npos);
}

TEST_F(DownloadTest, ProgressMovesTheBarOnlyWithAKnownTotal) {
    run(42);
    auto id = http.last().id;
    http.begin(id);
    // A total of -1 means the size is unknown, so no share can be worked out and the text, cover
    // and message keep their starting values.
    http.progress(id, 500, -1);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(download->percentText(), "100%");
    EXPECT_EQ(download->coverScale(), 1);
    EXPECT_EQ(download->flavourText(), "Preparing to download ...");
    // 257 of 1000 is 25.7 percent, shown cut down to 25%. The cover is scaled from that whole
    // percent, 1 - 0.25 = 0.75, and not from the exact share.
    http.progress(id, 257, 1000);
    runtime.app().advanceFrames(1);
    EXPECT_EQ(download->percentText(), "25%");
    EXPECT_DOUBLE_EQ(download->coverScale(), 0.75);
    EXPECT_NE(download->flavourText(), "Preparing to download ...");
    http.answerDownload(id, packBytes("v42"));
    // A single frame is enough to take in the finished download but leaves the unpacking message
    // on the screen to be read. The cover ends at 0.000001 rather than at 0.
    runtime.app().advanceFrames(1);
    EXPECT_EQ(download->percentText(), "100%");
    EXPECT_DOUBLE_EQ(download->coverScale(), 0.000001);
    EXPECT_EQ(download->flavourText(), "Unpacking and installing. Please do not quit......");
}

TEST_F(DownloadTest, ATransportFailureRetriesTheSameVersion) {
    gateway.setResourceVersion(43);
    run(45);
    deliverPack(44, packBytes("v44"));
    // The transport's words name hosts and files: the player sees neither.
    http.fail(http.last().id, "Failed to connect to 10.1.2.3 port 80; writing /root/.cache/tmp/pack.zip");
    runtime.app().advanceFrames(1);
    ASSERT_EQ(system.alerts.size(), 1u);
    EXPECT_EQ(system.alerts[0].title, "Network error");
    EXPECT_EQ(system.alerts[0].text,
              "Download failed. Retry downloading resources. \n[error message]\nno answer from the resource server");
    EXPECT_EQ(system.alerts[0].button, "Confirm");
    // Pack 44 was saved before the failure, so the retry asks for 45 alone.
    EXPECT_EQ(gateway.getResourceVersion(), 44);
    system.press();
    EXPECT_NE(http.last().request.url.find("_v45_eng.zip"), std::string::npos);
    deliverPack(45, packBytes("v45"));
    EXPECT_EQ(finished, 1);
}

TEST_F(DownloadTest, AnErrorPageIsADownloadFailureNotAPack) {
    run(42);
    // This page arrives as a successful reply, so the status alone would let it through. The
    // content itself must be recognised as a pack.
    http.answerDownload(http.last().id, "<html><body>502 Bad Gateway</body></html>");
    runtime.app().advanceMs(400);
    ASSERT_EQ(system.alerts.size(), 1u);
    EXPECT_NE(system.alerts[0].text.find("not a resource pack"), std::string::npos);
    EXPECT_EQ(gateway.getResourceVersion(), std::nullopt);
    system.press();
    // The press has opened a new request, which is the one answered here. This time the status is
    // the error, and the alert names it.
    http.answerDownload(http.last().id, "", 404);
    runtime.app().advanceMs(50);
    ASSERT_EQ(system.alerts.size(), 2u);
    EXPECT_NE(system.alerts[1].text.find("HTTP 404"), std::string::npos);
}

// Returns the bytes of a zip holding before, if given, and then name, each with the content owned.
// The order lets a test put an ordinary entry ahead of the one that must be refused.
std::string zipWithEntry(const std::string& name, const std::string& before = {}) {
    plat::TempFolder folder;
    std::string path = folder.path() + "/evil.zip";
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // zip_source_buffer does not copy its data, which must stay valid until zip_close writes the
    // archive. The last argument of 0 tells libzip not to free it, and the size leaves out the
    // closing zero byte.
    static const char content[] = "owned";
    for (const std::string& entry : {before, name}) {
        if (entry.empty()) continue;
        zip_file_add(zip, entry.c_str(), zip_source_buffer(zip, content, sizeof content - 1, 0), ZIP_FL_ENC_UTF_8);
    }
    // The archive is written only here, so the file can be read back only after this call.
    zip_close(zip);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(DownloadTest, AMaliciousPackIsRefusedWithARetryNotALoop) {
    run(42);
    // The entry's path climbs out of the documents directory. The pack must fail as a whole, with
    // no version saved and no file beside the directory.
    http.answerDownload(http.last().id, zipWithEntry("../escaped.txt"));
    runtime.app().advanceMs(1000);
    EXPECT_FALSE(fs::exists(fs::path(documents()).parent_path() / "escaped.txt"));
    ASSERT_EQ(system.alerts.size(), 1u);
    EXPECT_EQ(gateway.getResourceVersion(), std::nullopt);
    // Still the first request: a refused pack is not fetched again by itself, which would repeat
    // forever with the same bytes.
    EXPECT_EQ(http.sent.size(), 1u);
    EXPECT_EQ(finished, 0);
    // Nothing else happens until the player presses: then the pack is fetched anew.
    runtime.app().advanceMs(5000);
    EXPECT_EQ(system.alerts.size(), 1u);
    system.press();
    EXPECT_EQ(http.sent.size(), 2u);
    deliverPack(42, packBytes("v42"));
    EXPECT_EQ(finished, 1);
}

// The documents directory holds the boxes, the device id and the saved id
// beside the packs: a pack naming any of them is a failed download, and
// nothing of it is written.
TEST_F(DownloadTest, APackNamingTheGamesOwnFilesWritesNothing) {
    // Besides exact names, the list has a name that differs only in case, a journal beside a box,
    // and a folder with a box's name, so the comparison must cover each part of a path and ignore
    // case.
    const std::string own[] = {"resource.box", "ostravine.box-journal",    "Resource.BOX",      ".device_id",
                               "savedid.json", "social_post_session.json", "main.box/inner.png"};
    const fs::path box = fs::path(documents()) / "resource.box";
    { std::ofstream(fs::path(documents()) / ".device_id") << "0123456789abcdef0123456789abcdef"; }
    for (const std::string& name : own) {
        system.alerts.clear();
        run(42);
        // The ordinary picture comes first in the archive. Its folder must still be missing
        // afterwards, which shows that the names are checked before anything is written.
        http.answerDownload(http.last().id, zipWithEntry(name, "images/new/first.png"));
        runtime.app().advanceMs(1000);
        ASSERT_EQ(system.alerts.size(), 1u) << name;
        EXPECT_NE(system.alerts[0].text.find("could not be installed"), std::string::npos) << system.alerts[0].text;
        EXPECT_EQ(system.alerts[0].text.find(documents()), std::string::npos) << "no local path shown";
        EXPECT_EQ(gateway.getResourceVersion(), std::nullopt) << name;
        EXPECT_FALSE(fs::exists(fs::path(documents()) / "images" / "new")) << name;
        std::ifstream id(fs::path(documents()) / ".device_id");
        std::string kept;
        id >> kept;
        EXPECT_EQ(kept, "0123456789abcdef0123456789abcdef") << name;
        // A missing file opens as a failed stream and reads as empty, so this holds whether the
        // file is absent or kept. Only the pack's own content would fail it.
        std::ifstream stored(fs::path(documents()) / name);
        const std::string content((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
        EXPECT_NE(content, "owned") << name;
        // The alert was not pressed, so the screen is taken down and built again to give the next
        // name a fresh start.
        download->removeAll();
        download->initialize();
    }
}

TEST_F(DownloadTest, ATargetBeyondTheNameTableIsAnErrorNotARequest) {
    // With 50 installed the next version is 51, for which fileName gives nothing, so the run ends
    // in an alert before any request is made.
    gateway.setResourceVersion(50);
    run(51);
    EXPECT_TRUE(http.sent.empty());
    ASSERT_EQ(system.alerts.size(), 1u);
    EXPECT_NE(system.alerts[0].text.find("version 51"), std::string::npos);
}

TEST_F(DownloadTest, RemovedScreenCancelsTheOpenRequest) {
    run(42);
    auto id = http.last().id;
    // The screen is removed while its download is still open, so it must cancel the request itself
    // and take its display off the stage.
    download->removeAll();
    EXPECT_EQ(http.cancelled, std::vector<plat::HttpRequestId>{id});
    EXPECT_EQ(download->display(), nullptr);
    EXPECT_EQ(runtime.stage().numChildren(), 1);  // the scenes' layer only
}

}  // namespace
}  // namespace ov::testing
