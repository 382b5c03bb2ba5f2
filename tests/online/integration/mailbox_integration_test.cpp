// The mailbox against the local backend (devserver/): a new player's sample
// mails are listed, one is taken, then the rest, and the player state follows.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "core/globals.h"
#include "online/popups/mailbox.h"
#include "online/gateway/module_network.h"
#include "online/popups/network_services.h"
#include "platform/net/curl_http_client.h"
#include "platform/render/png.h"
#include "platform/runtime/runtime.h"
#include "tests/online/integration/devserver_session.h"
#include "tests/online/integration/devserver_settings.h"
#include "core/game_context.h"
#include "tests/online/recording_ui.h"
#include "tests/support/shared_record.h"

namespace ov::test {
namespace {

using plat::Json;

// Drives a real Mailbox through HTTP against the running backend and checks that the listed mails,
// the gateway's player state and the recorded UI logs agree. The constructor builds the gateway
// and game context on a reset shared record; the test then signs a player up and creates the
// services and the box. Replies arrive only while runUntil advances frames, so each request is
// followed by a wait before its effects are read.
class MailboxIntegrationTest : public ::testing::Test {
protected:
    MailboxIntegrationTest() : rt(plat::Settings::load(devserverSettingsFile())) {
        resetGlobals();
        globals().resourceDirectory = rt.device().documentsDirectory();
        const std::string art = globals().resourceDirectory + "/images/ui/town/mailbox.png";
        std::filesystem::create_directories(std::filesystem::path(art).parent_path());
        // A single opaque white pixel stands in for the mailbox art under the documents directory.
        plat::writePng(art, {255, 255, 255, 255}, 1, 1);
        rt.setHttp(&http);
        net = std::make_unique<ModuleNetwork>(rt, ui);
        context.emplace(rt, *net, globals());
        std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        EXPECT_TRUE(set.has_value());
        if (set) net->backend().configure(*set);
        net->backend().setServerTarget("prod");
        net->setLanguage(2);
    }
    ~MailboxIntegrationTest() override {
        // The box goes before the record is reset, because it was built on a context that was
        // given that record; left to the members' own destruction it would outlive the reset.
        box.reset();
        resetGlobals();
    }

    void runUntil(const std::function<bool()>& done) { runFramesUntil(rt.app(), http, ui, done); }
    // The reply's value is dropped: callers look at the state the gateway holds afterwards.
    void await(const std::function<void(Continuation)>& start) {
        bool got = false;
        start([&got](const Json&) { got = true; });
        runUntil([&] { return got; });
    }

    void newPlayer() {
        // The prefix is joined with the process id and the clock, so each run signs up a fresh
        // account whose sample mails are still untaken.
        newDevicePlayer(*net, "mail", [this](const std::function<void(Continuation)>& start) { await(start); });
        ASSERT_TRUE(net->getLoggedIn());
    }

    // Members are destroyed in reverse order, so each one goes before those it was built from: the
    // box first, the runtime last.
    plat::TestRuntime rt;
    plat::CurlHttpClient http{rt.app()};
    RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    std::optional<GameContext> context;
    std::unique_ptr<NetworkServices> services;
    std::unique_ptr<Mailbox> box;
};

TEST_F(MailboxIntegrationTest, ListsReceivesOneThenAllAndThePlayerGetsTheRewards) {
    newPlayer();
    services = std::make_unique<NetworkServices>(*net);
    box = std::make_unique<Mailbox>(*context, *services, ui);
    box->initialize();
    int resets = 0;
    // The second callback is counted: one call is expected after the single receive and a second
    // after receiveAll.
    box->show([] {}, [&] { ++resets; });
    runUntil([&] { return !ui.logs.empty() && ui.logs.back()["name"] == "openMail"; });

    // The sample mails, the expired one left out.
    const Json listed = box->list();
    ASSERT_GE(listed.size(), 4u);
    EXPECT_EQ(box->tableView().numRows(), static_cast<int>(listed.size()));
    EXPECT_EQ(ui.logs.back()["params"].size(), listed.size());
    for (const auto& mail : listed) EXPECT_NE(mail["message"], "This gift has expired.");

    Json diamonds;
    for (const auto& mail : listed)
        if (mail["itemNo"] == 10002) diamonds = mail;
    // Json starts out null, so this stops the test when no listed mail has item 10002.
    ASSERT_TRUE(diamonds.is_object());
    const double cashBefore = net->getCash().value_or(0);
    box->receive(diamonds["objectId"].get<std::string>());
    runUntil([&] { return resets == 1; });
    EXPECT_EQ(net->getCash().value_or(0), cashBefore + diamonds["itemCount"].get<double>());
    EXPECT_EQ(box->list().size(), listed.size() - 1);
    EXPECT_EQ(net->player().getMails().size(), listed.size() - 1);

    // Both baselines are read after the single receive, so the growth checked below comes from
    // receiveAll alone.
    const std::size_t bagBefore = net->getEquipments().size();
    const double goldBefore = net->getGold().value_or(0);
    box->receiveAll();
    runUntil([&] { return resets == 2; });
    EXPECT_TRUE(box->list().empty());
    EXPECT_TRUE(net->player().getMails().empty());
    EXPECT_GT(net->getGold().value_or(0), goldBefore);
    EXPECT_GT(net->getEquipments().size(), bagBefore);

    // The backend agrees: nothing is left to list.
    box->onX();
    box->show([] {}, [] {});
    // The earlier log entries are kept, so the wait is for a longer list; looking for the name
    // "openMail" could match the first opening.
    const std::size_t logs = ui.logs.size();
    runUntil([&] { return ui.logs.size() > logs; });
    EXPECT_TRUE(box->list().empty());
    EXPECT_EQ(ui.restarts, 0);
}

}  // namespace
}  // namespace ov::test
