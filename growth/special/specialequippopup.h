#pragma once
// specialequippopup: the detail pop-up of one special equipment row: the
// item in its slot with its materials, its name and grade, and the three
// stages where the materials drop, each with a shortcut to that stage on the
// world map. Only the list window opens it.

#include <array>
#include <memory>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"

namespace plat {
class Input;
class SceneManager;
}  // namespace plat

namespace ov {

class ItemUi;
class ModuleNetwork;

class SpecialEquipPopup : public UIBase {
public:
    static constexpr int kStatTexts = 12;
    static constexpr int kDropStages = 3;
    static constexpr double kEntryGap = 94, kFirstEntryY = 47;
    static constexpr double kPreviewScale = 0.4;
    static constexpr double kListLeft = 253, kListTop = 384, kListWidth = 457, kListHeight = 256;
    static constexpr const char* kMapScene = "scene.mapselectscene.mapselectscene";
    static constexpr const char* kHeading = "획득 경로";

    SpecialEquipPopup(GameContext& context, ModuleNetwork& network, plat::Input& input, plat::SceneManager& scenes);
    ~SpecialEquipPopup() override;

    // Builds the pop-up hidden.
    void initialize() override;
    void showInfo(const plat::Json& row);
    void refresh(const plat::Json& row);
    void refreshStageInfo(const plat::Json& row);

    // One drop stage as the pop-up lists it.
    struct StageEntry {
        plat::Json stageID;
        std::shared_ptr<plat::Sprite> frame, preview;  // no preview when the sheet lacks the map's picture
        std::shared_ptr<plat::Text> text;
        std::shared_ptr<plat::Button> shortcut;
    };

    bool isShown() const { return display_obj() && display_obj()->isVisible(); }
    const std::vector<StageEntry>& stageEntries() const { return entries_; }
    const std::shared_ptr<plat::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<ItemUi>& slot() const { return slot_; }
    const std::shared_ptr<plat::Text>& nameText() const { return name_; }
    const std::shared_ptr<plat::BitmapText>& countText() const { return count_; }
    const std::shared_ptr<plat::Sprite>& slotLabel() const { return slotLabel_; }
    const std::array<std::shared_ptr<plat::Text>, kStatTexts>& statTexts() const { return stats_; }
    const std::shared_ptr<plat::Button>& closeButton() const { return close_; }

private:
    std::string previewFrame(const plat::Json& stage) const;
    void addStageEntry(const plat::Json& stage);

    ModuleNetwork& network_;
    plat::Input& input_;
    plat::SceneManager& scenes_;
    plat::Json stageTable_, bgTable_;
    std::shared_ptr<ItemUi> slot_;
    std::shared_ptr<plat::Text> name_;
    std::shared_ptr<plat::BitmapText> count_;
    std::shared_ptr<plat::Sprite> slotLabel_;
    std::array<std::shared_ptr<plat::Text>, kStatTexts> stats_;
    std::shared_ptr<plat::Button> close_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    std::vector<StageEntry> entries_;
    plat::LifeToken alive_;
};

}  // namespace ov
