/*
 * Shows the player's mails as table rows and lets them be received one by one or all together.
 * show asks the gateway for the mails, and refresh keeps them in list_ and gives each row its
 * whole mail as params, so renderRow needs no lookup. Receiving removes rows at once but trims
 * list_ only when the gateway answers, after which dataReset_ tells the owner. The postman's blink
 * runs as a separate loop: the animation ends, a random delay passes and it plays again.
 * initialize must come before show, which uses the sprite and table it creates.
 */
#include "online/popups/mailbox.h"

#include <cmath>

#include "core/functions.h"
#include "core/globals.h"
#include "core/services/ga.h"
#include "core/gateway_view.h"
#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

const SheetFields kMailboxSheet{"images/ui/town/mailbox.png", "imageAtlases.mailbox", false};
constexpr double kRowHeight = 107;

// The %s places are filled from left to right, so a translation has to keep the order days, hours,
// minutes.
struct TimeTexts {
    const char *underMinute, *hoursMinutes, *daysHoursMinutes, *noLimit;
};
const TimeTexts kKoreanTimes{"1분 미만", "%s시간 %s분", "%s일 %s시간 %s분", "무기한"};
const TimeTexts kEnglishTimes{"Less than 1 minute", "%sh %sm", "%sd %sh %sm", "No time limit"};

const char* const kSenders[] = {"tavi", "pluv", "mirt", "wexa", "bluemoth"};

// An empty name means there is no icon to draw; renderRow tests for it.
std::string frameOfCurrency(int itemNo) {
    switch (itemNo) {
        case 10001: return "icon_in_toffee_gold";
        case 10002: return "icon_in_dia";
        case 10003: return "icon_in_fate";
        case 10004: return "icon_in_evolutionstone";
        default: return "";
    }
}

// Ordered by equipment slot: slot 1 is the first entry, so slot 3 gives icon_in_ring.
const char* const kEquipFrames[] = {"icon_in_weapon", "icon_in_hat",     "icon_in_ring",  "icon_in_neck",
                                    "icon_in_dress",  "icon_in_special", "icon_in_broach"};

std::string whole(double v) { return plat::numberToText(v); }

// A missing or unreadable field counts as 0, and a fraction is cut off.
int numberField(const plat::Json& mail, const char* key) {
    auto value = plat::readNumber(mail.is_object() && mail.contains(key) ? mail[key] : plat::Json());
    return value ? static_cast<int>(*value) : 0;
}

std::string textField(const plat::Json& mail, const char* key) {
    return mail.is_object() && mail.contains(key) && mail[key].is_string() ? mail[key].get<std::string>() : "";
}

}  // namespace

// Splits the seconds left into days, hours and minutes, rounding down. With 93784 seconds left, 1
// day leaves 7384, 2 hours leave 184 and 3 minutes remain, which gives "1d 2h 3m" in English.
// Exactly 86400 already takes the long form, "1d 0h 0m".
std::string mailTimeLeft(const plat::Json& mail, double now, int language) {
    const TimeTexts& t = language == kLanguageEnglish ? kEnglishTimes : kKoreanTimes;
    const plat::Json* limit = mail.is_object() && mail.contains("timeLimit") ? &mail["timeLimit"] : nullptr;
    // A mail without a readable expiry date counts as unlimited; the same holds below when the
    // date text can't be converted.
    if (!limit || !limit->is_object() || !limit->contains("iso") || !(*limit)["iso"].is_string()) return t.noLimit;
    auto expiry = convertISOTimeStamp((*limit)["iso"].get<std::string>());
    if (!expiry) return t.noLimit;
    const double d = static_cast<double>(*expiry) - now;
    const double days = std::floor(d / 86400);
    const double hours = std::floor((d - days * 86400) / 3600);
    const double minutes = std::floor((d - days * 86400 - hours * 3600) / 60);
    // Also catches mails already past their expiry. Their negative difference gives meaningless
    // parts above, which are never used because of this return.
    if (d <= 60) return t.underMinute;
    if (d < 86400) return fillText(t.hoursMinutes, {whole(hours), whole(minutes)});
    return fillText(t.daysHoursMinutes, {whole(days), whole(hours), whole(minutes)});
}

