#pragma once
// mapselect: the adventure list (stage type 1), with its three difficulty
// buttons and six act tabs. The secret-dungeon and advent lists are kinds of it.

#include <array>
#include <memory>

#include "screens/stages/mapselectbase.h"

namespace ov {

class MapSelect : public MapSelectBase {
public:
    static constexpr int kTabs = 6;
    // Tab labels: a width wraps them (0: one line).
    struct TabLook {
        double width = 0;
        double fontSize = 28;
    };
    struct Tab {
        std::shared_ptr<plat::Sprite> frame;
        std::shared_ptr<plat::Text> label;
    };

    explicit MapSelect(StageListContext context);
    MapSelect(StageListContext context, TabLook look);
    const char* displayName() const override { return "mapselect"; }

    void initialize() override;
    void show(const std::optional<plat::Json>& stageId) override;
    using MapSelectBase::show;
    static int getMaxAct(const plat::Json& stages);
    void pressTab(int tab);

    const Tab& tab(int i) const { return tabs_[static_cast<std::size_t>(i - 1)]; }

protected:
    void initializeTab();
    void refreshTitles() override;
    void refreshTab() override;
    // Every tab label reads `text` (the secret-dungeon and advent lists).
    void relabelTabs(const std::string& text);
    // Hides the difficulty buttons and shows the given title set.
    void showTitleSet(const char* back, const char* decoration, bool decorationShown, const char* title);

private:
    TabLook look_;
    std::array<Tab, kTabs> tabs_;
};

// Label colours of the stage lists' tabs.
void paintTabLabel(plat::Text& label, bool active);
// Switches the list to act `act` at its last open stage when the act holds
// more than one stage and one of them is open; otherwise false.
bool enterAct(MapSelectBase& list, int act);

}  // namespace ov
