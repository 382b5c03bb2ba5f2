/*
 * Offers a free draw in return for a social post. The button starts a chain of callbacks: twitter
 * signs in, post sends a random row of the tweet table with its picture, and a thanks popup leads
 * to randomBox, which requests the gift and plays the opening overlay. A failure at sign-in or
 * posting goes to retry, which can restart the chain with the same continuation. The callbacks
 * that outlast a call are tied to alive_, since they use the popup.
 */
#include "online/popups/twittergift.h"

#include <ctime>

#include "core/globals.h"
#include "core/services/ga.h"
#include "core/gateway_view.h"
#include "platform/display/sheet_library.h"
#include "platform/runtime/runtime.h"
#include "platform/services/social_post.h"

namespace ov {

namespace {

constexpr const char* kEquipShopScene = "scene.equipshopscene.equipshopscene";
const SheetFields kFreeGachaSheet{"images/ui/freegacha/freegacha.png", "imageAtlases.freegacha", false};

struct Texts {
    const char *invitation, *retryTitle, *retryText, *thanksTitle, *thanksText;
};
const Texts kKorean{
    "우리의 이야기를 더 많이\n사람들에게 알려줘. \n우리가 앞으로 살아남을수 있도록. \n알려주면 뽑기 1회를 선물로 줄게!",
    "세상에 알리기 실패!", "다시 한번 시도해 볼래?", "Ostravine를\n세상에 알려줘서 고마워!", "바로 선물을 줄게!"};
const Texts kEnglish{
    "Please help Ostravine be heard,\nso we may survive!\nYou'll recieve a free gift\nfor helping out!", "Fail",
    "Retry?", "Thank you very much for\nyour help!", "Give you present right now!"};

const Texts& textsFor(int language) { return language == kLanguageEnglish ? kEnglish : kKorean; }

// Converts to the device's time zone and drops fractions of a second, so day changes follow the
// player's local midnight.
std::tm localDate(double epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// One frame held `hold` steps, then the `more` frames after it, then the
// last of them `tail` more times.
plat::SpriteSequence loop(const plat::ImageSheet& sheet, const std::string& first, int hold, int more, int tail,
                          double time) {
    // Index 0 means the sheet lacks the frame. Only the first frame is checked by name; the rest
    // are taken as start + i, so a sequence's frames must lie one after another in the sheet.
    const int start = sheet.frameIndex(first);
    plat::check(start != 0, first + " is not exits!");
    plat::SpriteSequence sequence;
    sequence.name = first;
    // With hold 10, more 12 and tail 0 the list has 22 entries: the first frame ten times, then
    // the next twelve. With 1, 22 and 1 it has 24, the last frame appearing twice.
    sequence.frames.assign(static_cast<std::size_t>(hold), start);
    for (int i = 1; i <= more; ++i) sequence.frames.push_back(start + i);
    for (int i = 0; i < tail; ++i) sequence.frames.push_back(start + more);
    sequence.time = time;
    sequence.loopCount = 0;
    return sequence;
}

}  // namespace

bool tweetGiftOffered(double lastSnTime, double now) {
    std::tm last = localDate(lastSnTime), today = localDate(now);
    // Compares calendar days, not elapsed hours: a post at 23:50 allows another at 00:10, while
    // one at 00:10 blocks the rest of that day. The year is needed because day numbers repeat, so
    // 1 January would otherwise match 1 January a year later.
    return last.tm_year != today.tm_year || last.tm_yday != today.tm_yday;
}

TwitterGift::TwitterGift(GameContext& context, ServiceGateway& network, GatewayUi& ui, plat::SocialPostService* social,
                         BoxOpeningFactory overlay)
    : UIBase(context, kFreeGachaSheet),
      network_(network),
      ui_(ui),
      social_(social),
      makeOverlay_(std::move(overlay)) {}

void TwitterGift::initialize() {
    UIBase::initialize();
    // Read once here; an absent table gives an empty list, which post treats as a failed attempt.
    tweets_ = network_.tableRows("json_twitterinfo");
    const Texts& t = textsFor(network_.getLanguage());
    auto& root = *display_obj();

    newBlackBg();
    addPicture(root, sheet(), "bg_back", 480, 320);
    addPicture(root, sheet(), "bg_book", 480, 330);
    addPicture(root, sheet(), "bg_title", 480, 90);
    addPicture(root, sheet(), "bg_text1", 300, 200);
    addPicture(root, sheet(), "bg_text3", 300, 300);
    addPicture(root, sheet(), "bg_text2", 660, 200);
    addPicture(root, sheet(), "bg_table", 480, 470);
    for (auto sequence : {loop(*sheet(), "npc_gacha_edgaeyeclose_01", 10, 12, 0, 1100),
                          loop(*sheet(), "npc_gacha_mell_write_01", 1, 22, 1, 2400)}) {
        auto npc = place(std::make_shared<plat::Sprite>(sheet(), std::vector<plat::SpriteSequence>{sequence}));
        // The sequence's name decides which of the two figures stands on the right.
        npc->setPosition(sequence.name == "npc_gacha_mell_write_01" ? 640 : 300, 400);
        npc->setScale(1.4, 1.4);
        npc->play();
    }
    addButton(root, sheet(), "btn_X_out", "btn_X_press", 890, 80, [this] { onX(); });
    addButton(root, sheet(), "btn_bookgacha_out", "btn_bookgacha_press", 380, 560, [this] { book(); });
    // The gift step travels along as a continuation, so it is reached only through a successful
    // post, even after several retries.
    twitterButton_ =
        addButton(root, sheet(), "btn_tw_out", "btn_tw_press", 580, 560, [this] { twitter([this] { randomBox(); }); });

    balloon_ = std::make_shared<Balloon>(context());
    BalloonTextOptions textOptions;
    textOptions.width = 250;
    textOptions.align = plat::TextAlign::Center;
    balloon_->initialize(textOptions);
    root.insert(balloon_->showText(t.invitation, "left_right"));
    balloon_->display_obj()->setPosition(480, 250);
    removes.push_back(balloon_);
    root.setVisible(false);
}

void TwitterGift::show() {
    context().ga().enterScene("village/social/");
    UIBase::show();
    balloon_->show();
    // Held while the popup is open; both ways out, onX and book, release it.
    backKey_ = context().state().backKeys.push(BackHandler([this] { onX(); }));
}

void TwitterGift::onX() {
    context().ga().enterScene("before");
    off();
    backKey_.reset();
}

void TwitterGift::book() {
    off();
    // Without this the back key would still call onX of the closed popup while the shop is open.
    backKey_.reset();
    ui_.gotoScene(kEquipShopScene);
}

void TwitterGift::twitter(Action next) {
    ui_.showBusy();
    // Stays disabled through the whole attempt, including the retry question, so a second chain
    // cannot start beside the first.
    twitterButton_->setEnabled(false);
    // Without a social service the attempt counts as failed and the player gets the same retry
    // question.
    if (!social_) return retry(next);
    social_->signIn(alive_.guard([this, next](bool ok, const std::string&) {
        if (!ok) return retry(next);
        post(next);
    }));
}

std::optional<std::string> TwitterGift::picturePath(const plat::Json& row) const {
    const std::string image =
        row.is_object() && row.contains("image") && row["image"].is_string() ? row["image"].get<std::string>() : "";
    if (!plat::isBareName(image)) return std::nullopt;
    auto& device = context().runtime().device();
    // The picture may come from the game's resource directory or from the device's own; nothing is
    // returned when the row's name is not a bare file name.
    return plat::findPostImage(image, {context().state().resourceDirectory, device.resourceDirectory()});
}

void TwitterGift::post(const Action& next) {
    if (!tweets_.is_array() || tweets_.empty()) return retry(next);
    // The draw runs from 1 to the row count and is shifted to an index: three rows give 0 to 2.
    // The empty table was turned away above, so the range holds at least one number.
    const plat::Json& row =
        tweets_[static_cast<std::size_t>(context().runtime().random().range(1, static_cast<int>(tweets_.size())) - 1)];
    auto picture = picturePath(row);
    if (!picture) return retry(next);
    const char* textKey = network_.getLanguage() == kLanguageEnglish ? "tweet_eng" : "tweet";
    // A row without text in the player's language is still posted, with an empty text, whereas a
    // missing picture ends the attempt.
    const std::string text = row.contains(textKey) && row[textKey].is_string() ? row[textKey].get<std::string>() : "";
    social_->post(text, *picture, alive_.guard([this, next](bool ok, const std::string&) {
        twitterButton_->setEnabled(true);
        if (!ok) return retry(next);
        ui_.hideBusy();
        const Texts& t = textsFor(network_.getLanguage());
        // next is handed to the popup instead of being called here, which puts the thanks before
        // the gift.
        ui_.showPopup(t.thanksTitle, t.thanksText, next);
    }));
}

void TwitterGift::retry(const Action& next) {
    ui_.hideBusy();
    const Texts& t = textsFor(network_.getLanguage());
    // Yes runs the chain again with the same next; No gives up and re-enables the button that
    // twitter disabled.
    ui_.showYesNoPopup(t.retryTitle, t.retryText, alive_.guard([this, next] { twitter(next); }),
                       alive_.guard([this] { twitterButton_->setEnabled(true); }));
}

BoxOpening& TwitterGift::overlay() {
    // Created on first use and kept for later draws. It has to be initialized before the insert,
    // which needs its display object.
    if (!gachaPopup_) {
        gachaPopup_ = makeOverlay_();
        gachaPopup_->initialize();
        display_obj()->insert(gachaPopup_->display_obj());
        removes.push_back(gachaPopup_);
    }
    return *gachaPopup_;
}

void TwitterGift::randomBox() {
    network_.randomBox_twitter(alive_, [this](const plat::Json& objectIds) {
        // When the opening has finished, onX closes the whole popup, so one post leads to one
        // gift.
        overlay().run("goldslotbox", objectIds, alive_.guard([this] { onX(); }));
    });
}

}  // namespace ov
