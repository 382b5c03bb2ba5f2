/*
 * Turns held arrows into walking and street positions into zone events. initialize() has to come
 * first, since it stores the scenery, hero and menu and builds the zones; run() then works out the
 * hero's street position and starts the frame listener. onMove() records the direction and whether
 * an arrow is held. step() acts on that each frame: it updates pcPos_, lets moves() shift hero or
 * scenery, and passes zone crossings to runEvent().
 */
#include "screens/village/villagecommand.h"

#include <algorithm>

#include "core/console.h"
#include "core/functions.h"
#include "core/scenery/parallax.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/village/villagefigure.h"

namespace ov {

using plat::Json;

namespace {

constexpr int kAnyHero = 20000;

// Numbers become text, so a cell may hold either kind; a missing field or another type reads as
// empty.
std::string textField(const Json& row, const std::string& key) {
    const Json* value = plat::field(row, key);
    if (!value) return "";
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number()) return plat::numberToText(value->get<double>());
    return "";
}

double numberField(const Json& row, const char* key, double fallback) {
    const Json* value = plat::field(row, key);
    return value ? plat::readNumber(*value).value_or(fallback) : fallback;
}

VillageZone fixedZone(const char* name, double fromX, double toX, const std::string& tag, bool change,
                      const char* scene) {
    VillageZone zone;
    zone.name = name;
    zone.fromX = fromX;
    zone.toX = toX;
    zone.tag = tag;
    zone.change = change;
    zone.scene = scene;
    return zone;
}

}  // namespace

VillageCommand::VillageCommand(GameContext& context, ModuleNetwork& network)
    : context_(context),
      runtime_(context.runtime()),
      network_(network) {}

VillageCommand::~VillageCommand() { stop(); }

// The three references are kept as plain pointers, so they must outlive the running listener.
// buildZones() needs bg_ to be set already.
void VillageCommand::initialize(parallaxScroll& bg, VillageFigure& pc, VillageMenuPort& ui) {
    bg_ = &bg;
    pc_ = &pc;
    ui_ = &ui;
    contentLock_.emplace(network_, runtime_.app().tweens());
    balloon_ = std::make_shared<Balloon>(context_);
    balloon_->initialize();
    mailBalloon_ = std::make_shared<Balloon>(context_);
    mailBalloon_->initialize();
    bg.addObject(balloon_->display_obj(), 1, 0, 0);
    bg.addObject(mailBalloon_->display_obj(), 1, kMailX, kMailY);
    isMoving_ = false;
    leaving_ = false;
    buildZones();
}

// Both flags of a fresh zone are false, so a hero already standing inside one gets its "on" event
// at the first step.
void VillageCommand::buildZones() {
    events_.clear();
    events_.push_back(fixedZone("post", 180, 450, "npc_postman", false, ""));
    events_.push_back(fixedZone("door", 828, 1016, "rzsign_01", true, kEquipShopScene));
    events_.push_back(fixedZone("door", 2138, 2359, "", false, kRovazoScene));
    addTownspeople();
}

