/*
 * Fills the description panel from one item record. showDescription() turns the record's numbers
 * into frame names, a prefix and a colour through the small lookup functions, then sets the stat
 * lines in two columns. The frame lookups give "" for a number outside their range, and the panel
 * hides the sprite concerned. initialize() has to run first, because it makes the widgets that are
 * filled later.
 */
#include "growth/items/description.h"

#include "core/functions.h"
#include "core/globals.h"
#include "growth/common/recordfields.h"
#include "growth/items/equipinfo.h"
#include "growth/items/itemui.h"

namespace ov {

namespace {

using plat::Json;

constexpr double kLineLeft = 40, kLineTop = 150, kColumnGap = 190, kRowGap = 26;

}  // namespace

// Qualities count from 1 and the tables from 0: quality 5 reads index 4, "Legendary". Quality 1
// has an empty prefix, the same result as a number out of range.
std::string qualityPrefix(int quality, bool english) {
    static const char* const kKorean[] = {"", "고급", "엘리트의", "영웅의", "전설적인", "Sabreth의"};
    static const char* const kEnglish[] = {"", "Senior", "Elite", "Heroic", "Legendary", "Sabreth"};
    if (quality < 1 || quality > 6) return "";
    return english ? kEnglish[quality - 1] : kKorean[quality - 1];
}

Rgb qualityColour(int quality) {
    static const Rgb kColours[] = {{146, 146, 146}, {146, 146, 146}, {255, 255, 255}, {97, 167, 255},
                                   {175, 97, 255},  {255, 165, 65},  {255, 227, 97}};
    if (quality < 0 || quality > 6) return kColours[0];
    // This table has an entry for 0, so the quality is the index itself: 5 gives {255, 165, 65}.
    // It must not be shifted by one as in qualityPrefix().
    return kColours[quality];
}

std::string itemNameLine(const std::string& name, int quality, int grade, bool english) {
    // A grade without a letter leaves the brackets empty.
    const std::string letter = UIBase::getGradeString(grade).value_or("");
    if (quality > 0) return fillText("%s %s [%s]", {qualityPrefix(quality, english), name, letter});
    return fillText("%s [%s]", {name, letter});
}

std::string heroLabelFrame(int charLimit) {
    static const char* const kFrames[] = {"text_treasure", "text_archer", "text_berserker", "text_gunner"};
    // The hero numbers start at 20001: 20003 gives index 2, "text_berserker", and 20000 gives -1,
    // so no label.
    const int index = charLimit - 20001;
    if (index < 0 || index > 3) return "";
    return kFrames[index];
}

Description::Description(GameContext& context)
    : UIBase(context, [] {
          // The lambda is called on the spot, so the base class already receives the inventory
          // sheet's fields with initIcon turned off.
          SheetFields fields = inventorySheet();
          fields.initIcon = false;
          return fields;
      }()) {}

void Description::initialize() {
    UIBase::initialize();
    english_ = languageSuffix(context().gateway()) == "_eng";
    const std::string font = context().mainFont();
    elementIcon_ = newImage("icon_property_dark");
    elementIcon_->setPosition(30, 30);
    name_ = newText(textRequest(225, 30, font, 20, std::nullopt, "", 345));
    description_ = newText(textRequest(40, 60, font, 20, Rgb{204, 145, 60}, "", 372));
    // With its anchor at the top left corner, the text runs right and down from (40, 60) however
    // long it is.
    description_->setAnchor(0, 0);
    description_->setAlpha(0.6);
    heroLabel_ = newImage("text_treasure");
    heroLabel_->setPosition(360, 120);
    stats_ = std::make_shared<StatLines>(context());
    stats_->initialize();
    display_obj()->insert(stats_->display_obj());
    // The stat lines are a UI object of their own, so they join both the panel's display and its
    // removes list.
    removes.push_back(stats_);
    hide();
}

void Description::hideDescription() { hide(); }

void Description::showDescription(const Json* record) {
    if (!record) return hideDescription();
    show();
    const std::string element = elementFrame(intField(*record, "element"));
    // An empty frame name only hides the icon and is not passed to setImage(). The hero label
    // below follows the same rule.
    elementIcon_->setVisible(!element.empty());
    if (!element.empty()) setImage(*elementIcon_, element);

    const int quality = intField(*record, "quality");
    name_->setText(
        itemNameLine(plat::toText(record->value("name", Json(""))), quality, intField(*record, "grade"), english_));
    const Rgb colour = qualityColour(quality);
    name_->setFillColor(plat::Color::rgb255(colour[0], colour[1], colour[2]));
    description_->setText(plat::toText(record->value("description", Json(""))));

    const std::string label = heroLabelFrame(intField(*record, "charLimit"));
    heroLabel_->setVisible(!label.empty());
    if (!label.empty()) setImage(*heroLabel_, label);

    auto lines = stats_->makeGroups(*record);
    for (int i = 0; i < lines->numChildren(); ++i) {
        auto line = lines->child(i);
        // Lines past the sixth are hidden, not removed.
        line->setVisible(i < kShownLines);
        line->setAnchorX(0);
        // Lines fill a row of two before the next row: line i = 3 is in column 1 of row 1, at x =
        // 40 + 190 = 230 and y = 150 + 26 = 176.
        line->setPosition(kLineLeft + (i % 2) * kColumnGap, kLineTop + (i / 2) * kRowGap);
    }
}

}  // namespace ov
