/*
 * Shows one of two faces over a dark backdrop and passes control on when the player closes it.
 * Both faces are built once, hidden, in initialize; show and showCharOpen make one visible and go
 * through open, which keeps the caller's callback and blocks closing for a second. A finished
 * touch then hides the pop-up and runs that callback. Texts in a row are set first and laid out
 * afterwards, because the layout measures them. Delayed callbacks check the life token before they
 * touch the object.
 */
#include "screens/result/lvuppopup.h"

#include "core/console.h"
#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "platform/app/app.h"
#include "platform/runtime/runtime.h"
#include "screens/result/resultsheet.h"

namespace ov {

using plat::Json;

namespace {

// Grey marks labels and old values, gold the new value beside them.
constexpr std::array<int, 3> kGrey{166, 166, 166};
constexpr std::array<int, 3> kGold{255, 225, 161};

plat::Color colour(const std::array<int, 3>& c) { return plat::Color::rgb255(c[0], c[1], c[2]); }

}  // namespace

const LvUpTexts& lvUpTexts(bool english) {
    // Each table is built once and lives until the program ends, so callers may hold the returned
    // reference. The %s marks are filled in later with fillText.
    static const LvUpTexts kKorean{
        "새로운 컨텐츠 : %s", "버서커의 봉인이 해제 되었습니다!\n아지트에서 버서커를 선택해 보세요!",
        "코일의 봉인이 해제 되었습니다!\n아지트에서 코일을 선택해 보세요!", "아지트 레벨 : %s ▶", "최대치 상승 : %s ▶"};
    static const LvUpTexts kEnglish{"New content : %s", "Berserker Unlocked!\nChoose from the home!",
                                    "Coil Unlocked!\nChoose from the home!", "Home LV. : %s ▶", "Maximum : %s ▶"};
    return english ? kEnglish : kKorean;
}

LvUpPopup::LvUpPopup(GameContext& context, plat::App& app, ModuleNetwork& network)
    : UIBase(context, resultSheet()),
      app_(app),
      network_(network),
      levelRows_(network.tableRows("json_azitlevelinfo")),
      unlockRows_(network.tableRows("json_unlockcontents")) {}

std::shared_ptr<plat::Text> LvUpPopup::rowText(plat::Group& group) {
    TextSpec look;
    look.font = context().mainFont();
    look.fontSize = 18;
    auto text = newText(look);
    // Texts are appended, and reAlign walks children by index, so the order of these calls is the
    // order on screen from left to right.
    group.insert(text);
    return text;
}

void LvUpPopup::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    // The language is read once here; a later change does not reach a pop-up that is already
    // built.
    english_ = network_.getLanguage() == kLanguageEnglish;
    const double w = plat::Runtime::kContentWidth, h = plat::Runtime::kContentHeight;
    backdrop_ = place(std::make_shared<plat::Rect>(w * 1.2, h));
    backdrop_->setPosition(w / 2, h / 2);
    backdrop_->setFillColor(plat::Color::rgb255(0, 0, 0));
    backdrop_->setAlpha(0.8);
    auto alive = alive_.watch();
    // The listener holds a token as well as the object pointer, and answers true without calling
    // onTouch once the object is gone.
    backdrop_->addTouchListener([this, alive](const plat::TouchEvent& event) { return alive ? onTouch(event) : true; });
    backdrop_->addTapListener([](const plat::TapEvent&) { return true; });

    rotationLight_ = newImage("img_glitter_2");
    rotationLight2_ = newImage("img_glitter_1");
    for (const auto& light : {rotationLight_, rotationLight2_}) light->setPosition(480, 300);
    newImage("bg_housepopup1")->setPosition(330, 340);
    newImage("bg_housepopup2")->setPosition(630, 340);
    newImage("bg_housepopup_line")->setPosition(330, 290);
    auto right = newImage("bg_housepopup_line");
    right->setPosition(630, 290);
    right->setRotation(180);

    azit_ = newGroup();
    azit_->insert(newImage("bg_housepopup_title"));
    // The title is the group's first child at this point; the row groups are inserted after it.
    azit_->child(0)->setPosition(480, 240);
    textGroup_ = newGroup();
    fateGroup_ = newGroup();
    contentGroup_ = newGroup();
    for (const auto& group : {textGroup_, fateGroup_, contentGroup_}) {
        group->setAnchorChildren(true);
        azit_->insert(group);
    }
    levelTexts_ = {rowText(*textGroup_), rowText(*textGroup_)};
    // The icon goes in at index 0 and the two texts follow, so it leads the row and the texts are
    // placed from it.
    fateGroup_->insert(0, newImage("icon_fate"));
    fateTexts_ = {rowText(*fateGroup_), rowText(*fateGroup_)};
    contentGroup_->insert(newImage("icon_exclamation_small"));
    contentText_ = rowText(*contentGroup_);
    // The row holds a fixed mark, the text and this second icon. Only this one is swapped by
    // renewContent; its first frame is just a placeholder.
    contentIcon_ = newImage("icon_exclamation_small");
    contentGroup_->insert(contentIcon_);

