/*
 * Builds an extra sprite for a boss from one entry of its skin, then places, shows and hides it.
 * makeBossEffect() reads the entry, loads the image hidden and hands it to the boss. showAt() puts
 * it at the position the caller passes and does not follow the boss afterwards, so a boss that has
 * moved needs a new call.
 */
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
    plat::check(boss.skin() != nullptr, "a boss effect needs the boss's skin");
    const enemySkinPart* part = boss.skin()->part(key);
    plat::check(part != nullptr, "enemy skin " + boss.skin()->name + ": " + key + " is missing");
    BossEffect effect;
    ImageSheetOptions options = part->sheet;
    options.scale = boss.profile().recordScale;
    // The part's own blend and alpha (the summoning circle glows).
    const plat::Json* entry = plat::field(boss.skin()->raw, key);
    // Without a blend name, or with one other than "screen" or "add", the sheet's own blend mode
    // stays.
    if (const plat::Json* blend = entry ? plat::field(*entry, "blendMode") : nullptr; blend && blend->is_string()) {
        if (blend->get<std::string>() == "screen") options.blendMode = plat::BlendMode::Screen;
        if (blend->get<std::string>() == "add") options.blendMode = plat::BlendMode::Add;
    }
    if (const plat::Json* alpha = entry ? plat::field(*entry, "alpha") : nullptr)
        options.alpha = plat::readNumber(*alpha);
    effect.image = std::make_shared<imagesheetloader>(boss.context());
    effect.image->load(options);
    // The offset grows with the sprite: 10 at a recordScale of 1.5 becomes 15.
    effect.adj = {part->adj.x * boss.profile().recordScale, part->adj.y * boss.profile().recordScale};
    // With no action listed, action stays empty and showAt() plays without setting a sequence.
    if (!part->actions.empty()) effect.action = part->actions.begin()->second;
    effect.image->hide();
    boss.own(effect.image);
    if (boss.layers()) boss.layers()->setObj(effect.image->getObj(), layer);
    return effect;
}

}  // namespace ov
