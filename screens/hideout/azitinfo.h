#pragma once
// azitinfo: the hero info window of the hideout. One hero a page (pages 1 to
// 4 are 20001 to 20004): a portrait figure, name and biography, and for an
// owned hero its level, experience and thirteen stat rows with what the worn
// equipment adds; for a hero not owned the lock, how play unlocks it and the
// diamond unlock. OK makes the shown hero the current one.

#include <array>
#include <memory>
#include <string>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "screens/hideout/azitstats.h"

namespace plat {
class Runtime;
}

namespace ov {

class Azit;
class ModuleNetwork;
class PlayerCharacter;
class ScreenHero;

class AzitInfo : public UIBase {
public:
    static constexpr int kPages = 4;
    static constexpr plat::Point kPortraitFoot{316, 396};
    static constexpr Rgb kSubjectColour{77, 95, 255};

    struct StatLine {
        std::shared_ptr<plat::Text> label, base, bonus;
    };

    AzitInfo(GameContext& context, ModuleNetwork& network, ScreenHero& heroes);
    ~AzitInfo() override;
    const char* displayName() const override { return "azitinfo"; }

    using UIBase::initialize;
    // Builds the hidden window over the room, which it redraws after a change.
    void initialize(Azit& room);
    void show() override;
    void showInfo(int code);
    void refresh();
    void refreshPage();
    void turnPage(int step);
    void onX();
    // OK: the shown hero becomes the current one.
    void choose();
    // The unlock button: the question, then the diamonds and the backend.
    void askUnlock();
    void removeAll() override;

    int page() const { return page_; }
    int currentChar() const { return currentChar_; }
    bool waiting() const { return waiting_; }
    const std::shared_ptr<PlayerCharacter>& portrait() const { return pc_; }
    const std::shared_ptr<plat::Group>& ownedGroup() const { return ownedGroup_; }
    const std::shared_ptr<plat::Group>& lockedGroup() const { return lockedGroup_; }
    const std::shared_ptr<plat::Button>& leftArrow() const { return leftArrow_; }
    const std::shared_ptr<plat::Button>& rightArrow() const { return rightArrow_; }
    const std::shared_ptr<plat::Button>& okButton() const { return okButton_; }
    const std::shared_ptr<plat::Button>& unlockButton() const { return unlockButton_; }
    const std::shared_ptr<plat::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<plat::Text>& nameText() const { return name_; }
    const std::shared_ptr<plat::Text>& conditionText() const { return condition_; }
    const std::shared_ptr<plat::BitmapText>& priceText() const { return price_; }
    const std::shared_ptr<plat::Text>& levelText() const { return level_; }
    const std::shared_ptr<plat::Text>& expText() const { return exp_; }
    const StatLine& statLine(int row) const { return stats_[static_cast<std::size_t>(row - 1)]; }

private:
    void buildOwnedGroup();
    void buildLockedGroup();
    void replacePortrait(int code);
    void showOwned(int code, const plat::Json& stats);
    void unlock(int code);
    std::shared_ptr<plat::Text> text(plat::Group& group, double x, double y, double size, plat::TextAlign align,
                                     const Rgb& colour, double width = 0);
    std::string heroName(int code) const;

    ModuleNetwork& network_;
    ScreenHero& heroes_;
    Azit* azit_ = nullptr;
    bool english_ = false;
    plat::Json names_;
    int currentChar_ = 0, page_ = 1;
    // A choice or an unlock is on its way: taps send nothing more.
    bool waiting_ = false;
    std::shared_ptr<PlayerCharacter> pc_;
    std::shared_ptr<plat::Group> ownedGroup_, lockedGroup_;
    std::shared_ptr<plat::Text> name_, bio_, condition_, level_, exp_;
    std::shared_ptr<plat::BitmapText> price_;
    std::array<StatLine, kStatRows> stats_;
    std::shared_ptr<plat::Button> leftArrow_, rightArrow_, okButton_, unlockButton_, closeButton_;
    BackKeyScope backKey_;
    plat::LifeToken alive_;
};

}  // namespace ov
