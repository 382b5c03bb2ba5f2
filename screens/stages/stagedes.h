#pragma once
// The description panel under a stage list's slots: number line, name and
// description, the recommended values with a verdict, the map preview, up to
// twelve drop slots, the fate cost, the entry-limit and reward lines and the
// two start buttons. The list builds it once and redraws it at every refresh.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "growth/items/itemui.h"
#include "screens/stages/stagerules.h"

namespace plat {
class Input;
}

namespace ov {

class ModuleNetwork;

// What the panel is told about the stage it describes.
struct StageDesView {
    plat::Json stage;  // the table row with `locked` and `previewFrame`
    plat::Json currentAct;  // the list's act; no number hides the number line
    std::optional<double> runCount;
};

class StageDes {
public:
    static constexpr double kWrapWidth = 960.0 / 2 - 20;
    static constexpr double kGap = 10;

    StageDes(GameContext& context, ModuleNetwork& network, plat::Input& input)
        : context_(context),
          network_(network),
          input_(input) {}

    // Builds the panel into the list; the drop slots it hands back belong to the list.
    std::vector<std::shared_ptr<ItemUi>> build(UIBase& list, std::function<void()> onEnter,
                                               std::function<void()> onConsecutive);
    // Nothing to describe: every part but the fixed labels hidden.
    void clear();
    void refresh(const StageDesView& view);

    struct Parts {
        std::shared_ptr<plat::Text> number, name, description, attack, defence, verdict, limit, limitLeft;
        std::shared_ptr<plat::Sprite> picture, rewardTag, expTag, goldIcon;
        std::shared_ptr<plat::BitmapText> fateCost, expNumber, goldNumber;
        std::shared_ptr<plat::Button> enter, consecutive;
        std::vector<std::shared_ptr<ItemUi>> drops;
    };
    const Parts& parts() const { return parts_; }
    // The number line, rewritten by the secret-dungeon and advent lists.
    plat::Text& numberLine() { return *parts_.number; }

private:
    void showRating(const plat::Json& stage);
    void showDrops(const plat::Json& stage);
    void showLimit(const plat::Json& stage, std::optional<double> runCount);
    void showReward(const plat::Json& stage);
    void hideStageParts();

    GameContext& context_;
    ModuleNetwork& network_;
    plat::Input& input_;
    UIBase* list_ = nullptr;
    bool english_ = false;
    Parts parts_;
};

}  // namespace ov
