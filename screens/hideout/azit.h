#pragma once
// azit: the hideout room. A room twice the screen's width in a sideways
// scroll view, the four heroes standing in it in the look of their state
// (current, owned, not owned), the hideout level and experience at the top
// left, and the buttons to the diary, the memories, the bag, the village and
// the stage select. A hero's select button opens the hero info window.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "screens/common/contentlock.h"
#include "screens/common/screenhero.h"
#include "story/diary/pagesets.h"

namespace plat {
class Runtime;
}

namespace ov {

class AzitInfo;
class Diary;
class Memory;
class ModuleNetwork;
class PlayerCharacter;

class Azit : public UIBase {
public:
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";
    static constexpr const char* kEquipScene = "scene.equipscene.equipscene";
    static constexpr const char* kMapSelectScene = "scene.mapselectscene.mapselectscene";
    static constexpr const char* kDiaryContent = "diaryOpen";
    static constexpr double kRoomScale = 2;
    static constexpr double kLevelAboveHead = 40;

    // A hero's place in the room.
    struct Slot {
        int charID = 0;
        plat::Point centre;
        std::shared_ptr<PlayerCharacter> pc;
        std::shared_ptr<plat::BitmapText> level;
        std::shared_ptr<plat::Button> select;
        std::shared_ptr<plat::Sprite> selected;
    };

    // The hideout's sheet, which the info window shares.
    static SheetFields sheetFields();

    Azit(GameContext& context, ModuleNetwork& network);
    ~Azit() override;
    const char* displayName() const override { return "azit"; }

    void initialize() override;
    // Draws the room for the record; {show = "diary"} opens the diary over it.
    void run(const plat::Json& azitRecord, const plat::Json& params);
    // A given record replaces the room's; without one the room keeps its own.
    void refresh(const plat::Json* azitRecord = nullptr);
    void toTown();
    void toEquip();
    void toStageSelect();

    // The buttons' actions.
    void onDiary();
    void onMemories();
    void onSelect(int code);

    void stop() override;
    void removeAll() override;

    const std::array<Slot, 4>& charGroups() const { return charGroups_; }
    const Slot& slotOf(int code) const;
    const std::shared_ptr<plat::Text>& levelText() const { return levelText_; }
    const std::shared_ptr<plat::Text>& expText() const { return expText_; }
    const MarkedButton& diaryButton() const { return diaryButton_; }
    const std::shared_ptr<plat::ScrollView>& scrollView() const { return scroll_; }
    const std::shared_ptr<plat::Button>& button(const std::string& name) const;
    Diary* diary() const { return diary_.get(); }
    Memory* memory() const { return memory_.get(); }
    AzitInfo* info() const { return info_.get(); }
    ScreenHero& heroes() { return heroes_; }

private:
    void buildRoom();
    void buildSlot(Slot& slot);
    void buildButtons();
    void refreshSlot(Slot& slot);
    // Puts a figure that rebuilt itself for a new dress back in its place.
    void keepInRoom(Slot& slot);

    ModuleNetwork& network_;
    ScreenHero heroes_;
    ContentLock lock_;
    VisitMarks marks_;
    PageSets pageSets_;
    std::vector<double> maxExps_;  // by hideout level, from 1
    bool english_ = false;
    plat::Json azitData_ = plat::Json::object();
    std::shared_ptr<plat::ScrollView> scroll_;
    std::shared_ptr<plat::Sprite> front_;  // the prop before the heroes
    std::shared_ptr<plat::Text> levelText_;
    std::shared_ptr<plat::Text> expText_;
    MarkedButton diaryButton_;
    std::map<std::string, std::shared_ptr<plat::Button>> buttons_;
    std::array<Slot, 4> charGroups_;
    std::shared_ptr<Diary> diary_;
    std::shared_ptr<Memory> memory_;
    std::shared_ptr<AzitInfo> info_;
    plat::LifeToken alive_;
};

}  // namespace ov
