/*
 * Draws the skill window from tables loaded once in initialize() and from the hero's data read
 * anew on each refresh. refresh() is the centre: selectTab() and the replies to a level-up or a
 * reset end there, and it hands one snapshot of the hero to the header and to the boxes. For each
 * listed skill, boxView() works out level, price and shortages, and SkillBox::fill() draws the
 * result. A press on a plus button acts on the verdict of that last fill, sends the request and
 * redraws from the reply. initialize() has to run before the other methods, and show() doesn't
 * redraw the contents by itself.
 */
#include "growth/skills/skill.h"

#include <cmath>

#include "core/functions.h"
#include "core/globals.h"
#include "core/services/ga.h"
#include "growth/common/listview.h"
#include "growth/common/recordfields.h"
#include "growth/common/textrequest.h"
#include "online/gateway/module_network.h"
#include "online/records/pcdatadb.h"
#include "platform/app/app.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

SheetFields skillSheet() {
    SheetFields fields;
    fields.imageSheet = "images/ui/skillmenu/skillmenu.png";
    fields.imageSheetLua = "imageAtlases.skillmenu";
    fields.initIcon = false;
    return fields;
}

// First index is the tab number minus 1; the second is 0 for an unselected tab and 1 for the
// selected one.
const char* const kTabFrames[SkillPanel::kTabs][2] = {{"tap_active_out", "tap_active_press"},
                                                      {"tap_passive_out", "tap_passive_press"},
                                                      {"tap_highper_out", "tap_highper_press"},
                                                      {"tap_property_out", "tap_property_press"}};

// Any other hero code, including 0, gets the default face.
std::string faceFrame(int hero) {
    switch (hero) {
        case 20002: return "img_chara_archer";
        case 20003: return "img_chara_ber";
        case 20004: return "img_chara_coil";
        default: return "img_chara_rejet";
    }
}

// List (box) geometry inside the window.
constexpr double kListLeft = 58, kListTop = 170;
constexpr double kBoxX = 212, kBoxY = 98;

}  // namespace

// The texts are static, so the returned reference stays valid after the call. The %s in the reset
// question is filled in by pressReset().
const SkillPanelTexts& skillPanelTexts(bool english) {
    static const SkillPanelTexts kKorean{"다이아 %s개를 사용하여 \n스킬을 초기화하시겠습니까?", "총 레벨",
                                         "남은 스킬 포인트: ", "필요 스킬 포인트: ", "스킬포인트가 부족합니다. "};
    static const SkillPanelTexts kEnglish{"Are you sure you want to\nresetyour skills using %s diamonds?", "Total LV",
                                          "Skill Points: ", "Require skill points: ", "Not enough skill points."};
    return english ? kEnglish : kKorean;
}

// Level 5 gives the row at index 4. Level 0, a level past the end or a table that isn't an array
// gives null. The pointer leads into the table passed in, so that table must outlive its use.
// boxView() also uses this for the per-hero level table, which is ordered the same way.
const Json* skillCostRow(const Json& levelCosts, int level) {
    if (!levelCosts.is_array() || level < 1 || level > static_cast<int>(levelCosts.size())) return nullptr;
    return &levelCosts[static_cast<std::size_t>(level - 1)];
}

SkillPanel::SkillPanel(GameContext& context, ModuleNetwork& network,
                       std::function<void(const std::string&)> markVisited)
    : UIBase(context, skillSheet()),
      network_(network),
      markVisited_(std::move(markVisited)) {}

SkillPanel::~SkillPanel() = default;

// The bar is stored before the build check, so a second call can change the bar without building
// the window again.
void SkillPanel::initialize(CurrencyBar* assetInfo) {
    assetInfo_ = assetInfo;
    initialize();
}

