#pragma once
// BossEffect: a boss's effect sprite read from its skin (the dust cloud, the
// summoning circle): a sprite-sheet image drawn at the record's scale, hidden
// until shown, with the boss's own copy of its offset times that scale (the
// shared skin entry stays as it is). The boss owns the image.

#include <memory>
#include <optional>
#include <string>

#include "actors/enemies/enemycharacter.h"
#include "core/scenery/imagesheetloader.h"

namespace ov {

struct BossEffect {
    std::shared_ptr<imagesheetloader> image;
    plat::Point adj{0, 0};
    std::optional<ImageSequenceOptions> action;

    // At the boss's position plus the offset, shown and playing.
    void showAt(plat::Point bossPosition);
    void hide();
    bool visible() const;
};

// The skin's entry `key` in `layer`; a skin without it is a data error.
BossEffect makeBossEffect(EnemyCharacter& boss, const std::string& key, const std::string& layer);

}  // namespace ov
