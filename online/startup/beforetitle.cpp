/*
 * Drives start-up as a chain of callbacks: run passes from the status check to the pack download,
 * login fetches the data tables and logs in, and loginSuccessed asks for the player state before
 * gotoTitle leaves. A refused log-in detours through createUser and back into login. initialize
 * has to come before run, because it builds the display, checker and downloader that run uses. The
 * re-download button restarts the chain at the download, and loginRound_ and leftForTitle_ keep an
 * overtaken pass from leaving as well.
 */
#include "online/startup/beforetitle.h"

#include <array>

#include "core/functions.h"
#include "core/game_context.h"
#include "online/startup/startup_art.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// The status lines of one language. Both tables below fill it by position, so a field moved here
// must move in each of them too.
struct Texts {
    const char* redownloadNote;
    const char* start;
    std::array<const char*, BeforeTitle::kFlavourCount> flavours;
    const char* loginBegins;
    const char* login;
    const char* signUp;
    const char* leaving;
};

const Texts kKorean{
    "오랫동안 타이틀 화면으로\n넘어가지 않을 경우, 버튼을\n눌러 리소스를 다시 받아주세요.",
    "세계의 문을 여는 중... ",
    {"당신의 영혼이 빛의 속도로 대기권을 진입하는 중... ", "당신의 영혼이 크레센티아 대륙에 상륙하는 중... ",
     "영혼없는 자들의 나라 크레센티아에 도착... ", "크레센티아 대륙을 누비며 카타르 마을을 찾아가는 중... ",
     "요정의 나라를 지나쳐 달려가는 중... ", "멀리서 헬렌의 노랫소리가 들리는 것을 눈치채는 중... ",
     "네드의 호탕한 웃음소리가 들려오기 시작하는 중... ", "멜 메다흐가 끄적이는 연필의 소리가 들리는 중... ",
     "시작의 마을 카타르의 입구로 들어가는 중... ", "당신의 몸이 완전히 재구성되었습니다."},
    "빛의 속도로 Ostravine의 세계를 찾아가는 중... ",
    "당신의 영혼이 차원을 넘어 Ostravine의 세계로 진입하는 중... ",
    "당신의 영혼을 새롭게 재구성하는 중... ",
    "타이틀로 이동 중...",
};

const Texts kEnglish{
    "If the title screen isn't\ndisplayed for a long time,\npress the button to\nre-download the resources.",
    "Opening the doors to the world...",
    {"Your soul is entering the atmosphere with the speed of light...",
     "Your soul is landing on the Crescentia continent...",
     "You have arrived in Crescentia, the empire of the soulless...",
     "You've travelled across the continent and finally are arriving at Vuvuza...",
     "Running past the land of the fairies...", "You hear Helen's sweet singing voice from a distance...",
     "You hear Dodo's hearty laughter...", "You hear Mel's pencil dancing on the page...",
     "Entering Vuvuza, the village of beginning...", "Your body has finished being reconstructed..."},
    "Flying towards the realm of Ostravine...",
    "Your soul is leaping through the dimensions to the realm of Ostravine...",
    "Your soul is being reconstructed...",
    "Headed to the title screen...",
};

// Language 1 gets Korean and every other number English, including the loader's initial 2.
const Texts& textsFor(int language) { return language == 1 ? kKorean : kEnglish; }

// A log-in reply that reached the server and was refused (no such account,
// wrong password) carries the server's error.
bool isServerError(const plat::Json& reply) {
    const plat::Json* error = plat::field(reply, "error");
    return error && !error->is_null();
}

bool seen(const plat::Json& mark) { return mark.is_boolean() && mark.get<bool>(); }

}  // namespace

// The constructor is private, so a loader is always owned by a shared_ptr; without that,
// weak_from_this would hand the callbacks an empty pointer.
std::shared_ptr<BeforeTitle> BeforeTitle::create(StartupServices& services) {
    return std::shared_ptr<BeforeTitle>(new BeforeTitle(services));
}

BeforeTitle::BeforeTitle(StartupServices& services) : services_(services), runtime_(services.context.runtime()) {}

// The display hangs on the stage and has to be taken off it explicitly. The null checks cover a
// loader that was never initialized.
BeforeTitle::~BeforeTitle() {
    stopRotation();
    redownloadTimer_.cancel();
    preloadTimer_.cancel();
    titleTimer_.cancel();
    if (display_) display_->removeSelf();
    if (download_) download_->removeAll();
}

