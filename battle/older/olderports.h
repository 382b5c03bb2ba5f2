#pragma once
// What the older battle modules expect of the battle around them: an older
// enemy pool and its enemies, the older tally, a hero, a background and a
// message line. The live battle offers none of these; the older modules run
// only against the fakes of their tests.

#include <functional>
#include <memory>
#include <string>

#include "platform/json/json_util.h"

namespace ov {

class OlderStageEnemy {
public:
    virtual ~OlderStageEnemy() = default;
    virtual void setGroundLevel(double y) = 0;
    virtual void reset() = 0;
    virtual void baseAttack() = 0;
    virtual void setKillToClear(bool on) = 0;
};

// Enemies by name ("toffee") or by enemy number; nothing when none is free.
class OlderEnemyPool {
public:
    virtual ~OlderEnemyPool() = default;
    virtual std::shared_ptr<OlderStageEnemy> get(const plat::Json& key) = 0;
    virtual void killAll() = 0;
    virtual void lumoModeOn() = 0;
    virtual void lumoModeOff() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

struct OlderTrigger {
    double addDistance = 0;
    std::function<void()> onTrigger;
    std::string tag;
};

// The older per-battle tally, with the stage table registration the live one lacks.
class OlderTally {
public:
    virtual ~OlderTally() = default;
    virtual void registerStageTable(const plat::Json& first, const plat::Json& second) = 0;
    virtual void setZeroCountFunc(std::function<void()> func) = 0;
    virtual void setTrigger(const OlderTrigger& trigger) = 0;
    virtual void removeTriggerByTag(const std::string& tag) = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

class OlderHero {
public:
    virtual ~OlderHero() = default;
    virtual void standMode() = 0;
    virtual void runMode() = 0;
    virtual void gameCleared() = 0;
    virtual void lumoModeOn() = 0;
    virtual void lumoModeOff() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

class OlderBackground {
public:
    virtual ~OlderBackground() = default;
    virtual double getSpeed() const = 0;
    virtual void setSpeed(double speed) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// Anything the older battle state only pauses and resumes (the enemy panel).
class OlderPausable {
public:
    virtual ~OlderPausable() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The centre message line of the older battle state.
class OlderMessageLine {
public:
    virtual ~OlderMessageLine() = default;
    virtual void showSystemMessage(const std::string& text) = 0;
};

// The older battle state as its bars reach it: the message line, and the
// pause and resume of the top bar's button.
class OlderPauseTarget : public OlderMessageLine {
public:
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The older input bar as the older battle state drives it.
class OlderInputBar : public OlderPausable {
public:
    virtual void visibleOn() = 0;
    virtual void visibleOff() = 0;
    virtual void setVisible(bool on) = 0;
};

}  // namespace ov
