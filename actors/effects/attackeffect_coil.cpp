/*
 * Puts a gun's muzzle flash on top of the elfarcher pool, which still does the shooting, traps and
 * barrage. coilTable feeds another sheet through elfarcherTable and hides two of the shots, and
 * the protected base constructor takes the result. showAttackEffect runs the base attack first,
 * then calls flash at once and again from timers. The flash is one extra sprite made in
 * initialize, so initialize has to run before the first attack.
 */
#include "actors/effects/attackeffect_coil.h"

#include "actors/effects/effecttables.h"

namespace ov {

namespace {

using namespace effecttables;

constexpr double kFlashX = 165, kFlashY = -30;
// Repeats of a 250 ms timer, chosen to last as long as the base barrage: 8 make 2000 ms, like its
// 20 shots at 100 ms, and 20 make 5000 ms, like its 50.
constexpr int kHyperFlashes = 8, kFullHyperFlashes = 20;

// The sequence names must stay those of the bow sheet, because elfarcherTable and layTrap refer to
// them by name; only "gun" is added here.
EffectTable gunSheet() {
    EffectTable t;
    t.imageSheet = "images/character/coil_attackeffect.png";
    t.imageSheetAtlas = "imageAtlases.coil_attackeffect";
    t.sequence = {run("all", 1, 26, 400, true),
                  run("attack1", 1, 4, 150, true),
                  frames("skill1", repeated({{5, 5}, {6, 4}, {7, 4}}), 350, false),
                  run("skill2", 1, 4, 280, false),
                  run("skill3", 1, 4, 400, false),
                  run("hyper", 1, 4, 280, false),
                  run("hyper3", 8, 4, 280, false),
                  run("trap1", 19, 1, 300, true),
                  run("trap2", 20, 1, 300, true),
                  run("trap3", 21, 1, 300, true),
                  run("trap4", 22, 1, 300, true),
                  run("gun", 16, 3, 300, true)};
    return t;
}

EffectTable coilTable() {
    EffectTable t = elfarcherTable(gunSheet());
    // The bullets fly unseen; only the muzzle flash shows.
    t.animation["atk"].alpha = 0;
    t.animation["jumpatk"].alpha = 0;
    return t;
}

}  // namespace

CoilAttackEffect::CoilAttackEffect(GameContext& context) : attackeffect_elfarcher(context, coilTable()) {}

void CoilAttackEffect::initialize(layerSetter* layers, EffectOwner& owner) {
    attackeffect_elfarcher::initialize(layers, owner);
    // The base initialize has to come first, as it sets up the pool this sprite is added to.
    gunEff_ = &addExtra("gun");
    gunEff_->sprite->setScale(2, 2);
    gunEff_->sprite->setBlendMode(plat::BlendMode::Screen);
}

void CoilAttackEffect::flash() {
    // The origin is read anew at each flash, so a delayed one appears where the owner is by then.
    // An origin of (100, 400) puts it at (265, 370).
    const plat::Point at = owner()->effectOrigin();
    gunEff_->sprite->setPosition(at.x + kFlashX, at.y + kFlashY);
    gunEff_->sprite->setSequence("gun");
    gunEff_->sprite->setVisible(true);
    gunEff_->sprite->play();
    // The flash is hidden after 150 ms and the next comes at 250 ms, which leaves 100 ms of dark
    // between two.
    later("gunEffTimer1", kFlashMs, [this] { gunEff_->sprite->setVisible(false); });
}

EffectSprite* CoilAttackEffect::showAttackEffect(const std::string& aniName, int level) {
    EffectSprite* shown = attackeffect_elfarcher::showAttackEffect(aniName, level);
    if (aniName != "skill1") {
        flash();
        later("gunEffTimer2", kSecondFlashMs, [this] { flash(); });
    }
    if (aniName == "hyper") {
        flash();
        // Its own name: the barrage's timer runs beside it.
        later(
            "gunHyperTimer", kSecondFlashMs, [this] { flash(); }, level >= 3 ? kFullHyperFlashes : kHyperFlashes);
    }
    return shown;
}

}  // namespace ov
