/*
 * Builds the defeat popup hidden, then reveals and animates it on demand. initialize creates the
 * pictures, texts and buttons; show makes them visible and starts endless tweens, which share
 * kTweenTag so that stop can cancel them together. bgRed_ and blackBg_ may move to a layer outside
 * the popup's own group, so show and removeAll handle them separately. The three buttons end in
 * leave, which stops the animation, reloads the player and then changes scene.
 */
#include "battle/hud/gameoverpopup.h"

#include "core/scenery/layersetter.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

constexpr double kCircleTurnMs = 5000;
constexpr int kBlinkShortestMs = 600, kBlinkLongestMs = 5000;

// The array size comes from kLights, so a longer list would not compile, while a shorter one would
// leave the remaining streaks at 0, 0.
constexpr plat::Point kLightPlaces[gameOverPopup::kLights] = {
    {367, 52},  {432, 145}, {477, 145}, {517, 96},  {587, 31}, {667, 31}, {737, 96}, {779, 73},
    {825, 139}, {892, 52},  {552, -59}, {701, -59}, {396, 15}, {854, 26}, {627, 87}};

}  // namespace

gameOverPopup::gameOverPopup(GameContext& context, HudGateway& gateway) : playscenebase(context), gateway_(gateway) {}

std::shared_ptr<plat::Sprite> gameOverPopup::image(const std::string& frame, double x, double y, double scale) {
    auto sprite = newImage(frame);
    sprite->setPosition(x, y);
    sprite->setScale(scale, scale);
    return sprite;
}

// Only language 2 picks the English text; any other value falls back to Korean. With topLeft the
// point x, y is the text's upper left corner, so a longer text grows right and down from it.
void gameOverPopup::addText(const char* korean, const char* english, double fontSize, double width, double x, double y,
                            bool topLeft, plat::Color color, double alpha) {
    plat::TextOptions options;
    options.text = language_ == 2 ? english : korean;
    options.font = context().mainFont();
    options.fontSize = fontSize;
    options.width = width;
    auto text = newText(options, x, y, color);
    if (topLeft) text->setAnchor(0, 0);
    text->setAlpha(alpha);
}

void gameOverPopup::initialize(layerSetter* layers) {
    playscenebase::initialize();
    language_ = gateway_.language();
    leaving_ = false;
    bgRed_ = image("bg_red", 125, 380);
    bgRed_->setVisible(false);
    blackBg_ = newBlackBg();
    blackBg_->setAlpha(0.6);
    blackBg_->setVisible(false);
    if (layers) {
        layers->setObj(bgRed_, "enemy_back");
        layers->setObj(blackBg_, "enemy_back");
    }
    circle_ = image("bg_lighteffect2", 610, -28, 2);
    lights_.clear();
    for (const plat::Point& at : kLightPlaces) lights_.push_back(image("bg_lighteffect", at.x, at.y));
    image("bg_failtitle", 611, 95);
    image("bg_hintinfo", 447, 435, 2);
    // The same picture serves on the right too: the negative x scale mirrors it at an unchanged
    // size.
    image("bg_hintinfo", 796, 435, 2)->setXScale(-2);
    image("bg_hintinfo_1", 474, 377);
    image("bg_hintinfo_2", 769, 377);
    image("bg_hintinfo_title", 468, 292);
    image("bg_hintinfo_title", 776, 292);
    image("icon_fate", 565, 215);

    const plat::Color ink = plat::Color::rgb255(54, 47, 36);
    addText("레벨이 오르면 얻게 되는 SP로 스킬을 \n더 강하게 만들어 보세요!",
            "Earn Skill Points by leveling up.\nInvest in skills!", 16, 240, 652, 443, true, ink, 0.9);
    addText("장비를 강화하여 더 강해질 수 있습니다.", "Upgrade your equipments to get stronger.", 16, 300, 347, 443,
            true, ink, 0.9);
    addText("강화", "Upgrade", 20, 0, 468, 285, false, ink, 0.9);
    addText("스킬 레벨", "Skill Lv", 20, 0, 776, 285, false, ink, 1);
    // The run of spaces leaves a gap for icon_fate, which stands on the same row at y 215; a
    // change of wording or font size shifts that gap.
    addText("실패시      은 1만 소모됩니다.", "        Only 1      consumed upon failing.", 18, 0, 611, 215, false,
            plat::Color{1, 1, 1, 1}, 0.7);

    okButton_ = newButton("btn_ok_out", "btn_ok_press",
                          alive_.guard([this] { leave(kStageSelectScene, plat::Json::object()); }));
    okButton_->setPosition(833, 578);
    equipButton_ = newButton("btn_invengo_out", "btn_invengo_press",
                             alive_.guard([this] { leave(kEquipScene, plat::Json::object()); }));
    equipButton_->setPosition(364, 511);
    skillButton_ = newButton("btn_skillgo_out", "btn_skillgo_press", alive_.guard([this] {
        leave(kVillageScene, plat::Json{{"params", {{"show", "skill"}}}});
    }));
    skillButton_->setPosition(364, 592);
    playscenebase::display_obj()->setVisible(false);
}

