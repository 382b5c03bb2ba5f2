#pragma once
// generalui: the village menu over the street. The character info bar and
// the currency bar at the top, a left column of offers and gifts, a bottom row
// of places to go, the two move arrows, and the talk and in buttons the
// walking controller shows in zones. It owns the windows that open over the
// village (mailbox, coupon, tweet gift, townspeople's talk, skill panel, free
// gift); a one-second timer keeps the two gift buttons current.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/message.h"
#include "core/ui/uibase.h"
#include "online/popups/coupon.h"
#include "online/popups/mailbox.h"
#include "online/popups/network_services.h"
#include "online/popups/twittergift.h"
#include "platform/app/timer.h"
#include "screens/common/contentlock.h"
#include "screens/common/hubcharinfo.h"
#include "screens/village/villagecommand.h"

namespace plat {
class Runtime;
}

namespace ov {

class AssetInfoBar;
class FreeGift;
class ModuleNetwork;
class SkillPanel;
class StoreClient;
class parallaxScroll;

// The ad-gift button's time text: what is left of the cool-down as "%02d:%02d",
// or nothing when the gift is ready. elapsedMs since the last video, tick in minutes.
std::optional<std::string> adGiftTimeLeft(double elapsedMs, int tickMinutes);

class GeneralUI : public UIBase, public VillageMenuPort {
public:
    static constexpr double kParkLeftX = -200, kParkRightY = 200;
    static constexpr double kSlideMs = 500;
    static constexpr double kRefreshMs = 1000;
    static constexpr const char* kLvPkgScene = "scene.lvpkgscene";
    static constexpr const char* kEquipScene = "scene.equipscene.equipscene";
    static constexpr const char* kAzitScene = "scene.azitscene.azitscene";

    GeneralUI(GameContext& context, ModuleNetwork& network, StoreClient& store);
    ~GeneralUI() override;
    const char* displayName() const override { return "generalui"; }

    void initialize(VillageCommand& command, parallaxScroll& bg);
    void setInit();
    void showUI();
    void run();
    void refresh();
    void stop() override;
    void removeAll() override;

    void doorOn(const std::string& scene) override;
    void doorOff() override;
    void talkOn(const VillageZone& zone) override;
    void talkOff() override;
    void onSkill();

    void refreshGiftButton();
    void refreshGachaButton();
    void refreshPkgButton();

    // A button by its name in the menu ("pkg30", "LvPkg", ..., "left", "right").
    plat::Button& button(const std::string& name) const;
    plat::Group& lefts() const { return *lefts_; }
    plat::Group& rights() const { return *rights_; }
    const plat::Sprite& adGiftDisable() const { return *adGiftDisable_; }
    const plat::Sprite& gachaDisable() const { return *gachaDisable_; }
    const plat::Text& timeText() const { return *timeText_; }
    const plat::BitmapText& pkgLabel() const { return *pkgLabel_; }
    int pkgNo() const { return pkgNo_; }
    AssetInfoBar& assetInfo() const { return *assetInfo_; }
    Mailbox& mailBox() const { return *mailBox_; }
    Message& message() const { return *message_; }
    TwitterGift& twitterGift() const { return *twitterGift_; }
    SkillPanel* skillPanel() const { return skillInited_ ? skill_.get() : nullptr; }
    FreeGift* freeGift() const { return adGiftInited_ ? freeGift_.get() : nullptr; }

private:
    using UIBase::initialize;
    std::shared_ptr<plat::Button> makeButton(plat::Group& group, const std::string& name, const std::string& art,
                                             double x, double y, std::function<void()> action);
    void pressRebirth(bool fast);
    void pressTalk();
    void pressAdGift();
    void showGroups(bool shown);
    void checkContents();

    ModuleNetwork& network_;
    StoreClient& store_;
    NetworkServices services_;
    ContentLock contentLock_;
    VillageCommand* command_ = nullptr;
    HubCharInfo charInfo_;
    std::shared_ptr<AssetInfoBar> assetInfo_;
    std::shared_ptr<Mailbox> mailBox_;
    std::shared_ptr<Message> message_;
    std::shared_ptr<Coupon> coupon_;
    std::shared_ptr<TwitterGift> twitterGift_;
    std::shared_ptr<SkillPanel> skill_;
    std::shared_ptr<FreeGift> freeGift_;
    bool mailInited_ = false, skillInited_ = false, adGiftInited_ = false;
    std::map<std::string, std::shared_ptr<plat::Button>> buttons_;
    std::map<std::string, MarkedButton> marked_;
    std::shared_ptr<plat::Group> lefts_, rights_;
    std::shared_ptr<plat::Sprite> adGiftDisable_, gachaDisable_;
    std::shared_ptr<plat::Text> timeText_;
    std::shared_ptr<plat::BitmapText> pkgLabel_;
    int pkgNo_ = 1;
    bool pkgDone_ = false;
    std::optional<VillageZone> talkZone_;
    std::string inScene_;
    plat::Json eventInfo_ = plat::Json::object();
    int packages_ = 0;
    plat::LifeToken alive_;
};

}  // namespace ov
