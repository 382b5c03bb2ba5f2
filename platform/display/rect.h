/*
 * Keeps the size and stroke that drawContent reads afresh at every draw, so a change through a
 * setter needs no further call here.
 */
#pragma once
// A filled rectangle with an optional stroke centred on its edge.

#include "platform/display/node.h"

namespace plat {

class Rect : public DisplayObject {
public:
    Rect(double width, double height) : width_(width), height_(height) {}

    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    const Color& strokeColor() const { return strokeColor_; }
    double strokeWidth() const { return strokeWidth_; }
    void setStroke(const Color& color, double width) {
        strokeColor_ = color;
        strokeWidth_ = width;
    }

    // Leaves the stroke out: a stroke of 4 paints 2 beyond this box on each side.
    Bounds localBounds() const override { return anchoredBox(width_, height_); }

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    double width_, height_;
    Color strokeColor_;
    double strokeWidth_ = 0;
};

}  // namespace plat
