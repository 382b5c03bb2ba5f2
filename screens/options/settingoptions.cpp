/*
 * Edits the player's stored options in a popup and leads on to the account and server windows and
 * outside pages. show loads the record into options_, a tap on a switch changes that copy and
 * redraws the pairs, and hide writes it to the box and saves, so a change is not stored until the
 * window closes. Sound and music still react at the tap. initialize must run before show, because
 * refresh works on the buttons it creates.
 */
#include "screens/options/settingoptions.h"

#include "core/globals.h"
#include "core/services/ga.h"
#include "core/services/sfx.h"
#include "core/services/soundtrack.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"
#include "online/startup/checkstatus.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

const SheetFields kOptionsSheet{"images/ui/options/options.png", "imageAtlases.options", false};

// base is the stem of the picture names: "btn_sound" grows to "btn_sound_off" and "btn_sound_on",
// and each of those has an "_out" and a "_press" form.
struct SystemSwitch {
    const char* key;
    const char* base;
    double y;
};
const SystemSwitch kSystemSwitches[] = {
    {"sound", "btn_sound", 230},
    {"BGM", "btn_bgm", 320},
    {"battleOverVibrate", "btn_battle", 410},
};

// Push switches share one pair of on and off pictures, so a row needs only its key and the picture
// of its label.
struct PushSwitch {
    const char* key;
    const char* textImage;
};
const PushSwitch kPushSwitches[] = {
    {"push_maxFate", "text_push1_fate"},       {"push_morningFateBonus", "text_push2_am8"},
    {"push_noonFateBonus", "text_push2_pm12"}, {"push_eveningFateBonus", "text_push2_pm6"},
    {"push_nightFateBonus", "text_push2_pm9"},
};

constexpr double kSystemX = 255;
constexpr double kPushLeft = 491, kPushTop = 180, kPushWidth = 348, kPushHeight = 296;
// Five rows of 70 need 350, more than the 296 the list shows, so the list has to scroll.
constexpr double kPushRowHeight = 70;
constexpr double kButtonsY = 540;

}  // namespace

// serverReset_ takes services_, which is built from network_. C++ initialises members in the order
// of their declaration, so the header must keep these three in that order.
SettingOptions::SettingOptions(GameContext& context, ModuleNetwork& network)
    : UIBase(context, kOptionsSheet),
      runtime_(context.runtime()),
      network_(network),
      services_(network),
      serverReset_(context, services_, network.ui()) {}

SettingOptions::~SettingOptions() = default;

void SettingOptions::initialize() {
    // A second pass would append every switch button to buttons_ again.
    if (uiinitialized()) return;
    UIBase::initialize();
    plat::ClipboardService* clipboard = runtime_.services().clipboard;
    // AccountCheck takes the clipboard by reference, so the service must exist before anything is
    // built. Social login is optional: without it login_ stays empty.
    plat::check(clipboard != nullptr, "the options window needs the clipboard service");
    auto& root = *display_obj();

    newBlackBg();
    addPicture(root, sheet(), "bg_options", 480, 330);
    addPicture(root, sheet(), "bg_title_system", kSystemX, 150);
    addPicture(root, sheet(), "bg_title_push", kPushLeft + kPushWidth / 2, 150);
    buildSystemSwitches(root);
    buildPushSwitches();
    buildButtons(root);

    serverReset_.initialize(this);
    root.insert(serverReset_.display_obj());
    account_ = std::make_unique<AccountCheck>(context(), services_, network_.ui(), *clipboard);
    account_->initialize();
    root.insert(account_->display_obj());
    if (plat::SocialLoginService* social = runtime_.services().socialLogin)
        login_ = std::make_unique<Login>(services_, network_.ui(), *social);
    root.setVisible(false);
}

// Puts both buttons of a pair at the same spot and lists them in buttons_; refresh then leaves one
// of the two visible.
void SettingOptions::addSwitch(plat::Group& parent, const std::string& key, const std::string& offBase,
                               const std::string& onBase, double x, double y) {
    // The off picture stores true when tapped, the on picture false.
    for (bool value : {true, false}) {
        const std::string& base = value ? offBase : onBase;
        SwitchButton entry{key, value, nullptr};
        // The callback copies key and value and does not refer to entry, which is moved into a
        // vector that may reallocate as it grows. The SwitchButton it hands over has no button,
        // since press reads only the tag and the value.
        entry.button = addButton(parent, sheet(), base + "_out", base + "_press", x, y, [this, key, value] {
            press(SwitchButton{key, value, nullptr});
        });
        buttons_.push_back(std::move(entry));
    }
}

void SettingOptions::buildSystemSwitches(plat::Group& root) {
    for (const SystemSwitch& s : kSystemSwitches)
        addSwitch(root, s.key, std::string(s.base) + "_off", std::string(s.base) + "_on", kSystemX, s.y);
}

