/*
 * Lets the player pick one language and one server location and applies the pair. A touch goes to
 * pick, which stores the choice and calls refresh to redraw the buttons and the start control from
 * the two stored targets. start compares those targets with the gateway's current values, writes
 * what differs, saves and returns to the first scene. initialize must come before show or refresh,
 * as both work on the objects it builds.
 */
#include "online/popups/serverreset.h"

#include "core/globals.h"
#include "core/gateway_view.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

const SheetFields kOptionsSheet{"images/ui/options/options.png", "imageAtlases.options", false};

struct Choice {
    int tag;
    const char* label;
    double x, y;
};
// Languages and locations share one run of tags, 1 and 2 for the former, 3 and 4 for the latter.
// This lets pick and refresh tell the groups apart by the tag alone, so a new entry needs a number
// used by neither group. The buttons array takes its entries from here by index and must keep the
// same length.
const Choice kChoices[] = {
    {1, "한글", 698, 262},
    {2, "English", 698, 347},
    {3, "Asia(한국)", 259, 262},
    {4, "Global", 259, 347},
};

// Index = language or location number.
const char* const kCurrentNames[] = {"", "언어 한국어", "Language English", "Asia(한국) Server", "Global Server"};

const plat::Color kPickedText = plat::Color::rgb255(0, 65, 118);
const plat::Color kWhite{1, 1, 1, 1};

// Numbers outside 1 to 4 give an empty name, so an unset value does not read past the table.
const char* nameOf(int number) { return number >= 1 && number <= 4 ? kCurrentNames[number] : ""; }

}  // namespace

ServerReset::ServerReset(GameContext& context, ServiceGateway& network, GatewayUi& ui)
    : UIBase(context, kOptionsSheet),
      network_(network),
      ui_(ui) {}

void ServerReset::initialize(UIBase* settingOptions) {
    settingOptions_ = settingOptions;
    UIBase::initialize();
    // Both picks start empty, so the player has to choose a language and a location even to keep
    // the present ones.
    targetLng_.reset();
    targetLocation_.reset();
    // Read once for the heading, which keeps this language; refresh asks again for the line with
    // the current settings.
    const bool english = network_.getLanguage() == kLanguageEnglish;
    const std::string& font = context().mainFont();
    auto& root = *display_obj();

    newBlackBg();
    addPicture(root, sheet(), "bg_noticepopup_01", 480, 110);
    addPicture(root, sheet(), "bg_noticepopup_02", 480, 320)->setYScale(3.2);
    addPicture(root, sheet(), "bg_noticepopup_03", 480, 530);
    addLabel(root, english ? "Select Language and Server(Region)" : "언어와 서버의 선택을 해주세요.", {font, 22}, 480,
             121);
    currentText_ = addLabel(root, "", {font, 22, plat::Color::rgb255(255, 84, 229)}, 480, 150);
    addPicture(root, sheet(), "title_server", 257, 190);
    addPicture(root, sheet(), "title_language", 698, 190);
    addPicture(root, sheet(), "bg_center", 480, 305);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const Choice& choice = kChoices[i];
        ChoiceButton& button = buttons_[i];
        button.tag = choice.tag;
        // Both pictures lie at the same spot and refresh shows exactly one of them.
        button.normal = addPicture(root, sheet(), "btn_language_out", choice.x, choice.y);
        button.pressed = addPicture(root, sheet(), "btn_language_press", choice.x, choice.y);
        button.text = addLabel(root, choice.label, {font, 22}, choice.x, choice.y);
        button.normal->addTouchListener([this, tag = choice.tag](const plat::TouchEvent& e) {
            if (e.phase == plat::TouchPhase::Ended) pick(tag);
            return true;
        });
    }
    addButton(root, sheet(), "btn_X_out", "btn_X_press", 59, 99, [this] { close(); });
    startButton_ =
        addButton(root, sheet(), "btn_laguagestart_out", "btn_laguagestart_press", 480, 480, [this] { start(); });
    // Covers the same place as the start button; refresh shows this picture until both picks are
    // made, then the button.
    startDisabled_ = addPicture(root, sheet(), "btn_laguagestart_disable", 480, 480);
    display_obj()->setVisible(false);
}

void ServerReset::show() {
    UIBase::show();
    refresh();
}

void ServerReset::refresh() {
    currentText_->setText(fillText(network_.getLanguage() == kLanguageEnglish ? "Now: %s / %s" : "현재: %s / %s",
                                   {nameOf(network_.getServerLocation()), nameOf(network_.getLanguage())}));
    for (auto& button : buttons_) {
        // An empty target equals no tag, so nothing counts as picked before the first choice.
        const bool picked = button.tag == targetLng_ || button.tag == targetLocation_;
        button.normal->setVisible(!picked);
        button.pressed->setVisible(picked);
        button.text->setFillColor(picked ? kPickedText : kWhite);
    }
    const bool ready = targetLng_ && targetLocation_;
    startButton_->setVisible(ready);
    startDisabled_->setVisible(!ready);
}

// Each group holds one pick: after tags 2 and 3, tag 1 replaces the language and leaves the
// location at 3. A tag of neither group changes nothing.
void ServerReset::pick(int tag) {
    if (tag == kLanguageKorean || tag == kLanguageEnglish) targetLng_ = tag;
    if (tag == kServerAsia || tag == kServerGlobal) targetLocation_ = tag;
    refresh();
}

void ServerReset::start() {
    if (!targetLng_ || !targetLocation_) return;
    // Both comparisons are made before the setters below run, since those change the values
    // compared against.
    const bool languageChanged = *targetLng_ != network_.getLanguage();
    const bool locationChanged = *targetLocation_ != network_.getServerLocation();
    // Picking the present settings again only closes the popup, with no save and no restart.
    if (!languageChanged && !locationChanged) {
        off();
        return;
    }
    if (languageChanged) {
        network_.clearResourceVersion();
        network_.setLanguage(*targetLng_);
    }
    if (locationChanged) network_.setServerLocation(*targetLocation_);
    off();
    // Comes after both setters, so one save covers the language and the location.
    network_.saveLanguageServerSettings();
    context().runtime().scenes().removeHidden();
    // Dropped before the scene change, so the restart does not go on with the old session token.
    network_.forgetSession();
    ui_.gotoScene("scene.initscene");
}

}  // namespace ov