    charOpen_ = newGroup();
    charTitle_ = newImage("bg_berserker_title");
    charTitle_->setPosition(480, 240);
    charOpen_->insert(charTitle_);
    TextSpec open;
    open.x = 480;
    open.y = 330;
    open.font = context().mainFont();
    open.fontSize = 20;
    open.align = plat::TextAlign::Center;
    open.color = kGold;
    charOpenText_ = newText(open);
    charOpen_->insert(charOpenText_);
    auto house = newImage("btn_house_out");
    house->setPosition(480, 410);
    charOpen_->insert(house);

    // Both faces are hidden along with the pop-up itself, so each opening has to choose one.
    azit_->setVisible(false);
    charOpen_->setVisible(false);
    hide();
}

void LvUpPopup::open(std::function<void()> next) {
    // Locks closing before anything is shown. Touches within the first 1000 ms are swallowed by
    // onTouch without effect.
    canOff_ = false;
    nextFunc_ = std::move(next);
    display_obj()->toFront();
    // The class name is needed: the two-argument show declared in this class hides the inherited
    // one.
    UIBase::show();
    auto alive = alive_.watch();
    timers["canOff"] = app_.performWithDelay(alive_, kCloseAfterMs, [this, alive](const plat::TimerEvent&) {
        if (alive) canOff_ = true;
    });
}

void LvUpPopup::show(const AzitLevelUpRecord& record, std::function<void()> next) {
    azit_->setVisible(true);
    charOpen_->setVisible(false);
    open(std::move(next));
    refresh(record);
}

void LvUpPopup::showCharOpen(const Json& hero, std::function<void()> next) {
    const int code = static_cast<int>(plat::numberOr(hero, 0));
    const LvUpTexts& t = lvUpTexts(english_);
    // This test comes before any change to the pop-up, so a hero without a face leaves the faces
    // and the stored callback as they were. Running next here keeps the chain from stalling.
    if (code != 20003 && code != 20004) {
        consolePrint("no character face for hero " + plat::toText(hero));
        if (next) next();
        return;
    }
    charOpenText_->setText(code == 20003 ? t.berserkerOpen : t.coilOpen);
    setImage(*charTitle_, code == 20003 ? "bg_berserker_title" : "bg_coil_title");
    azit_->setVisible(false);
    charOpen_->setVisible(true);
    open(std::move(next));
    // The hideout face starts the lights through refresh; this face has no refresh, so it starts
    // them itself.
    rotateLight();
}

bool LvUpPopup::onTouch(const plat::TouchEvent& event) {
    if (event.phase != plat::TouchPhase::Ended || !canOff_) return true;
    // Locked again at once, so that a second touch cannot run the callback twice.
    canOff_ = false;
    hide();
    for (const char* tag : {"tran1", "tran2"}) {
        // The rotation restarts itself each time a turn completes, so it goes on behind the hidden
        // pop-up unless it is cancelled here.
        if (auto it = transitions.find(tag); it != transitions.end()) app_.tweens().cancel(it->second);
    }
    // The next link may open this pop-up again, with its own next.
    auto next = std::move(nextFunc_);
    // A moved-from function has no guaranteed state, hence the explicit reset. It must come before
    // the call, or it would erase a callback stored by a reopening inside next.
    nextFunc_ = nullptr;
    if (next) next();
    return true;
}

void LvUpPopup::refresh(const AzitLevelUpRecord& record) {
    renewAzit(record.azitLvBefore, record.azitLvAfter);
    renewFate(record.azitLvBefore, record.azitLvAfter);
    rotateLight();
    // Only the level reached is looked up here, so content opened by a level skipped in between is
    // not listed.
    renewContent(record.azitLvAfter);
}

void LvUpPopup::setText(plat::Text& first, plat::Text& second, const std::string& text1, const std::string& text2) {
    first.setText(text1);
    first.setFillColor(colour(kGrey));
    second.setText(text2);
    second.setFillColor(colour(kGold));
}

void LvUpPopup::renewAzit(double before, double after) {
    // Going from 3 to 4 in English gives "Home LV. : 3 ▶" in grey and "4" in gold.
    setText(*levelTexts_[0], *levelTexts_[1], fillText(lvUpTexts(english_).azitLevel, {plat::numberToText(before)}),
            plat::numberToText(after));
    reAlign(*textGroup_, kRowX, kLevelRowY);
}