void SettingOptions::buildPushSwitches() {
    plat::ScrollViewOptions view;
    view.left = kPushLeft;
    view.top = kPushTop;
    view.width = kPushWidth;
    view.height = kPushHeight;
    view.hideBackground = true;
    view.hideScrollBar = true;
    view.horizontalScrollDisabled = true;
    auto scroll = newScrollView(view);
    auto rows = std::make_shared<plat::Group>();
    for (std::size_t i = 0; i < std::size(kPushSwitches); ++i) {
        // Half a row plus i whole rows: y is 35, 105, 175, 245 and 315, measured inside the group
        // that scrolls.
        const double y = kPushRowHeight / 2 + kPushRowHeight * static_cast<double>(i);
        addPicture(*rows, sheet(), kPushSwitches[i].textImage, 110, y);
        addSwitch(*rows, kPushSwitches[i].key, "btn_off", "btn_on", 280, y);
    }
    scroll->insert(rows);
}

void SettingOptions::buildButtons(plat::Group& root) {
    addButton(root, sheet(), "btn_reset_out", "btn_reset_press", 150, kButtonsY, [this] { showServerReset(); });
    addButton(root, sheet(), "btn_help_out", "btn_help_press", 315, kButtonsY, [this] { openPage(kHelpPage); });
    addButton(root, sheet(), "btn_servicecenter_out", "btn_servicecenter_press", 480, kButtonsY,
              [this] { openPage(kServiceCenterPage); });
    addButton(root, sheet(), "btn_policy_out", "btn_policy_press", 645, kButtonsY, [this] { openPage(kPolicyPage); });
    addButton(root, sheet(), "btn_accountinfo_out", "btn_accountinfo_press", 810, kButtonsY, [this] { showAccount(); });
    closeButton_ = addButton(root, sheet(), "btn_X_out", "btn_X_press", 870, 90, [this] { hide(); });
    fblinkButton_ =
        addButton(root, sheet(), "btn_fblink_out", "btn_fblink_press", 480, 470, [this] { socialLink(true); });
    fbUnlinkButton_ = addButton(root, sheet(), "btn_fblinkclear_out", "btn_fblinkclear_press", 480, 470,
                                [this] { socialLink(false); });
}

// Works on a copy of the stored record, so the box keeps the old values until hide. A missing
// record, or one that is not an object, becomes an empty object and every switch shows off.
// refresh runs before the window appears, so the pairs already match the record.
void SettingOptions::show() {
    context().ga().enterScene("options/");
    auto stored = network_.getBox().get("options");
    options_ = stored && stored->is_object() ? *stored : plat::Json::object();
    refresh();
    UIBase::show();
    if (open_) return;
    // Saved once per opening, so a second show cannot leave the key on a closed window.
    open_ = true;
    backKey_ = context().state().backKeys.push(BackHandler([this] { hide(); }, this));
}

// Only the first hide after a show saves. Further calls, or hiding a window that was not opened,
// stop at open_, so an options_ that was never loaded cannot overwrite the stored record. setBox
// must come before saveBox for the save to include the edits.
void SettingOptions::hide() {
    UIBase::hide();
    if (!open_) return;
    open_ = false;
    context().ga().enterScene("before");
    network_.setBox("options", options_);
    network_.saveBox();
    backKey_.reset();
}

void SettingOptions::refresh() {
    fblinkButton_->setVisible(false);
    fbUnlinkButton_->setVisible(false);
    for (const SwitchButton& entry : buttons_) {
        // Only a stored true counts as on; a missing key shows the off picture.
        const plat::Json* stored = plat::field(options_, entry.tag1);
        const bool on = stored && *stored == true;
        // One button of each pair passes. With true stored, the off picture (value true) hides and
        // the on picture (value false) shows; with false or no value they swap.
        entry.button->setVisible(on != entry.value);
    }
}

// Only "BGM" and "sound" take effect here; the vibration and push keys just change the record. The
// value is stored first because refresh draws from options_.
void SettingOptions::press(const SwitchButton& button) {
    options_[button.tag1] = button.value;
    if (button.tag1 == "BGM") {
        if (button.value) context().soundtrack().unmute();
        else context().soundtrack().mute();
    } else if (button.tag1 == "sound") {
        if (button.value) context().sfx().unmute();
        else context().sfx().mute();
    }
    refresh();
}

// The argument is the name of a setting, not an address; the address is looked up at each tap, and
// one that fails the check opens nothing.
void SettingOptions::openPage(const char* setting) {
    const std::string url = runtime_.settings().text(setting);
    if (isWebAddress(url)) runtime_.device().openURL(url);
}

void SettingOptions::showServerReset() { serverReset_.show(); }

void SettingOptions::showAccount() { account_->show(); }

void SettingOptions::socialLink(bool link) {
    // Leaves before the busy sign goes up, since without a login no callback would come to take it
    // down.
    if (!login_) return;
    network_.ui().showBusy();
    // The reply can arrive after this window is destroyed, so the callback checks the life token
    // before it touches any member.
    auto done = [this, alive = alive_.watch()] {
        if (!alive) return;
        network_.ui().hideBusy();
        refresh();
    };
    if (link) login_->login("facebook", done);
    else login_->unLink("facebook", done);
}

}  // namespace ov