std::string mailRewardFrame(int itemNo, const ServiceGateway& network) {
    // Compares only the first decimal digit: 30125 is looked up as equipment, while 10002 goes on
    // to the currency icons.
    if (std::to_string(itemNo).rfind('3', 0) == 0) {
        auto slot = network.equipSlotOf(itemNo);
        // The range test guards the array access, since the slot comes from the gateway; an
        // unknown slot gives no icon.
        return slot && *slot >= 1 && *slot <= 7 ? kEquipFrames[*slot - 1] : "";
    }
    return frameOfCurrency(itemNo);
}

// Only listed senders have a portrait frame. For others the empty result makes renderRow leave the
// portrait out.
std::string mailSenderFrame(const std::string& sender) {
    for (const char* known : kSenders)
        if (sender == known) return std::string("icon_member_") + known;
    return "";
}

Mailbox::Mailbox(GameContext& context, ServiceGateway& network, GatewayUi& ui)
    : UIBase(context, kMailboxSheet),
      network_(network),
      ui_(ui) {}

void Mailbox::initialize() {
    UIBase::initialize();
    auto& root = *display_obj();
    newBlackBg();
    addPicture(root, sheet(), "img_postman", 150, 400);

    const int eye = sheet()->frameIndex("img_postman_ani01");
    // Index 0 means the frame was not found; without this check the blink would be built from
    // wrong frames.
    plat::check(eye != 0, "img_postman_ani01 is not exits!");
    plat::SpriteSequence blink;
    blink.name = "eye";
    // Uses four consecutive frames, closing, holding the last one and opening again. If eye is 10,
    // the frames are 10, 11, 12, 13, 13, 13, 13, 12, 11, 10. Spread over a time of 600, each gets
    // 60.
    for (int offset : {0, 1, 2, 3, 3, 3, 3, 2, 1, 0}) blink.frames.push_back(eye + offset);
    blink.time = 600;
    // One pass only, so that the Ended phase arrives and blinkEnded can schedule the next blink
    // after a pause.
    blink.loopCount = 1;
    postManAni_ = place(std::make_shared<plat::Sprite>(sheet(), std::vector<plat::SpriteSequence>{blink}));
    postManAni_->setPosition(150, 330);
    postManAni_->addSpriteListener(alive_, [this, alive = alive_.watch()](const plat::SpriteEvent& event) {
        if (alive && event.phase == plat::SpritePhase::Ended) blinkEnded();
    });

    addPicture(root, sheet(), "bg_back1", 600, 330)->setScale(2, 2);
    addPicture(root, sheet(), "bg_back_top", 450, 95);
    // The right half of the frame is the left picture mirrored by a negative x scale, here and for
    // the side and bottom pieces.
    addPicture(root, sheet(), "bg_back_top", 750, 95)->setXScale(-1);
    addPicture(root, sheet(), "bg_back2", 330, 330);
    addPicture(root, sheet(), "bg_back2", 870, 330)->setXScale(-1);
    addPicture(root, sheet(), "bg_back_title", 600, 95);
    addPicture(root, sheet(), "bg_back_bottom", 450, 575);
    addPicture(root, sheet(), "bg_back_bottom", 750, 575)->setXScale(-1);
    addButton(root, sheet(), "btn_X_out", "btn_X_press", 890, 90, [this] { onX(); })->setScale(1.2, 1.2);

    plat::TableViewOptions options;
    options.view.left = 340;
    options.view.top = 130;
    options.view.width = 520;
    options.view.height = 400;
    options.view.hideBackground = true;
    options.rowHeight = kRowHeight;
    options.onRowRender = [this](plat::TableRow& row) { renderRow(row); };
    tableView_ = place(plat::TableView::create(context().runtime(), std::move(options)));

    addButton(root, sheet(), "btn_allgive_out", "btn_allgive_press", 600, 570, [this] { receiveAll(); });
    root.setVisible(false);
}

void Mailbox::show(Action onClose, Action dataReset) {
    context().ga().enterScene("village/mailbox/");
    UIBase::show();
    onClose_ = std::move(onClose);
    network_.mailBox_getMails(alive_, [this](const plat::Json& mails) {
        // refresh comes first because the log entry is built from list_. Fields a mail lacks are
        // logged as null.
        refresh(mails);
        plat::Json params = plat::Json::array();
        for (const auto& mail : list_)
            params.push_back({{"itemCount", mail.value("itemCount", plat::Json())},
                              {"itemNo", mail.value("itemNo", plat::Json())},
                              {"objectId", mail.value("objectId", plat::Json())}});
        ui_.log({{"name", "openMail"}, {"params", params}});
    });
    // The back key does the same as the X button. The registration is held in backKey_ until onX
    // releases it.
    backKey_ = context().state().backKeys.push(BackHandler([this] { onX(); }));
    dataReset_ = std::move(dataReset);
    postManAni_->setSequence("eye");
    postManAni_->play();
}

