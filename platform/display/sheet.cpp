/*
 * Checks a sheet descriptor, turns it into frames and draws one frame as a textured quad.
 * fromDescriptor refuses malformed input before an ImageSheet exists, so the drawing code can
 * divide by the content size without testing it. Callers look up a 1-based index by name, and
 * drawFrame turns it into a part of the box and a part of the texture. The texture is fetched at
 * the first draw and then kept by the sheet.
 */
#include "platform/display/sheet.h"

#include <cmath>

#include "platform/app/error.h"
#include "platform/display/node.h"
#include "platform/display/texture.h"

namespace plat {

ImageSheet::ImageSheet(std::vector<SheetFrame> frames, double contentWidth, double contentHeight, std::string imagePath)
    : frames_(std::move(frames)),
      contentWidth_(contentWidth),
      contentHeight_(contentHeight),
      imagePath_(std::move(imagePath)) {
    // The stored index is 1-based, which leaves 0 free to mean no such frame. When a name occurs
    // twice, emplace keeps the first.
    for (std::size_t i = 0; i < frames_.size(); ++i) byName_.emplace(frames_[i].name, static_cast<int>(i) + 1);
}

namespace {

// Sheets are at most this many pixels across; a field beyond it is a broken descriptor.
constexpr double kLargestPixel = 65536;

int inRange(const Json& value, const char* key, const std::string& what) {
    const double number = value.get<double>();
    // Written as a negated test so that NaN fails it too. It must precede the cast, because
    // converting a double that int cannot hold is undefined. Fractions are cut: 12.9 becomes 12.
    if (!(std::abs(number) <= kLargestPixel)) raise(what + ": frame field \"" + key + "\" is out of range");
    return static_cast<int>(number);
}

int intField(const Json& object, const char* key, const std::string& what) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        raise(what + ": frame field \"" + key + "\" is missing or not a number");
    return inRange(*it, key, what);
}

// A missing or non-numeric field takes the fallback, but a number out of range still raises.
int optionalInt(const Json& object, const char* key, int fallback, const std::string& what) {
    auto it = object.find(key);
    return it != object.end() && it->is_number() ? inRange(*it, key, what) : fallback;
}

}  // namespace

std::shared_ptr<ImageSheet> ImageSheet::fromDescriptor(const Json& d, std::string imagePath, const std::string& what) {
    if (!d.is_object() || !d.contains("frames") || !d["frames"].is_array()) raise(what + ": no \"frames\" list");
    std::vector<SheetFrame> frames;
    for (const Json& f : d["frames"]) {
        if (!f.is_object()) raise(what + ": a frame is not an object");
        SheetFrame frame;
        if (auto n = f.find("name"); n != f.end() && n->is_string()) frame.name = n->get<std::string>();
        frame.x = intField(f, "x", what);
        frame.y = intField(f, "y", what);
        frame.width = intField(f, "width", what);
        frame.height = intField(f, "height", what);
        frame.sourceX = optionalInt(f, "sourceX", 0, what);
        frame.sourceY = optionalInt(f, "sourceY", 0, what);
        // Without source fields the offset is 0 and the source size is the frame's own, so
        // drawFrame fills the whole box.
        frame.sourceWidth = optionalInt(f, "sourceWidth", frame.width, what);
        frame.sourceHeight = optionalInt(f, "sourceHeight", frame.height, what);
        if (frame.x < 0 || frame.y < 0 || frame.width < 0 || frame.height < 0)
            raise(what + ": a frame lies outside its sheet");
        frames.push_back(std::move(frame));
    }
    auto size = [&d](const char* key) {
        auto it = d.find(key);
        // A missing or non-numeric size becomes 0, which the check below refuses.
        return it != d.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    double cw = size("sheetContentWidth"), ch = size("sheetContentHeight");
    if (!(cw > 0 && cw <= kLargestPixel && ch > 0 && ch <= kLargestPixel))
        raise(what + ": \"sheetContentWidth\" and \"sheetContentHeight\" must be positive");
    return std::make_shared<ImageSheet>(std::move(frames), cw, ch, std::move(imagePath));
}

const SheetFrame& ImageSheet::frame(int index) const {
    // Every draw comes through here: the message is built only on a miss.
    if (index < 1 || index > frameCount()) {
        raise("frame " + std::to_string(index) + " is out of range (1.." + std::to_string(frameCount()) + ") in " +
              imagePath_);
    }
    return frames_[static_cast<std::size_t>(index - 1)];
}

int ImageSheet::frameIndex(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? 0 : it->second;
}

int ImageSheet::requireFrame(const std::string& name) const {
    int index = frameIndex(name);
    if (index == 0) raise(name + " is not exist!");
    return index;
}

const std::shared_ptr<Texture>& ImageSheet::texture() const {
    // While this stays null, each call asks the cache again.
    if (!texture_) texture_ = TextureCache::shared().forDrawing(imagePath_);
    return texture_;
}

void ImageSheet::drawFrame(const DrawContext& ctx, int index, const Bounds& box, const Color& color) const {
    // Looked up before the texture, so a bad index raises even when the picture is missing.
    const SheetFrame& f = frame(index);
    const Texture* tex = texture().get();
    if (!tex) return;  // its picture failed to load (reported once)
    // Scale from source pixels to the box. A source width of 100 in a box 200 wide gives 2, so a
    // frame with sourceX 10 and width 50 covers 20 to 120. A source size of 0 gives scale 0
    // instead of a division by zero.
    double sx = f.sourceWidth > 0 ? box.width() / f.sourceWidth : 0;
    double sy = f.sourceHeight > 0 ? box.height() / f.sourceHeight : 0;
    Bounds part = Bounds::of(box.xMin + f.sourceX * sx, box.yMin + f.sourceY * sy,
                             box.xMin + (f.sourceX + f.width) * sx, box.yMin + (f.sourceY + f.height) * sy);
    // Texture coordinates are fractions of the content size, not of the PNG's pixels: x 64 and
    // width 32 on a content width of 256 give 0.25 to 0.375, whatever the PNG's resolution.
    ctx.drawQuad(part, static_cast<float>(f.x / contentWidth_), static_cast<float>(f.y / contentHeight_),
                 static_cast<float>((f.x + f.width) / contentWidth_),
                 static_cast<float>((f.y + f.height) / contentHeight_), color, tex);
}

}  // namespace plat