void BeforeTitle::initialize() {
    // The language is read once here; later texts use language_, so a change in the gateway does
    // not reach a loader already built.
    language_ = services_.gateway.getLanguage();
    const Texts& texts = textsFor(language_);
    art_ = StartupArt::load(services_.context, language_);
    display_ = std::make_shared<plat::Group>();
    display_->setVisible(false);
    art_.frame(*display_, "duskfall_ostravine", 480, 320);
    TextLook status;
    status.fontSize = 21;
    textNode_ = placeText(*display_, "", 480, 576, status);
    textNode_->setVisible(false);
    redownGroup_ = std::make_shared<plat::Group>();
    redownGroup_->setVisible(false);
    art_.frame(*redownGroup_, "bg_redownload", 206, 41);
    std::weak_ptr<BeforeTitle> self = weak_from_this();
    redownloadButton_ = art_.button(*redownGroup_, "btn_redownload_out", "btn_redownload_press", 64, 41, [self] {
        if (auto alive = self.lock()) alive->redownload();
    });
    TextLook note;
    note.font = services_.context.mainFont();
    note.fontSize = 14;
    note.width = 345;
    note.align = plat::TextAlign::Left;
    note.color = {214, 246, 255};
    placeText(*redownGroup_, texts.redownloadNote, 127, 40, note)->setAnchor(0, 0.5);
    // As a child of display_, the button group disappears with it, for instance while redownload
    // hides the display for the download.
    display_->insert(redownGroup_);
    runtime_.stage().insert(display_);

    checkStatus_ = CheckStatus::create(services_);
    download_ = Download::create(services_);
    download_->initialize();
}

bool BeforeTitle::shown() const { return display_ && display_->isVisible(); }
bool BeforeTitle::textShown() const { return textNode_ && textNode_->isVisible(); }
bool BeforeTitle::redownloadShown() const { return redownGroup_ && redownGroup_->isVisible(); }

// Sign-up and log-in send the same pair, so the account made in loginSuccessed is the one the
// repeated log-in asks for.
plat::Json BeforeTitle::credentials() const {
    const std::string& key = services_.deviceKey;
    return plat::Json{{"username", key}, {"password", key}};
}

void BeforeTitle::run(StartupAction next) {
    nextFunc_ = std::move(next);
    display_->setVisible(true);
    setText(textsFor(language_).start);
    std::weak_ptr<BeforeTitle> self = weak_from_this();
    checkStatus_->check([self] {
        auto alive = self.lock();
        if (!alive) return;
        alive->display_->setVisible(false);
        // The target version is read only now because the status check sets it just before
        // continuing; 0 stands in if it is unset.
        alive->download_->run(alive->services_.context.state().TARGET_RESOURCE_VERSION.value_or(0), [self] {
            if (auto loader = self.lock()) loader->login(loader->credentials());
        });
    });
}

void BeforeTitle::setText(const std::string& text) {
    // The text is kept even when no node exists yet, so text() also answers before initialize.
    text_ = text;
    if (!textNode_) return;
    showText(*textNode_, text);
    textNode_->setVisible(true);
}

void BeforeTitle::login(const plat::Json& credentials) {
    display_->setVisible(true);
    setText(textsFor(language_).loginBegins);
    // The log-in is sent from inside this reply, so the tables have been answered before any
    // player data is requested.
    services_.gateway.getDataInfos(plat::Owner(weak_from_this()), [this, credentials](const plat::Json&) {
        setText(textsFor(language_).login);
        services_.gateway.loginUser(plat::Owner(weak_from_this()), credentials,
                                    [this](const plat::Json& reply) { loginSuccessed(reply); });
    });
}

// Takes refused replies as well as accepted ones. On a first install the log-in is refused,
// createUser runs, login starts over, and the second reply gets past the error branch.
void BeforeTitle::loginSuccessed(const plat::Json& reply) {
    std::weak_ptr<BeforeTitle> self = weak_from_this();
    if (isServerError(reply)) {
        setText(textsFor(language_).signUp);
        plat::Json credentials = this->credentials();
        services_.gateway.createUser(plat::Owner(self), credentials,
                                     [this, credentials](const plat::Json&) { login(credentials); });
        return;
    }
    runText();
    // The round is copied before the request goes out. If the re-download button raises
    // loginRound_ from 0 to 1 meanwhile, this reply still carries 0 and is dropped.
    int round = loginRound_;
    services_.gateway.afterLogin(plat::Owner(self), [this, self, round](const plat::Json& result) {
        if (round != loginRound_) return;
        stopRotation();
        // Leaving waits for a 1 ms timer, so gotoTitle runs outside the gateway's reply and
        // redownload can still cancel it in between.
        titleTimer_ = runtime_.app().performWithDelay(scope_, 1, [self, result](const plat::TimerEvent&) {
            if (auto loader = self.lock()) loader->gotoTitle(result);
        });
    });
    // Loads the title scene ahead of time, while the flavour texts are running; gotoTitle does not
    // wait for it.
    preloadTimer_ = runtime_.app().performWithDelay(scope_, 50, [self](const plat::TimerEvent&) {
        if (auto alive = self.lock()) alive->runtime_.scenes().loadScene(kTitleScene);
    });
}

