/*
 * Turns a record into coloured text lines by walking one table, kKinds, that gives each stat its
 * labels, field names, number format and label colour. makeGroups reads the values and skips the
 * zero ones; buildLine lays label and number out from left to right. initialize has to come first,
 * since it picks the label language. The lines go into their group without positions, so spacing
 * them is left to the caller.
 */
#include "growth/items/statlines.h"

#include <cmath>

#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/items/itemui.h"

namespace ov {

namespace {

using plat::Json;

constexpr Rgb kDamage{255, 187, 187}, kDefence{177, 210, 131}, kHp{249, 150, 255}, kMp{219, 255, 255},
    kPiercing{218, 116, 159}, kCritical{255, 254, 159}, kResist{189, 163, 229}, kOther{189, 163, 229};

using F = StatFormat;

// Row order is display order. The field names are the keys looked up in the record, so they must
// match it exactly. A new row needs kStatKinds raised with it, and a secondField is printed only
// by RangeFloored.
const std::array<StatKind, kStatKinds> kKinds = {{
    {"대미지", "Damage", "minDmg", "maxDmg", F::RangeFloored, kDamage},
    {"방어력", "DEF", "physicalDefense", nullptr, F::SignedFloored, kDefence},
    {"마법방어력", "MagicDEF", "magicalDefense", nullptr, F::SignedFloored, kDefence},
    {"HP", "HP", "hp", nullptr, F::Signed, kHp},
    {"MP", "MP", "mp", nullptr, F::Signed, kMp},
    {"물리관통", "Phy.Piercing", "physicalPiercing", nullptr, F::Percent, kPiercing},
    {"자동방어율", "AutoGuard", "autoGuard", nullptr, F::Percent, kDefence},
    {"마법관통", "Mag.Piercing", "magicalPiercing", nullptr, F::Percent, kPiercing},
    {"치명타율", "CriticalRate", "criticalRate", nullptr, F::Percent, kCritical},
    {"물리저항", "Phy.Resist", "physicalResist", nullptr, F::Percent, kResist},
    {"치명타피해", "CriticalDMG", "criticalDamage", nullptr, F::Percent, kCritical},
    {"마법저항", "Mag.Resist", "magicalResist", nullptr, F::Percent, kResist},
    {"공격력 추가", "Add Damage", "normalAttAdd", nullptr, F::Signed, kOther},
    {"공격력 증가", "Increase Damage", "normalAttIncrease", nullptr, F::Percent, kOther},
    {"스킬공격력 추가", "Add SkillDMG", "skillAttAdd", nullptr, F::Signed, kOther},
    {"스킬공격력 증가", "Increase SkillDMG", "skillAttIncrease", nullptr, F::Percent, kOther},
    {"방어무시 공격력", "IgnoreDefense", "guardBreakAtt", nullptr, F::SignedFloored, kOther},
    {"불공격력 증가", "FireATK", "fireAttIncrease", nullptr, F::Percent, kOther},
    {"물공격력 증가", "WaterATK", "waterAttIncrease", nullptr, F::Percent, kOther},
    {"대지공격력 증가", "EarthATK", "earthAttIncrease", nullptr, F::Percent, kOther},
    {"빛공격력 증가", "LightATK", "lightAttIncrease", nullptr, F::Percent, kOther},
    {"어둠공격력 증가", "DarkATK", "darkAttIncrease", nullptr, F::Percent, kOther},
    {"불방어력 증가", "FireDEF", "fireDefenseIncrease", nullptr, F::Percent, kOther},
    {"물방어력 증가", "WaterDEF", "waterDefenseIncrease", nullptr, F::Percent, kOther},
    {"대지방어력 증가", "EarthDEF", "earthDefenseIncrease", nullptr, F::Percent, kOther},
    {"빛방어력 증가", "LightDEF", "lightDefenseIncrease", nullptr, F::Percent, kOther},
    {"어둠방어력 증가", "DarkDEF", "darkDefenseIncrease", nullptr, F::Percent, kOther},
    {"보스피해 증가", "BossDMG", "bossAttIncrease", nullptr, F::Percent, kOther},
    {"스킬쿨타임 감소", "SkillCoolReduce", "skillCoolReduce", nullptr, F::Percent, kOther},
    {"치명타 저항", "CriticalRegist", "criticalRegist", nullptr, F::Percent, kOther},
    {"자동방어 무시", "AutoGuardBreak", "autoGuardBreak", nullptr, F::Percent, kOther},
    {"hp자동회복", "HpRecovery", "hpRecover", nullptr, F::Signed, kOther},
    {"하이퍼충전율 증가", "HyperChargeRate", "hyperCharge", nullptr, F::Percent, kOther},
    {"경험치 증가", "Increase EXP", "expIncrease", nullptr, F::Percent, kOther},
    {"매일 다이아선물", "Daily diamonds gift!", "receiveCash", nullptr, F::Percent, kOther},
}};

// A null key, the secondField of all rows but damage, reads as 0, so the zero test in makeGroups
// then rests on the first value alone.
double number(const Json& record, const char* key) { return key ? numberField(record, key) : 0; }

SheetFields builderSheet() {
    SheetFields fields = inventorySheet();
    fields.initIcon = false;
    return fields;
}

}  // namespace

const std::array<StatKind, kStatKinds>& statKinds() { return kKinds; }

Rgb statColour(double value) {
    if (value > 0) return kStatPositive;
    if (value < 0) return kStatNegative;
    return kStatZero;
}

std::string signedNumber(double value) {
    // Zero is caught first so that it gets no plus sign; a negative value already carries its
    // minus from numberToText.
    if (value == 0) return "0";
    const std::string digits = plat::numberToText(value);
    return value > 0 ? "+" + digits : digits;
}

StatLines::StatLines(GameContext& context) : UIBase(context, builderSheet()) {}

void StatLines::initialize() {
    UIBase::initialize();
    // The language is read once here; makeGroups keeps to it until initialize runs again.
    english_ = languageSuffix(context().gateway()) == "_eng";
    group_ = newGroup();
}

void StatLines::hideGroups() {
    // The group is taken out of its parent as well as dropped here, because the parent or a caller
    // may still hold it.
    if (group_) group_->removeSelf();
    group_.reset();
}

std::shared_ptr<plat::Group> StatLines::makeGroups(const Json& record) {
    hideGroups();
    group_ = newGroup();
    for (const StatKind& kind : kKinds) {
        const double value = number(record, kind.field), second = number(record, kind.secondField);
        // Both ends must be zero to skip a line: damage from 0 to 12 still prints as 0~+12.
        if (value == 0 && second == 0) continue;
        group_->insert(buildLine(kind, value, second));
    }
    return group_;
}

std::shared_ptr<plat::Group> StatLines::buildLine(const StatKind& kind, double value, double second) {
    auto line = std::make_shared<plat::Group>();
    line->setAnchorChildren(true);
    double x = 0;
    // x is the right edge of the line so far. With a label 40 wide, the number starts at 45; if
    // that is 20 wide, the next part of a range starts at 65 + 3 = 68.
    auto add = [&](const std::string& text, const std::string& font, Rgb colour, double gap) {
        auto part = std::make_shared<plat::Text>(plat::TextOptions{text, font, kFontSize, 0, 0, plat::TextAlign::Left});
        part->setFillColor(plat::Color::rgb255(colour[0], colour[1], colour[2]));
        part->setAnchorX(0);
        x += line->numChildren() ? gap : 0;
        part->setPosition(x, 0);
        x += part->contentWidth();
        line->insert(part);
    };
    add(english_ ? kind.english : kind.korean, context().mainFont(), kind.labelColour, 0);
    switch (kind.format) {
        case StatFormat::Signed: add(signedNumber(value), "Georgia", statColour(value), kNumberGap); break;
        case StatFormat::SignedFloored:
            // The text is floored but the colour is not: 0.4 prints 0 in the positive colour, and
            // -0.5 prints -1 in the negative one.
            add(signedNumber(std::floor(value)), "Georgia", statColour(value), kNumberGap);
            break;
        // Neither floored nor multiplied: 0.5 prints as +0.5%, so the record must hold the value
        // in percent.
        case StatFormat::Percent: add(signedNumber(value) + "%", "Georgia", statColour(value), kNumberGap); break;
        case StatFormat::RangeFloored:
            add(signedNumber(std::floor(value)), "Georgia", statColour(value), kNumberGap);
            add("~", "Georgia", kStatZero, kRangeGap);
            add(signedNumber(std::floor(second)), "Georgia", statColour(second), kRangeGap);
            break;
    }
    return line;
}

}  // namespace ov
