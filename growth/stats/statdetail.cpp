/*
 * Shows a hero's final stats as two columns of label and value. The table file decides which field
 * each line reads and whether it takes a percent sign, while the label comes from the fixed arrays
 * here, matched by position alone. initialize loads the table and creates the texts, and has to
 * run before show or refresh, which index both lists. Each show rewrites the values from the
 * record it is given and registers a back-key handler; onBack hides the window and lets that
 * handler go.
 */
#include "growth/stats/statdetail.h"

#include "core/globals.h"
#include "core/jsonfunc.h"
#include "growth/common/textrequest.h"
#include "growth/items/itemui.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

using plat::Json;

// Entry i names the stat in row i of the table file. Adding, removing or reordering a row there
// needs the same change in both label arrays, or values appear beside the wrong names. An array
// with too few strings still compiles and ends in null pointers.
const char* const kKoreanLabels[StatDetail::kShownRows] = {"HP",
                                                           "MP",
                                                           "치명타율",
                                                           "치명타피해",
                                                           "물리관통",
                                                           "마법관통",
                                                           "물리저항",
                                                           "마법저항",
                                                           "방어력",
                                                           "마법방어력",
                                                           "자동방어율",
                                                           "공격력 추가",
                                                           "공격력 증가",
                                                           "스킬공격력 추가",
                                                           "스킬공격력 증가",
                                                           "방어무시 공격력",
                                                           "불공격력 증가",
                                                           "물공격력 증가",
                                                           "대지공격력 증가",
                                                           "빛공격력 증가",
                                                           "어둠공격력 증가",
                                                           "불방어력 증가",
                                                           "물방어력 증가",
                                                           "대지방어력 증가",
                                                           "빛방어력 증가",
                                                           "어둠방어력 증가",
                                                           "보스피해 증가"};
const char* const kEnglishLabels[StatDetail::kShownRows] = {"HP",
                                                            "MP",
                                                            "CriticalRate",
                                                            "CriticalDMG",
                                                            "Phy.Piercing",
                                                            "Mag.Piercing",
                                                            "Phy.Resist",
                                                            "Mag.Resist",
                                                            "DEF",
                                                            "MagicDEF",
                                                            "AutoGuard",
                                                            "Add Damage",
                                                            "Increase Damage",
                                                            "Add SkillDMG",
                                                            "Increase SkillDMG",
                                                            "IgnoreDefense",
                                                            "FireATK",
                                                            "WaterATK",
                                                            "EarthATK",
                                                            "LightATK",
                                                            "DarkATK",
                                                            "FireDEF",
                                                            "WaterDEF",
                                                            "EarthDEF",
                                                            "LightDEF",
                                                            "DarkDEF",
                                                            "BossDMG"};

constexpr Rgb kLabelColour{221, 161, 96}, kValueColour{255, 229, 144};
// Labels start at the left positions and values end at the right ones, so longer numbers grow
// towards their label and the right edge stays even.
constexpr double kColumnLeft[] = {150, 500}, kColumnRight[] = {450, 810};
constexpr double kTop = 140, kLineGap = 24;

}  // namespace

// Turns the file into field names and percent flags, keeping file order because the labels depend
// on it. A missing file, a table that is not an array and a malformed row each fail a check that
// names the file.
std::vector<StatDetailRow> loadStatDetailRows(const plat::Device& device) {
    std::optional<Json> table = jsonfunc::loadTable(device, StatDetail::kRowsFile);
    plat::check(table && table->is_array(), std::string(StatDetail::kRowsFile) + " is not exist!");
    std::vector<StatDetailRow> rows;
    for (const Json& row : *table) {
        const Json* field = plat::field(row, "VariableName");
        const Json* format = plat::field(row, "format");
        plat::check(field && field->is_string() && format, std::string(StatDetail::kRowsFile) + " has a bad row");
        // Format 2 marks a percentage. A format that cannot be read as a number counts as 1, which
        // is plain, but a row with no format at all fails the check above.
        rows.push_back({field->get<std::string>(), plat::readNumber(*format).value_or(1) == 2});
    }
    // refresh reads the first kShownRows rows without a bounds check, so a shorter table must be
    // refused here. Extra rows are accepted and simply not shown.
    plat::check(rows.size() >= StatDetail::kShownRows, std::string(StatDetail::kRowsFile) + " is too short");
    return rows;
}

