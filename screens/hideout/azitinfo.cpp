/*
 * Builds the window's widgets once and refills them for whichever hero is shown. Paging,
 * refreshing and a finished unlock all go through showInfo, which reads the hero's stats record,
 * replaces the portrait and switches between two groups laid over the same right-hand area, one
 * for owned heroes and one for locked ones. It also records the shown hero in currentChar_, which
 * choose and askUnlock act on, so showInfo has to run before either button means anything. Both
 * backend requests share the flag waiting_, so a pending one holds back the other, and both redraw
 * the room when they succeed.
 */
#include "screens/hideout/azitinfo.h"

#include "actors/heroes/playercharacter.h"
#include "core/functions.h"
#include "core/globals.h"
#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/scene_manager.h"
#include "screens/common/screenhero.h"
#include "screens/hideout/azit.h"

namespace ov {

using plat::Json;

namespace {

// Page and code convert through this base: 20001 is page 1 and 20004 is page 4. The codes have to
// stay consecutive for paging to work.
constexpr int kFirstHero = 20001;
constexpr double kRightX = 690;
constexpr double kLabelX = 612, kBaseX = 626, kBonusX = 745;
// Stat row i, from 0, sits at 222 + 24 * i, so the thirteenth is at 222 + 24 * 12 = 510, clear of
// the button at 566. Another row or a wider gap has to fit in that space.
constexpr double kLevelY = 158, kExpY = 186, kFirstStatY = 222, kStatGap = 24;
constexpr double kButtonY = 566;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBioColour{74, 54, 30};

// Label i is drawn beside row i of azitStatRows, so both languages must keep that function's row
// order. The fifth entry, the damage, is the row kDamageRangeRow counts from 1.
const std::array<const char*, kStatRows> kLabelsKo = {"공격력",   "방어력",     "HP",         "MP",         "대미지",
                                                      "치명타율", "치명타피해", "마법방어력", "자동방어율", "물리관통",
                                                      "마법관통", "물리저항",   "마법저항"};
const std::array<const char*, kStatRows> kLabelsEn = {
    "ATK",      "DEF",       "HP",           "MP",           "Damage",     "CriticalRate", "CriticalDMG",
    "MagicDEF", "AutoGuard", "Phy.Piercing", "Mag.Piercing", "Phy.Resist", "Mag.Resist"};

// Who each hero is and why the hero joined, by page.
const std::array<const char*, AzitInfo::kPages> kBiosKo = {
    "떠돌이 검사 리젯. 고향 마을이 불타던 밤, 홀로 살아남아 검을 들었다. 다시는 누구도 잃지 않겠다는 약속으로 "
    "희망의 무리에 합류했다.",
    "숲의 궁수 시온. 엘프 마을의 마지막 파수꾼이다. 숲을 삼킨 어둠의 뿌리를 쫓아 리젯과 함께 길을 떠났다.",
    "광전사 버서커. 투기장에서 이름을 날리던 전사였으나 주인을 잃고 떠돌았다. 서장의 싸움에서 리젯에게 진 뒤 그 "
    "곁에서 싸우기로 했다.",
    "마법사 코일. 금지된 서고에서 악몽의 근원을 읽어 버렸다. 그 악몽을 끝내기 위해 스스로 희망의 무리를 찾아왔다.",
};
const std::array<const char*, AzitInfo::kPages> kBiosEn = {
    "Dadazed, a wandering swordsman. The night his village burned, he alone survived and took up the blade. He "
    "joined the band of hope so that he would never lose anyone again.",
    "Zion, the forest archer, last watcher of the elven village. She follows the root of the darkness that swallowed "
    "the woods, at Dadazed's side.",
    "Berserker, once a famous fighter of the arena, wandered after losing his master. Beaten by Dadazed in the "
    "Prologue, he chose to fight beside him.",
    "Coil, a mage who read the source of the Nightmare in a forbidden library. She sought out the band of hope to put "
    "an end to it.",
};

// Does no range check: a code outside 20001 to 20004 gives a page outside 1 to 4, which showInfo
// tests before it picks a biography.
int pageOf(int code) { return code - kFirstHero + 1; }

}  // namespace

AzitInfo::AzitInfo(GameContext& context, ModuleNetwork& network, ScreenHero& heroes)
    : UIBase(context, Azit::sheetFields()),
      network_(network),
      heroes_(heroes),
      names_(network.locale().getNameT()) {}

AzitInfo::~AzitInfo() = default;

// The anchor follows the alignment, so x is the edge the text grows from: a right-aligned label
// ends at 612 and its value begins at 626, however long either gets. Centred text keeps its
// default anchor.
std::shared_ptr<plat::Text> AzitInfo::text(plat::Group& group, double x, double y, double size, plat::TextAlign align,
                                           const Rgb& colour, double width) {
    TextSpec look;
    look.x = x;
    look.y = y;
    look.width = width;
    look.font = context().mainFont();
    look.fontSize = size;
    look.align = align;
    look.color = colour;
    auto made = newText(look);
    if (align == plat::TextAlign::Right) made->setAnchorX(1);
    if (align == plat::TextAlign::Left) made->setAnchorX(0);
    group.insert(made);
    return made;
}

// Only the first call builds anything; a later one returns at once and leaves the first room in
// place. The room is kept as a plain pointer, not owned here. The language is also read once, so
// the labels and later texts stay in the same one.
void AzitInfo::initialize(Azit& room) {
    if (uiinitialized()) return;
    UIBase::initialize();
    azit_ = &room;
    english_ = network_.getLanguage() == kLanguageEnglish;
    // Each button holds this token by value and tests it before touching the window, since a tap
    // may arrive after the window is gone.
    auto alive = alive_.watch();
    auto& root = *display_obj();

    newBlackBg();
    newImage("bg_azitinfo")->setPosition(480, 330);
    newImage("bg_azitinfo_name")->setPosition(kPortraitFoot.x, 112);
    name_ = text(root, kPortraitFoot.x, 112, 22, plat::TextAlign::Center, kWhite);
    TextSpec bio;
    bio.x = kPortraitFoot.x;
    bio.y = 486;
    bio.width = 300;
    bio.height = 118;
    bio.font = context().mainFont();
    bio.fontSize = 15;
    bio.align = plat::TextAlign::Left;
    bio.color = kBioColour;
    bio_ = newText(bio);

    ownedGroup_ = newGroup();
    buildOwnedGroup();
    lockedGroup_ = newGroup();
    buildLockedGroup();

    leftArrow_ = newButton({"btn_azitarrow_out",
                            "btn_azitarrow_press",
                            [this, alive] {
                                if (alive) turnPage(-1);
                            },
                            {}});
    leftArrow_->setPosition(40, 340);
    rightArrow_ = newButton({"btn_azitarrow_out",
                             "btn_azitarrow_press",
                             [this, alive] {
                                 if (alive) turnPage(1);
                             },
                             {}});
    rightArrow_->setPosition(920, 340);
    // Both arrows use the same picture, which points left; half a turn makes it the right one.
    rightArrow_->setRotation(180);
    closeButton_ = newButton({"btn_X_out",
                              "btn_X_press",
                              [this, alive] {
                                  if (alive) onX();
                              },
                              {}});
    closeButton_->setPosition(872, 86);

    // The first showInfo puts the shown hero here.
    replacePortrait(20002);
    hide();
}

// Fixed labels are written here once, while the level, experience and stat values stay blank until
// showOwned fills them. Everything goes into the group, so a single setVisible hides or shows the
// whole column, button included.
void AzitInfo::buildOwnedGroup() {
    auto& g = *ownedGroup_;
    auto title = newImage("bg_charainfo_title");
    title->setPosition(kRightX, 108);
    g.insert(title);
    const auto& labels = english_ ? kLabelsEn : kLabelsKo;
    text(g, kLabelX, kLevelY, 16, plat::TextAlign::Right, kStatColour)->setText(english_ ? "LV." : "레벨");
    level_ = text(g, kBaseX, kLevelY, 16, plat::TextAlign::Left, kStatColour);
    text(g, kLabelX, kExpY, 16, plat::TextAlign::Right, kStatColour)->setText(english_ ? "EXP" : "경험치");
    exp_ = text(g, kBaseX, kExpY, 16, plat::TextAlign::Left, kStatColour);
    for (int i = 0; i < kStatRows; ++i) {
        const double y = kFirstStatY + kStatGap * i;
        StatLine& line = stats_[static_cast<std::size_t>(i)];
        line.label = text(g, kLabelX, y, 15, plat::TextAlign::Right, kStatColour);
        line.label->setText(labels[static_cast<std::size_t>(i)]);
        line.base = text(g, kBaseX, y, 15, plat::TextAlign::Left, kStatColour);
        line.bonus = text(g, kBonusX, y, 15, plat::TextAlign::Left, kStatColour);
    }
    auto alive = alive_.watch();
    okButton_ = newButton({"btn_ok_out",
                           "btn_ok_press",
                           [this, alive] {
                               if (alive) choose();
                           },
                           {}});
    okButton_->setPosition(kRightX, kButtonY);
    g.insert(okButton_);
}

void AzitInfo::buildLockedGroup() {
    auto& g = *lockedGroup_;
    auto title = newImage("bg_restriction_title");
    title->setPosition(kRightX, 108);
    g.insert(title);
    auto lock = newImage("mapselect_lock_special");
    lock->setPosition(kPortraitFoot.x, 300);
    g.insert(lock);
    condition_ = text(g, kRightX, 300, 20, plat::TextAlign::Center, kStatColour);
    auto alive = alive_.watch();
    unlockButton_ = newButton({"btn_restriction_out",
                               "btn_restriction_press",
                               [this, alive] {
                                   if (alive) askUnlock();
                               },
                               {}});
    unlockButton_->setPosition(kRightX, kButtonY);
    g.insert(unlockButton_);
    price_ = newCandyText("num_topmain", plat::numberToText(kAzitUnlockPrice));
    // Price and diamond share the button's line, at 690 - 16 = 674 and 690 + 40 = 730, and are
    // inserted after the button so that they lie on top of it.
    price_->setPosition(kRightX - 16, kButtonY);
    g.insert(price_);
    auto dia = newImage("icon_dia");
    dia->setPosition(kRightX + 40, kButtonY);
    g.insert(dia);
}

// Claims the back key while the window is open, so that it closes the window instead of reaching
// the handler below. onX gives the key back by resetting the scope.
void AzitInfo::show() {
    UIBase::show();
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive = alive_.watch()] {
            if (alive) onX();
        },
        this));
}

