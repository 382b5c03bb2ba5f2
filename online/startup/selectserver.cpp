/*
 * Runs the first-start choice as a small state machine over two optional values, language and
 * server. initialize decides from the stored record whether a screen is needed, and onShow either
 * applies that record or opens the choice. Taps go through pickLanguage and pickServer, which
 * change the values and let refresh derive all visible state from them; start stores the result
 * and changes the scene. Objects come from create, since the listeners hold weak pointers.
 */
#include "online/startup/selectserver.h"

#include <array>

#include "core/game_context.h"
#include "core/startchoice.h"
#include "online/startup/startup_art.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/box.h"

namespace ov {

namespace {

constexpr std::array<int, 3> kWhite{255, 255, 255};
constexpr std::array<int, 3> kDarkBlue{0, 65, 118};

// A field that is missing or not a number gives nothing, so a stored "1" in quotes is ignored.
std::optional<int> choiceField(const plat::Json& record, const char* name) {
    const plat::Json* value = plat::field(record, name);
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<int>();
}

}  // namespace

std::shared_ptr<SelectServer> SelectServer::create(StartupServices& services) {
    return std::shared_ptr<SelectServer>(new SelectServer(services));
}

SelectServer::SelectServer(StartupServices& services) : services_(services), runtime_(services.context.runtime()) {}

void SelectServer::initialize() {
    display_obj_ = std::make_shared<plat::Group>();
    std::optional<plat::Json> stored = services_.gateway.getBox().get("selectServer");
    if (stored) {
        // No art is loaded and no buttons exist on this path; just the empty group is there for
        // the hosting scene. Code that touches the buttons must allow for that.
        status_ = "set";
        settings_ = {choiceField(*stored, "language"), choiceField(*stored, "server")};
        return;
    }
    status_ = "not set";
    art_ = StartupArt::load(services_.context, services_.gateway.getLanguage());
    build();
}

void SelectServer::build() {
    art_.frame(*display_obj_, "poster", 480, 320);
    art_.frame(*display_obj_, "bg_loading_logo", 164, 79)->setScale(0.8, 0.8);

    languageGroup_ = std::make_shared<plat::Group>();
    display_obj_->insert(languageGroup_);
    art_.frame(*display_obj_, "title_language", 864, 321);
    languages_.push_back(
        makeChoice(*languageGroup_, 1, "tap_language_out", "한국어", 847, 362, 15, 26, &SelectServer::pickLanguage));
    languages_.push_back(
        makeChoice(*languageGroup_, 2, "tap_language_out", "ENGLISH", 847, 425, 15, 26, &SelectServer::pickLanguage));

    // The column title belongs to this group too, so hiding the group hides the whole server
    // column.
    serverGroup_ = std::make_shared<plat::Group>();
    display_obj_->insert(serverGroup_);
    art_.frame(*serverGroup_, "title_server", 654, 337);
    servers_.push_back(
        makeChoice(*serverGroup_, 3, "tap_server_out", "ASIA", 657, 377, -2, 22, &SelectServer::pickServer));
    servers_.push_back(
        makeChoice(*serverGroup_, 4, "tap_server_out", "GLOBAL", 657, 440, -2, 22, &SelectServer::pickServer));
    serverGroup_->setVisible(false);

    std::weak_ptr<SelectServer> self = weak_from_this();
    startButton_ = art_.button(*display_obj_, "btn_laguagestart_out", "btn_laguagestart_press", 758, 587, [self] {
        if (auto alive = self.lock()) alive->start();
    });
    startButton_->setVisible(false);
}

// pick is the member function a tap calls with value; language and server buttons differ in that
// and in their frames and sizes.
SelectServer::Choice SelectServer::makeChoice(plat::Group& parent, int value, const char* frame, const char* label,
                                              double x, double y, double textDx, double fontSize,
                                              void (SelectServer::*pick)(int)) {
    Choice choice;
    choice.value = value;
    choice.group = std::make_shared<plat::Group>();
    parent.insert(choice.group);
    choice.bg = art_.frame(*choice.group, frame, x, y);
    TextLook look;
    look.font = services_.context.mainFont();
    look.fontSize = fontSize;
    look.width = 345;
    choice.textObj = placeText(*choice.group, label, x + textDx, y, look);
    std::weak_ptr<SelectServer> self = weak_from_this();
    auto tapped = [self, pick, value](const plat::TapEvent&) {
        if (auto alive = self.lock()) ((*alive).*pick)(value);
        return true;
    };
    // The label lies over the background, so both carry the listener and a tap on either one
    // counts.
    choice.bg->addTapListener(tapped);
    choice.textObj->addTapListener(tapped);
    return choice;
}

void SelectServer::onShow() {
    StartupGateway& gateway = services_.gateway;
    if (status_ == "set") {
        // The two fields are applied separately: a record with one usable field still sets that
        // one.
        if (settings_.language) gateway.setLanguage(*settings_.language);
        if (settings_.server) gateway.setServerLocation(*settings_.server);
        runtime_.scenes().gotoScene(kBeforeTitleScene);
        return;
    }
    settings_ = {};
    refresh();
    pickForDevelopment();
}

// Unattended runs (headless, tests against the local backend) have nobody to
// tap: the setting "development.startChoice" {language, server} is picked
// the way the player would pick it.
void SelectServer::pickForDevelopment() {
    const plat::Json* choice = runtime_.settings().find("development.startChoice");
    if (!choice) return;
    const StartChoice picked = readStartChoice(*choice);
    const std::optional<int> language = picked.language, server = picked.server;
    // A half-filled setting picks nothing and leaves the chooser waiting for taps.
    if (!language || !server) return;
    std::weak_ptr<SelectServer> self = weak_from_this();
    // Deferred so that the scene change in start does not happen while onShow is still running.
    runtime_.app().performWithDelay(scope_, 1, [self, language, server](const plat::TimerEvent&) {
        auto alive = self.lock();
        if (!alive) return;
        // The order matters: pickLanguage clears the server, and pickServer does nothing without a
        // language.
        alive->pickLanguage(*language);
        alive->pickServer(*server);
        alive->start();
    });
}

void SelectServer::paint(Choice& choice, bool picked, const char* outFrame, const char* pressFrame) {
    art_.showFrame(*choice.bg, picked ? pressFrame : outFrame);
    setTextColor(*choice.textObj, picked ? kDarkBlue : kWhite);
}

void SelectServer::refresh() {
    // With a stored choice no screen was built, so there is nothing to paint.
    if (!serverGroup_) return;
    for (Choice& choice : languages_) {
        // An empty optional equals no value, so before a pick every button shows its unpressed
        // frame.
        paint(choice, settings_.language == choice.value, "tap_language_out", "tap_language_press");
    }
    serverGroup_->setVisible(settings_.language.has_value());
    for (Choice& choice : servers_) {
        paint(choice, settings_.server == choice.value, "tap_server_out", "tap_server_press");
    }
    startButton_->setVisible(settings_.language && settings_.server);
}

void SelectServer::pickLanguage(int language) {
    settings_.language = language;
    // A new language drops the server picked before, which hides the start button until a server
    // is chosen again.
    settings_.server.reset();
    refresh();
}

void SelectServer::pickServer(int server) {
    if (!settings_.language) return;
    settings_.server = server;
    refresh();
}

void SelectServer::start() {
    // started_ lets a single press through, so a second one cannot store the choice and change the
    // scene again.
    if (!settings_.language || !settings_.server || started_) return;
    started_ = true;
    StartupGateway& gateway = services_.gateway;
    // initialize reads these same two keys at the next launch and then skips the chooser.
    gateway.getBox().set("selectServer", plat::Json{{"language", *settings_.language}, {"server", *settings_.server}});
    gateway.saveBox();
    gateway.setLanguage(*settings_.language);
    gateway.setServerLocation(*settings_.server);
    gateway.saveLanguageServerSettings();
    runtime_.scenes().gotoScene(kBeforeTitleScene);
}

// initialize runs after create has returned because the listeners need weak_from_this, which is
// still empty inside the SelectServer constructor.
SelectServerChooser::SelectServerChooser(StartupServices& services) : chooser_(SelectServer::create(services)) {
    chooser_->initialize();
}

}  // namespace ov
