/*
 * Shows the enemy of the latest contact and hides the panel again after a quiet spell. showInfo
 * updates the gauge and element at once, but passes the name and face through pending fields,
 * which applyPending draws at most once per frame time from there. A single repeating timer runs
 * check, which draws what is still pending, closes the 100 ms window and hides the panel at its
 * deadline. What was last drawn is remembered, so a repeated enemy costs no new layout or frame
 * lookup.
 */
#include "battle/hud/enemyui.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

constexpr const char* kFacePrefix = "enemyface/";
// The empty first entry stands for no element, so an element's number is its index here.
constexpr const char* kElementFrames[] = {nullptr,
                                          "icon_property_dark",
                                          "icon_property_light",
                                          "icon_property_ground",
                                          "icon_property_water",
                                          "icon_property_fire"};
constexpr const char* kCheckTimer = "enemyShowTimer";
constexpr double kCheckEveryMs = 1;

}  // namespace

// 333 of 1000 gives 0.33. 1 of 1000 rounds to 0 and is raised to 0.0001, as are negative HP and a
// maximum of 0, so the gauge's scale is never zero.
double enemyUi::gaugeRatio(double hp, double maxHp) {
    const double ratio = maxHp > 0 ? std::round(hp / maxHp * 100) / 100 : 0;
    return std::max(ratio, 0.0001);
}

const char* enemyUi::elementFrame(int element) {
    return element >= kElementDark && element <= kElementFire ? kElementFrames[element] : nullptr;
}

enemyUi::enemyUi(GameContext& context) : playscenebase(context), context_(context) {}

enemyUi::~enemyUi() { playscenebase::stop(); }

void enemyUi::initialize(std::optional<std::string> imageSheet, std::optional<std::string> imageSheetLua) {
    consolePrint(" -- enemyUi InitialLize-- ");
    playscenebase::initialize(std::move(imageSheet), std::move(imageSheetLua));
    newImage("bg_mob_gaugeback")->setPosition(818, 106);
    guage_ = newImage("bg_mob_gauge");
    guage_->setAnchor(1, 0.5);
    guage_->setPosition(kGaugeRightX, 106);
    guage_->setXScale(kGaugeFull);
    plate_ = newImage("bg_mobname_2");
    plate_->setAnchor(1, 0.5);
    plate_->setPosition(kNameRightX, 106);
    cap_ = newImage("bg_mobname_1");
    cap_->setAnchor(1, 0.5);
    cap_->setPosition(kNameRightX + 2, 106);
    newImage("bg_mob")->setPosition(840, 106);
    plat::TextOptions name;
    name.font = context_.mainFont();
    name.fontSize = 16;
    nameText_ = newText(name, kNameRightX, 130);
    nameText_->setAnchor(1, 0.5);
    enemyFace_ = newImage("enemyface/bg_ghost soldier");
    enemyFace_->setPosition(915, 117);
    enemyAttr_ = newImage("icon_property_dark");
    enemyAttr_->setPosition(916, 79);
    // Looked up once: a contact's element costs no frame-name lookup.
    for (int element = kElementDark; element <= kElementFire; ++element) {
        // An index of 0 marks a frame the sheet does not have; showElement hides the icon then.
        elementFrames_[element] = sheet()->frameIndex(kElementFrames[element]);
    }
    faceShown_.clear();
    nameShown_.clear();
    faceFrame_.reserve(64);
    pendingName_.clear();
    pendingFace_.clear();
    // No timer reading is negative, so -1 makes the first contact lay out its name and face at
    // once.
    laidOutAt_ = -1;
    showed_ = false;
    playscenebase::display_obj()->setVisible(false);
}

// insert reports whether the text is new, so a missing frame met at every contact is printed once
// only.
void enemyUi::logOnce(const std::string& text) {
    if (logged_.insert(text).second) consolePrint(text);
}

void enemyUi::showName(const std::string& name) {
    // Laying the text out again costs; the same enemy keeps its name.
    if (name == nameShown_ && !nameShown_.empty()) return;
    nameShown_ = name;
    nameText_->setText(name);
    const double width = nameText_->contentWidth();
    // The plate grows leftwards from its right edge by a scale of one tenth of the text's width. A
    // name 80 wide gives a scale of 8 and puts the cap at 876 - 80 + 2 = 798.
    plate_->setXScale(width / 10);
    cap_->setX(kNameRightX - width + 2);
}

