/*
 * Builds the title screen's pictures, gears and buttons, then sets them moving. initialize() fills
 * clocks_, flyButtons_ and flights_ once, so it has to come before run(), which starts the gear
 * tweens and the staggered flights. stop() halts both, and removeAll() takes down the options
 * window before the rest. The start and staff-roll actions share leaving_, so one scene change is
 * requested per run().
 */
#include "screens/title/title.h"

#include "core/globals.h"
#include "core/main.h"
#include "core/services/sfx.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "platform/runtime/runtime.h"
#include "screens/title/titlestart.h"

namespace ov {

namespace {

const SheetFields kTitleSheet{"images/ui/title/titlescene.png", "imageAtlases.titlescene", false};

struct Gear {
    const char* frame;
    double x, y, scale, alpha;
};
// The ten that turn, in `clocks` order; odd ones clockwise.
const Gear kTurningGears[] = {
    {"img_clockwork01", 70, 70, 1, 1},      {"img_clockwork02", 175, 35, 0.7, 1},
    {"img_clockwork03", 235, 120, 1, 0.7},  {"img_clockwork04", 60, 190, 0.7, 0.7},
    {"img_clockwork01", 600, 60, 0.7, 0.7}, {"img_clockwork02", 680, 30, 1, 1},
    {"img_clockwork03", 40, 320, 0.7, 1},   {"img_clockwork04", 140, 280, 1, 0.7},
    {"img_clockwork02", 520, 130, 0.7, 1},  {"img_clockwork03", 440, 40, 0.7, 0.7},
};
const Gear kStillGears[] = {{"img_clockwork05", 130, 130, 1, 1}, {"img_clockwork05", 620, 110, 1, 1}};

struct FlyButton {
    const char* normal;
    const char* pressed;
};
const FlyButton kFlyButtons[] = {
    {"btn_title_start_out", "btn_title_start_press"},
    {"btn_title_opt_out", "btn_title_opt_press"},
    {"btn_title_orv_out", "btn_title_orv_press"},
};

constexpr const char* kCreditScene = "scene.creditscene";

}  // namespace

// In the order of kFlyButtons. The curves leave from y 690 while the buttons wait at y 800, so a
// button jumps up when its flight starts.
const std::array<QuadraticCurve, 3> Title::kCurves = {{
    {{750, 690}, {1024, 300}, {861, 166}},
    {{750, 690}, {950, 400}, {900, 320}},
    {{750, 690}, {900, 470}, {866, 468}},
}};

Title::Title(GameContext& context, ModuleNetwork& network) : UIBase(context, kTitleSheet), network_(network) {}

// Each flight cancels its tween as it is destroyed, so the flights go before the other members.
Title::~Title() { flights_.clear(); }

void Title::initialize() {
    // A second build would add the gears to clocks_ and the flights to flights_ again.
    if (uiinitialized()) return;
    UIBase::initialize();
    auto& root = *display_obj();
    addPicture(root, sheet(), "bg_title_top", 480, 60);
    buildGears();
    addPicture(root, sheet(), "img_logo", 330, 200);
    buildButtons();

    TextSpec version;
    version.text = versionText(context().state().buildMode(), context().state().SERVER_TARGET);
    version.font = context().mainFont();
    version.fontSize = 20;
    version_ = newText(version);
    version_->setAnchor(0, 1);
    version_->setPosition(10, 630);
    context().sfx().initialize("village");
}

void Title::buildGears() {
    auto place = [this](const Gear& gear) {
        auto image = newImage(gear.frame);
        image->setPosition(gear.x, gear.y);
        image->setScale(gear.scale, gear.scale);
        image->setAlpha(gear.alpha);
        return image;
    };
    for (const Gear& gear : kTurningGears) clocks_.push_back(place(gear));
    // The still gears are not kept in clocks_, so turnGears() leaves them alone.
    for (const Gear& gear : kStillGears) place(gear);
}

void Title::buildButtons() {
    buttons_ = newGroup();
    // Same order as kFlyButtons and kCurves: index i joins a button's art, curve and action.
    const std::array<std::function<void()>, 3> actions = {[this] { pressStart(); }, [this] { pressOptions(); },
                                                          [this] { pressCredit(); }};
    for (std::size_t i = 0; i < flyButtons_.size(); ++i) {
        flyButtons_[i] = addButton(*buttons_, sheet(), kFlyButtons[i].normal, kFlyButtons[i].pressed, kButtonStartX,
                                   kButtonStartY, actions[i]);
        flights_.push_back(std::make_unique<FlyIn>(runtime().app().tweens(), flyButtons_[i], kCurves[i], kClockTag));
    }
    // Built for later screens; they only play the touch sound.
    auto& root = *display_obj();
    addButton(root, sheet(), "btn_diary_out", "btn_diary_press", 90, 560, [this] {
        context().sfx().play("UI_touch.wav");
    })->setVisible(false);
    addButton(root, sheet(), "btn_title_char_out", "btn_title_char_press", 200, 560, [this] {
        context().sfx().play("UI_touch.wav");
    })->setVisible(false);
}

void Title::run() {
    leaving_ = false;
    turnGears();
    flyIn();
}

void Title::turnGears() {
    for (std::size_t i = 0; i < clocks_.size(); ++i) {
        // Gear 1 (odd) turns clockwise, gear 2 back, and so on.
        const double turn = i % 2 == 0 ? 360 : -360;
        // Back to 0 first, so the tween to 360 or -360 is one whole turn. Each repeat then ends at
        // the angle where the next begins, without a visible jump.
        clocks_[i]->setRotation(0);
        plat::TweenParams params;
        params.values = {{plat::TweenProperty::Rotation, turn}};
        // Each gear draws its own time for a turn, between 6 and 8 seconds, so they do not move in
        // step.
        params.time = runtime().random().range(kClockMinMs, kClockMaxMs);
        params.iterations = -1;
        params.tag = kClockTag;
        transitions["clock" + std::to_string(i + 1)] = runtime().app().tweens().to(scope(), clocks_[i], params);
    }
}

// Sends the buttons off 300 ms apart: the first at once, the second after 300 ms, the third after
// 600 ms. Cancelling first keeps a flight of an earlier run from moving a button that was just put
// back.
void Title::flyIn() {
    for (std::size_t i = 0; i < flyButtons_.size(); ++i) {
        flights_[i]->cancel();
        flyButtons_[i]->setPosition(kButtonStartX, kButtonStartY);
        if (i == 0) {
            flights_[i]->start();
            continue;
        }
        // The timer holds a bare pointer, so it must not fire once flights_ has been cleared.
        FlyIn* flight = flights_[i].get();
        timers["fly" + std::to_string(i + 1)] = runtime().app().performWithDelay(
            scope(), kButtonDelayMs * static_cast<double>(i), [flight](const plat::TimerEvent&) { flight->start(); });
    }
}

void Title::stop() {
    UIBase::stop();
    // A flight keeps its tween in its own handle, not in transitions, so it is cancelled here by
    // itself.
    for (auto& flight : flights_) flight->cancel();
}

void Title::removeAll() {
    if (options_) {
        options_->stop();
        options_->removeAll();
        options_.reset();
        // Cleared with the window, so the next pressOptions() builds a new one.
        optionsInited_ = false;
    }
    flights_.clear();
    clocks_.clear();
    UIBase::removeAll();
}

void Title::pressStart() {
    if (leaving_) return;
    // Set before the scene change, so a quick second tap cannot ask for another.
    leaving_ = true;
    context().sfx().play("UI_touch.wav");
    const StartDestination entry =
        titleStartEntry(network_.player().getIfShowedEvent(2), network_.tableRows("json_directinglist"));
    runtime().scenes().gotoScene(entry.scene, entry.params);
}

void Title::pressOptions() {
    if (leaving_) return;
    // The window is built on the first press and kept. Unlike the other two actions this one
    // leaves leaving_ alone, since the title stays on screen.
    if (!optionsInited_) {
        options_ = std::make_unique<SettingOptions>(context(), network_);
        options_->initialize();
        display_obj()->insert(options_->display_obj());
        optionsInited_ = true;
    }
    if (options_->isOpen()) return;
    options_->show();
    options_->refresh();
}

void Title::pressCredit() {
    if (leaving_) return;
    leaving_ = true;
    runtime().scenes().gotoScene(kCreditScene);
}

std::string Title::versionText(bool buildMode, const std::optional<std::string>& target) {
    // With target "beta" outside build mode the text is the version name followed by " beta ";
    // otherwise it is the name alone.
    if (buildMode || !target) return VERSION_NAME;
    return std::string(VERSION_NAME) + " " + *target + " ";
}

}  // namespace ov