void BeforeTitle::gotoTitle(const plat::Json& /*reply*/) {
    if (leftForTitle_) return;
    leftForTitle_ = true;
    // Keeps the loader alive to the end of this method: the scene change or nextFunc_ may release
    // the last outside reference, and removeAll still uses members.
    auto keep = shared_from_this();
    // Otherwise the re-download button could still be made visible after the loader has left.
    redownloadTimer_.cancel();
    setText(textsFor(language_).leaving);
    download_->removeAll();
    StartupSystem& system = services_.system;
    system.loadSounds("village");
    system.renewPopupAndComm();
    StartupGateway& gateway = services_.gateway;
    // The opening plays unless event 1 is marked with a boolean true; any other mark counts as
    // unseen. When it plays, nextFunc_ is not called, and the title is passed on as returnScene.
    if (!skipOpening_ && !seen(gateway.getIfShowedEvent(1))) {
        plat::Json rows = gateway.tableRows("json_directinglist");
        const plat::Json* script = findValue(rows, "directingID", 1, "startScript");
        plat::Json params{{"scene", script ? *script : plat::Json()}, {"id", 1}, {"returnScene", kTitleScene}};
        runtime_.scenes().gotoScene(kEventScene, params);
    } else if (nextFunc_) {
        nextFunc_();
    }
    removeAll();
}

void BeforeTitle::runText() {
    // Clearing both timers first lets a second log-in start again at the first text with a full 90
    // s before the button appears.
    stopRotation();
    redownloadTimer_.cancel();
    std::weak_ptr<BeforeTitle> self = weak_from_this();
    redownloadTimer_ = runtime_.app().performWithDelay(scope_, kRedownloadDelayMs, [self](const plat::TimerEvent&) {
        if (auto alive = self.lock()) alive->redownGroup_->setVisible(true);
    });
    const Texts& texts = textsFor(language_);
    setText(texts.flavours[0]);
    // Text 0 is set directly above, so the timer needs only 10 - 1 = 9 firings: counts 1 to 9 pick
    // texts 1 to 9, the last after 27 s. The bound in the callback keeps the index inside the
    // array.
    flavourTimer_ = runtime_.app().performWithDelay(
        scope_, kFlavourIntervalMs,
        [self](const plat::TimerEvent& event) {
            auto alive = self.lock();
            if (!alive || event.count >= kFlavourCount) return;
            alive->setText(textsFor(alive->language_).flavours[static_cast<std::size_t>(event.count)]);
        },
        kFlavourCount - 1);
}

void BeforeTitle::stopRotation() { flavourTimer_.cancel(); }

void BeforeTitle::redownload() {
    if (leftForTitle_) return;
    // Makes a player-state reply that is still on its way stale before the new download begins.
    ++loginRound_;
    stopRotation();
    // A reply that already passed the round check may have this timer pending, so raising the
    // round alone would not stop it.
    titleTimer_.cancel();
    display_->setVisible(false);
    StartupGateway& gateway = services_.gateway;
    // The version goes back to the start value, and is saved, before run is called, so the
    // download has the whole range up to the target to fetch again.
    gateway.setResourceVersion(Download::kResourceStart);
    gateway.saveResourceBox();
    services_.system.record("startup", "re-download");
    std::weak_ptr<BeforeTitle> self = weak_from_this();
    download_->run(services_.context.state().TARGET_RESOURCE_VERSION.value_or(0), [self] {
        if (auto alive = self.lock()) alive->login(alive->credentials());
    });
}

// Takes down only the loader's own display; gotoTitle and the destructor clear the download
// separately.
void BeforeTitle::removeAll() {
    stopRotation();
    if (display_) display_->removeSelf();
}

}  // namespace ov
