#pragma once
// The battle HUD's parts as the manager drives them: the button bar, the
// status panel, the enemy panel, the pause object, the defeat popup and the
// consecutive-battle banner. Each slot of the manager may stay empty (a
// development battle without a HUD); the manager then skips its calls.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/contract/combat_records.h"
#include "platform/display/node.h"

namespace ov {

class PlayerCharacter;
class layerSetter;

// One entry of the pause list: paused and resumed together by the overlay.
class Pausable {
public:
    virtual ~Pausable() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// A pause-list entry made of two calls, for a part that is no Pausable itself.
class PauseCalls : public Pausable {
public:
    PauseCalls(std::function<void()> onPause, std::function<void()> onResume)
        : pause_(std::move(onPause)),
          resume_(std::move(onResume)) {}
    void pause() override { pause_(); }
    void resume() override { resume_(); }

private:
    std::function<void()> pause_, resume_;
};

class BattleButtons : public Pausable {
public:
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    virtual void setInit() = 0;
    virtual void addListener() = 0;
    virtual void removeListener() = 0;
    // Shows itself a little later and switches auto attack on while autoCombat is set.
    virtual void run() = 0;
    // Flips auto attack and stores the new state in autoCombat.
    virtual void setAuto() = 0;
    virtual bool isAutoOn() const = 0;
    virtual void hide() = 0;
    virtual void buttonOnOff(const std::string& name, bool on) = 0;
    virtual void skillShoot(int skillNumber) = 0;
    virtual void removeAll() = 0;
};

class StatusPanel {
public:
    virtual ~StatusPanel() = default;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    virtual void setInit(PlayerCharacter& hero) = 0;
    virtual void addListener() = 0;
    virtual void removeListener() = 0;
    virtual void refreshConditions() = 0;
    virtual void removeAll() = 0;
};

class EnemyPanel {
public:
    virtual ~EnemyPanel() = default;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    virtual void showInfo(const enemyInfo& info) = 0;
    virtual void removeAll() = 0;
};

class PauseControl {
public:
    virtual ~PauseControl() = default;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    virtual void setPauseObjects(std::vector<Pausable*> list) = 0;
    virtual void setTutorialMode(std::function<void()> skipFunc) = 0;
    // True opens the overlay and pauses the list; false closes it and resumes.
    virtual void onPauseButton(bool open) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    virtual void removeAll() = 0;
};

class DefeatPopup {
public:
    virtual ~DefeatPopup() = default;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void removeAll() = 0;
};

class ConsecutiveBanner {
public:
    virtual ~ConsecutiveBanner() = default;
    virtual std::shared_ptr<plat::DisplayObject> display_obj() const = 0;
    // True when the banner shows (a run is on).
    virtual bool refresh() = 0;
};

class playsceneManager;

// Builds the HUD parts of one battle; the battle core's HUD fills it in.
struct BattleHudFactory {
    std::function<std::unique_ptr<StatusPanel>()> statusPanel;
    std::function<std::unique_ptr<BattleButtons>(playsceneManager&)> buttons;
    std::function<std::unique_ptr<EnemyPanel>()> enemyPanel;
    std::function<std::unique_ptr<ConsecutiveBanner>(playsceneManager&)> banner;
    std::function<std::unique_ptr<DefeatPopup>(layerSetter&)> defeatPopup;
    std::function<std::unique_ptr<PauseControl>()> pauseObject;
};

}  // namespace ov
