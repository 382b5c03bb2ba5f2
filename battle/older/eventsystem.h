#pragma once
// class.eventsystem: an earlier row-driven stage director. It registers the
// stage table with the older tally and brings one enemy on per row: the
// row's show step may stop the scroll, start music, set the scroll speed and
// put a line on the older battle state's message line, then arms the enemy.
// A row that must be killed to clear may wait for the last enemy and the
// boss warning before its show step runs.

#include <memory>
#include <string>

#include "battle/effects/bosswarning.h"
#include "battle/older/olderports.h"
#include "core/scenery/layersetter.h"

namespace ov {

class Soundtrack;

class eventsystem {
public:
    eventsystem(OlderEnemyPool& pool, OlderTally& tally, OlderMessageLine& messages, bossWarning& warning,
                Soundtrack& music);

    // The first argument is not read (the older caller passed itself).
    void initialize(const plat::Json& ignored, OlderHero& hero, OlderBackground& background, layerSetter& layers);
    void run(const plat::Json& first, const plat::Json& second);
    // One older stage row: enemyNo, showPosY, killToClear, bossWarning,
    // scrollStopOnShow, scrollSpeedOnShow, bgm, sMessage.
    void spawnLine(const plat::Json& ignored, const plat::Json& row);

private:
    void showStep(const std::shared_ptr<OlderStageEnemy>& enemy, const plat::Json& row);

    OlderEnemyPool& pool_;
    OlderTally& tally_;
    OlderMessageLine& messages_;
    bossWarning& warning_;
    Soundtrack& music_;
    OlderHero* hero_ = nullptr;
    OlderBackground* background_ = nullptr;
    layerSetter* layers_ = nullptr;
};

}  // namespace ov
