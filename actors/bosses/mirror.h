#pragma once
// Mirror: the magic mirror the dark berserker steps out of. Its face scrolls
// in with the background, stops the scroll when it reaches x 850, plays its
// animation and vanishes; then the berserker emerges.

#include <functional>
#include <memory>

#include "battle/contract/battle_ports.h"
#include "core/scenery/playscenebase.h"
#include "core/scenery/spineloader.h"

namespace ov {

class Mirror : public playscenebase {
public:
    static constexpr double kFaceX = 850, kFaceY = 230;
    static constexpr double kEnterX = 1150;
    static constexpr double kSettleY = 255;
    // When the background stands still at the spawn, the face comes in at the usual scroll speed.
    static constexpr double kStillApproachSpeed = 8;

    Mirror(GameContext& context, BattleManagerPort& manager);

    void initialize();
    // Brings the face in, stops the scroll, plays the face, hides the mirror, then `emerged`.
    void show(std::function<void()> emerged);
    // Hidden and off the updater (the berserker's release).
    void reset();
    void removeAll() override;

    const std::shared_ptr<SpineLoader>& face() const { return face_; }

private:
    BattleManagerPort& manager_;
    std::shared_ptr<SpineLoader> face_;
};

}  // namespace ov
