/*
 * Builds and runs the village's overlay: the character and asset bars, the windows, and two button
 * groups that slide in from the left and from below. initialize() comes first; setInit() parks the
 * groups, showUI() slides them in, and run() checks the locked contents and starts the refresh
 * timer that stop() cancels. Buttons are found by name in buttons_. The village calls doorOn() and
 * talkOn() to set what the enter and talk buttons will do, and the skill, gift and mail windows
 * are initialized when first opened.
 */
#include "screens/village/generalui.h"

#include <cmath>
#include <cstdio>

#include "core/functions.h"
#include "core/globals.h"
#include "core/main.h"
#include "core/scenery/parallax.h"
#include "growth/rebirth/rebirthwait.h"
#include "growth/shop/gachapopup.h"
#include "growth/skills/skill.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"
#include "screens/shop/assetinfo.h"
#include "screens/shop/shop_windows.h"
#include "screens/village/freegift.h"

namespace ov {

using plat::Json;

namespace {

constexpr double kBottomY = 580;
constexpr double kEventY = 470;
// The move arrows are 132 points tall at their scale: they stand clear of the screen's bottom edge,
// the left one clear of the ad-gift time text above it.
constexpr double kArrowY = 572, kLeftArrowX = 250, kRightArrowX = 880;

// Only the string "TRUE" counts; a JSON boolean or another spelling does not.
bool isTrue(const Json& record, const char* key) {
    const Json* value = plat::field(record, key);
    return value && value->is_string() && value->get<std::string>() == "TRUE";
}

// A missing setting and one that is not a string both give empty text.
std::string settingText(const plat::Settings& settings, const std::string& path) {
    const Json* value = settings.find(path);
    return value && value->is_string() ? value->get<std::string>() : "";
}

}  // namespace

// With a tick of 10 minutes and 90500 ms gone, 509.5 seconds are left, shown as "08:29". Fractions
// are cut off, so the last second reads "00:00". From 600000 ms on there is no value, which means
// the gift is ready.
std::optional<std::string> adGiftTimeLeft(double elapsedMs, int tickMinutes) {
    if (elapsedMs >= tickMinutes * 60000.0) return std::nullopt;
    const double left = tickMinutes * 60 - elapsedMs / 1000;
    const int minutes = static_cast<int>(std::floor(left / 60));
    const int seconds = static_cast<int>(std::floor(left - minutes * 60));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return std::string(text);
}

GeneralUI::GeneralUI(GameContext& context, ModuleNetwork& network, StoreClient& store)
    : UIBase(context, {"images/ui/townmenu/townmenu.png", "imageAtlases.townmenu", false}),
      network_(network),
      store_(store),
      services_(network),
      contentLock_(network, context.runtime().app().tweens()),
      charInfo_(context, network) {}

GeneralUI::~GeneralUI() = default;

// Takes the frames art + "_out" and art + "_press" and files the button under name, by which the
// other methods show, hide or mark it. Names must differ, or the later button takes the earlier
// one's entry.
std::shared_ptr<plat::Button> GeneralUI::makeButton(plat::Group& group, const std::string& name, const std::string& art,
                                                    double x, double y, std::function<void()> action) {
    auto button = addButton(group, sheet(), art + "_out", art + "_press", x, y, std::move(action));
    buttons_[name] = button;
    return button;
}

void GeneralUI::initialize(VillageCommand& command, parallaxScroll&) {
    UIBase::initialize();
    // Kept as a bare pointer that the arrows and the mail callback use later, so the command has
    // to outlive their use.
    command_ = &command;
    auto& root = *display_obj();
    // Stays an empty object when nothing usable is stored, so isTrue() finds no running event. Of
    // a stored list only the first record counts.
    eventInfo_ = Json::object();
    if (auto stored = network_.getBox().get("json_eventinfo"); stored && stored->is_array() && !stored->empty())
        eventInfo_ = (*stored)[0];
    // Ten rows make a package and a remainder is dropped: 45 rows give 4.
    packages_ = static_cast<int>(network_.tableRows("json_lvuppkginfo").size() / 10);

    charInfo_.initialize();
    root.insert(charInfo_.display_obj());
    assetInfo_ = std::make_shared<AssetInfoBar>(context(), network_, makeShopWindows(context(), network_, store_));
    assetInfo_->initialize();
    root.insert(assetInfo_->display_obj());
    removes.push_back(assetInfo_);
    // Only made here; pressTalk() initializes and inserts it at the first visit to the "post"
    // zone.
    mailBox_ = std::make_shared<Mailbox>(context(), services_, network_.ui());
    removes.push_back(mailBox_);
    // onSkill() initializes this panel on its first press and only then adds it to removes. The
    // callback lets the panel tell contentLock_ which content has been visited.
    skill_ = std::make_shared<SkillPanel>(context(), network_,
                                          [this](const std::string& content) { contentLock_.setIfBeen(content); });
    message_ = std::make_shared<Message>(context());
    message_->initialize();
    root.insert(message_->display_obj());
    removes.push_back(message_);
    coupon_ = std::make_shared<Coupon>(context(), services_, network_.ui(), runtime().services().clipboard);
    coupon_->initialize();
    root.insert(coupon_->display_obj());
    removes.push_back(coupon_);
    twitterGift_ = std::make_shared<TwitterGift>(context(), services_, network_.ui(), runtime().services().socialPost,
                                                 [this] { return std::make_shared<GachaPopup>(context(), network_); });
    twitterGift_->initialize();
    root.insert(twitterGift_->display_obj());
    removes.push_back(twitterGift_);
    // Initialized by pressAdGift() on the first press, when it is also given the asset bar.
    freeGift_ = std::make_shared<FreeGift>(context(), network_);

    lefts_ = newGroup();
    rights_ = newGroup();
    auto& l = *lefts_;
    auto& r = *rights_;
    makeButton(l, "pkg30", "icon_30pack", 60, 150, [this] { assetInfo_->onBuyDia(); });
    // pkgNo_ is read at the press, so the scene gets the number last set by refreshPkgButton().
    makeButton(l, "LvPkg", "icon_lvuppack", 60, 250, [this] {
        runtime().scenes().gotoScene(kLvPkgScene, Json{{"pkgNo", pkgNo_}});
    });
    makeButton(l, "wake", "icon_wake", 60, 350, [this] { pressRebirth(false); });
    makeButton(l, "wake2", "icon_wake2", 160, 350, [this] { pressRebirth(true); });
    makeButton(l, "gacha", "btn_gacha", 60, 450, [this] {
        twitterGift_->show();
        twitterGift_->display_obj()->toFront();
    });
    makeButton(l, "adGift", "btn_giftfree", 160, 450, [this] { pressAdGift(); });
    makeButton(l, "coupon", "btn_coupon", 160, 250, [this] {
        coupon_->show();
        coupon_->refresh();
    });
    makeButton(r, "quest", "btn_quest", 310, kBottomY, [] {});
    makeButton(r, "pet", "btn_pet", 410, kBottomY, [] {});
    makeButton(r, "skill", "btn_skill", 420, kBottomY, [this] { onSkill(); });
    makeButton(r, "inven", "btn_inven", 530, kBottomY, [this] { runtime().scenes().gotoScene(kEquipScene); });
    makeButton(r, "house", "btn_house", 640, kBottomY, [this] { runtime().scenes().gotoScene(kAzitScene); });
    makeButton(r, "battle", "btn_battle", 750, kBottomY,
               [this] { runtime().scenes().gotoScene(VillageCommand::kMapSelectScene); });
    makeButton(r, "dia2x", "icon_diadouble", 900, kEventY, [this] { assetInfo_->onBuyDia(); });
    makeButton(r, "party", "icon_party", 800, kEventY, [this] {
        runtime().scenes().gotoScene(VillageCommand::kEquipShopScene, Json{{"show", "equipPopup"}});
    });
    makeButton(r, "recommend", "btn_recommend", 900, 150, [this] {
        // Language and address are looked up at each press, so a change of language needs no
        // rebuild. An empty address opens nothing.
        const bool english = network_.getLanguage() == kLanguageEnglish;
        const std::string url =
            settingText(runtime().settings(), english ? "village.recommendUrl_eng" : "village.recommendUrl");
        if (!url.empty()) runtime().device().openURL(url);
    });
    // The arrows are created directly because makeButton() takes an action without arguments,
    // while onMove() needs the phase of the button event. Both use the same art, the right one
    // turned by 180 degrees.
    for (const char* tag : {"left", "right"}) {
        plat::ButtonOptions options;
        options.sheet = sheet();
        options.defaultFrame = "btn_viligearrow_out";
        options.overFrame = "btn_viligearrow_press";
        options.id = tag;
        const std::string name = tag;
        options.onEvent = [this, name](const plat::ButtonEvent& e) { command_->onMove(e.phase, name); };
        auto arrow = plat::Button::create(std::move(options));
        arrow->setScale(1.2, 1.2);
        if (name == "right") arrow->setRotation(180);
        arrow->setPosition(name == "left" ? kLeftArrowX : kRightArrowX, kArrowY);
        r.insert(arrow);
        buttons_[name] = arrow;
    }
    // Shares its place with the talk button; both start hidden, and doorOn() or talkOn() brings up
    // the one that is needed.
    makeButton(root, "inButton", "btn_in", 480, 420, [this] {
        if (!inScene_.empty()) runtime().scenes().gotoScene(inScene_);
    })->setScale(0.8, 0.8);
    makeButton(root, "talk", "btn_talk", 480, 420, [this] { pressTalk(); })->setScale(0.8, 0.8);
    // Both groups start at their parked positions; showUI() brings them to 0.
    l.setX(kParkLeftX);
    r.setY(kParkRightY);

    pkgLabel_ = newCandyText("num_charalv", "1");
    pkgLabel_->setScale(1.4, 1.4);
    buttons_["LvPkg"]->insert(pkgLabel_);
    pkgLabel_->setPosition(0, 30);
    for (const char* name : {"skill", "inven", "wake", "wake2"}) {
        auto& b = *buttons_[name];
        auto exc = wholeSheetSprite(sheet(), "icon_exclamation_small");
        exc->setScale(1.3, 1.3);
        // Puts the mark 12 points in from the button's upper left corner: on a button 100 wide, x
        // is -38. The size is read before the insert, so the mark cannot add to it.
        exc->setPosition(-b.contentWidth() / 2 + 12, -b.contentHeight() / 2 + 12);
        b.insert(exc);
        // The entries checkContents() and onSkill() pass to contentLock_.
        marked_[name] = MarkedButton{buttons_[name], exc, {}, false};
    }
    // Lies exactly over its button's place; refreshGiftButton() shows one of the two. The gacha
    // pair below works the same way.
    adGiftDisable_ = wholeSheetSprite(sheet(), "btn_giftfree_disable");
    adGiftDisable_->setPosition(buttons_["adGift"]->x(), buttons_["adGift"]->y());
    l.insert(adGiftDisable_);
    gachaDisable_ = wholeSheetSprite(sheet(), "btn_gacha_disable");
    gachaDisable_->setPosition(buttons_["gacha"]->x(), buttons_["gacha"]->y());
    l.insert(gachaDisable_);
    // A first text only; refreshGiftButton() replaces it on the first refresh.
    timeText_ = addLabel(l, "준비 중", {network_.locale().getMainFont(), 12, {1, 1, 1, 1}, 0, plat::TextAlign::Center},
                         buttons_["adGift"]->x(), buttons_["adGift"]->y() + 56);
    for (const char* hidden : {"quest", "pet", "coupon", "talk", "inButton"}) buttons_[hidden]->setVisible(false);
    if (!SHOW_AD) buttons_["adGift"]->setVisible(false);
    // The button groups were inserted after these two and would cover them. The tweet gift window
    // goes last and so ends up on top.
    assetInfo_->display_obj()->toFront();
    twitterGift_->display_obj()->toFront();
}

// An unknown name throws, as at() does.
plat::Button& GeneralUI::button(const std::string& name) const { return *buttons_.at(name); }

// Puts everything back to where showUI() starts from, with the zone and event buttons hidden.
void GeneralUI::setInit() {
    charInfo_.setInit();
    assetInfo_->setInit();
    lefts_->setX(kParkLeftX);
    rights_->setY(kParkRightY);
    for (const char* hidden : {"talk", "inButton", "dia2x", "party", "recommend"}) buttons_[hidden]->setVisible(false);
}

void GeneralUI::showUI() {
    // Hidden during the slide; the right group's tween shows them again once it has finished.
    for (const char* hidden : {"dia2x", "party", "recommend"}) buttons_[hidden]->setVisible(false);
    charInfo_.showUI();
    assetInfo_->showUI();
    // Lets the network module reach this bar; removeAll() withdraws it.
    network_.setAssetInfo(assetInfo_.get());
    auto& tweens = runtime().app().tweens();
    // A slide still under way would keep moving the group against the new one.
    tweens.cancel(transitions["lefts"]);
    tweens.cancel(transitions["rights"]);
    // from() starts at the given value and ends at the present one, so the group is put at its
    // final place first. The left group thus runs from kParkLeftX to 0, the right one from
    // kParkRightY to 0.
    lefts_->setX(0);
    plat::TweenParams left;
    left.values[plat::TweenProperty::X] = kParkLeftX;
    left.time = kSlideMs;
    transitions["lefts"] = tweens.from(scope(), lefts_, left);
    rights_->setY(0);
    plat::TweenParams right;
    right.values[plat::TweenProperty::Y] = kParkRightY;
    right.time = kSlideMs;
    // Runs kSlideMs later and uses this object, hence the guard by alive_.
    right.onComplete = alive_.guard([this] {
        buttons_["dia2x"]->setVisible(isTrue(eventInfo_, "cashx2"));
        buttons_["party"]->setVisible(isTrue(eventInfo_, "gachaEvent"));
        buttons_["recommend"]->setVisible(true);
    });
    transitions["rights"] = tweens.from(scope(), rights_, right);
}

void GeneralUI::checkContents() {
    contentLock_.checkButton(marked_["skill"], "skill");
    contentLock_.checkButton(marked_["inven"], "equip");
    // On the "beta" target the two wake buttons are left out of the check.
    if (context().state().SERVER_TARGET.value_or("") == "beta") return;
    contentLock_.checkButton(marked_["wake"], "rebirth");
    contentLock_.checkButton(marked_["wake2"], "rebirth");
}

void GeneralUI::run() {
    checkContents();
    assetInfo_->run();
    // Without this a second run() would leave two timers ticking.
    timers["refreshTimer"].cancel();
    timers["refreshTimer"] = runtime().app().performWithDelay(
        alive_, kRefreshMs,
        [this](const plat::TimerEvent&) {
            // Only these two buttons change with time alone; the others are brought up to date by
            // refresh().
            refreshGiftButton();
            refreshGachaButton();
        },
        0);
    // The timer's first tick comes only after kRefreshMs, so the buttons are set right at once.
    refresh();
}

void GeneralUI::refresh() {
    charInfo_.refresh();
    refreshGiftButton();
    refreshGachaButton();
    refreshPkgButton();
}

void GeneralUI::stop() {
    assetInfo_->stop();
    mailBox_->stop();
    timers["refreshTimer"].cancel();
    UIBase::stop();
}

void GeneralUI::refreshGiftButton() {
    // Both times have to be milliseconds of the same clock. The cool-down itself comes from the
    // session, in minutes.
    const double elapsed = runtime().app().clock().nowMs() - network_.session().getLastAdWatchTime();
    const bool english = network_.getLanguage() == kLanguageEnglish;
    if (auto left = adGiftTimeLeft(elapsed, network_.session().getFreeGiftTick())) {
        adGiftDisable_->setVisible(true);
        buttons_["adGift"]->setVisible(false);
        timeText_->setText(*left);
    } else {
        adGiftDisable_->setVisible(false);
        buttons_["adGift"]->setVisible(true);
        timeText_->setText(english ? "Ready" : "준비완료");
    }
    // Must stay after the branch above, which makes the button visible again whenever the gift is
    // ready.
    if (!SHOW_AD) {
        buttons_["adGift"]->setVisible(false);
        timeText_->setVisible(false);
    }
}

void GeneralUI::refreshGachaButton() {
    // Exactly one of the button and its disabled picture is visible afterwards.
    const bool offered = tweetGiftOffered(network_.clock().getLastSnTime(), network_.getCurrentTime());
    buttons_["gacha"]->setVisible(offered);
    gachaDisable_->setVisible(!offered);
}

// Works out the next package from the hero's package_lv: 0 gives number 1, and 20 gives 3. With 4
// packages in the table, a level of 40 gives 5, so the button and its label disappear. A missing
// hero or level counts as 0.
void GeneralUI::refreshPkgButton() {
    if (pkgDone_) return;
    const Json& hero = network_.getChar();
    const Json* level = hero.is_object() ? plat::field(hero, "package_lv") : nullptr;
    const double packageLv = level ? plat::readNumber(*level).value_or(0) : 0;
    pkgNo_ = static_cast<int>(std::floor(packageLv / 10)) + 1;
    pkgLabel_->setText(std::to_string(pkgNo_));
    if (packages_ < pkgNo_) {
        // From here on the method returns at once, so the button stays hidden for the life of this
        // object.
        pkgDone_ = true;
        buttons_["LvPkg"]->setVisible(false);
        pkgLabel_->setVisible(false);
    }
}

void GeneralUI::pressRebirth(bool fast) { RebirthWait::enter(network_, runtime().scenes(), context().state(), fast); }

void GeneralUI::onSkill() {
    // The panel is given the asset bar, which initialize() must have made by then.
    if (!skillInited_) {
        skill_->initialize(assetInfo_.get());
        display_obj()->insert(skill_->display_obj());
        removes.push_back(skill_);
        skillInited_ = true;
    }
    skill_->show();
    skill_->refresh(network_.getCurrentCharacter());
    // Opening the panel may have changed what contentLock_ knows of "skill", so the button's mark
    // is checked again.
    contentLock_.checkButton(marked_["skill"], "skill");
}

void GeneralUI::pressAdGift() {
    if (!adGiftInited_) {
        freeGift_->initialize(assetInfo_.get());
        display_obj()->insert(freeGift_->display_obj());
        removes.push_back(freeGift_);
        adGiftInited_ = true;
    }
    freeGift_->show();
    freeGift_->refresh();
}

// Clears the screen for a mail or talk window and restores it afterwards. The talk button lies
// outside both groups, so it is switched separately; showing it again suits callers that came from
// it.
void GeneralUI::showGroups(bool shown) {
    lefts_->setVisible(shown);
    rights_->setVisible(shown);
    buttons_["talk"]->setVisible(shown);
}

void GeneralUI::pressTalk() {
    if (!talkZone_) return;
    // A copy, so a talkOn() during the call cannot change the zone being handled.
    const VillageZone zone = *talkZone_;
    if (zone.name == "post") {
        showGroups(false);
        if (!mailInited_) {
            mailBox_->initialize();
            display_obj()->insert(mailBox_->display_obj());
            mailInited_ = true;
        }
        // Brings the asset bar up to date and gives the command the player's current mails.
        auto follow = [this] {
            assetInfo_->refresh();
            command_->refreshMail(network_.player().getMails());
        };
        // The first callback brings the groups back. Both are guarded because the mailbox calls
        // them later, when this object may be gone.
        mailBox_->show(alive_.guard([this] { showGroups(true); }), alive_.guard(follow));
        return;
    }
    showGroups(false);
    MessageRequest request;
    request.name = zone.npcName;
    request.text = zone.talk;
    request.width = 480;
    request.x = 480;
    request.y = 320 + 200;
    // The groups return only through this callback, so every message shown from here needs it.
    request.nextFunc = alive_.guard([this] { showGroups(true); });
    message_->show(std::move(request));
}

void GeneralUI::doorOn(const std::string& scene) {
    // Kept after doorOff(), which only hides the button; the next doorOn() replaces it.
    inScene_ = scene;
    buttons_["inButton"]->setVisible(true);
}

void GeneralUI::doorOff() { buttons_["inButton"]->setVisible(false); }

void GeneralUI::talkOn(const VillageZone& zone) {
    talkZone_ = zone;
    buttons_["talk"]->setVisible(true);
}

// talkZone_ keeps its last value; only the button goes.
void GeneralUI::talkOff() { buttons_["talk"]->setVisible(false); }

void GeneralUI::removeAll() {
    timers["refreshTimer"].cancel();
    // Another screen may have registered its own bar by now, so the pointer is cleared only if it
    // is still this one. It has to happen before the bar is taken down.
    if (network_.assetInfo() == assetInfo_.get()) network_.setAssetInfo(nullptr);
    // A direct member that was not added to removes, so it is taken down here.
    charInfo_.removeAll();
    UIBase::removeAll();
}

}  // namespace ov
