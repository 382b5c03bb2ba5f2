/*
 * Shows the result of an upgrade on a dark backdrop: a title for its kind, the item's picture,
 * level, name and stat lines, and two lights that turn in opposite directions. showPopup is the
 * way in: it builds the parts on first use, fills them from the record, starts the lights and
 * takes the back key. The ok button and the back key both end in onBack, which hides the panel and
 * gives the key up. The open_ flag ties the two ends together, as the lights start another round
 * only while it is set.
 */
#include "growth/upgrade/fortifysuccesspopup.h"

#include "core/gateway_view.h"
#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "growth/items/description.h"
#include "growth/items/equipinfo.h"
#include "growth/items/itemimage.h"
#include "growth/items/statlines.h"
#include "online/gateway/module_network.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

constexpr double kCentreX = 480, kPictureY = 250, kLinesLeft = 560, kLinesTop = 230, kLineGap = 22;
constexpr Rgb kTranscendPink{255, 97, 219};

}  // namespace

SheetFields fortifyDirectionSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/inventoryscene/fortifydirection.png";
    fields.imageSheetLua = "imageAtlases.fortifydirection";
    return fields;
}

// The cap is one number already summed by the caller. Any language other than English gets the
// Korean text.
std::string transcendCapText(double cap, bool english) {
    const std::string number = plat::numberToText(cap);
    return english ? "Maximum Upgrade level\nexpanded to " + number + " level!"
                   : "최대 강화레벨이 \n" + number + "레벨이 되었습니다!";
}

FortifySuccessPopup::FortifySuccessPopup(GameContext& context, ModuleNetwork& network)
    : UIBase(context, fortifyDirectionSheet()),
      network_(network) {}

FortifySuccessPopup::~FortifySuccessPopup() = default;

// Safe to call again, since showPopup does so each time and the guard keeps the parts from being
// built twice. The panel is left hidden until it is shown.
void FortifySuccessPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    newBlackBg();
    for (const auto& [frame, x] :
         {std::pair{"bg_successpopup_left", kCentreX - 160}, {"bg_successpopup_right", kCentreX + 160}}) {
        newImage(frame)->setPosition(x, 320);
    }
    title_ = newImage(kTitles[0]);
    title_->setPosition(kCentreX, 110);
    newImage("img_clockface")->setPosition(kCentreX - 120, kPictureY);
    light1_ = newImage("img_light01");
    light1_->setScale(3, 3);
    light2_ = newImage("img_light02");
    light2_->setScale(2, 2);
    for (const auto& light : {light1_, light2_}) light->setPosition(kCentreX - 120, kPictureY);
    picture_ = std::make_shared<ItemImage>(context(), network_);
    picture_->initialize();
    display_obj()->insert(picture_->display_obj());
    removes.push_back(picture_);
    newImage("img_consolidation")->setPosition(kCentreX - 190, kPictureY + 80);
    badge_ = newCandyText("text_con_big", "");
    badge_->setPosition(kCentreX - 190, kPictureY + 80);
    element_ = newImage("icon_property_dark");
    element_->setPosition(kCentreX - 40, kPictureY - 80);
    // Under the picture, on the frame's left half.
    name_ = newText(textRequest(kCentreX - 120, 420, context().mainFont(), 18));
    lines_ = std::make_shared<StatLines>(context());
    lines_->initialize();
    display_obj()->insert(lines_->display_obj());
    removes.push_back(lines_);
    transcendText_ = newText(textRequest(kCentreX + 100, 260, context().mainFont(), 24, kTranscendPink, "", 312));
    transcendText_->setVisible(false);
    // The callback captures this, so the token is tested first in case the popup is gone by the
    // time it runs.
    auto alive = alive_.watch();
    ok_ = newButton({"btn_ok_out",
                     "btn_ok_press",
                     [this, alive] {
                         if (alive) onBack();
                     },
                     {}});
    ok_->setPosition(kCentreX, 540);
    display_obj()->setVisible(false);
}

