#pragma once
// itemui ("ITEM UI"): one item in a square slot, filled from an item number
// rather than an owned record, so screens can show drops and rewards: icon,
// grade letter, quality frame, element icon, stack count, and the info
// bubble while a finger rests on the icon. Callers reach the parts directly
// to place, rescale or hide them.

#include <memory>
#include <optional>
#include <string>

#include "core/ui/uibase.h"
#include "growth/items/equipinfo.h"
#include "online/records/useritemdb.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class Input;
}

namespace ov {

class ModuleNetwork;

// The inventory screen's sheet, where the slot frames live.
SheetFields inventorySheet();

class ItemUi : public UIBase {
public:
    // The bubble's group sits this far from the slot centre (just above it).
    static constexpr double kBubbleX = -500, kBubbleY = -460;

    // frames: the sheet of the slot's frames (the inventory screen's by default).
    ItemUi(GameContext& context, ModuleNetwork& network, plat::Input& input, SheetFields frames = inventorySheet());
    ~ItemUi() override;

    const char* displayName() const override { return "ITEM UI"; }

    void initialize() override;

    // Shows an item: numbers beginning with 3 are equipment, 10004 is the
    // evolution stone. The quality frame is left as it was.
    void setNewItemByID(const plat::Json& itemNo, std::optional<int> grade = std::nullopt,
                        std::optional<int> count = std::nullopt);
    // An itemView {itemNo, grade?, quality?, count?}: the item and its quality frame.
    void setItemView(const plat::Json& view);
    void setScale(double s);
    // The icon shows no bubble from now on.
    void disableTouch();

    // What the bubble shows for the current item; nothing while no item is shown.
    const std::optional<EquipInfoView>& iconInfo() const { return iconInfo_; }

    // The slot's parts, for the screens that restyle them and for the tests.
    const std::shared_ptr<plat::Sprite>& bgBox() const { return bgBox_; }
    const std::shared_ptr<plat::Sprite>& icon() const { return icon_; }
    const std::shared_ptr<plat::Sprite>& qualityBox() const { return qualityBox_; }
    const std::shared_ptr<plat::Sprite>& grade() const { return grade_; }
    const std::shared_ptr<plat::Sprite>& elementIcon() const { return elementIcon_; }
    const std::shared_ptr<plat::Sprite>& countBg() const { return countBg_; }
    const std::shared_ptr<plat::Text>& countText() const { return countText_; }
    const std::shared_ptr<EquipInfo>& equipInfo() const { return equipInfo_; }

private:
    const plat::Json* itemRow(const plat::Json& itemNo);
    void showNoItem(const plat::Json& itemNo);
    bool onIconTouch(const plat::TouchEvent& event);

    ModuleNetwork& network_;
    plat::Input& input_;
    std::shared_ptr<plat::Sprite> bgBox_, icon_, qualityBox_, grade_, elementIcon_, countBg_;
    std::shared_ptr<plat::Text> countText_;
    std::shared_ptr<EquipInfo> equipInfo_;
    UserItemDb userItems_;
    std::optional<EquipInfoView> iconInfo_;
    plat::ListenerId showInfoFunc_ = 0;
    // Listeners check it: a touch after the slot is gone does nothing.
    plat::LifeToken alive_;
};

// "texticon_grade_d" .. "texticon_grade_orv" for grades 1..8; "" otherwise.
std::string gradeIconFrame(int grade);
// The quality frame of quality 2..7; "" for 0, 1 or anything else.
std::string qualityFrame(int quality);
// The slot's stand-in icon for an equipment slot 0..7.
std::string slotPlaceholder(int equipSlot);

}  // namespace ov
