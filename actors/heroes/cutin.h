#pragma once
// The hyper cut-in: for one second the hero's portrait slides in over an
// opening background with streak lines racing across, then flies out, and
// the continuation runs. Each hero owns one, built from its hero number's art.
// Its timers and tweens belong to no pause group: they run while the battle
// is paused for it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenery/layersetter.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/listeners.h"
#include "platform/runtime/runtime.h"

namespace ov {

// Frame names of one hero's cut-in sheet.
struct CutInArt {
    int charNo;
    const char *sheet, *descriptor, *portrait, *background, *bottomStreak1, *bottomStreak2;
    const char *frontStreak1, *frontStreak2, *frontStreak3, *longStreak, *shadow;
};

// Nothing for a hero number without art.
const CutInArt* cutInArtFor(int charNo);

class cutin : public playscenebase {
public:
    static constexpr double kLengthMs = 1000;
    static constexpr double kMaskScale = 2;
    static constexpr const char* kMaskImage = "images/etcs/cutinmask.png";

    explicit cutin(GameContext& context) : playscenebase(context), runtime_(context.runtime()) {}
    ~cutin() override;

    // Raises for a hero number without art. Without a layer setter the group
    // is placed in no layer.
    void initialize(layerSetter* layers, int charNo);
    // Plays the cut-in and calls next once, 1000 ms later, after hiding.
    void run(std::function<void()> next);
    void runEffects(bool on);
    // Hides everything, stops the mover, then calls the stored continuation.
    void stop() override;
    void removeAll() override;

    const std::vector<std::shared_ptr<plat::Sprite>>& movingStreaks() const { return moving_; }
    const std::shared_ptr<plat::Sprite>& portrait() const { return portrait_; }
    const std::shared_ptr<plat::Group>& maskedGroup() const { return masked_; }
    bool looping() const { return loop_; }

private:
    std::shared_ptr<plat::Sprite> piece(const std::string& frame, double scale, double x, double y, double rotation,
                                        bool streakBlend);
    void moveStreaks();
    void stopMover();
    void later(const std::string& name, double ms, std::function<void()> fn);
    void tween(const std::shared_ptr<plat::DisplayObject>& target, plat::TweenParams params);

    plat::Runtime& runtime_;
    std::shared_ptr<plat::Group> masked_;
    std::shared_ptr<plat::Sprite> background_, portrait_, shadow_;
    std::vector<std::shared_ptr<plat::Sprite>> moving_, others_;
    std::vector<plat::TweenHandle> tweens_;
    std::function<void()> nextFunc_;
    bool loop_ = false;
    plat::ListenerId mover_ = 0;
};

}  // namespace ov
