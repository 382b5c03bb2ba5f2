#pragma once
// Stand-in for the battle's pause control until the battle HUD brings it:
// the toggle that pauses and resumes the objects it is given, an overlay with
// continue and quit, and quit's road out of a screen that is not the battle
// (end any consecutive run, reload the player, enter the previous scene).

#include <functional>
#include <memory>
#include <vector>

#include "core/scenery/playscenebase.h"
#include "platform/display/rect.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

// What the pause toggle pauses and resumes.
struct PauseObject {
    std::function<void()> pause, resume;
};

class PauseStandIn : public playscenebase {
public:
    PauseStandIn(plat::Runtime& runtime, ModuleNetwork& network);

    void initialize(std::optional<std::string> imageSheet = std::nullopt,
                    std::optional<std::string> imageSheetLua = std::nullopt) override;
    void setPauseObjects(std::vector<PauseObject> objects) { objects_ = std::move(objects); }

    // The toggle: pauses and shows the overlay, or resumes and hides it.
    void toggle();
    void continuePlay();
    void quit();

    bool isPaused() const { return paused_; }
    bool overlayShown() const { return overlay_ && overlay_->isVisible(); }
    const plat::DisplayObject& toggleButton() const { return *toggle_; }
    const plat::DisplayObject& quitButton() const { return *quit_; }

private:
    std::shared_ptr<plat::DisplayObject> textButton(const char* label, double y, std::function<void()> action);

    plat::Runtime& runtime_;
    ModuleNetwork& network_;
    std::vector<PauseObject> objects_;
    std::shared_ptr<plat::Button> toggle_;
    std::shared_ptr<plat::Group> overlay_;
    std::shared_ptr<plat::DisplayObject> quit_;
    bool paused_ = false;
    bool quitting_ = false;
};

}  // namespace ov
