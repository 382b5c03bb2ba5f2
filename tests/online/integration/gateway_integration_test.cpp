// The gateway against the local backend (devserver/): a new device signs up,
// logs in, downloads the tables and its state, and plays one stage.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "online/records/inventorydb.h"
#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/online/recording_ui.h"

namespace ov::test {
namespace {

using plat::Json;

class GatewayIntegrationTest : public ::testing::Test {
protected:
    GatewayIntegrationTest() : rt(plat::Settings::load(devserverSettingsFile())) {
        rt.setHttp(&http);
        net = std::make_unique<ModuleNetwork>(rt, ui);
        std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        EXPECT_TRUE(set.has_value());
        if (set) net->backend().configure(*set);
        net->backend().setServerTarget("prod");
        net->setLanguage(2);
    }

    // Runs frames until the continuation has run; fails on an alert.
    Json await(const std::function<void(Continuation)>& start) {
        std::optional<Json> got;
        start([&got](const Json& value) { got = value; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < deadline) {
            http.waitForActivity(20);
            rt.app().advanceFrames(1);
            for (const std::string& shown : ui.shown) {
                if (shown.rfind("alert:", 0) == 0) ADD_FAILURE() << shown;
            }
            if (HasFailure()) break;
        }
        EXPECT_TRUE(got.has_value()) << "no reply";
        return got.value_or(Json());
    }

    // Runs frames until an alert shows (or 30 s pass); the alert, or nothing.
    std::string awaitAlert(const std::function<void()>& start) {
        ui.shown.clear();
        start();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            http.waitForActivity(20);
            rt.app().advanceFrames(1);
            for (const std::string& shown : ui.shown) {
                if (shown.rfind("alert:", 0) == 0) return shown;
            }
        }
        return {};
    }

    // What the start-up chain does on every pass: configure, log in, load the state.
    void startUp(const Json& account) {
        std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        ASSERT_TRUE(set.has_value());
        net->backend().configure(*set);
        Json login = await([&](Continuation done) { net->backend().loginUser(owner, account, done); });
        ASSERT_FALSE(login.contains("error")) << login.dump();
        await([&](Continuation done) { net->cloud().getDataInfos(owner, done); });
        await([&](Continuation done) { net->cloud().afterLogin(owner, done); });
    }

    static Json newAccount() {
        const std::string name = "it-" + std::to_string(getpid()) + "-" +
                                 std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
        return {{"username", name}, {"password", "pw&" + name}};
    }