// Turns from 0 to 360 in 5000 ms, 72 degrees a second. The reset to 0 matters on a later show:
// from a halfway angle the tween would cover less than a full turn and jump at each repeat.
void gameOverPopup::turnCircle() {
    plat::TweenParams turn;
    turn.values[plat::TweenProperty::Rotation] = 360;
    turn.time = kCircleTurnMs;
    turn.iterations = -1;
    turn.tag = kTweenTag;
    circle_->setRotation(0);
    context().app().tweens().to(scope(), circle_, std::move(turn));
}

void gameOverPopup::show() {
    playscenebase::display_obj()->setVisible(true);
    bgRed_->setVisible(true);
    blackBg_->setVisible(true);
    turnCircle();
    periods_.clear();
    for (const auto& light : lights_) {
        // Each streak draws its own period, so they blink out of step. A draw of 600 gives a tween
        // of 1200 ms, one of 5000 a tween of 10000 ms.
        const int period = context().runtime().random().range(kBlinkShortestMs, kBlinkLongestMs);
        periods_.push_back(period);
        light->setAlpha(0);
        plat::TweenParams blink;
        blink.values[plat::TweenProperty::Alpha] = 1;
        blink.time = 2.0 * period;
        blink.easing = plat::Easing::ContinuousLoop;
        blink.iterations = -1;
        blink.tag = kTweenTag;
        context().app().tweens().to(scope(), light, std::move(blink));
    }
}

// The red panel and the backdrop lie in the layer setter's layer and keep their visibility.
void gameOverPopup::hide() { playscenebase::display_obj()->setVisible(false); }

void gameOverPopup::stop() {
    playscenebase::stop();
    context().app().tweens().cancelTag(kTweenTag);
}

void gameOverPopup::removeAll() {
    stop();
    if (bgRed_) bgRed_->removeSelf();
    if (blackBg_) blackBg_->removeSelf();
    playscenebase::removeAll();
}

void gameOverPopup::leave(const std::string& target, const plat::Json& params) {
    // One way out: a second tap while the player reloads changes nothing.
    if (leaving_) return;
    leaving_ = true;
    stop();
    // The callbacks hold the runtime and not this popup, and belong to the app's lifetime, so the
    // scene change and the later removal of the battle do not depend on the popup still being
    // there.
    plat::Runtime* runtime = &context().runtime();
    gateway_.getUser(context().app().lifetime(), [runtime, target, params] {
        runtime->scenes().gotoScene(target, params);
        runtime->app().performWithDelay(runtime->app().lifetime(), kRemoveBattleMs, [runtime](const plat::TimerEvent&) {
            runtime->scenes().removeScene(kBattleScene);
        });
    });
}

}  // namespace ov
