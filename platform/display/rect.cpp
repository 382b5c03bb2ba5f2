/*
 * Paints the fill as one quad and, for a positive stroke width, the border as four more.
 */
#include "platform/display/rect.h"

namespace plat {

void Rect::drawContent(const DrawContext& ctx) const {
    Bounds box = localBounds();
    ctx.drawQuad(box, 0, 0, 1, 1, fillColor(), nullptr);
    if (strokeWidth_ <= 0) return;
    double h = strokeWidth_ / 2;
    Bounds outer = Bounds::of(box.xMin - h, box.yMin - h, box.xMax + h, box.yMax + h);
    // With a box from 0 to 100 and a stroke of 4, the top and bottom strips run from -2 to 102 and
    // own the corners; the sides fill 2 to 98.
    ctx.drawQuad(Bounds::of(outer.xMin, outer.yMin, outer.xMax, box.yMin + h), 0, 0, 1, 1, strokeColor_, nullptr);
    ctx.drawQuad(Bounds::of(outer.xMin, box.yMax - h, outer.xMax, outer.yMax), 0, 0, 1, 1, strokeColor_, nullptr);
    ctx.drawQuad(Bounds::of(outer.xMin, box.yMin + h, box.xMin + h, box.yMax - h), 0, 0, 1, 1, strokeColor_, nullptr);
    ctx.drawQuad(Bounds::of(box.xMax - h, box.yMin + h, outer.xMax, box.yMax - h), 0, 0, 1, 1, strokeColor_, nullptr);
}

}  // namespace plat
