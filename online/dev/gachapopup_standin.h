#pragma once
// Stand-in for the equipment shop's box-opening overlay (class label
// "GachaPopup") until the shop exists: it keeps the timing of the real one
// (item i revealed 2200 + 2000 x (i - 1) ms after the start, the end
// 2200 + 2000 x n ms after it) and holds the back key meanwhile, showing a
// plain dark layer in place of the box.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/uibase.h"
#include "platform/app/timer.h"
#include "platform/display/rect.h"

namespace ov {

class GachaPopupStandIn : public Removable {
public:
    const char* displayName() const { return "GachaPopup"; }

    void initialize();
    void run(const std::string& skinName, const plat::Json& objectIds, std::function<void()> onDone);
    void off() override;
    void removeAll() override;

    bool isShown() const { return layer_ && layer_->isVisible(); }
    const std::string& skin() const { return skin_; }
    // The object ids revealed so far, in order.
    const std::vector<std::string>& revealed() const { return revealed_; }

private:
    void finish();

    std::shared_ptr<plat::Rect> layer_;
    std::string skin_;
    std::vector<std::string> revealed_;
    std::function<void()> onDone_;
    plat::TimerBag timers_;
};

}  // namespace ov
