#pragma once
// enemyUi: the enemy panel at the top right: HP gauge, name, face and element
// of the enemy last fought. A contact shows it; it hides 3000 ms after the
// last restart of its hide timer, which a burst of contacts restarts at most
// once every 100 ms. Nothing pauses it.

#include <array>
#include <memory>
#include <set>
#include <string>

#include "battle/contract/combat_records.h"
#include "battle/scene/battlehud.h"
#include "core/game_context.h"
#include "core/scenery/playscenebase.h"
#include "platform/app/life_token.h"

namespace ov {

class enemyUi : public playscenebase, public EnemyPanel {
public:
    static constexpr double kHideMs = 3000;
    static constexpr double kShowedMs = 100;
    static constexpr double kGaugeFull = 61;
    static constexpr double kGaugeRightX = 879;
    static constexpr double kNameRightX = 876;

    // The gauge's share of a full one: to the nearest hundredth, never empty.
    static double gaugeRatio(double hp, double maxHp);
    // The element icon's frame, or nothing (0 and anything outside 1 to 5).
    static const char* elementFrame(int element);

    explicit enemyUi(GameContext& context);
    ~enemyUi() override;

    void initialize(std::optional<std::string> imageSheet = std::nullopt,
                    std::optional<std::string> imageSheetLua = std::nullopt) override;
    void showInfo(const enemyInfo& info) override;
    void stop() override;
    void removeAll() override;
    std::shared_ptr<plat::DisplayObject> display_obj() const override { return playscenebase::display_obj(); }

    bool showed() const { return showed_; }
    const plat::Sprite& gauge() const { return *guage_; }
    const plat::Sprite& face() const { return *enemyFace_; }
    const plat::Sprite& elementIcon() const { return *enemyAttr_; }
    const plat::Text& nameText() const { return *nameText_; }
    const plat::Sprite& namePlate() const { return *plate_; }
    const plat::Sprite& plateCap() const { return *cap_; }

private:
    void restartHide();
    void check();
    void showFace(const std::string& faceFileName);
    void showElement(int element);
    void showName(const std::string& name);
    void applyPending();
    // Logs a missing frame or an odd value once per text.
    void logOnce(const std::string& text);

    std::shared_ptr<plat::Sprite> guage_, plate_, cap_, enemyFace_, enemyAttr_;
    std::shared_ptr<plat::Text> nameText_;
    bool showed_ = false;
    double hideAt_ = 0, showedUntil_ = 0;
    std::string faceShown_, faceFrame_, nameShown_, pendingName_, pendingFace_;
    double laidOutAt_ = -1;
    std::array<int, kElementFire + 1> elementFrames_{};
    std::set<std::string> logged_;
    plat::LifeToken alive_;
};

}  // namespace ov