void enemyUi::showElement(int element) {
    if (element == kElementNone) {
        enemyAttr_->setVisible(false);
        return;
    }
    const char* frame = elementFrame(element);
    // The frame is checked before the array is read, as an element outside 1 to 5 would index past
    // its end.
    const int index = frame ? elementFrames_[element] : 0;
    if (index == 0) {
        enemyAttr_->setVisible(false);
        logOnce(frame ? std::string(frame) + " is not exits!"
                      : "enemy element " + std::to_string(element) + " has no icon");
        return;
    }
    enemyAttr_->setFrame(index);
    enemyAttr_->setVisible(true);
}

void enemyUi::showFace(const std::string& faceFileName) {
    if (faceFileName == faceShown_ && !faceShown_.empty()) return;
    // Remembered before the lookup, so a face that the sheet lacks is not searched for again while
    // the same enemy is hit.
    faceShown_ = faceFileName;
    faceFrame_.assign(kFacePrefix);
    faceFrame_.append(faceFileName);
    const int index = sheet()->frameIndex(faceFrame_);
    if (index == 0) {
        enemyFace_->setVisible(false);
        logOnce(faceFrame_ + " is not exits!");
        return;
    }
    enemyFace_->setFrame(index);
    enemyFace_->setVisible(true);
}

void enemyUi::showInfo(const enemyInfo& info) {
    // An enemy without a face leaves the panel wholly as it was: no gauge change, no showing and
    // no new hide time.
    if (info.faceFileName == "none") return;
    guage_->setXScale(kGaugeFull * gaugeRatio(info.hp, info.maxHp));
    showElement(info.element);
    // The name and face are laid out at most once a frame: a crowded frame's
    // later contacts leave theirs for the next check, which shows the last.
    pendingName_ = info.name;
    pendingFace_ = info.faceFileName;
    const double now = context_.app().getTimer();
    // Two contacts at the same timer value: the first is drawn here, the second only overwrites
    // the pending fields, and check draws it.
    if (now != laidOutAt_) applyPending();
    if (!showed_) restartHide();
    playscenebase::display_obj()->setVisible(true);
}

void enemyUi::applyPending() {
    laidOutAt_ = context_.app().getTimer();
    showName(pendingName_);
    showFace(pendingFace_);
}

// The hide and the 100 ms window are deadlines one repeating check reads, so
// a burst of contacts starts no timers.
void enemyUi::restartHide() {
    const double now = context_.app().getTimer();
    // A contact at 1000 sets the hide to 4000 and the window to 1100. One at 1050 moves neither;
    // the first contact after check has closed the window sets both anew.
    hideAt_ = now + kHideMs;
    showedUntil_ = now + kShowedMs;
    showed_ = true;
    // The running check reads the new deadlines by itself, so it is started only when none is
    // active. The final 0 makes it repeat without end.
    if (!timers[kCheckTimer].isActive()) {
        timers[kCheckTimer] = context_.app().performWithDelay(
            alive_, kCheckEveryMs, [this](const plat::TimerEvent&) { check(); }, 0);
    }
}

void enemyUi::check() {
    const double now = context_.app().getTimer();
    // Comes before the early return below, so a waiting name or face is drawn at the next check
    // and not only when the panel hides.
    if (pendingName_ != nameShown_ || pendingFace_ != faceShown_) applyPending();
    if (showed_ && now >= showedUntil_) showed_ = false;
    if (now < hideAt_) return;
    playscenebase::display_obj()->setVisible(false);
    // The 100 ms window ends long before the 3000 ms deadline, so showed_ is already false here
    // and the check ends with the hide.
    if (!showed_) timers[kCheckTimer].cancel();
}

void enemyUi::stop() {
    playscenebase::stop();
    // An open window would keep the next contact from calling restartHide, and the panel would
    // then get no new deadline.
    showed_ = false;
}

void enemyUi::removeAll() {
    showed_ = false;
    playscenebase::removeAll();
}

}  // namespace ov
