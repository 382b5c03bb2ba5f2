/*
 * Puts two tabs on top of the shared stage list, one for the dungeon of the weekday and one for a
 * fixed forest. Showing the list first asks the server side about reset stages, and the rest
 * happens in the reply. The weekday is taken from the network clock and handed to the base before
 * it draws, so the first tab's name and the listed stages go by the same day. Tab numbers double
 * as act numbers.
 */
#include "screens/stages/weekday.h"

#include "core/services/ga.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"
#include "screens/stages/mapselect.h"

namespace ov {

using plat::Json;

namespace {

constexpr int kWednesday = 4;

}  // namespace

// A day outside 1 to 7 falls back to Wednesday, index 3. The reference is to a static table and
// stays valid.
const std::string& weekdayDungeonName(int weekDay, bool english) {
    static const std::array<std::string, 7> kKorean{"마력의 숲", "물의 여왕",     "불의 군주",  "대지의 여신",
                                                    "빛의 전사", "어둠의 인도자", "공주님의 꿈"};
    static const std::array<std::string, 7> kEnglish{
        "Magical Forest",   "Queen of Water",        "Monarch of Fire",      "Goddess of Earth",
        "Warrior of Light", "The Guide of Darkness", "Dream of the Princess"};
    const std::size_t i = weekDay >= 1 && weekDay <= 7 ? static_cast<std::size_t>(weekDay - 1) : kWednesday - 1;
    return english ? kEnglish[i] : kKorean[i];
}

WeekDay::WeekDay(StageListContext context)
    : MapSelectBase(context),
      lock_(context.network, context.game.runtime().app().tweens()) {}

void WeekDay::initialize() {
    if (uiinitialized()) return;
    MapSelectBase::initialize();
    // Touch listeners may outlive this screen, so each checks this watch before using `this`.
    auto alive = alive_.watch();
    for (int i = 1; i <= kTabs; ++i) {
        auto frame = newImage("bg_weekmap_tap1_out");
        frame->setPosition(i == 1 ? 330 : 630, 140);
        // The second tab is the same picture mirrored.
        if (i == 2) frame->setXScale(-1);
        frame->addTouchListener([this, alive, i](const plat::TouchEvent& event) {
            if (alive && event.phase == plat::TouchPhase::Began) pressTab(i);
            return true;
        });
        // The first label is a placeholder for Wednesday until refreshStages writes the real day.
        const std::string text =
            i == 1 ? weekdayDungeonName(kWednesday, english()) : (english() ? "Forest of Evolution" : "진화의 숲");
        TextSpec textLook = textRequest(frame->x(), 140, "NanumMyeongjoExtraBold", 28, std::nullopt, text, 300);
        textLook.align = plat::TextAlign::Center;
        frames_[static_cast<std::size_t>(i - 1)] = frame;
        labels_[static_cast<std::size_t>(i - 1)] = newText(textLook);
    }
    raiseSlots();
    setStageType(kWeeklyStage);
}

void WeekDay::show(const std::optional<Json>& stageId) {
    context().ga().enterScene("mapselect/weekly/");
    // The reply comes later, so stageId is captured by value; the caller's reference may be gone
    // by then. The weekday must be set before the base show, and the closing refresh comes after
    // the lock has been set.
    network_.cloud().checkResetStages(alive_, [this, stageId](const Json&) {
        setWeekDay(network_.clock().getWeekDay());
        MapSelectBase::show(stageId);
        lock_.setIfBeen("weeklyStage");
        refresh();
    });
}

void WeekDay::pressTab(int i) {
    // The base decides whether the act may be entered; a refusal is shown to the player and leaves
    // it at that.
    if (!enterAct(*this, i)) showRefusal();
}

void WeekDay::refreshTitles() {
    for (int d = 1; d <= kDifficulties; ++d) difficultyButton(d)->setVisible(false);
    setImage(*titleImage(1), "bg_topbutton");
    setImage(*titleImage(2), "bg_topbutton");
    setImage(*titleImage(3), "bg_topbutton2_img");
    titleImage(3)->setVisible(false);
    setImage(*titleImage(4), "text_mapsellect_week");
}

void WeekDay::refreshTab() {
    for (int i = 1; i <= kTabs; ++i) {
        setImage(*frames_[static_cast<std::size_t>(i - 1)],
                 i == currentAct() ? "bg_weekmap_tap1_out" : "bg_weekmap_tap1_disable");
        paintTabLabel(*labels_[static_cast<std::size_t>(i - 1)], i == currentAct());
    }
}

void WeekDay::refreshStages() {
    // Read again at each refresh, so a list left open past midnight moves on to the new day.
    setWeekDay(network_.clock().getWeekDay());
    labels_[0]->setText(weekdayDungeonName(weekDay(), english()));
    MapSelectBase::refreshStages();
}

}  // namespace ov
