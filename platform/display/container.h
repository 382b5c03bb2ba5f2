#pragma once
// A group that clips what it holds to a width x height box placed by its
// anchor; children sit relative to the box's anchor point. Touches outside
// the box don't reach the children.

#include "platform/display/node.h"

namespace plat {

class Container : public Group {
public:
    Container(double width, double height) : width_(width), height_(height) {}

    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    Bounds localBounds() const override { return anchoredBox(width_, height_); }
    void addBounds(const Affine& toTarget, Bounds& out) const override {
        out.add(toTarget.applyToBounds(localBounds()));
    }
    bool admitsPoint(Point content) const override { return localBounds().contains(contentToLocal(content)); }

protected:
    std::shared_ptr<const MaskState> clipFor(const Affine& contentFromLocal) const override;

private:
    double width_, height_;
};

}  // namespace plat
