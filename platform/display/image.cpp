/*
 * Builds images from a texture or from a sheet frame and draws them stretched over their anchored
 * box. The constructors fill either the texture or the sheet, and drawing picks its path by
 * whether a sheet is present. Size is stored apart from the source, so it can change without
 * touching either.
 */
#include "platform/display/image.h"

#include "platform/app/error.h"
#include "platform/display/texture.h"

namespace plat {

std::shared_ptr<Image> Image::fromFile(const std::string& path) {
    auto texture = TextureCache::shared().get(path);
    // The size is read before the pointer is moved into the new image.
    double w = texture->width(), h = texture->height();
    return std::make_shared<Image>(std::move(texture), w, h);
}

std::shared_ptr<Image> Image::fromFile(const std::string& path, double width, double height) {
    return std::make_shared<Image>(TextureCache::shared().get(path), width, height);
}

std::shared_ptr<Image> Image::fromSheet(std::shared_ptr<ImageSheet> sheet, int frame) {
    check(sheet != nullptr, "no image sheet");
    const SheetFrame& f = sheet->frame(frame);
    // Copied out while `sheet` is still held here, because `f` refers to a frame obtained from it
    // and the pointer is moved on the next line.
    double w = f.sourceWidth, h = f.sourceHeight;
    return std::make_shared<Image>(std::move(sheet), frame, w, h);
}

std::shared_ptr<Image> Image::fromSheet(std::shared_ptr<ImageSheet> sheet, int frame, double width, double height) {
    check(sheet != nullptr, "no image sheet");
    // The size is given, so the returned frame is not used; the lookup merely comes before the
    // number is stored.
    sheet->frame(frame);
    return std::make_shared<Image>(std::move(sheet), frame, width, height);
}

Image::Image(std::shared_ptr<Texture> texture, double width, double height)
    : texture_(std::move(texture)),
      width_(width),
      height_(height) {}

Image::Image(std::shared_ptr<ImageSheet> sheet, int frame, double width, double height)
    : sheet_(std::move(sheet)),
      frame_(frame),
      width_(width),
      height_(height) {}

void Image::setFrame(int frame) {
    check(sheet_ != nullptr, "setFrame on an image that is not from a sheet");
    // Done before the assignment, so if the lookup throws, the image keeps its previous frame.
    sheet_->frame(frame);
    frame_ = frame;
}

void Image::drawContent(const DrawContext& ctx) const {
    if (sheet_) {
        sheet_->drawFrame(ctx, frame_, localBounds(), fillColor());
    } else {
        // Texture coordinates from 0 to 1 span the whole file, whatever size the box has.
        ctx.drawQuad(localBounds(), 0, 0, 1, 1, fillColor(), texture_.get());
    }
}

}  // namespace plat