// The old figure is stopped and taken down before the new one is built, so two never stand in the
// window together. The null check comes before the first use of the new figure.
void AzitInfo::replacePortrait(int code) {
    if (pc_) {
        pc_->stop();
        pc_->removeAll();
    }
    pc_ = heroes_.build(code, nullptr, nullptr);
    plat::check(pc_ != nullptr, "the hero info has no figure for hero " + std::to_string(code));
    display_obj()->insert(pc_->display_obj());
    pc_->figure().setPosFoot(kPortraitFoot.x, kPortraitFoot.y);
}

// Builds a new portrait even when the same hero is shown again, so changed dress or lock state
// never carries over from the old figure. It fills the window but does not make it visible; that
// is left to show.
void AzitInfo::showInfo(int code) {
    const Json stats = network_.pcdata().getStats(code);
    replacePortrait(code);
    page_ = pageOf(code);
    name_->setText(heroName(code));
    if (page_ >= 1 && page_ <= kPages)
        bio_->setText((english_ ? kBiosEn : kBiosKo)[static_cast<std::size_t>(page_ - 1)]);
    const Json* locked = plat::field(stats, "isLocked");
    // A record without isLocked, or with a value that is not a boolean, counts as an owned hero.
    if (locked && locked->is_boolean() && locked->get<bool>()) {
        ownedGroup_->setVisible(false);
        lockedGroup_->setVisible(true);
        // The portrait was just inserted anew and would cover the lock picture, which hangs at the
        // figure's own x, so the group is raised above it again.
        lockedGroup_->toFront();
        condition_->setText(azitUnlockCondition(code, english_));
        price_->setText(plat::numberToText(kAzitUnlockPrice));
        pc_->figure().runVillageActions("azit_deactivate_diary");
        pc_->dress().refreshLook();
        pc_->figure().setGrayScale(true);
    } else {
        lockedGroup_->setVisible(false);
        ownedGroup_->setVisible(true);
        pc_->figure().standRight();
        pc_->dress().refreshLook();
        pc_->figure().setGrayScale(false);
        showOwned(code, stats);
    }
    currentChar_ = code;
    refreshPage();
}

