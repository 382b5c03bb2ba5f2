/*
 * Plays the opening of a box and then reveals the delivered items one after another. run shows the
 * box and sets one timer per object id plus a last one that closes; each reveal looks its item up
 * in the inventory and restarts the lights, sparkles, item picture and grade icon. The tweens
 * share kTag and the timers sit in schedule_, so stop can end the whole show at once. While a run
 * lasts, the game-wide holdBackButton flag is set, and holding_ remembers that this overlay set
 * it.
 */
#include "growth/shop/gachapopup.h"

#include <cmath>

#include "core/console.h"
#include "core/globals.h"
#include "core/services/sfx.h"
#include "growth/common/recordfields.h"
#include "growth/items/itemimage.h"
#include "core/scenery/fireworks.h"
#include "online/gateway/module_network.h"
#include "online/records/inventorydb.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

constexpr double kCentreX = 480, kCentreY = 320;
// Indexed by grade minus 1, so the order matters: grade 1 is the D icon, grade 5 the S icon and
// grade 8 the last one.
constexpr const char* kGradeIcons[] = {"icon_d_grade_result",   "icon_c_grade_result",  "icon_b_grade_result",
                                       "icon_a_grade_result",   "icon_s_grade_result",  "icon_ss_grade_result",
                                       "icon_sss_grade_result", "icon_orv_grade_result"};

SpineOptions overlaySkeleton(const std::string& file) {
    SpineOptions options;
    options.jsonFile = "images/ui/equippetshop/" + file;
    options.imageSheet = equipShopSheet().imageSheet;
    options.imageSheetLua = equipShopSheet().imageSheetLua;
    return options;
}

}  // namespace

// EquipPopup is built on this same sheet, so a changed path affects both windows.
SheetFields equipShopSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/equipshopscene/equipshopscene.png";
    fields.imageSheetLua = "imageAtlases.equipshopscene";
    return fields;
}

GachaPopup::GachaPopup(GameContext& context, ModuleNetwork& network)
    : BoxOpening(context, equipShopSheet()),
      network_(network) {}

GachaPopup::~GachaPopup() {
    schedule_.cancelAll();
    // An overlay destroyed in the middle of a run would otherwise leave the back button held for
    // the rest of the game.
    if (holding_) context().state().holdBackButton = false;
}

void GachaPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    newBlackBg();
    lights_ = {newImage("img_glitter_1"), newImage("img_glitter_2")};
    for (const auto& light : lights_) {
        light->setScale(2, 2);
        light->setPosition(kCentreX, kCentreY);
        light->setVisible(false);
    }
    particles_ = newGroup();
    for (int i = 0; i < kSparkles; ++i) {
        // The first three sparkles use the first frame, the next six the second, and the rest the
        // third.
        const char* frame = i < 3 ? "particle_pet_1" : i < 9 ? "particle_pet_2" : "particle_pet_3";
        auto sparkle = wholeSheetSprite(sheet(), frame);
        sparkle->setBlendMode(plat::BlendMode::Screen);
        particles_->insert(sparkle);
        sparkles_[static_cast<std::size_t>(i)] = sparkle;
        // Draws a direction of 0.001 to 6.28 radians, nearly a full turn, and a jitter of -50 to
        // 49 on each axis. A draw of 1570 with both jitter draws at 50 gives a home near (680,
        // 320), 200 to the right of the centre. Homes are drawn once, so every reveal scatters the
        // sparkles to the same points.
        const double angle = context().runtime().random().range(1, 6280) / 1000.0;
        const double jx = 50 - context().runtime().random().range(1, 100),
                     jy = 50 - context().runtime().random().range(1, 100);
        homes_[static_cast<std::size_t>(i)] = {kCentreX + 200 * std::sin(angle) + jx,
                                               kCentreY + 200 * std::cos(angle) + jy};
    }
    particles_->setVisible(false);

    box_ = std::make_shared<Spine>(context());
    box_->initialize(overlaySkeleton("ui_slotbox.json"));
    box_->display_obj()->setPosition(kCentreX, kCentreY + 80);
    box_->setSequence("open_ready", false);
    place(box_->display_obj());
    congraturation_ = std::make_shared<Spine>(context());
    congraturation_->initialize(overlaySkeleton("pet_open_text_end.json"));
    congraturation_->display_obj()->setPosition(kCentreX, kCentreY - 200);
    congraturation_->setSequence("animation", false);
    congraturation_->display_obj()->setVisible(false);
    place(congraturation_->display_obj());

    itemImage_ = std::make_shared<ItemImage>(context(), network_);
    itemImage_->initialize();
    display_obj()->insert(itemImage_->display_obj());
    removes.push_back(itemImage_);
    gradeIcon_ = newImage(kGradeIcons[0]);
    gradeIcon_->setPosition(kCentreX + 110, kCentreY + 60);
    gradeIcon_->setScale(2, 2);
    gradeIcon_->setAlpha(0);
    fireworks_ = std::make_shared<Fireworks>(context(), runtime().random());
    fireworks_->initialize();
    display_obj()->insert(fireworks_->display_obj());
    display_obj()->setVisible(false);
    // Set only after everything exists: stop leaves early without it, and run and showSequenceTest
    // refuse to go on.
    built_ = true;
}

