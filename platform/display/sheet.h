#pragma once
// Image sheets: one texture cut into named frames by a descriptor
//   { "frames": [ {"name","x","y","width","height",
//                  "sourceX"?,"sourceY"?,"sourceWidth"?,"sourceHeight"?} ],
//     "sheetContentWidth", "sheetContentHeight", "image"? }
// Frame numbers are 1-based, as the game's sequence tables are. A trimmed
// frame (source fields present) is drawn at its offset inside the untrimmed
// source size. The texture is loaded on first draw, through the cache.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/canvas.h"
#include "platform/json/json_util.h"

namespace plat {

struct Color;
class Texture;

struct SheetFrame {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
};

class ImageSheet {
public:
    ImageSheet(std::vector<SheetFrame> frames, double contentWidth, double contentHeight, std::string imagePath);
    // Raises a ScriptError naming `what` when the descriptor is malformed.
    static std::shared_ptr<ImageSheet> fromDescriptor(const Json& descriptor, std::string imagePath,
                                                      const std::string& what);

    int frameCount() const { return static_cast<int>(frames_.size()); }
    // 1-based; raises when out of range.
    const SheetFrame& frame(int index) const;
    // 1-based index of a named frame, or 0 when the sheet has none of that name.
    int frameIndex(const std::string& name) const;
    bool hasFrame(const std::string& name) const { return frameIndex(name) != 0; }
    // Like frameIndex, raising "<name> is not exist!" when missing.
    int requireFrame(const std::string& name) const;

    const std::string& imagePath() const { return imagePath_; }
    // The size frame rectangles are given in ("sheetContentWidth", "sheetContentHeight").
    double sheetContentWidth() const { return contentWidth_; }
    double sheetContentHeight() const { return contentHeight_; }
    // Loaded on first use; raises the first time the file cannot be read, null after.
    const std::shared_ptr<Texture>& texture() const;

    // Draws a frame filling `box` (the frame's untrimmed size, scaled to the box).
    void drawFrame(const DrawContext& ctx, int index, const Bounds& box, const Color& color) const;

private:
    std::vector<SheetFrame> frames_;
    std::map<std::string, int> byName_;
    double contentWidth_, contentHeight_;
    std::string imagePath_;
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace plat
