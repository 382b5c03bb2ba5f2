#pragma once
// particle_resultscene ("PARTICLE"): flakes of light drifting up the middle
// of the result screen in two groups, A on a wide sine swing and B on a
// narrow one, fading in from the bottom of their band and out at its top.

#include <array>
#include <memory>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/listeners.h"

namespace plat {
class App;
class Random;
}  // namespace plat

namespace ov {

class ParticleResultScene : public UIBase {
public:
    static constexpr int kLarge = 10, kSmall = 15;
    static constexpr double kGroupShift = -400;
    static constexpr double kTop = 80, kFadeTop = 225, kBottom = 573, kRestart = 598;

    struct Flake {
        std::shared_ptr<plat::Sprite> image;
        double yAdjust = 0, xAdjust = 0, maxAlpha = 1;
    };
    enum class Swing { Wide, Narrow };

    ParticleResultScene(GameContext& context, plat::App& app, plat::Random& random);
    ~ParticleResultScene() override;
    const char* displayName() const override { return "PARTICLE"; }

    void initialize() override;
    // Fills a group with its 10 large and 15 small flakes.
    void makeFlakes(plat::Group& group, std::vector<Flake>& flakes);
    // Shows the sparkles and moves them every frame.
    void run();
    // Hides them and stops the movement.
    void stop() override;
    void removeAll() override;

    // One frame's move of a flake (group A swings wide, B narrow).
    static void move(Flake& flake, Swing swing);
    // The opacity at a new height: unchanged below the band and at the top
    // (where the flake goes back to the bottom), else its band's rule.
    static double alphaAt(double y, double maxAlpha, double alpha);

    const std::vector<Flake>& flakes(int group) const { return group == 0 ? flakesA_ : flakesB_; }
    const std::shared_ptr<plat::Group>& group(int n) const { return n == 0 ? groupA_ : groupB_; }
    bool running() const { return frameListener_ != 0; }

private:
    void frame();

    plat::App& app_;
    plat::Random& random_;
    std::shared_ptr<plat::Group> groupA_, groupB_;
    std::vector<Flake> flakesA_, flakesB_;
    plat::ListenerId frameListener_ = 0;
};

}  // namespace ov
