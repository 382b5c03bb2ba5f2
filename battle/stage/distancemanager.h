#pragma once
// distanceManager: the stage timeline. Every 100 ms of running battle the
// distance grows by one (times the speed multiple) and the script rows it
// has reached run in order: spawns, the boss warning, scrolling, music,
// messages, buttons and the hero's gauges. A row marked "wait" holds the
// timeline until no enemy is left on stage.

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "battle/contract/battle_ports.h"
#include "battle/effects/bosswarning.h"
#include "battle/stage/enemycounter.h"
#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/app/random.h"
#include "platform/app/timer.h"

namespace ov {

// What the script's rows ask of the battle manager.
class StageDirector {
public:
    virtual ~StageDirector() = default;
    virtual BattleState state() const = 0;
    virtual void standMode() = 0;
    virtual void setScrollSpeed(double speed) = 0;
    virtual void systemMessage(const std::string& text) = 0;
    virtual void buttonShow(const std::string& name) = 0;
    virtual void buttonHide(const std::string& name) = 0;
    virtual void offAttack() = 0;
    virtual void messageShow(const std::string& text, double x, double y) = 0;
    virtual void messageHide() = 0;
    // Nothing stands for "full".
    virtual void setHyperPoint(std::optional<double> value) = 0;
    virtual void setMp(std::optional<double> value) = 0;
    virtual void setHp(std::optional<double> value) = 0;
    // The music track by bare file name.
    virtual void changeBGM(const std::string& file) = 0;
};

class distanceManager {
public:
    static constexpr double kTickMs = 100;

    struct Entry {
        double distance = 0;
        std::string eventName;
        plat::Json options;
    };

    distanceManager(plat::App& app, plat::Random& random, enemyCounter& counter, EnemyPoolPort& pool,
                    bossWarning& warning, StageDirector& director);
    ~distanceManager();

    void initialize();
    void setInit();
    void run();
    void registerStageTable(const plat::Json& rows, const plat::Json& items);
    void addEvent(double distance, const std::string& eventName, plat::Json options);
    void checkEvent();
    void runEvent(const Entry& entry);
    // The pause overlay and the hero's cut-ins; the boss warning and a "wait"
    // hold the distance apart, so no end of one releases another.
    void pauseDistance() { overlayPaused_ = true; }
    void resumeDistance() { overlayPaused_ = false; }
    void pause() { pauseDistance(); }
    void resume() { resumeDistance(); }
    void setSpeedMultiple(std::optional<double> multiple) { speedMultiple_ = multiple.value_or(1); }
    void stop();
    void removeAll();

    double distance() const { return distance_; }
    double speedMultiple() const { return speedMultiple_; }
    bool ifDistancePaused() const { return overlayPaused_ || warningHeld_ || waitHeld_; }
    std::size_t queued() const { return events_.size(); }
    bool running() const { return distanceTimer_.isActive(); }
    // 1 Korean, 2 English: which text of the message rows is shown.
    void setLanguage(int language) { language_ = language; }

private:
    void tick();
    std::function<void()> actionFor(const Entry& entry);
    std::string textOf(const plat::Json& row) const;

    plat::App& app_;
    plat::Random& random_;
    enemyCounter& counter_;
    EnemyPoolPort& pool_;
    bossWarning& warning_;
    StageDirector& director_;
    double distance_ = 0, speed_ = 1, speedMultiple_ = 1;
    bool overlayPaused_ = false, warningHeld_ = false, waitHeld_ = false;
    int language_ = 1;
    std::deque<Entry> events_;
    plat::TimerHandle distanceTimer_;
    plat::LifeToken alive_;
};

}  // namespace ov
