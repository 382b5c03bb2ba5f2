#pragma once
// The battle's gold counter at the top right: a black bar, the gold icon and
// the tally's gold with thousands separators, right-aligned at x 766.

#include <memory>

#include "battle/scene/gamedata.h"
#include "core/ui/uibase.h"
#include "platform/display/bitmap_text.h"

namespace ov {

class playsceneassetinfo : public UIBase {
public:
    static constexpr double kRightEdge = 766, kTextY = 30;

    explicit playsceneassetinfo(GameContext& context, const gamedata& tally);
    const char* displayName() const override { return "playsceneassetinfo"; }

    void initialize() override;
    void setInit();
    void refresh();
    const std::shared_ptr<plat::BitmapText>& goldText() const { return goldText_; }

private:
    void show(const std::string& text);

    const gamedata& tally_;
    std::shared_ptr<plat::BitmapText> goldText_;
};

}  // namespace ov