// The percent sign is only appended, with no scaling: 12.5 becomes 12.5%, so the record must
// already hold percentages. A value that is not readable as a number shows as 0 or 0%.
std::string statDetailValue(const Json& value, bool percent) {
    const std::string text = plat::numberToText(plat::readNumber(value).value_or(0));
    return percent ? text + "%" : text;
}

StatDetail::StatDetail(GameContext& context)
    : UIBase(context, [] {
          SheetFields fields = inventorySheet();
          fields.initIcon = false;
          return fields;
      }()) {}

StatDetail::~StatDetail() = default;

void StatDetail::initialize() {
    if (uiinitialized()) return;
    UIBase::initialize();
    rows_ = loadStatDetailRows(context().runtime().device());
    // The language is looked at once, while the labels are made; a later change of language does
    // not relabel a window already built.
    const bool english = languageSuffix() == "_eng";
    newBlackBg();
    auto left = newImage("bg_statpopup_half");
    left->setAnchorX(1);
    left->setPosition(480, 330);
    auto right = newImage("bg_statpopup_half");
    right->setAnchorX(1);
    // Both halves use one picture with its right edge anchored at 480. The negative scale flips
    // this one about that edge, so it extends to the right and the two meet in the middle.
    right->setXScale(-1);
    right->setPosition(480, 330);
    newImage("text_statdetail")->setPosition(480, 90);
    const std::string font = context().mainFont();
    for (int i = 0; i < kShownRows; ++i) {
        const int column = i < kFirstColumnRows ? 0 : 1;
        const double y = kTop + (column == 0 ? i : i - kFirstColumnRows) * kLineGap;
        auto label = newText(textRequest(kColumnLeft[column], y, font, 18, kLabelColour,
                                         english ? kEnglishLabels[i] : kKoreanLabels[i]));
        label->setAnchorX(0);
        label->setAlpha(0.9);
        // The text is a placeholder that refresh replaces before the window is shown with real
        // values.
        auto value = newText(textRequest(kColumnRight[column], y, font, 18, kValueColour, "0.00%"));
        value->setAnchorX(1);
        value->setAlpha(0.9);
        // Labels and values are appended in row order, and refresh relies on values_[i] belonging
        // to rows_[i].
        labels_.push_back(label);
        values_.push_back(value);
    }
    auto alive = alive_.watch();
    newButton({"btn_ok_out",
               "btn_ok_press",
               [this, alive] {
                   if (alive) onBack();
               },
               {}})
        ->setPosition(480, 570);
    hide();
}

void StatDetail::show(const Json& finalData) {
    UIBase::show();
    refresh(finalData);
    // Shown twice without a close, it keeps the handler it found first.
    auto alive = alive_.watch();
    // The handle is kept in backKey_ so that onBack can release it. The handler checks the watch
    // first, as the state's back-key list is not owned by this window.
    backKey_ = context().state().backKeys.push(BackHandler(
        [this, alive] {
            if (alive) onBack();
        },
        this));
}

void StatDetail::refresh(const Json& finalData) {
    const Json record = finalData;  // read from a copy; the caller's record is never touched
    for (int i = 0; i < kShownRows; ++i) {
        const StatDetailRow& row = rows_[static_cast<std::size_t>(i)];
        const Json* value = plat::field(record, row.field);
        // A field the record lacks is shown as zero, so a line never keeps the number of the
        // record shown before.
        values_[static_cast<std::size_t>(i)]->setText(statDetailValue(value ? *value : Json(0), row.percent));
    }
}

// The OK button and the back key both end here. Calling hide alone would close the window but
// leave backKey_ held.
void StatDetail::onBack() {
    hide();
    backKey_.reset();
}

}  // namespace ov
