#include "tests/online/startup/startup_fakes.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/console.h"
#include "core/globals.h"
#include "online/startup/beforetitlescene.h"
#include "core/ui/initscene.h"
#include "online/startup/selectserver.h"
#include "platform/archive/zip_writer.h"
#include "platform/storage/box.h"
#include "tests/support/shared_record.h"

namespace ov::testing {

// ---- FakeStartupGateway

plat::Box& FakeStartupGateway::getBox() { return runtime_.boxes().box("ostravine"); }

void FakeStartupGateway::saveBox() {
    calls.push_back("saveBox");
    getBox().save();
}

void FakeStartupGateway::setLanguage(int value) {
    calls.push_back("setLanguage " + std::to_string(value));
    language = value;
    globals().SeoulHangangEB = value == 1 ? "SeoulHangangEB" : "SeoulHangangBL";
}

void FakeStartupGateway::setServerLocation(int value) {
    calls.push_back("setServerLocation " + std::to_string(value));
    location = value;
}

void FakeStartupGateway::saveLanguageServerSettings() {
    calls.push_back("saveLanguageServerSettings");
    getBox().set("selectServer", plat::Json{{"language", language}, {"server", location}});
    getBox().save();
}

std::optional<std::string> FakeStartupGateway::useServerSet(const std::string& target) {
    calls.push_back("useServerSet " + target);
    auto it = serverSets.find(target);
    if (it == serverSets.end()) return std::nullopt;
    return it->second;
}

void FakeStartupGateway::loginUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) {
    next = owner.guard(std::move(next));
    if (!answerLikeBackend) return keep("loginUser", credentials, std::move(next));
    calls.push_back("loginUser");
    bool known = accounts.count(credentials.value("username", "")) != 0;
    answerSoon(std::move(next),
               known ? plat::Json{{"name", "parseResponse"}, {"response", {{"sessionToken", "t"}}}}
                     : plat::Json{{"name", "parseResponse"}, {"code", 101}, {"error", "Invalid username/password."}});
}

void FakeStartupGateway::createUser(const plat::Owner& owner, const plat::Json& credentials, StartupReply next) {
    next = owner.guard(std::move(next));
    if (!answerLikeBackend) return keep("createUser", credentials, std::move(next));
    calls.push_back("createUser");
    accounts.insert(credentials.value("username", ""));
    answerSoon(std::move(next), plat::Json{{"name", "parseResponse"}, {"response", {{"objectId", "u1"}}}});
}

plat::Json FakeStartupGateway::getIfShowedEvent(int id) {
    const plat::Json* mark = plat::field(seenMarks, std::to_string(id));
    return mark ? *mark : plat::Json();
}

void FakeStartupGateway::setIfShowedEvent(const plat::Owner&, int id, bool seen, StartupAction next) {
    calls.push_back("setIfShowedEvent " + std::to_string(id));
    seenMarks[std::to_string(id)] = seen;
    if (next) next();
}

plat::Json FakeStartupGateway::tableRows(const std::string& key) {
    const plat::Json* rows = plat::field(tables, key);
    return rows ? *rows : plat::Json::array();
}

std::optional<double> FakeStartupGateway::getResourceVersion() {
    std::optional<plat::Json> version = runtime_.boxes().box("resource").get("resourceVersion");
    if (!version || !version->is_number()) return std::nullopt;
    return version->get<double>();
}

void FakeStartupGateway::setResourceVersion(double version) {
    runtime_.boxes().box("resource").set("resourceVersion", version);
}

void FakeStartupGateway::saveResourceBox() {
    std::optional<double> version = getResourceVersion();
    calls.push_back("saveResourceBox " + (version ? plat::numberToText(*version) : std::string("none")));
    runtime_.boxes().box("resource").save();
}

void FakeStartupGateway::keep(const std::string& name, plat::Json fields, StartupReply next) {
    calls.push_back(name);
    if (answerLikeBackend) {
        plat::Json reply = plat::Json::object();
        if (name == "getServerVersion") reply = serverVersion;
        if (name == "afterLogin") reply = plat::Json{{"user", {{"objectId", "u1"}}}};
        return answerSoon(std::move(next), reply);
    }
    open_.push_back({name, std::move(fields), std::move(next)});
}

