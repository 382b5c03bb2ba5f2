#pragma once
// The combo counter: counts the hero's accepted hits in a row, draws the count
// at the left of the screen with a short flash, hides it 300 ms after an
// enemy gets through, keeps the highest count, and every N-th hit puts the
// registered combo entries' conditions on the hero. The battle scene owns
// one and the manager forwards addCombo, resetCombo and setComboCheck to it.

#include <memory>
#include <string>
#include <vector>

#include "battle/contract/combat_records.h"
#include "battle/contract/contact_roles.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/app.h"
#include "platform/app/life_token.h"
#include "platform/display/bitmap_text.h"

namespace ov {

class comboCheck : public playscenebase {
public:
    static constexpr double kLeft = 20;
    static constexpr double kTop = 181;
    static constexpr double kRecentHitMs = 300;
    static constexpr double kHideMs = 300;
    static constexpr double kFlashMs = 100;
    static constexpr double kRise = 5;
    static constexpr double kRefreshMs = 100;
    static constexpr const char* kFont = "comboFont";
    static constexpr const char* kFlashFont = "comboFont_w";

    // The art folder holds the combo fonts ("combofont.fnt", "combofont_w.fnt").
    explicit comboCheck(GameContext& context);

    // Remembers the hero, builds the two texts and empties the entry list;
    // the count and the maximum carry on from battle to battle.
    void initialize(ConditionTarget* hero);
    void addCombo();
    void resetCombo();
    void setComboCheck(const comboCheckEntry& entry);
    void checkCombo();
    void showCombo();
    int getMaxCombo() const { return maximum_; }
    int count() const { return count_; }
    void stop() override;
    void removeAll() override;
    // A 100 ms refresh that draws a changed count while hits come in.
    void run();
    void reset();

    // The text's scale for a count: 0.7 at 1, rising evenly to 1 at 50.
    static double scaleFor(int count);

    const std::shared_ptr<plat::BitmapText>& mainText() const { return main_; }
    const std::shared_ptr<plat::BitmapText>& flashText() const { return flash_; }

private:
    void cancelTweens();
    void tween(const std::shared_ptr<plat::BitmapText>& text, double alpha, double y, plat::Callback done);

    plat::App& app_;
    std::string artDirectory_;
    int count_ = 0;
    int maximum_ = 0;
    ConditionTarget* pc_ = nullptr;
    std::vector<comboCheckEntry> setTables_;
    std::shared_ptr<plat::BitmapText> main_, flash_;
    std::vector<plat::TweenHandle> tweens_;
    bool recentHit_ = false;
    int drawnCount_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