void AzitInfo::showOwned(int code, const Json& stats) {
    level_->setText(azitLevelLine(stats));
    exp_->setText(azitExpLine(stats));
    const auto rows = azitStatRows(stats, network_.pcdata().getAddStats(code));
    for (int i = 0; i < kStatRows; ++i) {
        const AzitStatRow& row = rows[static_cast<std::size_t>(i)];
        StatLine& line = stats_[static_cast<std::size_t>(i)];
        line.base->setText(row.base);
        line.bonus->setText(row.bonus);
        // Colour and visibility are set for every row each time, because the same texts serve all
        // heroes: a bonus hidden for the last hero must be able to return for this one.
        line.bonus->setFillColor(plat::Color::rgb255(row.bonusColour[0], row.bonusColour[1], row.bonusColour[2]));
        line.bonus->setVisible(row.bonusShown);
    }
}

// The inverse of pageOf: page 3 gives 20001 + 3 - 1 = 20003.
void AzitInfo::refresh() { showInfo(kFirstHero + page_ - 1); }

void AzitInfo::refreshPage() {
    leftArrow_->setVisible(page_ != 1);
    rightArrow_->setVisible(page_ != kPages);
}

// Has no bounds of its own. It relies on refreshPage hiding the left arrow on page 1 and the right
// arrow on page 4, so any other caller must keep the page within that range.
void AzitInfo::turnPage(int step) {
    page_ += step;
    refresh();
}

