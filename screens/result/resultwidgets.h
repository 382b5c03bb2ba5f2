#pragma once
// The result screen's display parts: the hero's portrait and its sparkles,
// the stage name and rank stamp, the hideout and hero levels with their
// gauges, the gold, the three bonuses, the ten item slots and the buttons.
// It builds them into the screen's group in drawing order and hands every
// press to the screen; the screen fills and animates them.

#include <array>
#include <memory>
#include <vector>

#include "growth/items/itemui.h"
#include "platform/app/life_token.h"
#include "screens/common/contentlock.h"
#include "screens/result/guagemodule.h"
#include "screens/result/particle_resultscene.h"

namespace plat {
class BitmapText;
class Runtime;
}  // namespace plat

namespace ov {

class ModuleNetwork;
class Result;

class ResultWidgets {
public:
    // hero: the current hero, whose portrait shows.
    void build(Result& screen, plat::Runtime& runtime, ModuleNetwork& network, const plat::LifeToken& alive, int hero);
    // Drops the screen's hold on the slots once they are torn down.
    void dropSlots() { slots_.clear(); }

    GuageModule& azitGauge() const { return *azitGauge_; }
    GuageModule& charGauge() const { return *charGauge_; }
    const std::shared_ptr<GuageModule>& azitGaugePart() const { return azitGauge_; }
    const std::shared_ptr<GuageModule>& charGaugePart() const { return charGauge_; }
    ItemUi& slot(int i) const { return *slots_[static_cast<std::size_t>(i)]; }
    const std::vector<std::shared_ptr<ItemUi>>& slots() const { return slots_; }
    ParticleResultScene& particle() const { return *particle_; }
    const std::shared_ptr<ParticleResultScene>& particlePart() const { return particle_; }
    const std::shared_ptr<plat::Sprite>& portrait() const { return portrait_; }
    const std::shared_ptr<plat::Sprite>& rankStamp() const { return rankStamp_; }
    const std::shared_ptr<plat::Text>& stageName() const { return stageName_; }
    const std::shared_ptr<plat::BitmapText>& fateCost() const { return fateCost_; }
    const std::shared_ptr<plat::BitmapText>& azitLevelText() const { return azitLevel_; }
    const std::shared_ptr<plat::Text>& charLevelText() const { return charLevel_; }
    const std::shared_ptr<plat::BitmapText>& goldText() const { return gold_; }
    // 0 equipment, 1 rank, 2 hand.
    const std::shared_ptr<plat::Sprite>& bonusIcon(int i) const { return bonusIcons_[static_cast<std::size_t>(i)]; }
    const std::shared_ptr<plat::BitmapText>& bonusText(int i) const { return bonusTexts_[static_cast<std::size_t>(i)]; }
    const std::shared_ptr<plat::Button>& nextStageButton() const { return nextStage_; }
    const std::shared_ptr<plat::Button>& mapSelectButton() const { return mapSelect_; }
    const std::shared_ptr<plat::Button>& playAgainButton() const { return playAgain_; }
    const std::shared_ptr<plat::Button>& consecutiveButton() const { return consecutive_; }
    const std::shared_ptr<plat::Button>& townButton() const { return town_; }
    const MarkedButton& inventoryButton() const { return inventory_; }
    const MarkedButton& skillButton() const { return skillButton_; }
    // The content lock keeps each mark's blink in its button.
    MarkedButton& inventoryButton() { return inventory_; }
    MarkedButton& skillButton() { return skillButton_; }

private:
    void buildLines(Result& screen, plat::Runtime& runtime);
    void buildBonuses(Result& screen);
    void buildSlots(Result& screen, plat::Runtime& runtime, ModuleNetwork& network);
    void buildButtons(Result& screen, const plat::LifeToken& alive);

    std::shared_ptr<GuageModule> azitGauge_, charGauge_;
    std::vector<std::shared_ptr<ItemUi>> slots_;
    std::shared_ptr<ParticleResultScene> particle_;
    std::shared_ptr<plat::Sprite> portrait_, rankStamp_;
    std::shared_ptr<plat::Text> stageName_, charLevel_;
    std::shared_ptr<plat::BitmapText> fateCost_, azitLevel_, gold_;
    std::array<std::shared_ptr<plat::Sprite>, 3> bonusIcons_;
    std::array<std::shared_ptr<plat::BitmapText>, 3> bonusTexts_;
    std::shared_ptr<plat::Group> elementMarks_;
    std::shared_ptr<plat::Button> nextStage_, mapSelect_, playAgain_, consecutive_, town_;
    MarkedButton inventory_, skillButton_;
};

}  // namespace ov
