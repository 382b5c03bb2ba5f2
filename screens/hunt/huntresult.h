#pragma once
// huntresult: one row of the hunt results window, the gains of one hunt:
// hideout and character experience, gold, and the items merged by number and
// grade into five slots.

#include <memory>
#include <vector>

#include "core/ui/uibase.h"
#include "growth/items/itemui.h"

namespace plat {
class Input;
}

namespace ov {

class ModuleNetwork;

// An item of a run merged with its equals.
struct MergedItem {
    plat::Json no;
    int grade = 0;
    int count = 1;
};
// Walks the items from the last to the first; equal number and grade add to
// the entry met first.
std::vector<MergedItem> mergeRunItems(const plat::Json& items);

class HuntResult : public UIBase {
public:
    static constexpr int kItemSlots = 5;

    HuntResult(GameContext& context, ModuleNetwork& network, plat::Input& input);
    const char* displayName() const override { return "huntresult"; }

    void initialize() override;
    // Shows the row for run `run` (from 1).
    void setInfo(int run, const plat::Json& record);

    const plat::Text& runLabel() const { return *runLabel_; }
    const plat::Text& value(int i) const { return *values_[static_cast<std::size_t>(i)]; }
    ItemUi& itemSlot(int i) { return *slots_[static_cast<std::size_t>(i)]; }

private:
    ModuleNetwork& network_;
    plat::Input& input_;
    std::shared_ptr<plat::Text> runLabel_;
    std::vector<std::shared_ptr<plat::Text>> values_;
    std::vector<std::shared_ptr<ItemUi>> slots_;
};

}  // namespace ov
