#include "actors/bosses/bosseffect.h"

#include "platform/app/error.h"

namespace ov {

void BossEffect::showAt(plat::Point bossPosition) {
    image->setPosition(bossPosition.x + adj.x, bossPosition.y + adj.y);
    image->show();
    if (action) image->setSequence(*action);
    image->play();
}

void BossEffect::hide() { image->hide(); }

bool BossEffect::visible() const { return image->getObj()->isVisible(); }

BossEffect makeBossEffect(EnemyCharacter& boss, const std::string& key, const std::string& layer) {
    plat::check(boss.skin != nullptr, "a boss effect needs the boss's skin");
    const std::string& skinName = boss.skin->name;
    const plat::Json* entry = plat::field(boss.skin->raw, key);
    plat::check(entry != nullptr && entry->is_object(), "enemy skin " + skinName + ": " + key + " is missing");
    BossEffect effect;
    ImageSheetOptions options = skinSheetImageOf(*entry, skinName);
    options.scale = boss.recordScale;
    effect.image = std::make_shared<imagesheetloader>();
    effect.image->load(options);
    if (const plat::Json* adj = plat::field(*entry, "adj")) {
        effect.adj = {plat::numberOr(adj->value("x", plat::Json(0)), 0) * boss.recordScale,
                      plat::numberOr(adj->value("y", plat::Json(0)), 0) * boss.recordScale};
    }
    if (const plat::Json* actions = plat::field(*entry, "actions");
        actions && actions->is_object() && !actions->empty()) {
        effect.action = skinActionOf(actions->begin().value(), skinName);
    }
    effect.image->hide();
    boss.removes.push_back(effect.image);
    if (boss.layers) boss.layers->setObj(effect.image->getObj(), layer);
    return effect;
}

}  // namespace ov