void AzitInfo::onX() {
    hide();
    backKey_.reset();
}

// The flag goes up before the request and comes down first in the reply, so a second tap in
// between sends nothing. The window closes and the room redraws only once the reply has arrived.
void AzitInfo::choose() {
    if (waiting_) return;
    waiting_ = true;
    network_.cloud().setCurrentCharacter(alive_, currentChar_, [this](const Json&) {
        waiting_ = false;
        onX();
        if (azit_) azit_->refresh();
        runtime().scenes().removeHidden();
        context().state().eventPopupChecker = 1;
    });
}

void AzitInfo::askUnlock() {
    if (waiting_) return;
    // The code is copied now, so the answer to the question applies to the hero it was asked
    // about, whatever currentChar_ holds by then.
    const int code = currentChar_;
    auto alive = alive_.watch();
    const std::string price = plat::numberToText(kAzitUnlockPrice);
    GatewayUi::YesNoLook look;
    look.subjectColor = kSubjectColour;
    look.diamondIcon = true;
    network_.ui().showStyledYesNoPopup(
        english_ ? "Unlock now?" : "즉시 봉인해제",
        fillText(english_ ? "%s : Do you want to unlock now?" : "    %s으로 즉시 봉인해제하시겠습니까?", {price}),
        [this, alive, code] {
            if (!alive) return;
            // The balance is checked only after a yes, and unlock runs only from that check's
            // callback. The token is tested again at each stage, since the window may go away
            // during either wait.
            network_.gates().checkCash(kAzitUnlockPrice, [this, alive, code] {
                if (alive) unlock(code);
            });
        },
        {}, look);
}

void AzitInfo::unlock(int code) {
    // Tested again because askUnlock does not raise the flag while its question is open, so
    // another request may have started meanwhile.
    if (waiting_) return;
    waiting_ = true;
    network_.cloud().openCharacter(alive_, code, [this, code](const Json&) {
        waiting_ = false;
        // Returns to the unlocked hero even if the player has turned the page since, now drawn
        // from its new record.
        showInfo(code);
        if (azit_) azit_->refresh();
        const std::string name = heroName(code);
        network_.ui().showStyledPopup(
            fillText(english_ ? "%s awake." : "%s 깨어났습니다", {name}),
            fillText(english_ ? "9th hope to join the %s" : "아홉 번째 희망에 %s 합류!", {name}), {}, kSubjectColour);
    });
}

// Gives an empty string when the name table has no text entry for the code.
std::string AzitInfo::heroName(int code) const {
    const Json* name = plat::field(names_, std::to_string(code));
    return name && name->is_string() ? name->get<std::string>() : "";
}

// The portrait is held apart from the widgets UIBase made, so it is stopped and removed here.
// Dropping the pointer afterwards keeps replacePortrait from touching a removed figure.
void AzitInfo::removeAll() {
    if (!uiinitialized()) return;
    UIBase::removeAll();
    if (pc_) {
        pc_->stop();
        pc_->removeAll();
    }
    pc_.reset();
}

}  // namespace ov
