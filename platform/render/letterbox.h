#pragma once
// Fits the fixed content area into a window of any size, centred, keeping
// its aspect; bars fill the rest.

#include "platform/display/geometry.h"

namespace plat {

struct Letterbox {
    double scale = 1, offsetX = 0, offsetY = 0;

    static Letterbox fit(double windowWidth, double windowHeight, double contentWidth, double contentHeight) {
        Letterbox box;
        if (windowWidth <= 0 || windowHeight <= 0) return box;
        box.scale = std::min(windowWidth / contentWidth, windowHeight / contentHeight);
        box.offsetX = (windowWidth - contentWidth * box.scale) / 2;
        box.offsetY = (windowHeight - contentHeight * box.scale) / 2;
        return box;
    }
    Point toContent(Point window) const { return {(window.x - offsetX) / scale, (window.y - offsetY) / scale}; }
};

}  // namespace plat