void SkillPanel::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    english_ = network_.getLanguage() == kLanguageEnglish;
    const SkillPanelTexts& t = skillPanelTexts(english_);
    // Kept as members because every refresh reads them, and refreshSkills() holds pointers into
    // uiRows_ while it works.
    charBase_ = network_.tableRows("json_charbaseinfo");
    uiRows_ = network_.tableRows("json_skilluiinfo");
    levelCosts_ = network_.tableRows("json_skilllevelinfo");
    const std::string font = context().mainFont();

    newBlackBg();
    newImage("bg_skillmenu")->setPosition(480, 330);
    face_ = newImage("img_chara_rejet");
    face_->setPosition(130, 95);
    heroName_ = newText(textRequest(330, 70, font, 24));
    heroLevel_ = newText(textRequest(430, 70, font, 24, Rgb{255, 220, 120}));
    newText(textRequest(240, 110, font, 18, std::nullopt, t.totalLevel))->setAnchorX(0);
    totalLevel_ = newText(textRequest(350, 110, font, 18));
    totalLevel_->setAnchorX(0);
    auto pointsLabel = newText(textRequest(420, 110, font, 18, std::nullopt, t.skillPoints));
    pointsLabel->setAnchorX(0);
    // Placed by the label's measured width, which differs between the two languages: a label 150
    // wide puts the number at x 570.
    skillPoint_ = newText(textRequest(420 + pointsLabel->contentWidth(), 110, font, 18));
    skillPoint_->setAnchorX(0);

    // Each handler below keeps a copy of this watcher and tests it before touching the panel, so
    // one that fires after the panel is gone does nothing.
    auto alive = alive_.watch();
    // Tabs count from 1, as currentTab_ and the tabNum column do; they sit at x 620, 700, 780 and
    // 860.
    for (int n = 1; n <= kTabs; ++n) {
        auto tab = newImage(kTabFrames[n - 1][0]);
        tab->setPosition(620 + (n - 1) * 80, 140);
        tab->addTapListener([this, alive, n](const plat::TapEvent&) {
            if (alive) selectTab(n);
            return true;
        });
        tabs_[static_cast<std::size_t>(n - 1)] = tab;
    }

    scrollView_ = newScrollView(verticalListOptions(kListLeft, kListTop, kListWidth, kListHeight));
    for (int i = 0; i < kBoxes; ++i) {
        auto box = std::make_unique<SkillBox>(*this, scrollView_->content(), t.requireSkillPoints, [this, alive, i] {
            if (alive) pressPlus(i);
        });
        // Two columns, filled row by row: box 3 lands at x 212 + 428 = 640 and y 98 + 196 = 294.
        box->group()->setPosition(kBoxX + (i % 2) * kColumnGap, kBoxY + (i / 2) * kRowGap);
        boxes_.push_back(std::move(box));
    }

    resetButton_ = newButton({"btn_skillinitialization_out",
                              "btn_skillinitialization_press",
                              [this, alive] {
                                  if (alive) pressReset();
                              },
                              {}});
    resetButton_->setPosition(840, 580);
    newButton({"btn_back_out",
               "btn_back_press",
               [this, alive] {
                   if (alive) onBack();
               },
               {}})
        ->setPosition(60, 590);
    hide();
}

void SkillPanel::show() {
    context().ga().enterScene("skill/");
    if (markVisited_) markVisited_("skill");
    UIBase::show();
    // Shown twice without a close, it keeps the handler it found first.
    auto alive = alive_.watch();
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive] {
            if (alive) onBack();
        },
        this));
}

void SkillPanel::onBack() {
    context().ga().enterScene("before");
    hide();
    // Released last, because a press of the back key reaches this method from inside the very
    // handler being given up.
    backKey_.reset();
}

// The refresh comes first so that the scroll height already fits the new tab. The jump to the top
// follows from a 1 ms timer, with no animation.
void SkillPanel::selectTab(int tab) {
    currentTab_ = tab;
    refresh();
    auto alive = alive_.watch();
    timers["scrollTop"] = context().app().performWithDelay(scope(), 1, [this, alive](const plat::TimerEvent&) {
        if (!alive) return;
        plat::ScrollToOptions top;
        top.y = 0;
        top.time = 0;
        scrollView_->scrollToPosition(top);
    });
}

void SkillPanel::refresh(std::optional<int> hero) {
    if (hero) curCharacter_ = *hero;
    // 0 means no hero chosen yet, so the game's current one is taken. From then on the panel keeps
    // that hero, even if the current one changes, until a caller passes another; passing 0 asks
    // again.
    if (curCharacter_ == 0) curCharacter_ = network_.getCurrentCharacter();
    const Json finalData = network_.pcdata().getFinalData(curCharacter_);
    refreshInfo(finalData);
    refreshTabs();
    refreshSkills(finalData);
}

void SkillPanel::refreshInfo(const Json& finalData) {
    setImage(*face_, faceFrame(curCharacter_));
    const Json* row = findTable(charBase_, "id", curCharacter_);
    heroName_->setText(row ? textField(*row, english_ ? "name_eng" : "name") : "");
    heroLevel_->setText("Lv. " + plat::numberToText(numberField(finalData, "level", 1)));
    // The name and its level side by side, centred on their place.
    const double gap = 8, nameWidth = heroName_->contentWidth(), levelWidth = heroLevel_->contentWidth();
    // The x of each text is its middle, and both texts must be set before they are measured. A
    // name 100 wide and a level 52 wide make 160 with the gap: left is 300, the name goes to 350
    // and the level to 434.
    const double left = 380 - (nameWidth + gap + levelWidth) / 2;
    heroName_->setX(left + nameWidth / 2);
    heroLevel_->setX(left + nameWidth + gap + levelWidth / 2);
    totalLevel_->setText(plat::numberToText(numberField(finalData, "acc_level", 1)));
    skillPoint_->setText(plat::numberToText(numberField(finalData, "skill_point", 0)));
}

void SkillPanel::refreshTabs() {
    for (int n = 1; n <= kTabs; ++n) setImage(*tab(n), kTabFrames[n - 1][n == currentTab_ ? 1 : 0]);
}

