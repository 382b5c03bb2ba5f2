#pragma once
// rollbook: the 30-day attendance book. One box per day shows its reward and
// any VIP mark; once today's attendance is counted the book shows the days
// come so far, shades the days already received, stamps today's box on the
// first tap and closes on the next.

#include <array>
#include <memory>

#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"
#include "online/records/vosteldb.h"
#include "platform/widget/scroll_view.h"

namespace ov {

// The reward picture's frame for a day's reward key; empty when unknown.
std::string rollRewardFrame(const std::string& reward, int day);

class RollBook : public UIBase {
public:
    struct DayBox {
        std::shared_ptr<plat::Sprite> image, vip, received, receive;
    };

    // table: the rows of json_rollbookinfo.
    RollBook(GameContext& context, Attendance& attendance, plat::Json table);

    void initialize() override;
    void refreshInfo();
    void refresh();
    // A tap anywhere while the book is open.
    void tap();

    const std::array<DayBox, 30>& boxes() const { return boxes_; }
    const plat::Text& comeText() const { return *comeText_; }
    bool rollAnimation() const { return rollAnimation_; }
    // The frame each box's reward picture shows.
    std::string rewardFrameOf(int day) const;

private:
    Attendance& attendance_;
    plat::Json table_;
    std::array<DayBox, 30> boxes_;
    std::array<std::string, 30> rewardFrames_;
    std::shared_ptr<plat::Text> comeText_;
    std::shared_ptr<plat::ScrollView> scrollView_;
    std::shared_ptr<plat::Rect> tapLayer_;
    bool rollAnimation_ = false;
};

}  // namespace ov
