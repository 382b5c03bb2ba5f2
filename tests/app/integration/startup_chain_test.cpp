// The executable against the local backend (devserver/): from the first
// scene to the opening cut-scene and the title on a fresh documents
// directory, then again with the packs installed, and on from the title to
// the village. Read from --record.

#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <string>
#include <vector>

#include "tests/platform/net/serve_in_background.h"
#include "platform/json/json_util.h"
#include "platform/archive/zip_writer.h"
#include "platform/runtime/runtime.h"
#include "tests/app/integration/record_lines.h"

namespace {

using ov::testing::countStarting;
using ov::testing::inOrder;
using ov::testing::readLines;

// OV_DEV_SETTINGS names the file itself and wins over OV_SOURCE_DIR, which only names the folder
// the default path hangs from.
std::string backendSettingsFile() {
    if (const char* file = std::getenv("OV_DEV_SETTINGS")) return file;
    const char* source = std::getenv("OV_SOURCE_DIR");
    return std::string(source ? source : ".") + "/devserver/run/ostravine.settings.json";
}

// Each test gets a new fixture and so an empty folder: its first run is a fresh install. Later
// runs in the same test use the same documents, and so find the packs and the account of the
// earlier ones.
class StartupChainTest : public ::testing::Test {
protected:
    StartupChainTest() {
        std::optional<plat::Json> backend = plat::parseJson([] {
            std::ifstream in(backendSettingsFile());
            return std::string(std::istreambuf_iterator<char>(in), {});
        }());
        // A constructor cannot use ASSERT, so a missing file is reported here and the set-up goes
        // on with an empty object.
        EXPECT_TRUE(backend) << "no settings of the local backend at " << backendSettingsFile();
        plat::Json settings = backend.value_or(plat::Json::object());
        settings["documentsDirectory"] = folder.path() + "/documents";
        settings["development"]["startChoice"] = {{"language", 2}, {"server", 3}};
        settings["development"]["tapEveryMs"] = 700;
        settingsPath = folder.path() + "/settings.json";
        std::ofstream(settingsPath) << settings.dump(2);
    }

    // Runs the game; environment is put before the command ("TMPDIR=... ").
    std::vector<std::string> runGame(const std::string& name, const std::string& environment = "", int frames = 900) {
        // The name keeps the files of several runs in one test apart; reusing one would write over
        // the earlier output.
        std::string record = folder.path() + "/" + name + ".log";
        // The environment is joined directly to the quoted binary, so a value that is not empty
        // must end in a space: "TMPDIR='/t' " gives "TMPDIR='/t' 'game' ...".
        std::string command = environment + "'" + OV_GAME_BINARY + "' --headless --frames " + std::to_string(frames) +
                              " --settings '" + settingsPath + "' --record '" + record + "' > '" + folder.path() + "/" +
                              name + ".out' 2>&1";
        // A failed run does not end the test here: its record is still read, and the checks on it
        // show how far the game came.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return readLines(record);
    }

    // Rewrites one setting of the settings file the game is run with.
    void changeSetting(const std::string& key, const plat::Json& value) {
        // The whole file is parsed before the output stream below empties it. The change stays for
        // every later run of the test, until it is set back.
        std::ifstream in(settingsPath);
        plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        settings[key] = value;
        std::ofstream(settingsPath) << settings.dump(2);
    }
    // The title presses start by itself, as a player would.
    void pressStartAfter(double ms) {
        // This setting lies inside "development", so changeSetting will not do: it would replace
        // that whole object and lose startChoice and tapEveryMs.
        std::ifstream in(settingsPath);
        plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        settings["development"]["titleStartMs"] = ms;
        std::ofstream(settingsPath) << settings.dump(2);
    }
    std::string setting(const std::string& key) {
        std::ifstream in(settingsPath);
        return plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {})).value(key, std::string());
    }

    plat::TempFolder folder;
    std::string settingsPath;
};

