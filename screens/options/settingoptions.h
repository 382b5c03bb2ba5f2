#pragma once
// settingoptions: the options window. It edits the player's settings record
// "options" of the main box (sound, music, battle-end vibration, five fate
// notifications) and leads to the language and server popup, the account
// window and three outside pages. Each switch is a pair of buttons at one
// place: the one showing is the state, a tap on it stores the other value.

#include <memory>
#include <string>
#include <vector>

#include "core/backkeys.h"
#include "core/ui/uibase.h"
#include "online/popups/accountcheck.h"
#include "online/popups/login.h"
#include "online/popups/network_services.h"
#include "online/popups/serverreset.h"
#include "platform/app/life_token.h"

namespace plat {
class Runtime;
}

namespace ov {

class ModuleNetwork;

class SettingOptions : public UIBase {
public:
    // One button of a switch pair: a tap stores `value` under `tag1`.
    struct SwitchButton {
        std::string tag1;
        bool value = false;
        std::shared_ptr<plat::Button> button;
    };

    // The settings that hold the three outside pages.
    static constexpr const char* kHelpPage = "optionsPages.help";
    static constexpr const char* kServiceCenterPage = "optionsPages.serviceCenter";
    static constexpr const char* kPolicyPage = "optionsPages.policy";

    SettingOptions(GameContext& context, ModuleNetwork& network);
    ~SettingOptions() override;

    const char* displayName() const override { return "settingoptions"; }

    // Builds the window hidden, with the popups it hosts.
    void initialize() override;
    // Reads "options", refreshes, shows, and takes the back key.
    void show() override;
    // Hides, writes and saves "options", gives the back key back.
    void hide() override;
    void refresh();

    // A tap on a switch button (also what its release runs).
    void press(const SwitchButton& button);
    // The outside pages, opened only for http(s) addresses.
    void openPage(const char* setting);
    void showServerReset();
    void showAccount();

    bool isOpen() const { return open_; }
    const plat::Json& options() const { return options_; }
    const std::vector<SwitchButton>& buttons() const { return buttons_; }
    const plat::Button& fblinkButton() const { return *fblinkButton_; }
    const plat::Button& fbUnlinkButton() const { return *fbUnlinkButton_; }
    const plat::Button& closeButton() const { return *closeButton_; }
    ServerReset& serverReset() { return serverReset_; }
    AccountCheck& account() { return *account_; }

private:
    void buildSystemSwitches(plat::Group& root);
    void buildPushSwitches();
    void buildButtons(plat::Group& root);
    void addSwitch(plat::Group& parent, const std::string& key, const std::string& offBase, const std::string& onBase,
                   double x, double y);
    void socialLink(bool link);

    ModuleNetwork& network_;
    NetworkServices services_;
    ServerReset serverReset_;
    std::unique_ptr<AccountCheck> account_;
    std::unique_ptr<Login> login_;
    plat::Json options_ = plat::Json::object();
    std::vector<SwitchButton> buttons_;
    std::shared_ptr<plat::Button> fblinkButton_, fbUnlinkButton_, closeButton_;
    BackKeyScope backKey_;
    bool open_ = false;
    plat::LifeToken alive_;
};

}  // namespace ov
