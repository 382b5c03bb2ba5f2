/*
 * Decodes the talks of a walkable part and walks the hero through them. A held arrow repeats move,
 * which advances pcPosX_ and passes it to checkEvent; that compares it with the zones of the
 * active talks and tells the interface when one is entered or left. When a talk has been read, the
 * interface calls triggerOn, which either sets a number and recomputes the active talks or
 * schedules the next script. initialize has to come first, as it sets the hero and empties the
 * lists.
 */
#include "story/control/eventcommand.h"

#include <algorithm>
#include <cmath>

#include "core/functions.h"
#include "platform/app/error.h"
#include "story/control/eventsceneui.h"
#include "story/cutscene/eventmodule.h"

namespace ov {

std::vector<controlEvent> decodeControlEvents(const std::string& text) {
    std::optional<plat::Json> decoded = plat::parseJson(text);
    plat::check(decoded && decoded->is_array(), "the talk events are not a JSON array");
    std::vector<controlEvent> events;
    for (const plat::Json& item : *decoded) {
        plat::check(item.is_object(), "a talk event is no record");
        controlEvent event;
        std::optional<double> x = plat::readNumber(item.value("x", plat::Json()));
        plat::check(x.has_value(), "a talk event has no x");
        event.x = *x;
        if (const plat::Json* required = plat::field(item, "requiredTrigger"); required && !required->is_null()) {
            event.requiredTrigger = plat::toText(*required);
        }
        event.setTrigger = item.value("setTrigger", plat::Json());
        event.eventType = plat::toText(item.value("eventType", plat::Json("")));
        if (const plat::Json* name = plat::field(item, "name"); name && !name->is_null())
            event.name = plat::toText(*name);
        // One value counts as a single page and an absent text as one empty page, while an empty
        // array gives no pages at all.
        const plat::Json pages = item.value("text", plat::Json(""));
        if (pages.is_array()) {
            for (const auto& page : pages) event.text.push_back(plat::toText(page));
        } else {
            event.text.push_back(plat::toText(pages));
        }
        event.width = plat::numberOr(item.value("width", plat::Json(300)), 300);
        events.push_back(std::move(event));
    }
    return events;
}

void eventcommand::initialize(std::shared_ptr<parallaxScroll> bg, std::shared_ptr<PlayerCharacter> pc, eventsceneui* ui,
                              std::optional<std::string> returnScene, plat::Json returnSceneOptions, int sceneId) {
    bg_ = std::move(bg);
    pc_ = std::move(pc);
    ui_ = ui;
    returnScene_ = std::move(returnScene);
    returnSceneOptions_ = std::move(returnSceneOptions);
    sceneId_ = sceneId;
    // Stops a step or "key" left from an earlier use before it can act on the new hero and scene.
    removeAll();
    events_.clear();
    activeEvents_.clear();
    // Trigger 0 is set from the start, so a talk that requires 0 is active at once.
    triggers_ = {0};
    pcPosX_ = pc_->figure().getPos().x;
}

void eventcommand::setLimit(double left, double right) {
    leftLimit_ = left;
    rightLimit_ = right;
}

void eventcommand::setEvent(controlEvent event) {
    event.isOn = false;
    events_.push_back(std::move(event));
    resetActiveEvents();
}

bool eventcommand::trigger(int n) const { return std::find(triggers_.begin(), triggers_.end(), n) != triggers_.end(); }

void eventcommand::triggerOn(const plat::Json& triggerValue) {
    if (triggerValue.is_null()) return;
    if (triggerValue.is_string() && triggerValue.get<std::string>() == "key") {
        // The parameters are fixed at this moment, so setNextScene must have been called before
        // "key" fires.
        plat::Json params = {{"id", sceneId_}, {"scene", nextScene_}};
        if (returnScene_) params["returnScene"] = *returnScene_;
        if (!returnSceneOptions_.is_null()) params["returnSceneOptions"] = returnSceneOptions_;
        // A second "key" replaces the pending one, so the scene changes once. The delay lets the
        // calling button or speech callback return before the change begins.
        keyTimer_.cancel();
        keyTimer_ = runtime_.app().performWithDelay(scope_, kKeyDelayMs, [this, params](const plat::TimerEvent&) {
            runtime_.scenes().gotoScene(kEventSceneName, params);
        });
        return;
    }
    std::optional<double> number = plat::readNumber(triggerValue);
    plat::check(number && std::floor(*number) == *number, "trigger " + plat::toText(triggerValue) + " is not a number");
    if (!trigger(static_cast<int>(*number))) triggers_.push_back(static_cast<int>(*number));
    resetActiveEvents();
}

bool eventcommand::checkRequired(const std::optional<std::string>& requiredTrigger) const {
    if (!requiredTrigger) return true;
    // All listed numbers must be set: with triggers 0 and 2, a list of 2 and 3 fails at 3. A list
    // without numbers passes.
    for (double n : parseColonData(plat::Json(*requiredTrigger))) {
        if (!trigger(static_cast<int>(n))) return false;
    }
    return true;
}

void eventcommand::resetActiveEvents() {
    // Rebuilt from scratch as indices, which stay valid when events_ grows and moves its elements.
    // Triggers are only added between two calls of initialize, so a talk that is active stays
    // active.
    activeEvents_.clear();
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (checkRequired(events_[i].requiredTrigger)) activeEvents_.push_back(i);
    }
}