// A pack server that passes the backend's status file on and answers every
// pack with a pack that carries the game's own files.
class HostilePackServer {
public:
    // The handlers and the port must be ready before the thread starts serving. The status handler
    // keeps its own copy of the server's address, as it outlives the argument.
    explicit HostilePackServer(const std::string& realServer) {
        server_.Get(R"(/status_.*\.json)", [realServer](const httplib::Request& request, httplib::Response& response) {
            httplib::Client real(realServer.substr(0, realServer.find('/', 8)));
            auto answer = real.Get(request.path);
            // The result is empty when the real server could not be reached; the game then gets a
            // 502 instead of a status file.
            response.status = answer ? answer->status : 502;
            if (answer) response.set_content(answer->body, "application/json");
        });
        server_.Get(R"(/.*\.zip)", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(pack_, "application/zip");
        });
        server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // The system picks a free port, so servers of tests running side by side do not collide.
        // It is known before the constructor returns, which url() relies on.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = plat::testing::serveInBackground(server_);
    }
    ~HostilePackServer() {
        // The order matters: join() waits for the serving loop to end, and only stop() ends it.
        // Without the join, destroying the running thread would terminate the test program.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    static std::string hostilePack() {
        plat::TempFolder folder;
        const std::string path = folder.path() + "/pack.zip";
        // An ordinary image stands beside the two names that belong to the game, so the test can
        // tell whether the pack was refused whole or only in part.
        plat::writeZip(path, {{"images/owned.png", "x"},
                              {"resource.box", "not a database"},
                              {".device_id", "ffffffffffffffffffffffffffffffff"}});
        // The bytes are read into memory because the temporary folder goes away on return.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    httplib::Server server_;
    // Filled before the constructor's body runs, so the pack exists before the first request can
    // come in; afterwards it is only read.
    std::string pack_ = hostilePack();
    std::thread thread_;
    int port_ = 0;
};

TEST_F(StartupChainTest, AFreshInstallDownloadsSignsUpAndPlaysTheOpeningThenAgainStraightToTheTitle) {
    std::vector<std::string> first = runGame("first", "", 1500);
    // Entries match by prefix and each match uses up its line, so a repeated entry needs a line of
    // its own: the "backend log-in" after "backend sign-up" cannot be met by the one that was
    // refused. The packs must also come in turn, 42 installed before 43 is fetched.
    EXPECT_TRUE(inOrder(first, {"scene scene.initscene",
                                "scene scene.beforetitlescene",
                                "http GET http://",
                                "startup server set prod, packs up to 43",
                                "backend getServerVersion",
                                "http GET ostravine_resouces_v42_eng.zip",
                                "startup pack 42 installed",
                                "http GET ostravine_resouces_v43_eng.zip",
                                "startup pack 43 installed",
                                "backend getDataInfo",
                                "backend log-in",
                                "backend log-in refused",
                                "backend sign-up",
                                "backend getDataInfo",
                                "backend log-in",
                                "backend afterLogin",
                                "startup live popup and comm",
                                "scene scene.eventscene",
                                "backend refreshIfShowedEvent",
                                "scene scene.titlescene.titlescene"}));
    // inOrder lets other lines stand between its entries, so an alert or a scene entered twice
    // would pass it; the counts rule that out.
    EXPECT_EQ(countStarting(first, "alert"), 0);
    EXPECT_EQ(countStarting(first, "scene scene.eventscene"), 1);
    EXPECT_EQ(countStarting(first, "backend refreshIfShowedEvent"), 1);
    EXPECT_EQ(countStarting(first, "scene scene.titlescene.titlescene"), 1);

    std::vector<std::string> second = runGame("second");
    EXPECT_TRUE(inOrder(
        second, {"scene scene.initscene", "scene scene.beforetitlescene", "backend getServerVersion",
                 "backend getDataInfo", "backend log-in", "backend afterLogin", "scene scene.titlescene.titlescene"}));
    // The prefix stops before the version number, so a download of either pack would be counted.
    EXPECT_EQ(countStarting(second, "http GET ostravine_resouces"), 0);
    EXPECT_EQ(countStarting(second, "backend sign-up"), 0);
    EXPECT_EQ(countStarting(second, "scene scene.eventscene"), 0);
    EXPECT_EQ(countStarting(second, "alert"), 0);
}

