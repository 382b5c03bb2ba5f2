#pragma once
// credit: the staff roll. The current hero runs on the spot while the
// "credit" background carries the credits past on its layer 1; once the
// strip has gone round, the hero runs off and the game goes back. The roll
// stands in for the battle manager toward its hero (every call a no-op).

#include <memory>
#include <vector>

#include "battle/contract/battle_ports.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "core/scenery/playscenebase.h"
#include "screens/common/screenhero.h"
#include "battle/hud/hudgateway.h"
#include "battle/hud/pause.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

class Credit : public playscenebase, public SilentBattleManager {
public:
    static constexpr double kCheckEveryMs = 1000;
    static constexpr double kLeaveAfterMs = 3000;
    // The strip's first picture between these (exclusive) ends the roll.
    static constexpr double kEndFromX = 0, kEndToX = 2007;

    Credit(GameContext& context, ModuleNetwork& network);
    ~Credit() override;

    void initialize(std::optional<std::string> imageSheet = std::nullopt,
                    std::optional<std::string> imageSheetLua = std::nullopt) override;
    void run();
    void stop() override;
    void removeAll() override;
    void checkEnd();

    // Whether the strip's first picture at x means the roll has gone round.
    static bool rollEnded(double firstStripX);
    // Where the first picture of the strip stands now.
    double firstStripX() const;

    parallaxScroll& background() { return *bg_; }
    PlayerCharacter* hero() const { return pc_.get(); }
    Pause& pauseButton() { return *pause_; }
    bool ending() const { return ending_; }

private:
    void leave();

    std::shared_ptr<layerSetter> layers_ = std::make_shared<layerSetter>();
    std::shared_ptr<parallaxScroll> bg_;
    ScreenHero heroes_;
    std::shared_ptr<PlayerCharacter> pc_;
    NetworkHudGateway hudGateway_;
    std::shared_ptr<Pause> pause_;
    std::vector<std::unique_ptr<PauseCalls>> pauseCalls_;
    bool ending_ = false;
};

}  // namespace ov
