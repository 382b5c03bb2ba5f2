#pragma once
// villagecommand: the village's walking controller. It keeps the hero's place
// along the street, moves the hero or the scenery a step a frame while an
// arrow is held (by the street's five regions), fires the zones of the doors,
// the postman and the townspeople as the hero crosses them, and shows the say
// and mail balloons on the street.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/text/balloon.h"
#include "platform/app/listeners.h"
#include "platform/app/owner_scope.h"
#include "platform/app/tween.h"
#include "platform/json/json_util.h"
#include "platform/widget/button.h"
#include "screens/common/contentlock.h"
#include "core/game_context.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;
class parallaxScroll;
class VillageFigure;

// A stretch of street [fromX, toX] (both inclusive) with what it does.
struct VillageZone {
    std::string name;  // "post", "door", "talk" or "say"
    double fromX = 0, toX = 0;
    std::string tag;  // scenery object, may be empty
    bool change = false;  // the tagged object switches "on" / "off" with the zone
    std::string scene;  // a door's target
    bool isInEvent = false, wasInEvent = false;
    // Townspeople.
    std::string npcName;
    double x = 0, y = 0;
    std::vector<std::string> talk;  // pages of a "talk" zone
    std::string say;  // the line of a "say" zone
};

// What the controller tells the menu.
class VillageMenuPort {
public:
    virtual ~VillageMenuPort() = default;
    virtual void doorOn(const std::string& scene) = 0;
    virtual void doorOff() = 0;
    virtual void talkOn(const VillageZone& zone) = 0;
    virtual void talkOff() = 0;
};

class VillageCommand {
public:
    static constexpr double kStep = 10;
    static constexpr double kRestX = 480;
    static constexpr double kNpcHalfWidth = 120;
    static constexpr double kSayAbove = 140;
    static constexpr double kMailX = 380, kMailY = 150;
    static constexpr double kSignBlinkMs = 1000;
    static constexpr const char* kMapSelectScene = "scene.mapselectscene.mapselectscene";
    static constexpr const char* kEquipShopScene = "scene.equipshopscene.equipshopscene";
    static constexpr const char* kRovazoScene = "scene.rovazoscene.rovazoscene";

    VillageCommand(GameContext& context, ModuleNetwork& network);
    ~VillageCommand();

    // Keeps the three, builds both balloons on the street, and the zones of
    // this creation: the three fixed ones, then the townspeople's.
    void initialize(parallaxScroll& bg, VillageFigure& pc, VillageMenuPort& ui);
    // The mail balloon over the postman for a mail list; hidden for none.
    void refreshMail(const plat::Json& mails);
    void run();
    void stop();
    // The raw events of the menu's arrows, whose tags are "left" and "right".
    void onMove(plat::TouchPhase phase, const std::string& tag);
    // The region 1..5 of street position p.
    static int getPos(double p, double rightLimit);
    void moves(int region, const std::string& direction);
    void runEvent(VillageZone& zone, const std::string& state);
    void removeAll();

    double pcPos() const { return pcPos_; }
    double rightLimit() const { return rightLimit_; }
    bool isMoving() const { return isMoving_; }
    bool running() const { return handleEnterFrame_ != 0; }
    const std::vector<VillageZone>& events() const { return events_; }
    Balloon& balloon() const { return *balloon_; }
    Balloon& mailBalloon() const { return *mailBalloon_; }

private:
    void step();
    void buildZones();
    void addTownspeople();
    void markSign();

    GameContext& context_;
    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    // Made at each creation, so it reads the unlock table downloaded by then.
    std::optional<ContentLock> contentLock_;
    parallaxScroll* bg_ = nullptr;
    VillageFigure* pc_ = nullptr;
    VillageMenuPort* ui_ = nullptr;
    std::shared_ptr<Balloon> balloon_, mailBalloon_;
    bool isMoving_ = false;
    std::string direction_;
    double pcPos_ = 0, rightLimit_ = 0;
    // Set when the right end opened the stage select, so holding on asks once.
    bool leaving_ = false;
    plat::ListenerId handleEnterFrame_ = 0;
    plat::TweenHandle signBlink_;
    std::vector<VillageZone> events_;
    plat::OwnerScope scope_;
};

}  // namespace ov