// The title's start: the first time through the first-start cut-scene to the
// village, afterwards through the loading scene.
TEST_F(StartupChainTest, TheTitleLeadsToTheVillageFirstThroughItsCutSceneThenThroughLoading) {
    // Written before the first run, so both runs press start.
    pressStartAfter(1500);
    // More frames than the 1500 of the test above: this run has to get through the opening, the
    // title, a second cut-scene and into the village.
    std::vector<std::string> first = runGame("first", "", 2400);
    // "scene scene.eventscene" stands here twice on purpose: once for the opening before the title
    // and once for the cut-scene that the title's start leads to.
    EXPECT_TRUE(inOrder(first, {"scene scene.initscene", "scene scene.beforetitlescene", "backend sign-up",
                                "scene scene.eventscene", "scene scene.titlescene.titlescene", "scene scene.eventscene",
                                "backend refreshIfShowedEvent", "scene scene.villagescene.villagescene"}));
    EXPECT_EQ(countStarting(first, "scene scene.loadingscene"), 0);
    EXPECT_EQ(countStarting(first, "scene scene.villagescene.villagescene"), 1);
    EXPECT_EQ(countStarting(first, "alert"), 0);

    std::vector<std::string> second = runGame("second", "", 1500);
    EXPECT_TRUE(inOrder(second, {"scene scene.initscene", "backend afterLogin", "scene scene.titlescene.titlescene",
                                 "scene scene.loadingscene", "scene scene.villagescene.villagescene"}));
    // No cut-scene at all this time: neither the opening nor the one after the title is played
    // again.
    EXPECT_EQ(countStarting(second, "scene scene.eventscene"), 0);
    EXPECT_EQ(countStarting(second, "scene scene.villagescene.villagescene"), 1);
    EXPECT_EQ(countStarting(second, "alert"), 0);
}

// A pack that would replace a box or the device id installs nothing: the
// download alert (naming no local path), and every later start still works.
TEST_F(StartupChainTest, APackCarryingTheGamesOwnFilesIsRefusedAndWritesNothing) {
    const std::string documents = folder.path() + "/documents";
    std::filesystem::create_directories(documents);
    const std::string ownId = "0123456789abcdef0123456789abcdef";
    // The id is laid down before the game has ever run, so the check further down can tell a kept
    // file from one replaced by the pack's id. The stream is a temporary and closes, and so
    // writes, at the end of this statement.
    std::ofstream(documents + "/.device_id") << ownId;
    // Both reads of the setting must come before changeSetting: afterwards it holds this server's
    // own address, and the status handler would ask itself.
    HostilePackServer packs(setting("resourceServerUrl"));
    const std::string realServer = setting("resourceServerUrl");
    changeSetting("resourceServerUrl", packs.url());

    std::vector<std::string> hostile = runGame("hostile");
    EXPECT_TRUE(inOrder(hostile, {"http GET ostravine_resouces_v42_eng.zip", "startup pack 42 failed", "alert"}));
    EXPECT_EQ(countStarting(hostile, "startup pack 42 installed"), 0);
    // The test's folder holds the documents, so any path below it in an alert would contain this
    // text.
    for (const std::string& line : hostile) {
        if (line.rfind("alert", 0) == 0) {
            EXPECT_EQ(line.find(folder.path()), std::string::npos) << line;
        }
    }
    // If the file is gone, the read fails, kept stays empty and the comparison fails too.
    std::ifstream id(documents + "/.device_id");
    std::string kept;
    id >> kept;
    EXPECT_EQ(kept, ownId);
    // Even the harmless image must be missing: one forbidden name refuses the whole pack, not just
    // its own entry.
    EXPECT_FALSE(std::filesystem::exists(documents + "/images"));

    // The real packs afterwards: the boxes open, the chain reaches the title.
    changeSetting("resourceServerUrl", realServer);
    std::vector<std::string> after = runGame("after");
    EXPECT_TRUE(
        inOrder(after, {"startup pack 42 installed", "backend afterLogin", "scene scene.titlescene.titlescene"}));
}

