/*
 * Builds effect tables as plain data. princessEffectTable() ties each animation name to a frame
 * sequence, a delay and, where it has one, a collision body, and the constructor hands that table
 * to attackEffect. attackEffectDefaults() starts from the same table and adds the lumo entries and
 * position offsets. Each call returns a fresh table, so those additions don't reach the princess's
 * own.
 */
#include "actors/older/attackeffect_princess.h"

#include "actors/effects/effecttables.h"

namespace ov {

namespace {

// One row of the table below: the animation's name, the sequence it plays, its delay and its body
// as x, y pairs. The two names can differ: "skill2" plays "guard" and "hyper" plays "hyper_2".
struct Shown {
    const char *animation, *sequence;
    double delay;
    std::vector<double> polygon;
};

}  // namespace

EffectTable princessEffectTable() {
    using effecttables::run;
    EffectTable table;
    table.imageSheet = "images/character/princesseffect.png";
    table.imageSheetAtlas = "imageAtlases.princesseffect";
    table.sequence = {run("attack1", 1, 3, 300, false), run("attack2", 4, 3, 300, false),
                      run("attack3", 7, 3, 300, false), run("skill1", 31, 3, 300, false),
                      run("guard", 10, 7, 700, false),  run("hyper_2", 17, 7, 700, false),
                      run("jumpatk", 28, 3, 300, false)};
    const Shown shown[] = {
        {"atk1", "attack1", 50, {-150, -100, 240, -100, 240, 100, -150, 100}},
        {"atk2", "attack2", 0, {-150, -100, 275, -100, 275, 100, -150, 100}},
        {"atk3", "attack3", 200, {-150, -170, 400, -170, 400, 190, -150, 190}},
        {"skill1", "skill1", 0, {-200, -200, 320, -200, 320, 190, -200, 190}},
        {"skill2", "guard", 0, {-200, -200, 250, -200, 250, 190, -200, 190}},
        {"hyper", "hyper_2", 0, {-370, -100, 335, -100, 335, 100, -370, 100}},
        {"jumpatk", "jumpatk", 0, {}},
    };
    for (const auto& s : shown) {
        EffectAnimation& entry = table.animation[s.animation];
        entry.name = s.sequence;
        entry.screenBlend = true;
        entry.delayBefore = s.delay;
        // Bodies are keyed by the animation's name, not the sequence's. The empty polygon of
        // "jumpatk" leaves it without a physics entry, rather than with an empty one.
        if (!s.polygon.empty()) table.physics[s.animation] = s.polygon;
    }
    return table;
}

attackeffect_princess::attackeffect_princess(GameContext& context) : attackEffect(context, princessEffectTable()) {}

AttackEffectDefaults attackEffectDefaults() {
    AttackEffectDefaults defaults;
    EffectTable& table = defaults.table;
    table = princessEffectTable();
    table.sequence.push_back(effecttables::run("lumo", 34, 5, 300, true));
    EffectAnimation& lumo = table.animation["getlumo"];
    lumo.name = "lumo";
    lumo.screenBlend = true;
    table.physics["lumo"] = {-300, -110, 450, -110, 450, 120, -300, 120};
    // These seven share one offset; "skill2" and "lumo" get their own below.
    for (const char* name : {"atk1", "atk2", "atk3", "atk4", "skill1", "hyper", "jumpatk"})
        table.adjust[name] = {190, -140};
    table.adjust["skill2"] = {100, 0};
    table.adjust["lumo"] = {-280, 0};
    return defaults;
}

}  // namespace ov
