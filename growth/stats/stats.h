#pragma once
// stats: the left half of the equipment screen. The current hero's figure
// dressed in its worn items and running in place, the seven boxes of the
// worn slots, a summary of ten stats and the button of the stat detail
// pop-up. Tapping a worn item selects it in the bag.

#include <array>
#include <memory>
#include <vector>

#include "core/ui/uibase.h"
#include "growth/stats/bagview.h"
#include "growth/stats/herofigure.h"
#include "growth/stats/statdetail.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace ov {

class ModuleNetwork;
class Description;

// One worn-slot box.
struct WornBox {
    std::shared_ptr<plat::Sprite> frame, label, emptyIcon, picture, qualityFrame, elementIcon, badgeBg, grade;
    std::shared_ptr<plat::BitmapText> badge;
    plat::Json record;  // the worn item shown, or null
};

class Stats : public UIBase {
public:
    static constexpr int kSlots = 7;
    static constexpr double kFigureX = 250, kFigureY = 200;

    Stats(GameContext& context, ModuleNetwork& network, HeroFigureFactory figures);
    ~Stats() override;

    void initialize(BagView* inventory, Description* description);
    void run() { refresh(); }
    void refresh();
    void refreshIcons();
    void refreshStats();
    void refreshEquip();
    void show() override;
    void hide() override;
    void removeAll() override;
    // The detail button.
    void openDetail();

    const WornBox& box(int slot) const { return boxes_[static_cast<std::size_t>(slot - 1)]; }
    const std::shared_ptr<plat::Sprite>& selectIcon() const { return selectIcon_; }
    // The summary grid, row by row: label and value of each cell.
    const std::vector<std::shared_ptr<plat::Text>>& textss() const { return textss_; }
    const std::shared_ptr<plat::Text>& value(int row, int cell) const;
    HeroFigure* pc() const { return pc_.get(); }
    StatDetail& detail() { return *detail_; }
    const std::shared_ptr<plat::Button>& detailButton() const { return detailButton_; }

private:
    void initialize() override;
    void loadPC();
    void touchWorn(int slot);

    ModuleNetwork& network_;
    HeroFigureFactory figures_;
    BagView* inventory_ = nullptr;
    Description* description_ = nullptr;
    std::unique_ptr<HeroFigure> pc_;
    std::array<WornBox, kSlots> boxes_;
    std::shared_ptr<plat::Group> iconGroup_;
    std::shared_ptr<plat::Sprite> selectIcon_;
    std::vector<std::shared_ptr<plat::Text>> textss_;
    std::shared_ptr<StatDetail> detail_;
    std::shared_ptr<plat::Button> detailButton_;
    plat::LifeToken alive_;
};

// "+N", or "MAX" at the item's base cap (the transcend levels not counted);
// "" at level 0.
std::string wornLevelBadge(const plat::Json& record);

}  // namespace ov