// Someone links the game's temporary folder name to a folder of theirs: the
// game makes a private one of its own, and nothing lands in theirs.
TEST_F(StartupChainTest, ATemporaryFolderPlantedByAnotherIsNotUsed) {
    const std::string tmp = folder.path() + "/tmp", victim = folder.path() + "/victim";
    std::filesystem::create_directories(tmp);
    std::filesystem::create_directories(victim);
    // The link has to bear the exact name the game would choose, "ostravine-" and the user id. The
    // game runs as the same user, so getuid() gives the same number here.
    std::filesystem::create_directory_symlink(victim, tmp + "/ostravine-" + std::to_string(::getuid()));
    std::vector<std::string> run = runGame("planted", "TMPDIR='" + tmp + "' ");
    EXPECT_TRUE(inOrder(run, {"startup pack 42 installed", "backend afterLogin", "scene scene.titlescene.titlescene"}));
    // An empty folder alone would also fit a run that downloaded nothing, which is why the line
    // above asks for an installed pack first.
    EXPECT_TRUE(std::filesystem::is_empty(victim));
}

// Two first starts at once, as tests run side by side: each downloads into a
// folder of its own inside the user's, both install their packs, and neither
// leaves its folder behind.
TEST_F(StartupChainTest, TwoFirstStartsAtOnceDoNotShareTheirDownloads) {
    const std::string tmp = folder.path() + "/tmp";
    std::filesystem::create_directories(tmp);
    // The second game differs only in its documents folder; it shares the temporary folder and the
    // backend with the first, which is where the two could get in each other's way.
    const std::string secondSettings = folder.path() + "/second.settings.json";
    {
        std::ifstream in(settingsPath);
        plat::Json settings = plat::Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
        settings["documentsDirectory"] = folder.path() + "/second-documents";
        std::ofstream(secondSettings) << settings.dump(2);
    }
    const std::string secondRecord = folder.path() + "/second.log";
    int secondStatus = -1;
    // The command is built here because runGame takes its settings from the fixture, which the
    // first game is using at the same time.
    std::thread second([&] {
        const std::string command = "TMPDIR='" + tmp + "' '" + OV_GAME_BINARY +
                                    "' --headless --frames 900 --settings '" + secondSettings + "' --record '" +
                                    secondRecord + "' > '" + folder.path() + "/second.out' 2>&1";
        secondStatus = std::system(command.c_str());
    });
    std::vector<std::string> first = runGame("first", "TMPDIR='" + tmp + "' ");
    // The status, the second record and the temporary folder may be looked at only from here on,
    // when both games have ended.
    second.join();
    EXPECT_EQ(secondStatus, 0);
    for (const auto& run : {first, readLines(secondRecord)}) {
        EXPECT_TRUE(
            inOrder(run, {"startup pack 42 installed", "backend afterLogin", "scene scene.titlescene.titlescene"}));
    }
    const std::string userFolder = tmp + "/ostravine-" + std::to_string(::getuid());
    // Has to stop the test on failure, as is_empty throws for a path that does not exist. It also
    // shows that the games did use this folder, without which finding it empty would mean nothing.
    ASSERT_TRUE(std::filesystem::is_directory(userFolder));
    EXPECT_TRUE(std::filesystem::is_empty(userFolder));
}

}  // namespace
