/*
 * Builds a hidden popup once, then fills in the user id each time it is shown. initialize lays out
 * the pictures, labels and buttons and has to run before show, which writes into the label created
 * there. show and hide share the open flag, which keeps the back-key handler registered once per
 * opening.
 */
#include "online/popups/accountcheck.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "platform/services/clipboard.h"

namespace ov {

namespace {

const SheetFields kOptionsSheet{"images/ui/options/options.png", "imageAtlases.options", false};

// The initialisers below are positional, so each language must list its texts in this member
// order.
struct Texts {
    const char *copied, *title, *idLabel, *explanation, *hint, *warning;
};
const Texts kKorean{"복사되었습니다.",
                    "계정 정보",
                    "고유ID",
                    "게임 내의 이벤트 혹은 고객 문의 시 \n필요한 유저님만의 고유ID입니다.",
                    "문의나 이벤트응모 등에 필요합니다.\n꼭 복사하기를 이용해 붙여서 보내주세요.",
                    "※고유ID를 제3자에게 가르쳐주지 마세요!\n반드시 캡처하여 보관해 두시기 바랍니다."};
const Texts kEnglish{"Copied.",
                     "Account Info",
                     "ID",
                     "It is your unique ID which is necessary\nfor event or contact us.",
                     "It is necessary for inquiry and event application.\nPlease send by using copying by all means.",
                     "※Do not teach your ID to a anyone!\nPlease be sure to capture and keep it."};

// Any language other than English gets the Korean texts.
const Texts& textsFor(int language) { return language == kLanguageEnglish ? kEnglish : kKorean; }

}  // namespace

AccountCheck::AccountCheck(GameContext& context, ServiceGateway& network, GatewayUi& ui,
                           plat::ClipboardService& clipboard)
    : UIBase(context, kOptionsSheet),
      network_(network),
      ui_(ui),
      clipboard_(clipboard) {}

void AccountCheck::initialize() {
    UIBase::initialize();
    // The labels keep the language read here, while copy() reads it again for its message.
    const Texts& t = textsFor(network_.getLanguage());
    const std::string& font = context().mainFont();
    const plat::Color blue = plat::Color::rgb255(116, 191, 253);
    auto& root = *display_obj();

    newBlackBg();
    addPicture(root, sheet(), "bg_popupblue1", 480, 140);
    addPicture(root, sheet(), "bg_popupblue2", 480, 320)->setYScale(2.1979166666666665);
    addPicture(root, sheet(), "bg_popupblue3", 480, 500);
    addLabel(root, t.title, {font, 24, blue}, 480, 165);
    addLabel(root, t.explanation, {font, 22, {1, 1, 1, 1}, 430}, 480, 220);
    addLabel(root, t.hint, {font, 18, {1, 1, 1, 1}, 430}, 480, 267)->setAlpha(0.6);
    addPicture(root, sheet(), "bg_line1", 480, 324);
    addLabel(root, t.idLabel, {font, 18, blue, 0, plat::TextAlign::Left}, 307, 324);
    idText_ = addLabel(root, "", {font, 18, plat::Color::rgb255(214, 246, 255), 0, plat::TextAlign::Left}, 428, 324);
    addLabel(root, t.warning, {font, 18, {1, 0, 0, 1}, 430}, 480, 382);
    addButton(root, sheet(), "btn_copy_out", "btn_copy_press", 366, 460, [this] { copy(); });
    addButton(root, sheet(), "btn_check_out", "btn_check_press", 596, 460, [this] { hide(); });
    display_obj()->setVisible(false);
}

void AccountCheck::show() {
    // Read again on each show, so a changed login is picked up; with no id known the label and the
    // copied text are empty.
    objectId_ = network_.getUserId().value_or("");
    idText_->setText(objectId_);
    UIBase::show();
    // Showing an open popup refreshes the id but must not push a second back-key handler.
    if (open_) return;
    open_ = true;
    backKey_ = context().state().backKeys.push(BackHandler([this] { hide(); }));
}

void AccountCheck::hide() {
    UIBase::hide();
    // Hiding a closed popup leaves the back keys alone.
    if (!open_) return;
    open_ = false;
    backKey_.reset();
}

void AccountCheck::copy() {
    // Copies the id read by the last show, which is the one on display.
    clipboard_.setText(objectId_);
    ui_.showPopup("", textsFor(network_.getLanguage()).copied, {});
}

}  // namespace ov
