/*
 * Lays out a fixed picture from one sheet in a group of its own, which removeAll takes out of the
 * parent again.
 */
#include "screens/village_older/petshop.h"

#include "core/ui/uibase.h"

namespace ov {

void petshop::initialize(const GameContext& context, plat::Group& parent) {
    sheet_ = loadSheet(context, "imageAtlases.petshop", "scene/villagescene/image/petShopimagesheet.png");
    group_ = std::make_shared<plat::Group>();
    parent.insert(group_);
    struct Piece {
        const char* frame;
        double x, y;
    };
    // The order is the stacking order: the background goes in first, so the later pieces lie over
    // it.
    for (const Piece& p :
         {Piece{"pettshop_b", 480, 320}, Piece{"pettshop_f", 480, 520}, Piece{"btn_pet_consolidation_out", 640, 200},
          Piece{"btn_pet_diabox_out", 820, 200}, Piece{"btn_pet_goldbox_out", 640, 360},
          Piece{"btn_pet_level_out", 820, 360}, Piece{"img_inven_speech", 260, 120}, Piece{"btn_back_out", 60, 50}}) {
        auto picture = wholeSheetSprite(sheet_, p.frame);
        picture->setPosition(p.x, p.y);
        group_->insert(picture);
    }
}

void petshop::removeAll() {
    // The test allows a call before initialize or a second one.
    if (group_) group_->removeSelf();
    group_.reset();
}

}  // namespace ov
