#pragma once
// "ghoul_acc": a ghoul that runs at twice its speed, with its `run2`
// sequence, once it has come as close as x 700.

#include "actors/enemies/shadowsoldier.h"

namespace ov {

class GhoulAcc : public ShadowSoldier {
public:
    static constexpr double kRunPos = 700;
    static constexpr double kFastFactor = 2;

    using ShadowSoldier::ShadowSoldier;

    void setInit(std::optional<double> line) override;
    void run() override;
    void refreshSpeed() override;

    bool isFast() const { return fast_; }

private:
    void normalRun();
    void fasterRun();
    void setFasterFunc();

    double runPos_ = kRunPos;
    bool fast_ = false;
};

}  // namespace ov
