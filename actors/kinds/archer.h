#pragma once
// "enemyarcher": flies in from x 1300 to x 800, shoots one arrow, waits and
// flies out, 200 points higher, back to x 1300, where it leaves the field.
// Every touch of its body or arrow with the hero starts a new attack cycle
// (a new shot), while the go-out keeps its time.
// It rides no position updater, casts no shadow and is never knocked back,
// and a battle pause does not hold it.

#include <string_view>

#include "actors/enemies/enemycharacter.h"
#include "platform/app/tween.h"
#include "platform/display/rect.h"

namespace ov {

class imagesheetloader;

// Where the archer is in its visit.
enum class ArcherState { none, comeIn, attack, run, goOut, dead };
// The name the game's design gives a state (traces and messages).
std::string_view stateName(ArcherState state);

class Archer : public EnemyCharacter {
public:
    static constexpr double kShowPos = 800, kShowTime = 2000, kInitX = 1300;
    static constexpr double kShootDelayMs = 800, kGoOutDelayMs = 1000;
    static constexpr double kGoOutMs = 3000, kGoOutRise = 200;
    static constexpr double kFlashOffsetX = -30;
    static constexpr double kArrowOffsetX = -280, kArrowOffsetY = -20, kArrowTravel = -400;
    static constexpr double kArrowMs = 500, kArrowScale = 1.25;
    static constexpr double kSensorEndX = 0, kSensorParkedX = 3000;
    static constexpr double kSensorWidth = 10, kSensorHeight = 5;

    using EnemyCharacter::EnemyCharacter;
    ~Archer() override;

    void initialize(layerSetter& layerSetter, const plat::Json& enemyRecord, const enemySkin& skin) override;
    void setInit(std::optional<double> line) override;
    void show() override;
    // The attack-info request of every touch with the hero lands here.
    void attack(const AttackKey& key = AttackKey::none()) override;
    bool hit(const combatResult& result) override;
    void die() override;
    void dispose() override;
    void pause() override {}
    void resume() override {}
    void removeAll() override;

    ArcherState state() const { return state_; }
    const std::shared_ptr<imagesheetloader>& wing() const { return wing_; }
    // The arrow's sensor, flying with the arrow.
    const std::shared_ptr<plat::Rect>& arrowPhysics() const { return arrowPhysics_; }

private:
    void transition();
    void goOut();
    void shoot();
    void playPart(imagesheetloader& part, const std::string& partName, const std::string& action);
    void cancelFlights();
    void parkSensor();

    double showPos_ = kShowPos, showTime_ = kShowTime, initX_ = kInitX;
    plat::Point wingAdj_{0, 0}, arrowAdj_{0, 0};
    std::shared_ptr<imagesheetloader> wing_, arrow_, effect_;
    std::shared_ptr<plat::Rect> arrowPhysics_;
    plat::TweenHandle flyIn_, wingFlyIn_, goOut_, wingGoOut_, arrowFlight_, sensorFlight_;
    ArcherState state_ = ArcherState::none;
    bool goOutScheduled_ = false;  // one go-out per visit
};

}  // namespace ov