// Hides everyone first, then shows the people whose rows fit the level (both limits inclusive) and
// the hero. A row can add a talk zone, a say zone, both or neither.
void VillageCommand::addTownspeople() {
    bg_->hideNPCs();
    const double level = network_.progress().getAzitLevel();
    const int hero = network_.getCurrentCharacter();
    const std::string suffix = network_.getLanguage() == kLanguageEnglish ? "_eng" : "";
    for (const Json& row : network_.tableRows("json_villagenpcinfo")) {
        if (!row.is_object()) continue;
        const double minLevel = numberField(row, "azitLevelMin", 0), maxLevel = numberField(row, "azitLevelMax", 0);
        const int playerChar = static_cast<int>(numberField(row, "playerChar", 0));
        // A row without azitLevelMax reads as 0 and fits no level above 0; a missing playerChar
        // also reads as 0, not as kAnyHero.
        if (level < minLevel || level > maxLevel || (playerChar != kAnyHero && playerChar != hero)) continue;
        const std::string tag = textField(row, "tag");
        const BgObject* object = tag.empty() ? nullptr : bg_->getObjectByTag(tag);
        if (!object) {
            consolePrint({"villagenpcinfo: no scenery object tagged", tag});
            continue;
        }
        const double x = numberField(row, "npcX", 0), y = numberField(row, "npcY", 0);
        object->obj->setPosition(x, y);
        object->obj->setVisible(true);
        VillageZone person = fixedZone("", x - kNpcHalfWidth, x + kNpcHalfWidth, tag, false, "");
        person.npcName = textField(row, "npcName" + suffix);
        person.x = x;
        person.y = y;
        // The plain talk1 field decides whether to look for talk, but the pages come from the
        // fields with the language suffix. Blank pages are dropped, and a row left with none adds
        // no zone.
        if (!textField(row, "talk1").empty()) {
            VillageZone talk = person;
            talk.name = "talk";
            for (int i = 1; i <= 3; ++i) {
                std::string page = textField(row, "talk" + std::to_string(i) + suffix);
                if (!page.empty()) talk.talk.push_back(std::move(page));
            }
            if (!talk.talk.empty()) events_.push_back(std::move(talk));
        }
        if (!textField(row, "say").empty()) {
            VillageZone say = person;
            say.name = "say";
            say.say = textField(row, "say" + suffix);
            events_.push_back(std::move(say));
        }
    }
}

void VillageCommand::refreshMail(const Json& mails) {
    const std::size_t count = mails.is_array() ? mails.size() : 0;
    if (count == 0) {
        mailBalloon_->hide();
        return;
    }
    const bool english = network_.getLanguage() == kLanguageEnglish;
    mailBalloon_->showText(fillText(english ? "You've got %s mails! " : "편지가 %s개 왔어요!", {std::to_string(count)}),
                           "right");
    mailBalloon_->display_obj()->setPosition(kMailX, kMailY);
}

void VillageCommand::run() {
    rightLimit_ = bg_->getLayerWidth(1);
    // Screen x minus the layer's offset gives the street position: a hero at 480 with the layer at
    // -300 stands at 780.
    pcPos_ = pc_->getPos().x - bg_->getLayerPosX(1);
    leaving_ = false;
    // The handle check keeps a repeated run() from adding a second listener, which would walk two
    // steps a frame.
    if (!handleEnterFrame_)
        handleEnterFrame_ = runtime_.app().addEnterFrame(scope_, [this](const plat::FrameEvent&) { step(); });
    markSign();
    if (pc_->state().empty()) pc_->standRight();
}

// Blinks exc when both contentLock_ checks on equipShop are false, and hides it otherwise. The old
// blink is cancelled before either outcome, so repeated run() calls don't stack tweens.
void VillageCommand::markSign() {
    const BgObject* sign = bg_->getObjectByTag("rzsign_01");
    if (!sign || !sign->exc) return;
    runtime_.app().tweens().cancel(signBlink_);
    if (contentLock_->getIfLocked("equipShop") || contentLock_->getIfBeen("equipShop")) {
        sign->exc->setVisible(false);
        return;
    }
    sign->exc->setVisible(true);
    sign->exc->setAlpha(1);
    // To alpha 0 and back, over and over, like the content marks.
    plat::TweenParams blink;
    blink.values[plat::TweenProperty::Alpha] = 0;
    blink.time = kSignBlinkMs;
    blink.easing = plat::Easing::ContinuousLoop;
    blink.iterations = -1;
    signBlink_ = runtime_.app().tweens().to(scope_, sign->exc, blink);
}

// A zero handle means no listener, so repeated calls do nothing and run() can register again. The
// listener captures this, hence the call from the destructor.
void VillageCommand::stop() {
    if (handleEnterFrame_) runtime_.app().removeEnterFrame(handleEnterFrame_);
    handleEnterFrame_ = 0;
}

