#pragma once
// specialequip: the list window of the special equipment, items made from
// collected materials. Eight boxes in two columns on a scrolling list, one
// tab, a back button that hides the window, and the detail pop-up a box
// opens. No screen of the game opens it; nothing makes an item yet (there is
// no backend call for it), so the make button only prepares its message.

#include <array>
#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class Input;
class SceneManager;
}  // namespace plat

namespace ov {

class ModuleNetwork;
class SpecialEquipBox;
class SpecialEquipPopup;

class SpecialEquip : public UIBase {
public:
    static constexpr int kBoxes = 8;
    static constexpr double kColumnGap = 428, kRowGap = 156;
    static constexpr double kListLeft = 75, kListTop = 236, kListWidth = 845, kListHeight = 348;
    static constexpr double kFirstBoxX = 211, kFirstBoxY = 78;
    static constexpr const char* kMadeMessage = "성공적으로 제작되었습니다.";

    // Reads the special equipment table now.
    SpecialEquip(GameContext& context, ModuleNetwork& network, plat::Input& input, plat::SceneManager& scenes);
    ~SpecialEquip() override;

    // Builds the window hidden.
    void initialize() override;
    // The table's rows for the current hero, merged with their base rows.
    void initializeData();
    void show() override;
    void initEquipBox(int i);
    void refresh();
    void refreshTab();
    void refreshBoxes();

    // The rows the boxes show; the development scene and the tests edit them in place.
    plat::Json& specialEquipsData() { return specialEquipsData_; }
    const plat::Json& specialEquipsData() const { return specialEquipsData_; }

    SpecialEquipBox& box(int i) const { return *boxes_[static_cast<std::size_t>(i)]; }
    SpecialEquipPopup& popup() const { return *popup_; }
    const std::shared_ptr<plat::Sprite>& tab() const { return tab_; }
    const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<plat::Button>& backButton() const { return back_; }
    // What the last press of a make button prepared to say ("" before any).
    const std::string& preparedMessage() const { return preparedMessage_; }

private:
    void openPopup(int i);
    void make(int i);

    ModuleNetwork& network_;
    plat::Input& input_;
    plat::SceneManager& scenes_;
    plat::Json specialTable_;
    plat::Json specialEquipsData_ = plat::Json::array();
    // The active tab (the window has one).
    int currentAct_ = 1;
    std::array<std::unique_ptr<SpecialEquipBox>, kBoxes> boxes_;
    std::shared_ptr<plat::Sprite> tab_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    std::shared_ptr<plat::Button> back_;
    std::shared_ptr<SpecialEquipPopup> popup_;
    std::string preparedMessage_;
    plat::LifeToken alive_;
};

}  // namespace ov
