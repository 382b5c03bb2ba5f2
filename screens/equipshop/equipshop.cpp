/*
 * Builds the room's pictures, buttons and pop-up once in initialize(), and sets the changing parts
 * going again on each run(). The content lock decides there between the apology, which ends the
 * run early, and a greeting looked up for the current hero. The eye drives itself through a sprite
 * listener and a timer, while the new mark depends on the lock and the pop-up's visit key. stop()
 * ends the timer and the tween, so it belongs between two showings.
 */
#include "screens/equipshop/equipshop.h"

#include "core/console.h"
#include "core/functions.h"
#include "growth/common/textrequest.h"
#include "growth/shop/gachapopup.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/shop/assetinfo.h"

namespace ov {

namespace {

using plat::Json;

constexpr const char* kLockedKorean =
    "장비 상점 사장대리 제나입니다. 죄송해요. 스승님이 계시지 않아 아이템의 준비에 좀 더 시간이 필요할 것 같아요. "
    "다시 꼭 들려주세요.";
constexpr const char* kLockedEnglish =
    "Hello. I am Dirud, a temporary owner of this shop. I’m sorry, it’s taking me longer to prepare the equipments "
    "without my teacher’s help... Please come back later.";

// Turns steps counted from frame f into sheet frame numbers: with f = 40, the steps 0, 1, 2 become
// 40, 41, 42. The single loop lets the sequence end, and that end is what schedules the next
// blink.
plat::SpriteSequence eyeSequence(const char* name, int f, std::vector<int> steps, double time) {
    plat::SpriteSequence sequence;
    sequence.name = name;
    for (int step : steps) sequence.frames.push_back(f + step);
    sequence.time = time;
    sequence.loopCount = 1;
    return sequence;
}

}  // namespace

EquipShop::EquipShop(GameContext& context, ModuleNetwork& network)
    : UIBase(context, equipShopSheet()),
      network_(network),
      contentLock_(network, context.runtime().app().tweens()) {}

EquipShop::~EquipShop() { spriteTimer_.cancel(); }

void EquipShop::initialize(AssetInfoBar* assetInfo) {
    if (uiinitialized()) return;
    UIBase::initialize();
    assetInfo_ = assetInfo;
    // The language is read once here, so a later change does not reach this text.
    lockedText_ = network_.getLanguage() == kLanguageEnglish ? kLockedEnglish : kLockedKorean;
    auto back = newImage("equipshop_b");
    back->setScale(2, 2);
    back->setPosition(480, 320);
    newImage("img_shopkeeper")->setPosition(300, 390);
    // The steps run from 0 to 3, so the three frames after "inven_ani00" must follow it directly
    // in the sheet.
    const int f = sheet()->frameIndex("inven_ani00");
    eye_ = newSprite({eyeSequence("once", f, {0, 1, 2, 3, 2, 0, 1, 2, 3, 2, 0}, kOnceMs),
                      eyeSequence("twice", f, {0, 1, 2, 3, 2, 0}, kTwiceMs)});
    eye_->setPosition(300, 300);
    eye_->addSpriteListener(scope(), [this](const plat::SpriteEvent& event) {
        if (event.phase == plat::SpritePhase::Ended) onBlinkEnded();
    });
    auto front = newImage("equipshop_f");
    front->setScale(2, 2);
    front->setPosition(480, 320);

    buttonGroup_ = newGroup();
    diaBox_ = plat::Button::create([this] {
        plat::ButtonOptions options;
        options.sheet = sheet();
        options.defaultFrame = "btn_diabox_out";
        options.overFrame = "btn_diabox_press";
        options.onRelease = [this](const plat::ButtonEvent&) { showEquipPopup(); };
        return options;
    }());
    diaBox_->setPosition(480, 570);
    buttonGroup_->insert(diaBox_);
    exc_ = wholeSheetSprite(sheet(), "icon_exc");
    exc_->setScale(1.5, 1.5);
    // The mark sits 10 points in from the button's top right corner: a button 200 by 80 would put
    // it at (570, 540).
    exc_->setPosition(480 + diaBox_->contentWidth() / 2 - 10, 570 - diaBox_->contentHeight() / 2 + 10);
    exc_->setVisible(false);
    buttonGroup_->insert(exc_);
    // The lock is given the whole group, so the button and its mark are handled together.
    buttons_.button = buttonGroup_;

    newImage("img_inven_speech")->setPosition(650, 200);
    speechText_ = newClerkSpeech(*this, network_.locale().getMainFont(), 470, 140);
    newButton({"btn_back_out", "btn_back_press", [this] { onBack(); }, {}})->setPosition(50, 590);

    // Inserted last, so the pop-up is drawn over the room and its buttons.
    equipPopup_ = std::make_shared<EquipPopup>(context(), network_);
    equipPopup_->initialize();
    display_obj()->insert(equipPopup_->display_obj());
    removes.push_back(equipPopup_);
}

void EquipShop::run() {
    blink();
    contentLock_.checkButton(buttons_, kContentKey);
    checkBeen();
    // Leaves before setIfBeen(), so seeing the locked shop does not count as a visit.
    if (contentLock_.getIfLocked(kContentKey)) {
        speechText_->setText(lockedText_);
        return;
    }
    const int n = context().runtime().random().range(1, kGreetings);
    // A draw of 2 gives "equipShopSpeech2" plus the language suffix, read from the current hero's
    // row.
    const std::string column = "equipShopSpeech" + std::to_string(n) + languageSuffix(context().gateway());
    const Json heroes = network_.tableRows("json_charbaseinfo");
    const Json* line = findValue(heroes, "id", network_.getCurrentCharacter(), column);
    if (!line) consolePrint("error in finding Value");
    // A missing row or a value that is not text leaves the speech bubble empty.
    speechText_->setText(line && line->is_string() ? line->get<std::string>() : "");
    contentLock_.setIfBeen(kContentKey);
}

void EquipShop::blink() {
    eye_->setSequence(context().runtime().random().range(1, 2) == 1 ? "once" : "twice");
    eye_->play();
}

void EquipShop::onBlinkEnded() {
    // The flag stays set after the second blink starts, so the end of that one schedules nothing
    // more until stop() clears it.
    if (blinkPending_) return;
    blinkPending_ = true;
    // A draw of 700 gives a rest of 800 ms.
    const double rest = context().runtime().random().range(500, 1000) + kRestExtraMs;
    spriteTimer_ = runtime().app().performWithDelay(scope(), rest, [this](const plat::TimerEvent&) { blink(); });
}

void EquipShop::checkBeen() {
    // The old tween goes first, so repeated calls do not leave two blinks running on the mark.
    runtime().app().tweens().cancel(excBlink_);
    const bool show = !contentLock_.getIfLocked(kContentKey) && !contentLock_.getIfBeen(EquipPopup::kVisitKey);
    exc_->setVisible(show);
    if (!show) return;
    // A cancelled blink may have left the mark half faded.
    exc_->setAlpha(1);
    excBlink_ = contentLock_.blink(exc_);
}

void EquipShop::showEquipPopup() {
    equipPopup_->showPopup();
    // Comes after the opening, so a visit recorded by the pop-up takes the mark away at once.
    checkBeen();
}

void EquipShop::onBack() { runtime().scenes().gotoScene(kVillageScene); }

void EquipShop::stop() {
    spriteTimer_.cancel();
    // Without this the next showing would blink once instead of twice.
    blinkPending_ = false;
    runtime().app().tweens().cancel(excBlink_);
    UIBase::stop();
}

void EquipShop::removeAll() {
    stop();
    UIBase::removeAll();
}

}  // namespace ov
