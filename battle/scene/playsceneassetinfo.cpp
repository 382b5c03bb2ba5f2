/*
 * Builds the bar, icon and gold text once, then only rewrites the text, reading the amount afresh
 * at each refresh. The tally is held by reference and must outlive the counter.
 */
#include "battle/scene/playsceneassetinfo.h"

#include "core/functions.h"

namespace ov {

playsceneassetinfo::playsceneassetinfo(GameContext& context, const gamedata& tally)
    : UIBase(context, SheetFields{"images/ui/ingame/ingame.png", "imageAtlases.ingame", false}),
      tally_(tally) {}

void playsceneassetinfo::initialize() {
    // A second call would add the images and the text again.
    if (uiinitialized()) return;
    UIBase::initialize();
    newImage("bg_black")->setPosition(817, 33);
    newImage("icon_topgold")->setPosition(789, 32);
    goldText_ = newCandyText("goldFont", "0");
    goldText_->setAnchor(1, 0.5);
    goldText_->setPosition(kRightEdge, kTextY);
}

// Needs initialize first, as goldText_ is null until then.
void playsceneassetinfo::show(const std::string& text) {
    goldText_->setText(text);
    // The right edge stays put whatever the length.
    goldText_->setAnchor(1, 0.5);
    goldText_->setPosition(kRightEdge, kTextY);
}

void playsceneassetinfo::setInit() { show("0"); }

void playsceneassetinfo::refresh() { show(comma_value(tally_.getGold())); }

}  // namespace ov