void FakeStartupGateway::answerSoon(StartupReply next, plat::Json reply) {
    runtime_.app().performWithDelay(runtime_.app().lifetime(), 1,
                                    [next, reply](const plat::TimerEvent&) { next(reply); });
}

void FakeStartupGateway::answer(const std::string& name, const plat::Json& reply) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->name != name) continue;
        StartupReply next = std::move(it->next);
        open_.erase(it);
        next(reply);
        return;
    }
    ADD_FAILURE() << "no open call " << name;
}

bool FakeStartupGateway::waiting(const std::string& name) const {
    for (const Call& call : open_)
        if (call.name == name) return true;
    return false;
}

std::vector<std::string> FakeStartupGateway::callsNamed(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

// ---- RecordingSystem

void RecordingSystem::alert(const std::string& title, const std::string& text, const std::string& button,
                            StartupAction onPress) {
    alerts.push_back({title, text, button, std::move(onPress)});
}

void RecordingSystem::registerPush(StartupAction onFailure) {
    events.push_back("registerPush");
    pushFailure = std::move(onFailure);
}

void RecordingSystem::press() {
    ASSERT_LT(pressed, alerts.size()) << "no alert to press";
    StartupAction action = alerts[pressed++].onPress;
    if (action) action();
}

// ---- StartupTest

plat::Settings StartupTest::testSettings() {
    return plat::Settings(
        plat::Json{{"resourceServerUrl", "http://files.test/"}, {"makerPageUrl", "https://maker.test/"}});
}

StartupTest::StartupTest() : runtime(testSettings()), http(runtime.app()), gateway(runtime) {
    resetGlobals();
    globals().resourceDirectory = runtime.device().documentsDirectory();
    runtime.setHttp(&http);
    runtime.scenes().registerScene(InitScene::kName, [this] {
        return std::make_unique<InitScene>(runtime.scenes(),
                                           [this] { return std::make_unique<SelectServerChooser>(services); });
    });
    runtime.scenes().registerScene(kBeforeTitleScene, [this] { return std::make_unique<BeforeTitleScene>(services); });
    runtime.scenes().registerScene(kTitleScene, [this] { return std::make_unique<MarkerScene>(sceneLog); });
    runtime.scenes().registerScene(kEventScene, [this] { return std::make_unique<MarkerScene>(sceneLog); });
}

StartupTest::~StartupTest() {
    runtime.scenes().removeHidden();
    runtime.setHttp(nullptr);
    setConsoleEnabled(true);
    resetGlobals();
}

bool StartupTest::runUntil(const std::function<bool()>& condition, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        runtime.app().advanceFrames(1);
    }
    return condition();
}

std::vector<plat::FakeHttpClient::Sent> StartupTest::requestsFor(const std::string& text) const {
    std::vector<plat::FakeHttpClient::Sent> out;
    for (const auto& sent : http.sent)
        if (sent.request.url.find(text) != std::string::npos) out.push_back(sent);
    return out;
}

const plat::FakeHttpClient::Sent& StartupTest::lastRequestFor(const std::string& text) const {
    for (auto it = http.sent.rbegin(); it != http.sent.rend(); ++it) {
        if (it->request.url.find(text) != std::string::npos) return *it;
    }
    throw std::runtime_error("no request for " + text);
}

plat::Json StartupTest::statusRecord() {
    return plat::Json{{"TARGET", "prod"},
                      {"TARGET_RESOURCE_VERSION", 43},
                      {"BUILDMODE", "false"},
                      {"STATUS", 1},
                      {"SUBJECT", "Closed"},
                      {"COMMENT", "Back soon"},
                      {"OPENURL", "https://maker.test/news"}};
}

void StartupTest::answerStatus(const plat::Json& record) {
    http.answer(lastRequestFor("status_").id, plat::Json::array({record}).dump());
    runtime.app().advanceFrames(1);
}

std::string StartupTest::packBytes(const std::string& marker) {
    plat::TempFolder folder;
    std::string path = folder.path() + "/pack.zip";
    plat::writeZip(path, {{"packs/" + marker + ".txt", marker}});
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace ov::testing
