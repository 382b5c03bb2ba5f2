/*
 * Builds a pop-up with two sort choices in the owner's display group. initialize() leaves only the
 * look button showing; that button calls on(), which reveals the window and a full-screen tap
 * catcher. A tap on an option runs choose(), which sorts, stores the new order and closes through
 * off(), while a tap elsewhere goes straight to off().
 */
#include "core/ui/sortoptions.h"

#include "platform/runtime/runtime.h"

namespace ov {

void SortOptions::initialize(std::string currentSort, UIBase& owner, std::function<void(const std::string&)> sort) {
    owner_ = &owner;
    sort_ = std::move(sort);
    currentSort_ = std::move(currentSort);
    display_obj_ = std::make_shared<plat::Group>();
    owner.display_obj()->insert(display_obj_);

    blackBg_ = std::make_shared<plat::Rect>(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    blackBg_->setPosition(plat::Runtime::kContentWidth / 2, plat::Runtime::kContentHeight / 2);
    blackBg_->setAlpha(0);
    blackBg_->setVisible(false);
    // The tap is consumed even while catching_ is false, so nothing below the open window reacts
    // to it.
    blackBg_->addTapListener([this](const plat::TapEvent&) {
        if (catching_) off();
        return true;
    });
    display_obj_->insert(blackBg_);

    look_ = owner.newButton({"btn_look_out", "btn_look_press", [this] { on(); }, {}});
    look_->setPosition(892, 88);

    applyWindow_ = std::make_shared<plat::Group>();
    display_obj_->insert(applyWindow_);
    auto box = owner.newImage("img_applybox");
    box->setPosition(807, 174);
    applyWindow_->insert(box);
    fortify_ = owner.newImage("img_apply_consolidation_out");
    fortify_->setPosition(812, 151);
    rank_ = owner.newImage("img_apply_rank_out");
    rank_->setPosition(812, 198);
    for (auto& [option, kind] : {std::pair{fortify_, "fortify"}, std::pair{rank_, "rank"}}) {
        applyWindow_->insert(option);
        // Each listener keeps its own string, because the pairs looped over are gone once the loop
        // ends.
        option->addTapListener([this, kind = std::string(kind)](const plat::TapEvent&) {
            choose(kind);
            return true;
        });
    }
    applyWindow_->setVisible(false);
}

void SortOptions::on() {
    applyWindow_->setVisible(true);
    blackBg_->setVisible(true);
    // Any order but "fortify", an empty one included, shows rank as the pressed option.
    const bool fortify = currentSort_ == "fortify";
    owner_->setImage(*fortify_, std::string("img_apply_consolidation_") + (fortify ? "press" : "out"));
    owner_->setImage(*rank_, std::string("img_apply_rank_") + (fortify ? "out" : "press"));
    display_obj_->toFront();
    // The tap that opened the window must not close it again.
    catching_ = false;
    owner_->context().app().performWithDelay(scope_, 1, [this](const plat::TimerEvent&) { catching_ = true; });
}

void SortOptions::off() {
    applyWindow_->setVisible(false);
    blackBg_->setVisible(false);
    catching_ = false;
}

void SortOptions::choose(const std::string& kind) {
    // The callback runs before currentSort_ changes, so if it reads currentSort() it still gets
    // the former order.
    if (sort_) sort_(kind);
    currentSort_ = kind;
    off();
}

}  // namespace ov