std::string LvUpPopup::maxFateOf(double level) const {
    const Json* fate = findValue(levelRows_, "level", level, "maxFate");
    // A level without a row gives an empty text, so the row still appears with its number left
    // blank.
    return fate ? plat::toText(*fate) : "";
}

void LvUpPopup::renewFate(double before, double after) {
    setText(*fateTexts_[0], *fateTexts_[1], fillText(lvUpTexts(english_).maxFate, {maxFateOf(before)}),
            maxFateOf(after));
    reAlign(*fateGroup_, kRowX, kFateRowY);
}

void LvUpPopup::renewContent(double level) {
    // Points into the member table, which stays unchanged while the pointer is used. The first
    // matching row wins.
    const Json* row = nullptr;
    for (const Json& candidate : unlockRows_) {
        const Json* at = plat::field(candidate, "azitLevel");
        if (at && plat::strictEquals(*at, Json(level))) {
            row = &candidate;
            break;
        }
    }
    // Most of this row depends on table data, so a level that opens nothing hides the whole group
    // and leaves its old contents in place.
    contentGroup_->setVisible(row != nullptr);
    if (!row) return;
    const std::string text = plat::toText(row->value(english_ ? "openContentsText_eng" : "openContentsText", Json("")));
    // A "talk" row brings a complete sentence and is shown as it is; other texts are put into the
    // "New content : %s" pattern.
    const bool talk = row->value("content", Json("")) == "talk";
    contentText_->setText(talk ? text : fillText(lvUpTexts(english_).newContent, {text}));
    contentText_->setFillColor(colour(kGrey));
    // The icon comes from a downloaded row: a frame the sheet lacks leaves it out.
    const std::string icon = plat::toText(row->value("openContentsIcon", Json("")));
    const bool known = sheet()->hasFrame(icon);
    // Hiding matters for the layout too: reAlign skips hidden children, so no gap is left for a
    // missing icon.
    contentIcon_->setVisible(known);
    if (known) setImage(*contentIcon_, icon);
    else consolePrint(icon + " is not exist!");
    const double scale = plat::numberOr(row->value("iconScale", Json(1)), 1);
    // Set before reAlign, which uses the scale to work out how much room the icon takes.
    contentIcon_->setScale(scale, scale);
    reAlign(*contentGroup_, kRowX, kContentRowY);
}

void LvUpPopup::reAlign(plat::Group& group, double x, double y) {
    // The first visible child keeps its own place and the others line up to its right, taking over
    // its height. Positions are centres: after a child 40 wide at x 0, one 60 wide goes to 0 + 20
    // + 30 + 5 = 55, both at scale 1.
    std::shared_ptr<plat::DisplayObject> previous;
    for (int i = 0; i < group.numChildren(); ++i) {
        auto child = group.child(i);
        if (!child->isVisible()) continue;
        if (previous) {
            const double half = child->contentWidth() * child->xScale() / 2;
            const double previousHalf = previous->contentWidth() * previous->xScale() / 2;
            child->setX(previous->x() + previousHalf + half + kRowGap);
            child->setY(previous->y());
        }
        previous = child;
    }
    // Moves the row as one piece; the children's positions are relative to the group, so this does
    // not disturb the spacing.
    group.setPosition(x, y);
}

void LvUpPopup::rotateLight() {
    for (const char* tag : {"tran1", "tran2"}) {
        // Old turns are stopped first, so that opening again does not leave two tweens driving the
        // same light.
        if (auto it = transitions.find(tag); it != transitions.end()) app_.tweens().cancel(it->second);
    }
    // The targets are fixed angles, so each turn must start from 0 to cover a full circle; at 4000
    // ms that is 90 degrees a second.
    rotationLight_->setRotation(0);
    rotationLight2_->setRotation(0);
    auto alive = alive_.watch();
    plat::TweenParams first;
    first.values = {{plat::TweenProperty::Rotation, 360}};
    first.time = kTurnMs;
    // Only the first light carries the restart. It starts both again, which keeps the two opposite
    // turns in step.
    first.onComplete = [this, alive] {
        if (alive) rotateLight();
    };
    transitions["tran1"] = app_.tweens().to(alive_, rotationLight_, first);
    plat::TweenParams second;
    second.values = {{plat::TweenProperty::Rotation, -360}};
    second.time = kTurnMs;
    transitions["tran2"] = app_.tweens().to(alive_, rotationLight2_, second);
}

}  // namespace ov
