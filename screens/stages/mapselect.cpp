/*
 * Adds act tabs and difficulty titles to the common stage list. The common initialize has to run
 * before the tabs are made, because making them ends by raising its slots and arrows. A tab press
 * looks up the act's stages under the current difficulty, moves the selection to the last open one
 * and redraws; that redraw comes back here to repaint titles and tabs. Other kinds of list can
 * reuse the tabs with their own label look, label text and title images.
 */
#include "screens/stages/mapselect.h"

#include "core/services/ga.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"

namespace ov {

using plat::Json;

void paintTabLabel(plat::Text& label, bool active) {
    label.setFillColor(active ? plat::Color::rgb255(255, 219, 134) : plat::Color::rgb255(157, 157, 157));
}

MapSelect::MapSelect(StageListContext context) : MapSelect(std::move(context), TabLook{0, 28}) {}

MapSelect::MapSelect(StageListContext context, TabLook look) : MapSelectBase(std::move(context)), look_(look) {}

void MapSelect::initialize() {
    if (uiinitialized()) return;
    MapSelectBase::initialize();
    initializeTab();
    setStageType(kAdventureStage);
}

void MapSelect::initializeTab() {
    auto alive = alive_.watch();
    for (int i = 1; i <= kTabs; ++i) {
        Tab& t = tabs_[static_cast<std::size_t>(i - 1)];
        // The two ends of the row share one image: tab 1 at x 130 as it is, tab 6 at x 830
        // mirrored.
        const bool end = i == 1 || i == kTabs;
        t.frame = newImage(end ? "bg_map_tap1_out" : "bg_map_tap2_out");
        t.frame->setPosition(130 + (i - 1) * 140, 140);
        if (i == kTabs) t.frame->setXScale(-1);
        // Acts on the press, not the release. The life token is tested before `this` is used,
        // because the frame is shared and could outlast the list.
        t.frame->addTouchListener([this, alive, i](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) pressTab(i);
            return true;
        });
        const std::string text = english() ? std::to_string(i) + "Act" : std::to_string(i) + "막";
        TextSpec textLook =
            textRequest(t.frame->x(), 140, "NanumMyeongjoExtraBold", look_.fontSize, std::nullopt, text, look_.width);
        textLook.align = plat::TextAlign::Center;
        t.label = newText(textLook);
    }
    // The tabs were created after the slots and would lie over them, so the slots go back to the
    // front.
    raiseSlots();
}

void MapSelect::show(const std::optional<Json>& stageId) {
    context().ga().enterScene("mapselect/adventure/");
    MapSelectBase::show(stageId);
}

int MapSelect::getMaxAct(const Json& stages) {
    int most = 1;
    for (const Json& stage : stages) most = std::max(most, intField(stage, "actNum", 1));
    return most;
}

bool enterAct(MapSelectBase& list, int act) {
    const Json stages = list.getActStages(act);
    const std::optional<Json> last = list.getLastOpenedStage(stages);
    // An act of a single stage is not chosen by its tab, even when that stage is open.
    if (stages.size() < 2 || !last) return false;
    list.selectAct(act, *last);
    list.refresh();
    return true;
}

void MapSelect::pressTab(int i) {
    if (enterAct(*this, i)) return;
    // An act without stages is passed over in silence, except act 1, which shows the refusal even
    // when empty.
    if (!getActStages(i).empty() || i == 1) showRefusal();
}

void MapSelect::refreshTab() {
    const int maxAct = getMaxAct(getDifficultyStages());
    for (int i = 1; i <= kTabs; ++i) {
        Tab& t = tabs_[static_cast<std::size_t>(i - 1)];
        const std::string kind = i == 1 || i == kTabs ? "bg_map_tap1_" : "bg_map_tap2_";
        // Acts above the highest one listed at this difficulty lose their label, so the branch
        // below has to show it again after a change of difficulty.
        if (i > maxAct) {
            setImage(*t.frame, kind + "not");
            t.label->setVisible(false);
            continue;
        }
        setImage(*t.frame, kind + (i == currentAct() ? "out" : "disable"));
        t.label->setVisible(true);
        paintTabLabel(*t.label, i == currentAct());
    }
}

void MapSelect::relabelTabs(const std::string& text) {
    for (Tab& t : tabs_) t.label->setText(text);
}

void MapSelect::refreshTitles() {
    for (int d = 1; d <= kDifficulties; ++d) {
        difficultyButton(d)->setVisible(true);
        setImage(*difficultyButton(d),
                 "btn_difficulty" + std::to_string(d) + (d == currentDifficulty() ? "_press" : "_out"));
    }
    const int d = currentDifficulty();
    const std::string suffix = d == 1 ? "" : std::to_string(d);
    setImage(*titleImage(1), "bg_topbutton" + suffix);
    setImage(*titleImage(2), "bg_topbutton" + suffix);
    // Difficulty 3 gives bg_topbutton3_img; difficulty 1 is given the image of 2, which the next
    // line hides.
    setImage(*titleImage(3), d <= 2 ? "bg_topbutton2_img" : "bg_topbutton" + suffix + "_img");
    titleImage(3)->setVisible(d != 1);
    setImage(*titleImage(4), "text_mapsellect" + suffix);
}

void MapSelect::showTitleSet(const char* back, const char* decoration, bool decorationShown, const char* title) {
    for (int d = 1; d <= kDifficulties; ++d) difficultyButton(d)->setVisible(false);
    setImage(*titleImage(1), back);
    setImage(*titleImage(2), back);
    setImage(*titleImage(3), decoration);
    titleImage(3)->setVisible(decorationShown);
    setImage(*titleImage(4), title);
}

}  // namespace ov
