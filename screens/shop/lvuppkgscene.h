#pragma once
// lvuppkgscene: the level-up package shop. A package per hero is bought once
// for real money and then pays diamonds in nine steps, the first at once and
// each further one when the hero's total level reaches the step's level,
// claimed one by one in order; when all nine are claimed the next package
// can be bought. Progress is the hero's package_lv, kept by the backend.

#include <array>
#include <memory>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "platform/app/life_token.h"
#include "platform/json/json_util.h"
#include "screens/common/hubcharinfo.h"

namespace plat {
class Runtime;
}

namespace ov {

class AssetInfoBar;
class ModuleNetwork;
class StoreClient;

class LvUpPkgScene : public UIBase {
public:
    static constexpr int kRewards = 9;
    static constexpr int kRowsPerPackage = 10;
    static constexpr const char* kVillageScene = "scene.villagescene.villagescene";

    enum class RewardState { Locked, Receivable, Received };

    // Takes json_lvuppkginfo as it is stored now.
    LvUpPkgScene(GameContext& context, ModuleNetwork& network, StoreClient& store);
    ~LvUpPkgScene() override;
    const char* displayName() const override { return "lvuppkgscene"; }

    void initialize() override;
    void show(int pkgNo);
    void stop() override;
    void refresh();
    void removeAll() override;
    void onBack();
    void buy();
    // The take button of a receivable box; the tag is the reward's step.
    void claim(int step);

    struct Box {
        std::shared_ptr<plat::Group> group;
        std::shared_ptr<plat::Sprite> bg, diaIcon, clear;
        std::shared_ptr<plat::BitmapText> diaCount;
        std::shared_ptr<plat::Text> subject;
        std::shared_ptr<plat::Button> button;
        int tag = 0;
        RewardState state = RewardState::Locked;
    };
    const std::array<Box, kRewards>& boxes() const { return boxes_; }
    const plat::Text& speechText() const { return *speechText_; }
    const plat::Button& buyButton() const { return *buyButton_; }
    const plat::Text& buyButtonText() const { return *buyButtonText_; }
    AssetInfoBar& asset() { return *asset_; }
    HubCharInfo& charInfo() { return charInfo_; }
    int pkgNo() const { return pkgNo_; }

private:
    // The row at position n (from 1), or null.
    const plat::Json* row(int n) const;
    std::string speechOf(int n, const char* column) const;

    ModuleNetwork& network_;
    StoreClient& store_;
    plat::Json rows_;
    int pkgNo_ = 1;
    std::array<Box, kRewards> boxes_;
    std::shared_ptr<plat::Text> speechText_, buyButtonText_;
    std::shared_ptr<plat::Button> buyButton_;
    std::shared_ptr<AssetInfoBar> asset_;
    HubCharInfo charInfo_;
    BackKeyScope backKey_;
    bool busy_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
