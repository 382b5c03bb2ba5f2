#pragma once
// One box of the skill panel: name and level, next-level costs in gold and
// skill points, icon, description and the plus button, with what a press
// of the plus may do.

#include <functional>
#include <memory>
#include <string>

#include "core/ui/uibase.h"

namespace ov {

// What a press of a box's plus does: raise the skill, or tell which
// currency is short (the skill-point check comes second, so it wins).
enum class UpAble { Yes, Gold, SkillPoint };

// What a box shows; costs are 0 at the top level.
struct SkillBoxView {
    std::string variable;
    std::string name;
    int level = 1;
    double needGold = 0, needSp = 0;
    bool goldShort = false, spShort = false;
    bool plusShown = true;
    std::string iconFrame;  // "" keeps the stand-in icon
    std::string description;
};

class SkillBox {
public:
    static constexpr double kDescriptionWidth = 378;

    // Builds the box hidden into parent, its pictures from the panel's sheet;
    // the plus runs onPlus on release.
    SkillBox(UIBase& panel, plat::Group& parent, const std::string& spLabel, std::function<void()> onPlus);

    void fill(const SkillBoxView& view);
    void setVisible(bool on) { group_->setVisible(on); }

    UpAble upAble() const { return upAble_; }
    const SkillBoxView& view() const { return view_; }
    const std::shared_ptr<plat::Group>& group() const { return group_; }
    const std::shared_ptr<plat::Button>& plus() const { return plus_; }
    const std::shared_ptr<plat::Text>& nameText() const { return name_; }
    const std::shared_ptr<plat::Text>& levelText() const { return level_; }
    const std::shared_ptr<plat::BitmapText>& goldText() const { return gold_; }
    const std::shared_ptr<plat::Text>& goldRedText() const { return goldRed_; }
    const std::shared_ptr<plat::Text>& spText() const { return sp_; }
    const std::shared_ptr<plat::Sprite>& icon() const { return icon_; }
    const std::shared_ptr<plat::Text>& descriptionText() const { return description_; }

private:
    UIBase& panel_;
    SkillBoxView view_;
    UpAble upAble_ = UpAble::Yes;
    std::shared_ptr<plat::Group> group_;
    std::shared_ptr<plat::Text> name_, level_, goldRed_, spLabel_, sp_, description_;
    std::shared_ptr<plat::BitmapText> gold_;
    std::shared_ptr<plat::Sprite> icon_;
    std::shared_ptr<plat::Button> plus_;
};

}  // namespace ov
