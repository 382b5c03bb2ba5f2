#pragma once
// An image: a whole file, or one frame of an image sheet, shown at its own
// size or stretched to a given one.

#include <memory>
#include <string>

#include "platform/display/node.h"
#include "platform/display/sheet.h"

namespace plat {

class Texture;

class Image : public DisplayObject {
public:
    // A file at its natural size (raises when it cannot be read).
    static std::shared_ptr<Image> fromFile(const std::string& path);
    // A file stretched to width x height.
    static std::shared_ptr<Image> fromFile(const std::string& path, double width, double height);
    // A sheet frame (1-based) at its untrimmed size, or stretched when a size is given.
    static std::shared_ptr<Image> fromSheet(std::shared_ptr<ImageSheet> sheet, int frame);
    static std::shared_ptr<Image> fromSheet(std::shared_ptr<ImageSheet> sheet, int frame, double width, double height);

    Image(std::shared_ptr<Texture> texture, double width, double height);
    Image(std::shared_ptr<ImageSheet> sheet, int frame, double width, double height);

    double width() const { return width_; }
    double height() const { return height_; }
    void setSize(double width, double height) {
        width_ = width;
        height_ = height;
    }

    // Sheet images only: shows another frame, keeping the display size.
    void setFrame(int frame);
    int frame() const { return frame_; }
    const std::shared_ptr<ImageSheet>& sheet() const { return sheet_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    Bounds localBounds() const override { return anchoredBox(width_, height_); }

protected:
    void drawContent(const DrawContext& ctx) const override;

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<ImageSheet> sheet_;
    int frame_ = 0;
    double width_, height_;
};

}  // namespace plat
