/*
 * Runs an enemy that spends its first 1200 ms rising at a random x and starts moving after that.
 * baseAttack() leads into regen(), which pauses the updater, marks the ghost not alive and leaves
 * the rest to a timer. When the timer fires, the shared battle state decides between die() and
 * run().
 */
#include "actors/older/treeghost.h"

namespace ov {

TreeGhost::TreeGhost(ActorServices& services, EnemyServices& enemy, OlderGhostWorld& world)
    : Toffee(services, enemy),
      world_(world) {}

const plat::Json& TreeGhost::skinEntry() {
    // The regen sequence lasts 1200 ms, the same as kRegenMs; change them together, or the ghost
    // comes alive before or after its animation ends.
    static const plat::Json entry = plat::Json::parse(R"({
      "imageType": "imageSheet",
      "physics": {"density": 1, "friction": 0.3, "bounce": 0, "shape": [-20, -74, 90, -74, 90, 120, -20, 120]},
      "image": {"imageSheet": "images/enemy/treeboss.png", "imageSheetAtlas": "imageAtlases.treeboss", "scale": 1.6,
        "coordinates": {"character": {"x": 600, "y": 350}},
        "sequence": [{"name": "run", "start": 91, "count": 8, "time": 1600},
                     {"name": "hit", "start": 91, "count": 1, "time": 100, "loopCount": 1},
                     {"name": "regen", "start": 83, "count": 8, "time": 1200, "loopCount": 1},
                     {"name": "die", "start": 79, "count": 4, "time": 400, "loopCount": 1}],
        "actions": {"run": {"name": "run", "loop": true}, "regen": {"name": "regen"}, "die": {"name": "die"},
                    "hit": {"name": "hit", "time": 200}}},
      "shadow": {"filename": "images/etcs/shadow.png", "adj": {"x": 0, "y": 55}, "scale": {"x": 0.6, "y": 0.5}}
    })");
    return entry;
}

void TreeGhost::baseAttack() {
    Toffee::baseAttack();
    regen();
}

void TreeGhost::regen() {
    image()->mover().pauseUpdater();
    setAlive(false);
    placeAt(services().random.range(kMinX, kMaxX), std::nullopt);
    playAction("regen");
    startTimer("aftergen", kRegenMs, [this] {
        // Read when the rise ends, so a battle cleared during the rise also leads to die(), with
        // the updater still paused.
        if (world_.battleState() == "cleared") {
            die();
            return;
        }
        image()->mover().resumeUpdater();
        setAlive(true);
        run();
    });
}

bool TreeGhost::hit(const combatResult& result) {
    const bool taken = Toffee::hit(result);
    // The flash follows whether or not the hit was taken.
    world_.whiteFlash(*this);
    return taken;
}

}  // namespace ov