// An unknown kind gets the first title. With a null record the item details stay as the last call
// left them, and the transcend text is hidden even for that kind.
void FortifySuccessPopup::showPopup(const Json* record, const std::string& kind) {
    initialize();
    const int title = kind == "evolve" ? 1 : kind == "transcend" ? 2 : 0;
    setImage(*title_, kTitles[title]);
    if (record) refreshItemInfo(*record);
    // Must follow refreshItemInfo, which makes and shows new stat lines; here they are hidden
    // again to make room for the text. A maxLevel of 20 with a transcendLevel of 5 announces 25.
    if (kind == "transcend" && record) {
        transcendText_->setText(
            transcendCapText(numberField(*record, "maxLevel") + numberField(*record, "transcendLevel"), english_));
        transcendText_->setVisible(true);
        lines_->hideGroups();
        shownLines_.reset();
    } else {
        transcendText_->setVisible(false);
    }
    display_obj()->setVisible(true);
    display_obj()->toFront();
    turnLight();
    auto alive = alive_.watch();
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive] {
            if (alive) onBack();
        },
        this));
    open_ = true;
}

// A record without a picture still updates the badge, name and lines.
void FortifySuccessPopup::refreshItemInfo(const Json& record) {
    if (ItemPicture* picture = picture_->getItem(record.value("equipNo", Json()))) {
        picture->setPosition(kCentreX - 120, kPictureY);
        picture->setAlpha(1);
    }
    badge_->setText("+" + plat::numberToText(numberField(record, "level")));
    badge_->setVisible(true);
    const int quality = intField(record, "quality");
    name_->setText(itemNameLine(textField(record, "name"), quality, intField(record, "grade"), english_));
    const Rgb colour = qualityColour(quality);
    name_->setFillColor(plat::Color::rgb255(colour[0], colour[1], colour[2]));
    shownLines_ = lines_->makeGroups(record);
    // Lines from kShownLines on are hidden but still placed. The third line, i = 2, sits at y =
    // 230 + 2 * 22 = 274.
    for (int i = 0; i < shownLines_->numChildren(); ++i) {
        auto line = shownLines_->child(i);
        line->setVisible(i < kShownLines);
        line->setAnchorX(0);
        line->setPosition(kLinesLeft, kLinesTop + i * kLineGap);
    }
    // The sum is used as one element number, so 3 and 0 select element 3. A number with no frame
    // hides the icon.
    const int element = intField(record, "attackElement") + intField(record, "defenseElement");
    const std::string frame = elementFrame(element);
    element_->setVisible(!frame.empty());
    if (!frame.empty()) setImage(*element_, frame);
}

// Gives 0 after a transcend, because showPopup drops the group then.
int FortifySuccessPopup::shownLines() const {
    if (!shownLines_ || shownLines_->isRemoved()) return 0;
    int n = 0;
    for (int i = 0; i < shownLines_->numChildren(); ++i) n += shownLines_->child(i)->isVisible();
    return n;
}

// Ends the running round first, so that showing the popup again does not leave two chains turning
// the same lights.
void FortifySuccessPopup::turnLight() {
    auto& tweens = context().app().tweens();
    tweens.cancel(turn1_);
    tweens.cancel(turn2_);
    turn();
}

// Plays one round and starts the next from its own completion. The angles go back to 0 because a
// light already at 360 would have no way left to turn. Only the first tween carries the callback,
// which is enough as both last kLightTurnMs.
void FortifySuccessPopup::turn() {
    auto& tweens = context().app().tweens();
    light1_->setRotation(0);
    light2_->setRotation(0);
    auto alive = alive_.watch();
    plat::TweenParams first;
    first.values[plat::TweenProperty::Rotation] = 360;
    first.time = kLightTurnMs;
    first.tag = "fortifyPopup";
    first.onComplete = [this, alive] {
        if (alive && open_) turn();
    };
    turn1_ = tweens.to(scope(), light1_, first);
    plat::TweenParams second;
    second.values[plat::TweenProperty::Rotation] = -360;
    second.time = kLightTurnMs;
    second.tag = "fortifyPopup";
    turn2_ = tweens.to(scope(), light2_, second);
}

void FortifySuccessPopup::stop() {
    auto& tweens = context().app().tweens();
    tweens.cancel(turn1_);
    tweens.cancel(turn2_);
    UIBase::stop();
}

// Clearing open_ keeps a completed round from starting another. Before the first show there is
// nothing to hide.
void FortifySuccessPopup::off() {
    if (!uiinitialized()) return;
    stop();
    display_obj()->setVisible(false);
    open_ = false;
}

void FortifySuccessPopup::onBack() {
    off();
    backKey_.reset();
}

}  // namespace ov
