#pragma once
// Stand-in for the village's speech balloon (class label "Ballon") until the
// village screens exist: a hidden bubble on the village-menu sheet framing
// one text, with a tail "right", "left" or "left_right".

#include <memory>
#include <string>

#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"

namespace ov {

class BalloonStandIn : public UIBase {
public:
    BalloonStandIn();
    const char* displayName() const override { return "Ballon"; }  // kept as the class label is spelt

    void initialize(LabelStyle textOptions);
    // Shows the bubble with the text and tail; the caller places the group.
    std::shared_ptr<plat::Group> showText(const std::string& text, const std::string& tail);

    const plat::Text& label() const { return *label_; }
    const std::string& tail() const { return tail_; }

private:
    using UIBase::initialize;
    std::shared_ptr<plat::Text> label_;
    std::shared_ptr<plat::Sprite> middle_;
    std::string tail_;
};

}  // namespace ov
