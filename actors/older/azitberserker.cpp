/*
 * Reuses Zuzur with a changed table and its own damage rule. The constructor loads Zuzur's table,
 * renumbers it and passes it up; getAttackDamage() then scales the base range by the skill and
 * hyper values.
 */
#include "actors/older/azitberserker.h"

namespace ov {

namespace {

HeroInitTable copiedTable(const std::string& resourceDirectory) {
    HeroInitTable table = loadHeroTable(resourceDirectory, Zuzur::kCharNo);
    table.charNo = AzitBerserker::kCharNo;
    table.characterId = AzitBerserker::kCharNo;
    table.baseDressAtlas.clear();
    table.baseJson.clear();
    return table;
}

}  // namespace

AzitBerserker::AzitBerserker(ActorServices& services, HeroServices& hero)
    : Zuzur(services, hero, copiedTable(hero.runtime.device().resourceDirectory())) {}

std::pair<double, double> AzitBerserker::getAttackDamage(const actionRow& row) {
    // Starts from PlayerCharacter's range directly, not through Zuzur. With a skill1 value of 200,
    // a range of 100 to 120 becomes 200 to 240; a hyperDmgIncrease_ of 2 then makes it 400 to 480,
    // and that last factor applies to every row.
    auto [low, high] = PlayerCharacter::getAttackDamage(row);
    double factor = 1;
    if (row.attackName == "skill1") factor = activeSkillNum1_ / 100;
    if (row.attackName == "skill2") factor = activeSkillNum2_ / 100;
    if (row.attackName == "hyper") factor = hyperSkillNum_ / 100;
    low *= factor;
    high *= factor;
    if (hyperDmgIncrease_ != 1) return {low * hyperDmgIncrease_, high * hyperDmgIncrease_};
    return {low, high};
}

}  // namespace ov
