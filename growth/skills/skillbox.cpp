/*
 * Draws one skill as a group of images, texts and a plus button. The constructor makes the parts
 * once through the owning panel and leaves the group hidden; fill() then writes a SkillBoxView
 * into them and shows it, as often as needed. Prices aren't compared here: the shortage flags in
 * the view decide the colours and the answer of upAble(), which the panel reads when the plus
 * button is pressed.
 */
#include "growth/skills/skillbox.h"

#include "core/console.h"
#include "core/functions.h"
#include "core/globals.h"
#include "growth/common/textrequest.h"
#include "platform/display/sheet_library.h"

namespace ov {

namespace {

constexpr Rgb kShortRed{205, 0, 0};
constexpr Rgb kPaleYellow{255, 240, 170};

// Returns the object it inserts, so a part can be created, put in the group and positioned in one
// expression.
template <typename T>
std::shared_ptr<T> into(plat::Group& group, std::shared_ptr<T> object) {
    group.insert(object);
    return object;
}

}  // namespace

SkillBox::SkillBox(UIBase& panel, plat::Group& parent, const std::string& spLabel, std::function<void()> onPlus)
    : panel_(panel) {
    group_ = std::make_shared<plat::Group>();
    parent.insert(group_);
    const std::string font = panel.context().mainFont();
    auto& g = *group_;
    into(g, panel.newImage("img_skillbox"))->setPosition(0, 0);
    icon_ = into(g, panel.newImage("icon_skill_dummy"));
    icon_->setPosition(-150, -40);
    name_ = into(g, panel.newText(textRequest(-95, -70, font, 20)));
    name_->setAnchorX(0);
    level_ = into(g, panel.newText(textRequest(60, -70, font, 20, Rgb{255, 220, 120})));
    level_->setAnchorX(0);
    into(g, panel.newImage("icon_skillgold"))->setPosition(-80, -35);
    gold_ = into(g, panel.newCandyText("goldFont", "0"));
    gold_->setScale(0.8, 0.8);
    gold_->setAnchorX(0);
    gold_->setPosition(-60, -35);
    // Sits on the same spot as gold_, in another font and in red; fill() shows one of the two.
    goldRed_ = into(g, panel.newText(textRequest(-60, -35, font, 18, kShortRed)));
    goldRed_->setAnchorX(0);
    goldRed_->setVisible(false);
    spLabel_ = into(g, panel.newText(textRequest(-80, -5, font, 16, kPaleYellow, spLabel)));
    spLabel_->setAnchorX(0);
    sp_ = into(g, panel.newText(textRequest(-80 + spLabel_->contentWidth(), -5, font, 16, kPaleYellow)));
    sp_->setAnchorX(0);
    description_ = into(g, panel.newText(textRequest(-195, 22, font, 16, Rgb{230, 210, 180}, "", kDescriptionWidth)));
    description_->setAnchor(0, 0);
    plus_ = into(g, panel.newButton({"btn_skillplus_out", "btn_skillplus_press", std::move(onPlus), {}}));
    plus_->setPosition(170, -55);
    group_->setVisible(false);
}

void SkillBox::fill(const SkillBoxView& view) {
    // Copied because the caller may pass a temporary, and the panel reads the skill's key from it
    // at a later press.
    view_ = view;
    upAble_ = UpAble::Yes;
    if (view.goldShort) upAble_ = UpAble::Gold;
    // Tested second on purpose or not, this wins when both are short, so the player is told about
    // skill points rather than gold.
    if (view.spShort) upAble_ = UpAble::SkillPoint;

    // The name is checked before the sheet is asked for it; an empty, malformed or unknown one
    // falls back to the dummy icon.
    if (!view.iconFrame.empty() && plat::isBareName(view.iconFrame) && panel_.sheet()->hasFrame(view.iconFrame)) {
        panel_.setImage(*icon_, view.iconFrame);
    } else {
        consolePrint(view.iconFrame + " is not exist! (skill icon)");
        panel_.setImage(*icon_, "icon_skill_dummy");
    }
    name_->setText(view.name);
    level_->setText("Lv." + std::to_string(view.level));
    // Follows the name, so the name must be set first: at x -95 and 90 wide, the level starts at
    // -1.
    level_->setX(name_->x() + name_->contentWidth() + 4);

    const std::string gold = comma_value(view.needGold);
    gold_->setText(gold);
    goldRed_->setText(gold);
    gold_->setVisible(!view.goldShort);
    goldRed_->setVisible(view.goldShort);
    sp_->setText(plat::numberToText(view.needSp));
    const auto spColour = view.spShort ? kShortRed : kPaleYellow;
    sp_->setFillColor(plat::Color::rgb255(spColour[0], spColour[1], spColour[2]));

    description_->setText(view.description);
    plus_->setVisible(view.plusShown);
    group_->setVisible(true);
}

}  // namespace ov
