/*
 * Adds the bow hero's own poses, effects and combo rule to what PlayerCharacter does. attack,
 * skill and hyper let the base method decide and show no pose or effect when it refuses. setInit
 * runs the base arming first, then sets the ranged action rows and, if there is a manager,
 * registers the combo entry.
 */
#include "actors/heroes/elfarcher.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "actors/heroes/heroactionrows.h"

namespace ov {

Elfarcher::Elfarcher(ActorServices& services, HeroServices& hero) : Elfarcher(services, hero, kCharNo) {}

Elfarcher::Elfarcher(ActorServices& services, HeroServices& hero, int heroNumber)
    : PlayerCharacter(services, hero, loadHeroTable(hero.runtime.device().resourceDirectory(), heroNumber)) {}

// Each run of digits in the condition text becomes one number and other characters only separate:
// "3,12" gives 3 and 12.
std::optional<comboCheckEntry> Elfarcher::comboEntry() {
    const plat::Json rows = heroServices().data.tableRows("json_skillinfo");
    if (!rows.is_array() || rows.size() < 2 || !rows[1].is_object()) return std::nullopt;
    const plat::Json& row = rows[1];
    comboCheckEntry entry;
    entry.eventType = "condition";
    entry.skillId = kComboSkill;
    entry.multiple = kComboEvery;
    entry.info.criticalRateInc = charSkillNum1_;
    entry.info.criticalDmgInc = charSkillNum2_;
    entry.duration = plat::numberOr(row.value("conditionDuration", plat::Json()), 0);
    const std::string kinds = plat::toText(row.value("condition", plat::Json("")));
    for (std::size_t i = 0; i < kinds.size();) {
        if (!std::isdigit(static_cast<unsigned char>(kinds[i]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < kinds.size() && std::isdigit(static_cast<unsigned char>(kinds[end]))) ++end;
        // At most nine digits are converted, which fits an int and keeps std::stoi from throwing;
        // the rest of a longer run is skipped.
        entry.conditions.push_back(std::stoi(kinds.substr(i, std::min<std::size_t>(end - i, 9))));
        i = end;
    }
    return entry;
}

void Elfarcher::setInit(std::optional<int> stageId) {
    PlayerCharacter::setInit(stageId);
    setAtkTableSet(heroActionRows(heroServices().tables, heroServices().runtime.device().resourceDirectory(),
                                  initTable().characterId, false));
    if (!manager_) return;
    if (auto entry = comboEntry()) manager_->setComboCheck(*entry);
}

AttackOutcome Elfarcher::attack() {
    AttackOutcome outcome = PlayerCharacter::attack();
    if (!outcome) return outcome;
    nodes_.attackEffectPool->showAttackEffect(outcome.state == HeroState::jumpAttack ? "jumpatk" : "atk");
    setState(outcome.state);
    return outcome;
}

bool Elfarcher::skill(int n) {
    if (!PlayerCharacter::skill(n)) return false;
    setState(skillState(n));
    nodes_.attackEffectPool->showAttackEffect("skill" + std::to_string(n));
    return true;
}

int Elfarcher::hyper() {
    const int levelNow = hudFeed().hyperLevelNow();
    // Set before the base call starts the hyper: 5600 ms at level 3, otherwise 2600.
    hyperTime_ = levelNow == 3 ? kFullHyperMs : kHyperMs;
    const int started = PlayerCharacter::hyper();
    if (started == 0) return 0;
    // A level 3 hyper shows hyper1 after 800 ms and hyper2 at about 900; otherwise hyper2 follows
    // at about 100.
    startTimer("hyperAniTimer", started == 3 ? kFullHyperPoseDelayMs : 0, [this] {
        clearEndCallback();
        playPose("hyper1");
        startTimer("hyper2Timer", 100, [this] { playPose("hyper2"); });
    });
    return started;
}

}  // namespace ov
