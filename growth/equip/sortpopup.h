#pragma once
// The bag's order chooser: the "look" button and its two choices, by fortify
// level (1) and by rank (2), on the sort-options window of the UI kit. A
// choice goes to the bag's sort and redraws the bag, whose listing keeps its
// fixed order. No screen makes one; the development scene shows it.

#include "core/ui/sortoptions.h"
#include "core/ui/uibase.h"

namespace ov {

class Inventory;

class SortPopup : public UIBase {
public:
    SortPopup(GameContext& context);
    using UIBase::initialize;
    void initialize(int state, Inventory& inventory);
    void on() { options_.on(); }
    void off() override;
    void choose(int state);
    int state() const { return state_; }
    SortOptions& options() { return options_; }

private:
    int state_ = 1;
    Inventory* inventory_ = nullptr;
    SortOptions options_;
};

}  // namespace ov
