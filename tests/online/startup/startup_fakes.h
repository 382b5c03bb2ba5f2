#pragma once
// Fakes for the start-up chain's tests: a gateway that keeps the backend
// calls until the test answers them (or answers them itself like the real
// backend would), recording system services, and a fixture with a test
// runtime, the recording HTTP client and the chain's scenes.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "online/startup/startup_services.h"
#include "tests/core/fake_gateway.h"
#include "tests/core/test_context.h"
#include "platform/net/fake_http_client.h"
#include "platform/runtime/runtime.h"

namespace ov::testing {

class FakeStartupGateway : public StartupGateway {
public:
    struct Call {
        std::string name;
        plat::Json fields;
        StartupReply next;
    };

    explicit FakeStartupGateway(plat::Runtime& runtime) : runtime_(runtime) {}

    plat::Box& getBox() override;
    void saveBox() override;
    void setLanguage(int language) override;
    int getLanguage() const override { return language; }
    void setServerLocation(int location) override;
    int getServerLocation() const override { return location; }
    void saveLanguageServerSettings() override;
    std::optional<std::string> useServerSet(const std::string& target) override;
    int getClientVersion() const override { return 40; }
    void getServerVersion(const plat::Owner& owner, StartupReply next) override {
        keep("getServerVersion", {}, owner.guard(std::move(next)));
    }
    void getDataInfos(const plat::Owner& owner, StartupReply next) override {
        keep("getDataInfos", {}, owner.guard(std::move(next)));
    }
    void loginUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) override;
    void createUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) override;
    void afterLogin(const plat::Owner& owner, StartupReply next) override {
        keep("afterLogin", {}, owner.guard(std::move(next)));
    }
    plat::Json getIfShowedEvent(int id) override;
    void setIfShowedEvent(const plat::Owner& owner, int id, bool seen, StartupAction next) override;
    plat::Json tableRows(const std::string& key) override;
    std::optional<double> getResourceVersion() override;
    void setResourceVersion(double version) override;
    void saveResourceBox() override;

    // Answers the oldest open call of that name; fails the test when there is none.
    void answer(const std::string& name, const plat::Json& reply = plat::Json::object());
    bool waiting(const std::string& name) const;
    // Every call in order ("loginUser", "setLanguage 2", ...).
    std::vector<std::string> calls;
    std::vector<std::string> callsNamed(const std::string& prefix) const;

    // Answer these at once (next frame) as the local backend would:
    // version 40, tables, log-in by account, sign-up, afterLogin.
    bool answerLikeBackend = false;
    int serverVersion = 40;
    std::set<std::string> accounts;
    std::map<std::string, std::string> serverSets{{"prod", "v1.45"}, {"beta", "BETA"}, {"global", "GLOBAL"}};
    plat::Json seenMarks = plat::Json::object();
    plat::Json tables = plat::Json::object();
    int language = 2;
    int location = 3;

private:
    void keep(const std::string& name, plat::Json fields, StartupReply next);
    void answerSoon(StartupReply next, plat::Json reply);
    plat::Runtime& runtime_;
    std::deque<Call> open_;
};

class RecordingSystem : public StartupSystem {
public:
    struct Alert {
        std::string title, text, button;
        StartupAction onPress;
    };

    void alert(const std::string& title, const std::string& text, const std::string& button,
               StartupAction onPress) override;
    void requestExit() override { events.push_back("exit"); }
    void openURL(const std::string& url) override { events.push_back("openURL " + url); }
    void openStorePage() override { events.push_back("storePage"); }
    void registerPush(StartupAction onFailure) override;
    void renewPopupAndComm() override { events.push_back("renewPopupAndComm"); }
    void loadSounds(const std::string& context) override { events.push_back("sounds " + context); }
    void record(const std::string& kind, const std::string& text) override { records.push_back(kind + " " + text); }

    // Presses the button of the oldest alert not pressed yet.
    void press();
    std::vector<Alert> alerts;
    std::size_t pressed = 0;
    std::vector<std::string> events;
    std::vector<std::string> records;
    StartupAction pushFailure;
};

// A scene that only notes how it was entered.
class MarkerScene : public plat::Scene {
public:
    explicit MarkerScene(std::vector<std::string>& log) : log_(log) {}
    void create(const plat::Json&) override { log_.push_back("create " + name()); }
    void show(plat::ScenePhase phase, const plat::Json& params) override {
        if (phase == plat::ScenePhase::Did) log_.push_back("show " + name() + " " + params.dump());
    }

private:
    std::vector<std::string>& log_;
};

inline constexpr const char* kDeviceKey = "device-key-0001";

class StartupTest : public ::testing::Test {
protected:
    StartupTest();
    ~StartupTest() override;

    static plat::Settings testSettings();
    // Runs frames until the condition holds (at most `frames`).
    bool runUntil(const std::function<bool()>& condition, int frames = 600);
    // Open HTTP requests whose URL contains the text, oldest first.
    std::vector<plat::FakeHttpClient::Sent> requestsFor(const std::string& text) const;
    const plat::FakeHttpClient::Sent& lastRequestFor(const std::string& text) const;
    void answerStatus(const plat::Json& record);
    static plat::Json statusRecord();
    // A small valid pack holding one file named after it.
    static std::string packBytes(const std::string& marker);
    std::string documents() { return runtime.device().documentsDirectory(); }

    std::vector<std::string> sceneLog;
    plat::TestRuntime runtime;
    plat::FakeHttpClient http;
    FakeStartupGateway gateway;
    RecordingSystem system;
    FakeGateway view{runtime};
    GameContext context = freshContext(runtime, view);
    StartupServices services{context, gateway, system, kDeviceKey};
};

}  // namespace ov::testing
