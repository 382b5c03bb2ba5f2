#pragma once
// Hit sparks of one actor: five pooled sprites, each shown for 500 ms at the
// actor's image with a little jitter. A spark asked for while all five are
// showing is not shown.

#include <array>
#include <memory>

#include "core/scenery/layersetter.h"
#include "core/scenery/spineloader.h"
#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/app/random.h"
#include "platform/app/timer.h"
#include "platform/display/sprite.h"

namespace ov {

class hiteffect {
public:
    static constexpr int kSparks = 5;
    static constexpr double kScale = 1.6;
    static constexpr double kStayMs = 500;

    struct spark {
        std::shared_ptr<plat::Sprite> sprite;
        bool inUse = false;
        plat::TimerHandle freeAgain;  // "hitEffect" + its place
    };

    hiteffect(plat::App& app, plat::Random& random);
    ~hiteffect();

    void initialize(layerSetter& layers, const SpineLoader& ownerImage);
    // One spark at the image, moved by (dx, dy).
    void on(double dx = 0, double dy = 0);
    void allOff();
    void removeAll();

    const std::shared_ptr<plat::Group>& display_obj() const { return group_; }
    const std::array<spark, kSparks>& sparks() const { return sparks_; }

private:
    void release(spark& s);

    plat::App& app_;
    plat::Random& random_;
    std::shared_ptr<plat::Group> group_;
    std::array<spark, kSparks> sparks_;
    const SpineLoader* owner_ = nullptr;
    plat::LifeToken alive_;
};

}  // namespace ov