void eventcommand::checkEvent(double x) {
    // runEvent must not set a trigger from inside this loop, because resetActiveEvents would
    // change the list being walked. talkOn keeps to this: it only stores the talk and shows the
    // button.
    for (std::size_t index : activeEvents_) {
        controlEvent& event = events_[index];
        // Both ends belong to the zone: a talk at 500 covers 460 to 540. isOn remembers the last
        // state, so the interface is told on entering and leaving and not on every step between.
        const bool inside = event.x - kZoneHalfWidth <= x && x <= event.x + kZoneHalfWidth;
        if (inside && !event.isOn) {
            event.isOn = true;
            runEvent(event);
        } else if (!inside && event.isOn) {
            event.isOn = false;
            offEvent();
        }
    }
}

// With limits 0 and 2000, x = 0 gives 1, 300 gives 2, 480 to 1520 gives 3, 1600 gives 4 and 2000
// gives 5. The limits are tested before the half-screen margins, which would otherwise claim them.
int eventcommand::getPositionType(double x) const {
    if (x <= leftLimit_) return 1;
    if (x < kHalfScreen) return 2;
    if (x >= rightLimit_) return 5;
    if (x > rightLimit_ - kHalfScreen) return 4;
    return 3;
}

void eventcommand::move(const std::string& direction) {
    const double speed = pc_->figure().getWalkSpeed();
    const double sign = direction == "left" ? -1 : 1;
    auto step = [&] {
        pc_->figure().move(direction, speed);
        pcPosX_ += sign * speed;
    };
    // pcPosX_ is the place along the background, not on the screen. In the middle region the
    // background slides the opposite way while the hero walks; near the ends the hero itself
    // moves. At a limit, an outward step leaves pcPosX_ alone. A step may overshoot: at speed 3
    // with limit 2000, 1999 becomes 2002, and the next step right adds nothing.
    switch (getPositionType(pcPosX_)) {
        case 1:
            if (sign < 0) pc_->figure().walkLeft();
            else step();
            break;
        case 3:
            pc_->figure().walk(direction);
            pcPosX_ += sign * speed;
            if (bg_) {
                if (sign < 0) bg_->goRight(speed);
                else bg_->goLeft(speed);
            }
            break;
        case 5:
            if (sign > 0) pc_->figure().walkRight();
            else step();
            break;
        default: step();
    }
    checkEvent(pcPosX_);
}

void eventcommand::onMove(const std::string& direction, plat::TouchPhase phase) {
    if (phase == plat::TouchPhase::Began) {
        // Only one step timer runs at a time, so a second arrow takes over from the first instead
        // of adding to its speed.
        moveTimer_.cancel();
        moveTimer_ = runtime_.app().performWithDelay(
            scope_, kStepMs, [this, direction](const plat::TimerEvent&) { move(direction); }, 0);
    } else if (phase == plat::TouchPhase::Ended || phase == plat::TouchPhase::Cancelled) {
        moveTimer_.cancel();
        pc_->figure().stand(direction);
    }
}

void eventcommand::runEvent(controlEvent& event) {
    if (ui_) ui_->talkOn(event);
}

void eventcommand::offEvent() {
    if (ui_) ui_->talkOff();
}

void eventcommand::removeAll() {
    moveTimer_.cancel();
    keyTimer_.cancel();
}

}  // namespace ov
