#pragma once
// BattleDirector: what the rows of the stage script ask of the battle, handed
// to the manager's parts: the background's speed, the buttons, the speech
// bubble, the hero's gauges and the music.

#include "battle/stage/distancemanager.h"

namespace ov {

class playsceneManager;
class Soundtrack;

class BattleDirector : public StageDirector {
public:
    BattleDirector(playsceneManager& manager, Soundtrack& music) : manager_(manager), music_(music) {}

    BattleState state() const override;
    void standMode() override;
    void setScrollSpeed(double speed) override;
    void systemMessage(const std::string& text) override;
    void buttonShow(const std::string& name) override;
    void buttonHide(const std::string& name) override;
    void offAttack() override;
    void messageShow(const std::string& text, double x, double y) override;
    void messageHide() override;
    void setHyperPoint(std::optional<double> value) override;
    void setMp(std::optional<double> value) override;
    void setHp(std::optional<double> value) override;
    void changeBGM(const std::string& file) override;

private:
    playsceneManager& manager_;
    Soundtrack& music_;
};

}  // namespace ov
