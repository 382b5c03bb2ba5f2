#pragma once
// eventcommand: the walker of a cut-scene's walkable part. It keeps the
// hero's x along the background, moves the hero or the background by the
// region that x is in, switches talk zones on and off, keeps the numbered
// triggers that switch further talks on, and on the trigger "key" plays the
// next script in "scene.eventscene".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/heroes/playercharacter.h"
#include "core/scenery/parallax.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/json/json_util.h"
#include "platform/widget/button.h"

namespace ov {

class eventsceneui;

// One talk of the walkable part.
struct controlEvent {
    double x = 0;
    std::optional<std::string> requiredTrigger;  // absent: always active
    plat::Json setTrigger;  // a number, its digits, "key", or null
    std::string eventType;
    std::optional<std::string> name;
    std::vector<std::string> text;
    double width = 300;
    bool isOn = false;
};

// A list of talks as the script table holds them; raises on text that is
// not a JSON array of records.
std::vector<controlEvent> decodeControlEvents(const std::string& text);

class eventcommand {
public:
    static constexpr double kZoneHalfWidth = 40;
    static constexpr double kHalfScreen = 480;
    static constexpr double kKeyDelayMs = 1;
    static constexpr double kStepMs = 1;

    explicit eventcommand(plat::Runtime& runtime) : runtime_(runtime) {}
    ~eventcommand() { removeAll(); }
    eventcommand(const eventcommand&) = delete;
    eventcommand& operator=(const eventcommand&) = delete;

    void initialize(std::shared_ptr<parallaxScroll> bg, std::shared_ptr<PlayerCharacter> pc, eventsceneui* ui,
                    std::optional<std::string> returnScene, plat::Json returnSceneOptions, int sceneId);
    void setLimit(double left, double right);
    void setNextScene(std::string key) { nextScene_ = std::move(key); }
    void setEvent(controlEvent event);
    // Null does nothing; "key" plays the next script 1 ms later; a number (or
    // its digits) sets that trigger; anything else raises.
    void triggerOn(const plat::Json& trigger);
    bool checkRequired(const std::optional<std::string>& requiredTrigger) const;
    void resetActiveEvents();
    void checkEvent(double x);
    int getPositionType(double x) const;
    void move(const std::string& direction);
    // Every phase of an arrow button whose tag is "left" or "right".
    void onMove(const std::string& direction, plat::TouchPhase phase);
    void runEvent(controlEvent& event);
    void offEvent();
    // Ends the walking step and a pending "key".
    void removeAll();

    double pcPosX() const { return pcPosX_; }
    const std::vector<controlEvent>& events() const { return events_; }
    const std::vector<std::size_t>& activeEvents() const { return activeEvents_; }
    bool trigger(int n) const;
    bool walking() const { return moveTimer_.isActive(); }

private:
    plat::Runtime& runtime_;
    std::shared_ptr<parallaxScroll> bg_;
    std::shared_ptr<PlayerCharacter> pc_;
    eventsceneui* ui_ = nullptr;
    std::optional<std::string> returnScene_;
    plat::Json returnSceneOptions_;
    int sceneId_ = 0;
    std::string nextScene_;
    double leftLimit_ = 0, rightLimit_ = 0;
    double pcPosX_ = 0;
    std::vector<int> triggers_;
    std::vector<controlEvent> events_;
    std::vector<std::size_t> activeEvents_;  // indices into events_, in list order
    plat::TimerHandle moveTimer_;
    plat::TimerHandle keyTimer_;
    plat::OwnerScope scope_;
};

}  // namespace ov
