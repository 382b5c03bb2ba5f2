/*
 * Offers a gift on each of three cards in return for watching an ad. Show clears the two flags,
 * watch asks for the ad, the ad's first success report sends the gift request, and its answer runs
 * received, whose pop-up leads back through onBack. The flags watching_ and requested_ hold this
 * order together, so one opening of the window yields one request at most. Refresh has to follow
 * initialize for the cards to show real gifts.
 */
#include "screens/village/freegift.h"

#include "core/functions.h"
#include "core/globals.h"
#include "core/services/ads.h"
#include "core/services/ga.h"
#include "core/ui/popup.h"
#include "online/gateway/module_network.h"
#include "online/popups/popup_parts.h"

namespace ov {

using plat::Json;

namespace {

struct Texts {
    const char* offer;
    const char* label;
    const char* received;
    const char* fail;
    const char* failText;
};

// Every language other than English gets the Korean texts.
const Texts& textsFor(int language) {
    static const Texts korean{
        "카타르 마을의 친절한 오빠이자 형인 네드를 찾아왔군. 내가 만든 네드 망원경으로 다른 우주의 영상을 보지 않을래?",
        "동영상을\n보고\n선물 받기", "무료 선물을 받았습니다!", "실패",
        "광고보기를 실패하였습니다. 나중에 다시 시도해 주세요,"};
    static const Texts english{
        "You've come to Vuvuza's friendly brother Dodo. Would you like to see the images of "
        "other universes with my Dodo telescope?",
        "Watch\nthe video\nand get a gift", "You have received a free gift!", "Fail",
        "Ads failed to view. Please try again later."};
    return language == kLanguageEnglish ? english : korean;
}

// A missing row or count reads "x 0", the same text the cards start with.
std::string countText(const Json* row) {
    const Json* count = row ? plat::field(*row, "count") : nullptr;
    return fillText("x %s", {count ? plat::toText(*count) : "0"});
}

// Icon names come from the gift table: an unknown one keeps the picture.
void showFrame(plat::Sprite& sprite, const plat::ImageSheet& sheet, const std::string& frame) {
    // Index 0 is the sheet's answer for a name it doesn't have.
    if (const int index = sheet.frameIndex(frame); index != 0) sprite.setFrame(index);
}

std::string iconFrame(const Json* row) {
    const Json* name = row ? plat::field(*row, "iconFilename") : nullptr;
    return name && name->is_string() ? name->get<std::string>() : "";
}

}  // namespace

FreeGift::FreeGift(GameContext& context, ModuleNetwork& network)
    : UIBase(context, {"images/ui/freepresent/freepresent.png", "imageAtlases.freepresent", false}),
      network_(network) {}

// Builds the window once and leaves it hidden. The gift rows are read here and not again, so
// refresh and received both work from this copy. The bar is kept as a plain pointer and must
// outlive the window's use; null is accepted and skips the refresh in onBack.
void FreeGift::initialize(CurrencyBar* bar) {
    UIBase::initialize();
    bar_ = bar;
    gifts_ = network_.tableRows("json_adgiftinfo");
    const Texts& t = textsFor(network_.getLanguage());
    auto& root = *display_obj();
    newBlackBg();
    addPicture(root, sheet(), "bg_galaxy", 480, 320)->setScale(2, 2);
    addPicture(root, sheet(), "img_1diashop", 170, 400);
    // Mirrors the bubble left to right.
    auto bubble = addPicture(root, sheet(), "img_inven_speech", 560, 130);
    bubble->setXScale(-1);
    // Left-aligned text is placed by its left edge: the bubble's middle less half the width.
    auto offer = addLabel(root, t.offer,
                          {network_.locale().getMainFont(), 22, {1, 1, 1, 1}, 330, plat::TextAlign::Left}, 395, 130);
    offer->setAlpha(0.7);
    addButton(root, sheet(), "btn_back_out", "btn_back_press", 60, 50, [this] { onBack(); })->setScale(2, 2);
    for (int i = 1; i <= kGifts; ++i) {
        // The cards stand 200 apart, at x 340, 540 and 740.
        const double x = 340 + (i - 1) * 200;
        Card& card = cards_[static_cast<std::size_t>(i - 1)];
        addPicture(root, sheet(), "bg_form", x, 400);
        // The form's own frame serves as the icon until refresh puts the gift's frame in its
        // place.
        card.icon = addPicture(root, sheet(), "bg_form", x, 340);
        card.count = newCandyText("num_attendance01", "x 0");
        card.count->setPosition(x, 390);
        addLabel(root, t.label, {network_.locale().getMainFont(), 21, {1, 1, 1, 1}, 100, plat::TextAlign::Center}, x,
                 450);
        card.watch = addButton(root, sheet(), "btn_see_out", "btn_see_press", x, 530, [this, i] { watch(i); });
    }
    // Shown over the global pop-up after a gift.
    popupIcon_ = wholeSheetSprite(sheet(), "bg_form");
    popupIcon_->setVisible(false);
    popupNum_ = newCandyText("num_attendance01", "");
    popupNum_->setVisible(false);
    root.insert(popupIcon_);
    root.setVisible(false);
}

// Matches on the row's "no" and not on its place in the table, so the rows may come in any order.
// Null when no row carries the number; the callers then show "x 0" and keep the present icon.
const Json* FreeGift::giftRow(int i) const {
    for (const Json& row : gifts_) {
        const Json* no = plat::field(row, "no");
        if (no && plat::readNumber(*no) == i) return &row;
    }
    return nullptr;
}

// The flags are cleared here and nowhere else together, which makes the limit one gift per
// opening. The back key is taken until onBack gives it up.
void FreeGift::show() {
    UIBase::show();
    context().ga().enterScene("village/ad/");
    watching_ = false;
    requested_ = false;
    backKey_ = context().state().backKeys.push(BackHandler([this] { onBack(); }, this));
}

void FreeGift::refresh() {
    for (int i = 1; i <= kGifts; ++i) {
        Card& card = cards_[static_cast<std::size_t>(i - 1)];
        const Json* row = giftRow(i);
        showFrame(*card.icon, *sheet(), iconFrame(row));
        card.count->setText(countText(row));
    }
}

void FreeGift::watch(int i) {
    // Blocks a second tap, on this card or another, while an ad is running. After a success the
    // flag stays set until the next show.
    if (watching_) return;
    watching_ = true;
    // The guard ties both callbacks to alive_, so a report that comes after the window is gone
    // does not touch it.
    context().ads().showAd(alive_.guard([this, i] {
        // An ad network may report "closed" more than once.
        if (requested_) return;
        // Set before the request goes out, so a repeated report during the wait can't ask for a
        // second gift.
        requested_ = true;
        network_.cloud().getFreeGift(alive_, i, [this, i](const Json&) { received(i); });
    }),
                           alive_.guard([this] {
                               // A failure reported after the gift was requested is ignored.
                               // Otherwise watching_ is released, and the player may try again
                               // without reopening the window.
                               if (requested_) return;
                               watching_ = false;
                               const Texts& t = textsFor(network_.getLanguage());
                               if (context().state().popup) context().state().popup->display_obj()->toFront();
                               network_.ui().showPopup(t.fail, t.failText, {});
                           }));
}

void FreeGift::received(int i) {
    const Texts& t = textsFor(network_.getLanguage());
    network_.ui().showPopup(t.received, "", [this] { onBack(); });
    const Json* row = giftRow(i);
    showFrame(*popupIcon_, *sheet(), iconFrame(row));
    popupNum_->setText(countText(row));
    // With a global pop-up present, the icon and number move into its group, to lie over its
    // panel; without one they stay in this window.
    plat::Group& over = context().state().popup ? *context().state().popup->display_obj() : *display_obj();
    over.insert(popupIcon_);
    over.insert(popupNum_);
    popupIcon_->setPosition(440, 320);
    // Puts the number's left edge 10 to the right of the icon, with both placed by their centres.
    // For an icon 80 wide and a number 60 wide: 440 + 40 + 10 + 30 = 520. The frame and text must
    // be set first, since both widths depend on them.
    popupNum_->setPosition(popupIcon_->x() + popupIcon_->contentWidth() / 2 + 10 + popupNum_->contentWidth() / 2, 320);
    popupIcon_->setVisible(true);
    popupNum_->setVisible(true);
    // Starts the cool-down that the village menu counts down on its gift button.
    network_.session().setLastAdWatchTime();
}

void FreeGift::onBack() {
    context().ga().enterScene("before");
    if (bar_) bar_->refresh();
    hide();
    // Hidden one by one, because they may be in the pop-up's group, which hide does not cover.
    popupIcon_->setVisible(false);
    popupNum_->setVisible(false);
    backKey_.reset();
}

}  // namespace ov

namespace ov {

void FreeGift::removeAll() {
    // The icon may stand in the global pop-up's group.
    if (popupIcon_) popupIcon_->removeSelf();
    UIBase::removeAll();
}

}  // namespace ov