void VillageCommand::onMove(plat::TouchPhase phase, const std::string& tag) {
    direction_ = tag;
    if (phase == plat::TouchPhase::Began) {
        isMoving_ = true;
        return;
    }
    // A cancelled touch ends the walk like a lifted one; otherwise isMoving_ would stay set and
    // the hero would walk on.
    if (phase != plat::TouchPhase::Ended && phase != plat::TouchPhase::Cancelled) return;
    isMoving_ = false;
    if (tag == "left") pc_->standLeft();
    else pc_->standRight();
}

// With a right limit of 2400, 0 is region 1, 470 is 2, 480 to 1920 is 3, 1930 is 4 and 2400 is 5.
// Each end is tested before its neighbouring range, which would otherwise swallow it.
int VillageCommand::getPos(double p, double rightLimit) {
    if (p <= 0) return 1;
    if (p < kRestX) return 2;
    if (p >= rightLimit) return 5;
    if (p > rightLimit - kRestX) return 4;
    return 3;
}

// In region 3 the hero takes a walk pose while the scenery shifts the opposite way; in regions 2
// and 4 the scenery rests and the hero itself moves.
void VillageCommand::moves(int region, const std::string& direction) {
    const bool left = direction == "left";
    switch (region) {
        case 1:
            if (left) pc_->walkLeft();
            else pc_->right(kStep);
            break;
        case 3:
            if (left) {
                pc_->walkLeft();
                bg_->goRight();
            } else {
                pc_->walkRight();
                bg_->goLeft();
            }
            break;
        case 5:
            if (left) {
                pc_->left(kStep);
            } else if (!leaving_) {
                leaving_ = true;
                runtime_.scenes().gotoScene(kMapSelectScene);
            }
            break;
        default:
            if (left) pc_->left(kStep);
            else pc_->right(kStep);
    }
}

// Zones are tested against the position from before this frame's move, so a step from 170 to 180
// enters the post zone on the next frame, even if the arrow is released meanwhile.
void VillageCommand::step() {
    const double p0 = pcPos_;
    if (isMoving_) {
        pcPos_ = std::clamp(pcPos_ + (direction_ == "left" ? -kStep : kStep), 0.0, rightLimit_);
        moves(getPos(pcPos_, rightLimit_), direction_);
    }
    for (auto& zone : events_) {
        zone.isInEvent = zone.fromX <= p0 && p0 <= zone.toX;
        if (zone.isInEvent && !zone.wasInEvent) runEvent(zone, "on");
        else if (!zone.isInEvent && zone.wasInEvent) runEvent(zone, "off");
        // Remembering the result makes an event fire at the crossing, not on each frame spent
        // inside.
        zone.wasInEvent = zone.isInEvent;
    }
}

void VillageCommand::runEvent(VillageZone& zone, const std::string& state) {
    const bool on = state == "on";
    if (zone.name == "door") {
        if (on) ui_->doorOn(zone.scene);
        else ui_->doorOff();
        if (zone.change) {
            if (const BgObject* object = bg_->getObjectByTag(zone.tag); object && object->change) object->change(state);
        }
    } else if (zone.name == "talk" || zone.name == "post") {
        if (on) ui_->talkOn(zone);
        else ui_->talkOff();
    } else if (zone.name == "say") {
        if (!on) {
            balloon_->hide();
            return;
        }
        balloon_->showText(zone.say, "right");
        balloon_->display_obj()->setPosition(zone.x, zone.y - kSayAbove);
    }
}

// The null checks cover a call before initialize() has made the balloons. The sign's blink has no
// end of its own, so it is cancelled here.
void VillageCommand::removeAll() {
    stop();
    runtime_.app().tweens().cancel(signBlink_);
    if (balloon_) balloon_->removeAll();
    if (mailBalloon_) mailBalloon_->removeAll();
}

}  // namespace ov
