#pragma once
// The bag's display parts: the seven slot tabs, the ten slots of a page, the
// selection and sale frames, the in-use badges, the page arrows and numbers,
// the count, the material instruction and the buttons. It builds them into
// the bag's group and hands every touch to the bag; the bag draws them.

#include <array>
#include <memory>

#include "platform/app/life_token.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/json/json_util.h"
#include "platform/widget/button.h"

namespace plat {
class BitmapText;
class Group;
}  // namespace plat

namespace ov {

class Inventory;

// One of the ten slots of a page.
struct BagSlot {
    std::shared_ptr<plat::Group> group;
    std::shared_ptr<plat::Sprite> box, picture, qualityFrame, grade, element, check;
    std::shared_ptr<plat::BitmapText> badge;
    plat::Json record;  // the item shown, or null
};

struct BagButtons {
    std::shared_ptr<plat::Button> back, sell, sellConfirm, sellCancel, equip, unequip, fortify, evolve, transcend,
        expand;
};

class BagWidgets {
public:
    static constexpr int kPerPage = 10, kTabs = 7, kPageNumbers = 5, kUseBadges = 10;

    // The bag's factories place the parts; touches reach the bag while `alive` lives.
    void build(Inventory& bag, const plat::LifeToken& alive);

    const BagSlot& slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    BagSlot& slot(int index) { return slots_[static_cast<std::size_t>(index)]; }
    const BagButtons& buttons() const { return buttons_; }
    // Tabs 1..7.
    const std::shared_ptr<plat::Sprite>& tab(int tab) const { return tabs_[static_cast<std::size_t>(tab - 1)]; }
    const std::shared_ptr<plat::Sprite>& selectFrame() const { return selectFrame_; }
    const std::shared_ptr<plat::Sprite>& sellFrame() const { return sellFrame_; }
    const std::shared_ptr<plat::Sprite>& leftArrow() const { return leftArrow_; }
    const std::shared_ptr<plat::Sprite>& rightArrow() const { return rightArrow_; }
    const std::shared_ptr<plat::Text>& pageNumber(int i) const { return pageNumbers_[static_cast<std::size_t>(i)]; }
    const std::shared_ptr<plat::Text>& countText() const { return countText_; }
    const std::shared_ptr<plat::Sprite>& instruction() const { return instruction_; }
    const std::shared_ptr<plat::Sprite>& useBadge(int i) const { return useBadges_[static_cast<std::size_t>(i)]; }
    // The in-use badges shown now.
    int shownUseBadges() const;

private:
    void buildTabs(Inventory& bag, const plat::LifeToken& alive);
    void buildSlots(Inventory& bag, const plat::LifeToken& alive);
    void buildPaging(Inventory& bag, const plat::LifeToken& alive);
    void buildButtons(Inventory& bag, const plat::LifeToken& alive);

    std::array<std::shared_ptr<plat::Sprite>, kTabs> tabs_;
    std::array<BagSlot, kPerPage> slots_;
    std::array<std::shared_ptr<plat::Sprite>, kUseBadges> useBadges_;
    std::array<std::shared_ptr<plat::Text>, kPageNumbers> pageNumbers_;
    std::shared_ptr<plat::Sprite> selectFrame_, sellFrame_, leftArrow_, rightArrow_, instruction_;
    std::shared_ptr<plat::Text> countText_;
    BagButtons buttons_;
};

}  // namespace ov
