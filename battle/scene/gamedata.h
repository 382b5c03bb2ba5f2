#pragma once
// The per-battle tally: gold and experience earned, hits the hero took and
// enemies that got away; the last two make the stage grade.

namespace ov {

class gamedata {
public:
    void setInit() { gold_ = exp_ = hitCount_ = missedEnemy_ = 0; }
    void increaseGold(double n) { gold_ += n; }
    void increaseExp(double n) { exp_ += n; }
    void increaseHit() { ++hitCount_; }
    void enemyMissed() { ++missedEnemy_; }
    double getGold() const { return gold_; }
    double getExp() const { return exp_; }
    double getGradeCount() const { return hitCount_ + missedEnemy_; }
    double hitCount() const { return hitCount_; }
    double missedEnemy() const { return missedEnemy_; }

private:
    double gold_ = 0, exp_ = 0, hitCount_ = 0, missedEnemy_ = 0;
};

}  // namespace ov
