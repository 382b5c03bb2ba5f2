#pragma once
// One box of the special equipment list: the item in its slot, its name and
// slot label, the material gauge with held and needed, and the make button
// once the materials are complete. The box keeps the row it shows, for the
// detail pop-up.

#include <functional>
#include <memory>

#include "core/ui/uibase.h"
#include "platform/json/json_util.h"

namespace plat {
class Input;
}

namespace ov {

class ItemUi;
class ModuleNetwork;

class SpecialEquipBox {
public:
    static constexpr double kFillWidth = 128;

    // Builds the box hidden into parent, its pictures from the window's
    // sheet. A touch that ends on the box runs onOpen, a release of the make
    // button onMake; drags on either scroll the list.
    SpecialEquipBox(UIBase& window, plat::Group& parent, ModuleNetwork& network, plat::Input& input,
                    std::function<void()> onOpen, std::function<void()> onMake);

    void fill(const plat::Json& row);
    void setVisible(bool on) { group_->setVisible(on); }

    const plat::Json& row() const { return row_; }
    const std::shared_ptr<plat::Group>& group() const { return group_; }
    // The window tears the slot down with its other children.
    const std::shared_ptr<ItemUi>& slot() const { return slot_; }
    const std::shared_ptr<plat::Button>& frame() const { return frame_; }
    const std::shared_ptr<plat::Button>& makeButton() const { return make_; }
    const std::shared_ptr<plat::Sprite>& gaugeFill() const { return fill_; }
    const std::shared_ptr<plat::Sprite>& gaugeFull() const { return full_; }
    const std::shared_ptr<plat::Sprite>& slotLabel() const { return slotLabel_; }
    const std::shared_ptr<plat::Text>& nameText() const { return name_; }
    const std::shared_ptr<plat::BitmapText>& countText() const { return count_; }

private:
    UIBase& window_;
    plat::Json row_;
    std::shared_ptr<plat::Group> group_;
    std::shared_ptr<plat::Button> frame_, make_;
    std::shared_ptr<plat::Sprite> fill_, full_, slotLabel_;
    std::shared_ptr<plat::Text> name_;
    std::shared_ptr<plat::BitmapText> count_;
    std::shared_ptr<ItemUi> slot_;
};

}  // namespace ov
