#pragma once
// playscenebase: the base of everything that lives in a battle or walks a
// scene (actor images, actors, effects, battle parts, the staff roll). It is
// the battle-side twin of UI_base: one sheet picked by the text language, one
// group `display_obj`, named timers and owned children, factories that put
// sprites, buttons and groups into the group, and the lifecycle operations a
// subclass overrides. There is no initialised flag: initialize always builds
// afresh, so an actor may removeAll and initialize again.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/display/node.h"
#include "platform/display/rect.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/widget/button.h"

namespace ov {

struct PlaySceneSheets {
    std::string imageSheet = "images/ui/ingame/ingame.png";
    std::string imageSheetLua = "imageAtlases.ingame";
    // A second sheet, only when a subclass names both (no language suffix).
    std::optional<std::string> iconSheet, iconSheetLua;
};

// A toggle image: each tap (or touch()) flips `toggle` and shows `over` while on.
struct PlaySceneToggle {
    std::shared_ptr<plat::Sprite> image;
    std::function<void()> touch;
    std::function<bool()> isOn;
};

class playscenebase : public Removable {
public:
    // The context outlives the instance.
    explicit playscenebase(GameContext& context, PlaySceneSheets sheets = {});
    ~playscenebase() override;
    playscenebase(const playscenebase&) = delete;
    playscenebase& operator=(const playscenebase&) = delete;

    // Builds the group and the sheets; arguments override the class's sheet.
    virtual void initialize(std::optional<std::string> imageSheet = std::nullopt,
                            std::optional<std::string> imageSheetLua = std::nullopt);
    // Invisible; owned children are not told.
    void off() override;
    virtual void stop();
    virtual void hide();
    virtual void show();
    virtual void pause();
    virtual void resume();
    // Back to the pool: timers cancelled, then hidden through hide().
    virtual void dispose();
    // Timers, then owned children last first, then the group.
    void removeAll() override;

    PlaySceneToggle newToggle(const std::string& normal, const std::string& over,
                              std::function<void(plat::DisplayObject& target, bool on)> func);
    // Black, exactly the content area, alpha 0.8; swallows every touch and tap.
    std::shared_ptr<plat::Rect> newBlackBg();
    // 1-based, or nothing for a name the sheet lacks.
    std::optional<int> getIndex(const std::string& frame) const;
    void setImage(plat::Sprite& sprite, const std::string& frame) const;
    // A system-font text at (x, y), filled with `color` (0-255) when given.
    std::shared_ptr<plat::Text> newText(const plat::TextOptions& options, double x, double y,
                                        std::optional<plat::Color> color = std::nullopt);
    std::shared_ptr<plat::Sprite> newImage(const std::string& frame);
    std::shared_ptr<plat::Button> newButton(const std::string& normal, const std::string& over,
                                            std::function<void()> func, plat::ButtonCallback onEvent = {});
    std::shared_ptr<plat::Sprite> newSprite(std::vector<plat::SpriteSequence> sequences);
    std::shared_ptr<plat::Group> newGroup();

    GameContext& context() const { return context_; }

    // The owner of everything the instance starts (timers, tweens, listeners,
    // replies): it all ends with the instance.
    plat::OwnerScope& scope() { return scope_; }
    const plat::OwnerScope& scope() const { return scope_; }

    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }
    const std::shared_ptr<plat::ImageSheet>& sheet() const { return sheet_; }
    const std::shared_ptr<plat::ImageSheet>& iconSheet() const { return iconSheet_; }
    const std::string& sheetInfoName() const { return sheetInfoName_; }
    const PlaySceneSheets& sheets() const { return sheets_; }

    // The named timers, for the parts that run timers under the instance's names.
    std::map<std::string, plat::TimerHandle>& namedTimers() { return timers; }
    // Owned from now on: torn down with the instance, last first.
    void own(std::shared_ptr<Removable> part) { removes.push_back(std::move(part)); }

protected:
    std::map<std::string, plat::TimerHandle> timers;
    std::vector<std::shared_ptr<Removable>> removes;

    template <typename T>
    std::shared_ptr<T> place(std::shared_ptr<T> object) {
        display_obj_->insert(object);
        return object;
    }
    // For subclasses that wrap a display object of their own.
    void setDisplayObj(std::shared_ptr<plat::Group> group) { display_obj_ = std::move(group); }
    void forEachTimer(const std::function<void(plat::TimerHandle&)>& fn);

private:
    GameContext& context_;
    plat::OwnerScope scope_;
    PlaySceneSheets sheets_;
    std::shared_ptr<plat::Group> display_obj_;
    std::shared_ptr<plat::ImageSheet> sheet_, iconSheet_;
    std::string sheetInfoName_;
};

}  // namespace ov