// A run started while another is showing stops that one first, which cancels its pending reveals
// and its close. Its `after` is then overwritten without being called; only close calls it.
void GachaPopup::run(const std::string& skin, const Json& objectIds, std::function<void()> after) {
    initialize();
    plat::check(built_, "the box-opening overlay could not be built");
    if (isShown()) stop();
    after_ = std::move(after);
    context().state().holdBackButton = true;
    holding_ = true;
    display_obj()->toFront();
    display_obj()->setVisible(true);
    box_->setSkin(skin);
    box_->setSequence("open_ready", false);
    box_->play();
    context().sfx().play(kStartSound);
    scheduleReveals(objectIds);
}

// Entries that aren't strings are dropped before the times are worked out, so they leave no gap.
// With three ids the reveals come at kFirstRevealMs plus 0, 1 and 2 times kRevealMs, and the close
// at plus 3 times. An empty list or a reply that isn't an array just shows the box and closes at
// kFirstRevealMs.
void GachaPopup::scheduleReveals(const Json& objectIds) {
    std::vector<std::string> ids;
    if (objectIds.is_array()) {
        for (const Json& id : objectIds) {
            if (id.is_string()) ids.push_back(id.get<std::string>());
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        schedule_.add(runtime().app().performWithDelay(scope(), kFirstRevealMs + kRevealMs * static_cast<double>(i),
                                                       [this, id = ids[i]](const plat::TimerEvent&) {
                                                           context().sfx().play(kRevealSound);
                                                           showSequence(id);
                                                       }));
    }
    schedule_.add(runtime().app().performWithDelay(scope(),
                                                   kFirstRevealMs + kRevealMs * static_cast<double>(ids.size()),
                                                   [this](const plat::TimerEvent&) { close(); }));
}

void GachaPopup::close() {
    // The callback is moved out and the member cleared before it is called, so it runs once, after
    // the overlay is down, and may itself start a new run with its own `after`.
    auto after = std::move(after_);
    after_ = nullptr;
    stop();
    if (after) after();
}

void GachaPopup::showSequence(const std::string& objectId) {
    const Json* record = network_.inventory().getItemByIDX(objectId);
    if (!record) {
        // The reply always lists items it delivered; one that is missing is skipped.
        consolePrint("could not find the item id: " + objectId);
        return;
    }
    // Works on a copy, so the steps below don't depend on the inventory's record staying in place.
    const Json shown = *record;
    fireworks_->showFireworks();
    playEffect();
    showItem(shown);
    showGrade(intField(shown, "grade"));
    playCongraturation();
}

// Plays the effects for a given record without an inventory lookup, the box, the grade icon or the
// back button hold. It sets no closing timer, so the overlay stays up until something calls stop.
void GachaPopup::showSequenceTest(const Json& record) {
    initialize();
    plat::check(built_, "the box-opening overlay could not be built");
    display_obj()->toFront();
    display_obj()->setVisible(true);
    fireworks_->showFireworks();
    playEffect();
    showItem(record);
    playCongraturation();
}

void GachaPopup::playEffect() {
    auto& tweens = runtime().app().tweens();
    for (const auto& light : lights_) light->setVisible(true);
    particles_->setVisible(true);
    turnLights();
    for (std::size_t i = 0; i < sparkles_.size(); ++i) {
        const auto& sparkle = sparkles_[i];
        // The previous reveal's flight may still be running; it is cancelled so that it can't pull
        // the sparkle away from the centre it restarts from.
        tweens.cancelTarget(sparkle);
        sparkle->setPosition(kCentreX, kCentreY);
        sparkle->setAlpha(1);
        plat::TweenParams move;
        move.values = {{plat::TweenProperty::X, homes_[i].x},
                       {plat::TweenProperty::Y, homes_[i].y},
                       {plat::TweenProperty::Alpha, 0}};
        move.time = kSparkleMs;
        move.easing = plat::Easing::OutExpo;
        move.tag = kTag;
        // All sparkles fly for the same time, so the last one's completion is enough to hide the
        // whole group.
        if (i + 1 == sparkles_.size()) {
            std::weak_ptr<plat::Group> group = particles_;
            move.onComplete = [group] {
                if (auto shown = group.lock()) shown->setVisible(false);
            };
        }
        tweens.to(scope(), sparkle, move);
    }
}

// Turns the two lights in opposite directions, one full turn at a time. Only the first light's
// completion calls this again, and that call resets and restarts both, so they stay in step and
// keep turning until stop cancels the tag. A completion on each light would restart the pair twice
// per turn.
void GachaPopup::turnLights() {
    auto& tweens = runtime().app().tweens();
    for (const auto& light : lights_) {
        tweens.cancelTarget(light);
        light->setRotation(0);
    }
    for (int i = 0; i < 2; ++i) {
        plat::TweenParams turn;
        turn.values[plat::TweenProperty::Rotation] = i == 0 ? 360 : -360;
        turn.time = kLightTurnMs;
        turn.tag = kTag;
        if (i == 0) {
            std::weak_ptr<plat::Sprite> light = lights_[0];
            turn.onComplete = [this, light] {
                if (light.lock()) turnLights();
            };
        }
        tweens.to(scope(), lights_[static_cast<std::size_t>(i)], turn);
    }
}

void GachaPopup::showItem(const Json& record) {
    const Json* equipNo = plat::field(record, "equipNo");
    // The picture is kept in item_ so that stop can hide it; a record without equipNo, or one with
    // no picture, shows none while the other effects still play.
    item_ = equipNo ? itemImage_->getItem(*equipNo) : nullptr;
    if (!item_) return;
    item_->setPosition(kCentreX, kCentreY - 25);
    // transitionFrom animates from the given values to the current ones, so alpha has to be 1
    // beforehand for the item to fade in from 0.
    item_->setAlpha(1);
    plat::TweenParams fade;
    fade.values[plat::TweenProperty::Alpha] = 0;
    item_->transitionFrom(fade);
}

// Stamps the grade icon down: it shrinks from 6 to 0.9 in 400 ms, then settles at 1 over 200 ms,
// while a separate tween fades it in over 500 ms. The fade thus ends midway through the settling.
// A grade outside 1 to 8 is shown as grade 1, which also keeps the table index in range.
void GachaPopup::showGrade(int grade) {
    if (grade < 1 || grade > 8) grade = 1;
    setImage(*gradeIcon_, kGradeIcons[grade - 1]);
    auto& tweens = runtime().app().tweens();
    // Ends the tweens of the previous grade, which would otherwise go on changing the scale and
    // alpha set below.
    tweens.cancelTarget(gradeIcon_);
    // stop hides the icon through its visibility, so alpha alone wouldn't bring it back in the
    // next run.
    gradeIcon_->setVisible(true);
    gradeIcon_->setScale(6, 6);
    gradeIcon_->setAlpha(0);
    std::weak_ptr<plat::Sprite> icon = gradeIcon_;
    plat::TweenParams shrink;
    shrink.values = {{plat::TweenProperty::XScale, 0.9}, {plat::TweenProperty::YScale, 0.9}};
    shrink.time = 400;
    shrink.easing = plat::Easing::InQuad;
    shrink.tag = kTag;
    shrink.onComplete = [this, icon] {
        plat::TweenParams settle;
        settle.values = {{plat::TweenProperty::XScale, 1}, {plat::TweenProperty::YScale, 1}};
        settle.time = 200;
        settle.tag = kTag;
        runtime().app().tweens().to(scope(), icon, settle);
    };
    tweens.to(scope(), gradeIcon_, shrink);
    plat::TweenParams appear;
    appear.values[plat::TweenProperty::Alpha] = 1;
    appear.time = 500;
    appear.easing = plat::Easing::InQuad;
    appear.tag = kTag;
    tweens.to(scope(), gradeIcon_, appear);
}

void GachaPopup::playCongraturation() {
    congraturation_->display_obj()->setVisible(true);
    // The sequence is set again before playing so that each reveal starts the text from its
    // beginning.
    congraturation_->setSequence("animation", false);
    congraturation_->play();
}

// Ends a run without calling `after`, unlike close. The timers are cancelled even before the
// overlay is built; the rest touches objects that initialize creates, so it waits for built_. The
// back button is released here, which makes this the step every ending of a run has to go through.
void GachaPopup::stop() {
    UIBase::stop();
    schedule_.cancelAll();
    if (!built_) return;
    box_->stop();
    gradeIcon_->setVisible(false);
    congraturation_->stop();
    congraturation_->display_obj()->setVisible(false);
    for (const auto& light : lights_) light->setVisible(false);
    fireworks_->stop();
    display_obj()->setVisible(false);
    if (item_) item_->hide();
    runtime().app().tweens().cancelTag(kTag);
    context().state().holdBackButton = false;
    holding_ = false;
}

void GachaPopup::removeAll() {
    // Has to come first, since stop still uses the skeletons and fireworks that are released
    // below. The null checks cover an overlay that was never initialized.
    stop();
    if (fireworks_) fireworks_->removeAll();
    if (box_) box_->removeAll();
    if (congraturation_) congraturation_->removeAll();
    fireworks_.reset();
    box_.reset();
    congraturation_.reset();
    item_ = nullptr;
    UIBase::removeAll();
}

}  // namespace ov
