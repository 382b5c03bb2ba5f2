#pragma once
// guagemodule ("GUAGEMODULE UI"): an experience gauge of the result screen.
// It counts a stage's experience into the bar in 120 timer steps, raising the
// level as the bar fills, and shows the added amount, a level-up mark and a
// MAX mark at the highest level.

#include <memory>
#include <optional>
#include <string>

#include "core/ui/uibase.h"
#include "platform/json/json_util.h"

namespace plat {
class App;
}

namespace ov {

// A text outside the gauge that shows the level: a bitmap text or a plain one.
struct LevelText {
    std::shared_ptr<plat::BitmapText> bitmap;
    std::shared_ptr<plat::Text> plain;
};

struct GaugeRecord {
    double beforeExp = 0, beforeLv = 1, earnedExp = 0;
    double afterExp = 0, afterLv = 1;  // the backend's end state; the count does not use it
    plat::Json maxExpInfoTable = plat::Json::array();  // one row per level, column "level"
    std::string maxExpInfoKey;  // "needExp" (heroes) or "maxExp" (hideout)
    double maxLevel = 1;
    LevelText updateLvText;
    std::optional<std::string> lvTextFront;
};

class GuageModule : public UIBase {
public:
    static constexpr int kSteps = 120;
    static constexpr double kStepMs = 1000.0 / kSteps;
    static constexpr double kTrackWidth = 112;
    static constexpr double kFillUnits = 56;  // the fill frame is 2 points wide
    static constexpr double kMinRatio = 0.0003;
    static constexpr double kLevelUpMs = 300, kLevelUpRise = 20;

    explicit GuageModule(GameContext& context, plat::App& app);
    const char* displayName() const override { return "GUAGEMODULE UI"; }

    void initialize() override;
    // Draws the start state and starts the count on `updateTimer`.
    void refresh(GaugeRecord record);

    // exp / need, held between kMinRatio and 1.
    static double ratio(double exp, double need);
    static std::string levelText(double level, const std::optional<std::string>& front);

    const std::shared_ptr<plat::Sprite>& expGuage() const { return expGuage_; }
    const std::shared_ptr<plat::BitmapText>& addNum() const { return addNum_; }
    const std::shared_ptr<plat::Sprite>& levelUpText() const { return levelUpText_; }
    const std::shared_ptr<plat::Sprite>& maxIcon() const { return maxIcon_; }
    double level() const { return level_; }
    double exp() const { return exp_; }

private:
    void step(int count);
    void drawFill();
    void writeLevel();
    void showLevelUp();
    std::optional<double> needFor(double level) const;

    plat::App& app_;
    std::shared_ptr<plat::Sprite> expGuage_, levelUpText_, maxIcon_;
    std::shared_ptr<plat::BitmapText> addNum_;
    GaugeRecord record_;
    double level_ = 1, exp_ = 0, added_ = 0;
    std::optional<double> need_;
    double levelUpY_ = 0;
};

}  // namespace ov