// Ends in one of three ways: a skill with no stored level or no next price is shown at level 1
// without a plus button, one below the top level gets its price and shortage flags, and one at
// level 99 or above only loses the plus button.
SkillBoxView SkillPanel::boxView(const Json& row, const Json& finalData, const Json& levelTable) const {
    SkillBoxView view;
    view.variable = textField(row, "variable");
    view.name = textField(row, english_ ? "skillName_eng" : "skillName");
    view.iconFrame = textField(row, "fileName") + "_out";

    const Json* skills = plat::field(finalData, "skills");
    const Json* stored = skills ? plat::field(*skills, view.variable) : nullptr;
    // A missing or unreadable level, or one below 1, counts as 1.
    const int level = std::max(1, static_cast<int>(stored ? plat::readNumber(*stored).value_or(1) : 1));
    view.level = level;
    // The price is that of the level to be reached: a skill at level 4 reads the row for level 5.
    // At the top level there is nothing to look up.
    const Json* cost = level < kMaxSkillLevel ? skillCostRow(levelCosts_, level + 1) : nullptr;
    // Without its level or its next price the skill cannot be raised here.
    if (!stored || (level < kMaxSkillLevel && !cost)) {
        view.level = 1;
        view.plusShown = false;
    } else if (cost) {
        view.needGold = numberField(*cost, "needGold", 0);
        view.needSp = numberField(*cost, "needSp", 0);
        // Having exactly the price is enough. An unknown gold amount counts as 0 and so marks any
        // price above 0 as short.
        view.goldShort = network_.getGold().value_or(0) < view.needGold;
        view.spShort = numberField(finalData, "skill_point", 0) < view.needSp;
    } else {
        view.plusShown = false;
    }

    std::vector<std::string> values;
    // Uses view.level, not the stored level, so the fallback above describes level 1. The columns
    // var and var2 hold the names of other columns, whose values in this level's row are passed on
    // in that order to fill the description.
    if (const Json* levelRow = skillCostRow(levelTable, view.level)) {
        for (const char* column : {"var", "var2"}) {
            const std::string name = textField(row, column);
            if (name.empty()) continue;
            if (const Json* value = plat::field(*levelRow, name)) values.push_back(plat::toText(*value));
        }
    }
    view.description = fillText(textField(row, english_ ? "skillDescription_eng" : "skillDescription"), values);
    return view;
}

void SkillPanel::refreshSkills(const Json& finalData) {
    std::vector<const Json*> rows;
    for (const Json& row : uiRows_) {
        const double character = numberField(row, "character", 0);
        // Rows for character 20000 are listed for every hero, next to the hero's own.
        if ((character == curCharacter_ || character == 20000) && numberField(row, "tabNum", 0) == currentTab_) {
            rows.push_back(&row);
        }
    }
    const Json levelTable = network_.tableRows("json_charskilllevelinfo_" + std::to_string(curCharacter_));
    for (int i = 0; i < kBoxes; ++i) {
        SkillBox& b = box(i);
        // Every box is hidden first and fill() shows it again, so boxes left over from a fuller
        // tab disappear.
        b.setVisible(false);
        if (i < static_cast<int>(rows.size()))
            b.fill(boxView(*rows[static_cast<std::size_t>(i)], finalData, levelTable));
    }
    // Two skills share a line and an odd one still needs its own: 5 rows give 3 lines and a height
    // of 588, 4 give 392 and none gives 0.
    scrollView_->setScrollHeight(std::floor((static_cast<double>(rows.size()) + 1) / 2) * kRowGap);
}

void SkillPanel::afterReply() {
    refresh();
    if (assetInfo_) assetInfo_->refresh();
}

// The button is disabled while the request is under way, so a second press can't send another one
// for the same skill. The callback shares ownership of the button it enables again.
void SkillPanel::pressPlus(int i) {
    SkillBox& b = box(i);
    switch (b.upAble()) {
        case UpAble::Yes: {
            auto plus = b.plus();
            plus->setEnabled(false);
            network_.cloud().skillLvUp(alive_, b.view().variable, [this, plus](const Json&) {
                plus->setEnabled(true);
                afterReply();
            });
            break;
        }
        case UpAble::Gold: network_.ui().showLackPopup("gold"); break;
        case UpAble::SkillPoint: network_.ui().showPopup("", skillPanelTexts(english_).notEnoughSkillPoints, {}); break;
    }
}

// Gate, question, diamond check and request follow one another through callbacks, so the panel may
// be gone at any step and is tested again each time. The same constant is quoted in the question
// and checked against the balance. The button is disabled only when the request is sent, so
// answering no leaves it usable.
void SkillPanel::pressReset() {
    auto alive = alive_.watch();
    network_.gates().checkSkillReset([this, alive] {
        if (!alive) return;
        const std::string question =
            fillText(skillPanelTexts(english_).resetConfirm, {plat::numberToText(kResetPrice)});
        network_.ui().showYesNoPopup("", question,
                                     [this, alive] {
                                         if (!alive) return;
                                         network_.gates().checkCash(kResetPrice, [this, alive] {
                                             if (!alive) return;
                                             resetButton_->setEnabled(false);
                                             network_.cloud().skillReset(alive_, [this](const Json&) {
                                                 resetButton_->setEnabled(true);
                                                 afterReply();
                                             });
                                         });
                                     },
                                     {});
    });
}

}  // namespace ov
