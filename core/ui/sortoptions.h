#pragma once
// The sort-order chooser of the item lists: a "look" button in the owner's
// root opens a small window with two orders, by fortify level ("fortify")
// and by rank ("rank"); a choice sorts the owner's list and closes it, and
// so does a tap anywhere else.

#include <functional>
#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "platform/app/owner_scope.h"

namespace ov {

class SortOptions {
public:
    // The owner's sheet makes the images; `sort` re-sorts its list.
    void initialize(std::string currentSort, UIBase& owner, std::function<void(const std::string&)> sort);
    void on();
    void off();

    const std::string& currentSort() const { return currentSort_; }
    const std::shared_ptr<plat::Group>& display_obj() const { return display_obj_; }
    const std::shared_ptr<plat::Group>& applyWindow() const { return applyWindow_; }
    const std::shared_ptr<plat::Sprite>& fortifyOption() const { return fortify_; }
    const std::shared_ptr<plat::Sprite>& rankOption() const { return rank_; }
    const std::shared_ptr<plat::Button>& lookButton() const { return look_; }

private:
    void choose(const std::string& kind);

    UIBase* owner_ = nullptr;
    std::function<void(const std::string&)> sort_;
    std::string currentSort_;
    std::shared_ptr<plat::Group> display_obj_, applyWindow_;
    std::shared_ptr<plat::Rect> blackBg_;
    std::shared_ptr<plat::Sprite> fortify_, rank_;
    std::shared_ptr<plat::Button> look_;
    bool catching_ = false;
    plat::OwnerScope scope_;
};

}  // namespace ov
