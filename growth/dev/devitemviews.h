#pragma once
// "dev.itemviews": the item widgets on one screen for a look on placeholder
// art: slots of every grade and quality (an empty one too), a slot with its
// bubble open, the three kinds of item picture, the item description and the
// stat detail pop-up (drawn small in a corner).

#include <memory>
#include <vector>

#include "growth/items/description.h"
#include "growth/items/itemimage.h"
#include "growth/items/itemui.h"
#include "growth/stats/statdetail.h"
#include "platform/display/geometry.h"
#include "platform/scene/scene.h"
#include "core/game_context.h"

namespace ov {

class DevItemViewsScene : public plat::Scene {
public:
    static constexpr const char* kName = "dev.itemviews";

    explicit DevItemViewsScene(GameContext& context) : context_(context) {}
    // Where a test finds frames on the screenshot (content points).
    static constexpr plat::Point kEmptySlot{830, 170};  // "img_plusbox"
    static constexpr plat::Point kSwordSlot{60, 60};  // "item_31001"
    static constexpr plat::Point kDressPicture{850, 400};  // "item_35001_gacha"
    static constexpr plat::Point kRingPicture{600, 560};  // "item_33001", twice its size

    void create(const plat::Json& params) override;
    void destroy() override;

private:
    GameContext& context_;
    std::vector<std::unique_ptr<ItemUi>> slots_;
    std::vector<std::unique_ptr<ItemImage>> pictures_;
    std::unique_ptr<Description> description_;
    std::unique_ptr<StatDetail> detail_;
};

}  // namespace ov
