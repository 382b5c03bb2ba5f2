#pragma once
// The growth screens against the local backend: the real gateway over curl,
// configured from the devserver settings, English, the shipped art stand-ins
// and a --record file that counts the backend calls.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "online/gateway/module_network.h"
#include "core/game_context.h"
#include "platform/net/curl_http_client.h"
#include "platform/runtime/runtime.h"
#include "tests/growth/growth_fixture.h"
#include "tests/online/integration/devserver_session.h"
#include "tests/online/integration/devserver_settings.h"
#include "tests/online/recording_ui.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

class GrowthIntegrationTest : public ::testing::Test {
protected:
    // settingsPatch: merged over the devserver settings.
    explicit GrowthIntegrationTest(const plat::Json& settingsPatch = plat::Json::object())
        : rt(patched(plat::Settings::load(test::devserverSettingsFile()), settingsPatch)) {
        prepareGrowthArt(rt);
        rt.setHttp(&http);
        net = std::make_unique<ModuleNetwork>(rt, ui);
        context.emplace(rt, *net, globals());
        std::optional<ServerSet> set = readServerSet(rt.settings(), "prod");
        EXPECT_TRUE(set.has_value());
        if (set) net->backend().configure(*set);
        net->backend().setServerTarget("prod");
        net->setLanguage(kLanguageEnglish);
        recordPath = rt.root() + "/record.txt";
        rt.recorder().open(recordPath);
    }

    static plat::Settings patched(const plat::Settings& settings, const plat::Json& patch) {
        plat::Json root = settings.raw();
        root.merge_patch(patch);
        return plat::Settings(root);
    }

    void runUntil(const std::function<bool()>& done) { test::runFramesUntil(rt.app(), http, ui, done); }
    plat::Json await(const std::function<void(Continuation)>& start) {
        return test::awaitReply(rt.app(), http, ui, start);
    }
    // The calls of that cloud function in the record so far.
    int recordedCalls(const std::string& name) {
        std::ifstream file(recordPath);
        std::string line;
        int n = 0;
        while (std::getline(file, line)) n += line == "backend " + name;
        return n;
    }

    plat::TestRuntime rt;
    plat::CurlHttpClient http{rt.app()};
    test::RecordingUi ui;
    std::unique_ptr<ModuleNetwork> net;
    std::optional<GameContext> context;
    // Who the tests' calls are made for.
    plat::LifeToken owner;
    std::string recordPath;
};

}  // namespace ov::testing
