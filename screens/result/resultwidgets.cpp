/*
 * Builds the result screen's display parts once and places them; Result fills them later for each
 * reply. The order of the build steps is also the drawing order, from the portrait at the bottom
 * to the buttons and the stage cost on top. Parts that depend on the reply start hidden or with a
 * placeholder text. Button presses go back to the screen's own methods through a watched callback.
 */
#include "screens/result/resultwidgets.h"

#include <string>

#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/display/bitmap_text.h"
#include "platform/runtime/runtime.h"
#include "screens/result/result.h"

namespace ov {

namespace {

constexpr double kSlotX = 480, kSlotY = 372, kSlotStep = 100;
constexpr double kGaugeX = 740, kAzitY = 150, kCharY = 200, kGoldY = 250;
constexpr double kBonusX = 700, kBonusStep = 80, kBonusY = 262, kBonusTextDy = 36;
constexpr double kButtonY = 590;

}  // namespace

void ResultWidgets::build(Result& screen, plat::Runtime& runtime, ModuleNetwork& network, const plat::LifeToken& alive,
                          int hero) {
    const std::string portrait = portraitFrame(hero);
    // portraitFrame gives an empty name for an unknown hero, and a frame is needed either way.
    portrait_ = screen.newImage(portrait.empty() ? "bg_rejet" : portrait);
    portrait_->setPosition(240, 330);

    particle_ = std::make_shared<ParticleResultScene>(screen.context(), runtime.app(), runtime.random());
    particle_->initialize();
    // Over the portrait: the flakes' own paths lie 400 points left of here.
    particle_->display_obj()->setX(200);
    screen.display_obj()->insert(particle_->display_obj());

    TextSpec name;
    name.x = 680;
    name.y = 70;
    name.font = screen.context().mainFont();
    name.fontSize = 30;
    name.align = plat::TextAlign::Center;
    stageName_ = screen.newText(name);
    rankStamp_ = screen.newImage("icon_d_grade_result");
    rankStamp_->setPosition(870, 122);
    // The frame above is a placeholder; showStamp sets the real one and makes the stamp visible.
    rankStamp_->setVisible(false);

    buildLines(screen, runtime);
    buildBonuses(screen);
    buildSlots(screen, runtime, network);
    buildButtons(screen, alive);
}

void ResultWidgets::buildLines(Result& screen, plat::Runtime& runtime) {
    screen.newImage("text_resultazitlv")->setPosition(470, kAzitY);
    // Placeholder text: fillGauges hands this object to the gauge as its level text.
    azitLevel_ = screen.newCandyText("num_resultazitlv", "LV. 1");
    // Anchored at its left edge, so a longer level grows to the right and not over the label.
    azitLevel_->setAnchorX(0);
    azitLevel_->setPosition(530, kAzitY);
    azitGauge_ = std::make_shared<GuageModule>(screen.context(), runtime.app());
    azitGauge_->initialize();
    azitGauge_->display_obj()->setPosition(kGaugeX, kAzitY);
    screen.display_obj()->insert(azitGauge_->display_obj());

    // Right of the portrait, which reaches x 480.
    TextSpec hero;
    hero.x = 490;
    hero.y = kCharY;
    hero.font = "NanumMyeongjoExtraBold";
    hero.fontSize = 16;
    charLevel_ = screen.newText(hero);
    charLevel_->setAnchorX(0);
    charGauge_ = std::make_shared<GuageModule>(screen.context(), runtime.app());
    charGauge_->initialize();
    charGauge_->display_obj()->setPosition(kGaugeX, kCharY);
    screen.display_obj()->insert(charGauge_->display_obj());

    screen.newImage("text_gold")->setPosition(470, kGoldY);
    screen.newImage("icon_gold")->setPosition(525, kGoldY);
    gold_ = screen.newCandyText("goldFont", "0");
    // Left-anchored as well, since the number gains digits while the gold counts up.
    gold_->setAnchorX(0);
    gold_->setPosition(550, kGoldY);
}

void ResultWidgets::buildBonuses(Result& screen) {
    const char* const frames[] = {"icon_equipbonus", "icon_gradebonus", "icon_handbonus"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The three icons stand at x 700, 780 and 860, with each percentage 36 below its icon. The
        // index is the one showBonuses uses, so the order of frames must match its values.
        const double x = kBonusX + kBonusStep * static_cast<double>(i);
        bonusIcons_[i] = screen.newImage(frames[i]);
        bonusIcons_[i]->setPosition(x, kBonusY);
        bonusTexts_[i] = screen.newCandyText("num_exp", "");
        bonusTexts_[i]->setPosition(x, kBonusY + kBonusTextDy);
        // Hidden until showBonuses finds a value above 0.
        bonusIcons_[i]->setVisible(false);
        bonusTexts_[i]->setVisible(false);
    }
}

void ResultWidgets::buildSlots(Result& screen, plat::Runtime& runtime, ModuleNetwork& network) {
    for (int i = 0; i < Result::kSlots; ++i) {
        auto slot = std::make_shared<ItemUi>(screen.context(), network, runtime.input());
        slot->initialize();
        slot->bgBox()->setVisible(false);
        // Five slots to a row: slot 7 is column 2 of row 1, at x 680 and y 472.
        slot->display_obj()->setPosition(kSlotX + kSlotStep * (i % Result::kSlotsPerRow),
                                         kSlotY + kSlotStep * (i / Result::kSlotsPerRow));
        screen.display_obj()->insert(slot->display_obj());
        // The position in slots_ is the index of the merged item that fillSlots shows there.
        slots_.push_back(slot);
    }
    // The element marks go over every slot, so a neighbour's icon never hides one.
    elementMarks_ = screen.newGroup();
    for (const auto& slot : slots_) {
        auto mark = slot->elementIcon();
        // The mark's position is relative to its slot, so the slot's own is added before the mark
        // moves to the shared group. A mark at 30, -30 in the slot at 480, 372 lands at 510, 342.
        // From then on it no longer follows the slot's position or visibility.
        mark->setPosition(slot->display_obj()->x() + mark->x(), slot->display_obj()->y() + mark->y());
        elementMarks_->insert(mark);
    }
}

void ResultWidgets::buildButtons(Result& screen, const plat::LifeToken& alive) {
    // The watch is taken when the button is made, so a press that arrives after the screen is gone
    // calls nothing. The action is a pointer to a member of Result, which lets one helper serve
    // all seven buttons.
    auto button = [&screen, &alive](const char* frame, double x, void (Result::*action)()) {
        auto made = screen.newButton({std::string(frame) + "_out",
                                      std::string(frame) + "_press",
                                      [&screen, watch = alive.watch(), action] {
                                          if (watch) (screen.*action)();
                                      },
                                      {}});
        made->setPosition(x, kButtonY);
        return made;
    };
    town_ = button("btn_town", 70, &Result::onBack);
    inventory_.button = button("btn_inven", 175, &Result::onInventory);
    skillButton_.button = button("btn_skill", 280, &Result::onSkill);
    mapSelect_ = button("btn_mapsellect", 440, &Result::onMapSelect);
    playAgain_ = button("btn_playagain", 600, &Result::onPlayAgainButton);
    consecutive_ = button("btn_continuous_result", 750, &Result::onConsecutive);
    nextStage_ = button("btn_nextstage", 890, &Result::onNextStage);
    // Only these two buttons carry an exclamation mark, placed from the button itself: the
    // inventory button at x 175 has it at 207, 554. ContentLock receives button and mark together
    // in checkButtons.
    for (MarkedButton* marked : {&inventory_, &skillButton_}) {
        marked->exc = screen.newImage("icon_exclamation_small");
        marked->exc->setPosition(marked->button->x() + 32, kButtonY - 36);
    }
    // Made after the buttons so that it is drawn over the play-again button; showStage writes the
    // stage's useFate value into it.
    fateCost_ = screen.newCandyText("num_turn", "");
    fateCost_->setPosition(630, kButtonY + 14);
}

}  // namespace ov