    plat::TestRuntime rt;
    plat::CurlHttpClient http{rt.app()};
    RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    // Who the tests' calls are made for.
    plat::LifeToken owner;
};

TEST_F(GatewayIntegrationTest, ANewDeviceSignsUpLoadsItsStateAndPlaysAStage) {
    const std::string name = "it-" + std::to_string(getpid()) + "-" +
                             std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
    const Json account = {{"username", name}, {"password", "pw&" + name}};

    // A device the backend does not know: the log-in fails, the sign-up and a second log-in pass.
    Json first = await([&](Continuation done) { net->backend().loginUser(owner, account, done); });
    EXPECT_TRUE(first.contains("error"));
    EXPECT_FALSE(net->backend().rest().sessionToken());
    await([&](Continuation done) { net->backend().createUser(owner, account, done); });
    Json login = await([&](Continuation done) { net->backend().loginUser(owner, account, done); });
    EXPECT_FALSE(login.contains("error")) << login.dump();
    EXPECT_TRUE(net->backend().rest().sessionToken());

    // The tables, before the state (the state needs the hideout table).
    await([&](Continuation done) { net->cloud().getDataInfos(owner, done); });
    EXPECT_FALSE(net->tableRows("json_azitlevelinfo").empty());
    EXPECT_FALSE(net->tableRows("json_equipbaseinfo").empty());
    EXPECT_TRUE(net->boxes().getAdventOpenNo().is_number());
    std::optional<Json> stageTable = net->getBox().get("json_stageinfo");
    ASSERT_TRUE(stageTable);
    EXPECT_TRUE((*stageTable)["hash"].is_string());

    // A second refresh finds every table current and fetches nothing.
    await([&](Continuation done) { net->cloud().getDataInfos(owner, done, "show"); });
    EXPECT_EQ(net->getBox().get("json_stageinfo"), stageTable);

    Json after = await([&](Continuation done) { net->cloud().afterLogin(owner, done); });
    EXPECT_EQ(after["name"], "parseResponse");
    EXPECT_TRUE(net->getLoggedIn());
    EXPECT_TRUE(net->getUserId().has_value());
    EXPECT_EQ(net->getCurrentCharacter(), 20001);
    EXPECT_GT(net->player().getMaxStamina(), 0);
    EXPECT_FALSE(net->getEquipments().empty());
    EXPECT_EQ(net->inventory().equipments().size(), net->getEquipments().size());
    EXPECT_GT(net->pcdata().getFinalData()["hp"].get<double>(), 0);
    EXPECT_NEAR(net->getCurrentTime(), static_cast<double>(std::time(nullptr)), 120);
    const double stamina = net->getStamina().value_or(0);
    const double goldBefore = net->getGold().value_or(0);
    ASSERT_GE(stamina, 1);

    Json start = await([&](Continuation done) { net->cloud().startGame(owner, 1001, done); });
    EXPECT_EQ(net->getStamina(), stamina - 1);
    EXPECT_TRUE(start["stageInfo"].is_array());
    EXPECT_TRUE(start["itemList"].is_array());
    EXPECT_EQ(ui.logs.back()["name"], "startGame");
    EXPECT_EQ(ui.logs.back()["params"]["stageId"], "1001");

    Json end = await([&](Continuation done) {
        net->cloud().endGame(owner,
                             {{"stageId", 1001},
                              {"earnedGold", 10},
                              {"earnedExp", 5},
                              {"gotItems", Json::array()},
                              {"handBonus", true},
                              {"gradeCount", 0},
                              {"itemExpBonus", 0}},
                             done);
    });
    EXPECT_EQ(end["stageId"], 1001);
    EXPECT_TRUE(end.contains("grade"));
    EXPECT_EQ(ui.count("hideBusy"), ui.count("showBusy"));

    // The full reload shows the stage played and the gold earned.
    await([&](Continuation done) { net->cloud().getUser(owner, done); });
    EXPECT_EQ(net->progress().getStageRunCount(1001), 1);
    EXPECT_EQ(net->getGold(), goldBefore + end["earnedGold"].get<double>());
    EXPECT_EQ(ui.restarts, 0);
}

// The backend forgets the session behind the game's back (its _Session row
// deleted): the next call fails with "Invalid session token", and the restart
// logs in afresh instead of sending the dead token for ever.
TEST_F(GatewayIntegrationTest, ARevokedSessionRecoversThroughTheRestart) {
    const Json account = newAccount();
    await([&](Continuation done) { net->backend().loginUser(owner, account, done); });
    await([&](Continuation done) { net->backend().createUser(owner, account, done); });
    startUp(account);
    ASSERT_TRUE(net->getLoggedIn());
    const std::optional<std::string> token = net->backend().rest().sessionToken();
    ASSERT_TRUE(token);
    ASSERT_EQ(token->find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:_-"),
              std::string::npos);

    const char* source = std::getenv("OV_SOURCE_DIR");
    const std::string sql = "'" + std::string(source ? source : ".") + "/devserver/sql' " +
                            R"("DELETE FROM \"_Session\" WHERE \"sessionToken\" = ')" + *token + R"('")";
    ASSERT_EQ(std::system(sql.c_str()), 0) << sql;
    // The backend keeps known sessions in a cache for a few seconds.
    std::this_thread::sleep_for(std::chrono::seconds(6));

    const std::string alert = awaitAlert([&] { net->cloud().getUser(owner, {}); });
    EXPECT_EQ(alert, "alert:error|Invalid session token|OK");
    ui.pressAlert();
    EXPECT_EQ(ui.restarts, 1) << "a read with a dead session restarts rather than repeats";

    ui.shown.clear();
    startUp(account);
    EXPECT_NE(net->backend().rest().sessionToken(), token);
    await([&](Continuation done) { net->cloud().getUser(owner, done); });
    EXPECT_EQ(ui.restarts, 1);
}

}  // namespace
}  // namespace ov::test