void Mailbox::refresh(const plat::Json& list) {
    // An answer that is not an array is treated as an empty mailbox, so later loops can rely on
    // list_ being an array.
    list_ = list.is_array() ? list : plat::Json::array();
    tableView_->deleteAllRows();
    for (const auto& mail : list_) {
        plat::TableRowOptions row;
        row.color = plat::Color{1, 1, 1, 0};
        row.params = mail;
        tableView_->insertRow(std::move(row));
    }
}

void Mailbox::renderRow(plat::TableRow& row) {
    const plat::Json& mail = row.params();
    const std::string& font = context().mainFont();
    const double mid = row.height() / 2;
    // The row's columns: portrait, message over its time left, reward plate over its count, receive button.
    addPicture(row, sheet(), "bg_back3", row.width() / 2, mid);
    if (auto portrait = mailSenderFrame(textField(mail, "sender")); !portrait.empty())
        addPicture(row, sheet(), portrait, 44, mid);
    addLabel(row, textField(mail, "message"), {font, 22, plat::Color::rgb255(59, 22, 23), 280, plat::TextAlign::Left},
             84, mid - 12);
    addPicture(row, sheet(), "bg_back4", 398, mid - 12);
    if (auto icon = mailRewardFrame(numberField(mail, "itemNo"), network_); !icon.empty())
        addPicture(row, sheet(), icon, 398, mid - 12);
    addPicture(row, sheet(), "bg_num", 398, mid + 32);
    auto count = addLabel(row, "x" + whole(numberField(mail, "itemCount")),
                          {"NanumMyeongjoExtraBold", 14, plat::Color::rgb255(255, 150, 71)}, 398, mid + 32);
    count->setXScale(1.3);
    const std::string objectId = textField(mail, "objectId");
    // The button carries the mail's objectId and not its row number, because row numbers shift
    // when a mail higher up is received.
    addButton(row, sheet(), "btn_give_out", "btn_give_press", 470, mid, [this, objectId] { receive(objectId); });
    // Worked out when the row is drawn, so the text stays as it is until the row is rendered
    // again.
    addLabel(row, mailTimeLeft(mail, network_.getCurrentTime(), network_.getLanguage()),
             {font, 19, plat::Color{1, 1, 1, 1}, 0, plat::TextAlign::Left}, 84, mid + 34);
}

void Mailbox::blinkEnded() {
    // A random delay between 1000 and 5000 keeps the blinking from looking regular.
    timers["delayTimer"] = context().app().performWithDelay(alive_, context().runtime().random().range(1000, 5000),
                                                            [this](const plat::TimerEvent&) {
                                                                postManAni_->setSequence("eye");
                                                                postManAni_->play();
                                                            });
}

void Mailbox::receive(const std::string& objectId) {
    // Table rows count from 1. The loop stops after the deletion, as the remaining rows have moved
    // up by then.
    for (int i = 1; i <= tableView_->numRows(); ++i) {
        if (textField(tableView_->rowParams(i), "objectId") == objectId) {
            tableView_->deleteRow(i);
            break;
        }
    }
    network_.mailBox_receive(alive_, objectId, [this, objectId](const plat::Json&) {
        // The mail leaves both the gateway and list_ before dataReset_ runs, so the owner
        // refreshes from the reduced state.
        network_.deleteMail(objectId);
        plat::Json kept = plat::Json::array();
        for (const auto& mail : list_)
            if (textField(mail, "objectId") != objectId) kept.push_back(mail);
        list_ = std::move(kept);
        if (dataReset_) dataReset_();
    });
}

void Mailbox::receiveAll() {
    // With nothing to receive, no request is sent and the owner is not told to refresh.
    if (list_.empty()) return;
    tableView_->deleteAllRows();
    network_.mailBox_receiveAll(alive_, [this](const plat::Json&) {
        network_.deleteAllMail();
        list_ = plat::Json::array();
        if (dataReset_) dataReset_();
    });
}

void Mailbox::onX() {
    context().ga().enterScene("before");
    // The window is hidden before the owner's callbacks run. Both are optional, and closing
    // triggers dataReset_ even when no mail was received.
    UIBase::hide();
    if (onClose_) onClose_();
    if (dataReset_) dataReset_();
    backKey_.reset();
}

}  // namespace ov
