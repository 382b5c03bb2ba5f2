/*
 * Searches the display tree front to back for the first shown leaf object that matches a text or a
 * frame name. Both finders supply only the match test; a shared recursive walk handles visibility,
 * order and the screen check. The middle of the object found gives a point to tap.
 */
#include "app/play/shownobjects.h"

#include <functional>

#include "platform/display/bitmap_text.h"
#include "platform/display/image.h"
#include "platform/display/sheet.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"

namespace ov {

namespace {

using Match = std::function<bool(const plat::DisplayObject&)>;

bool onScreen(const plat::DisplayObject& object) {
    const plat::Bounds box = object.contentBounds();
    // The comparisons are strict, so touching an edge is not enough: a box from x 950 to 1000
    // counts, one starting at 960 does not. An empty box never counts.
    return box.width() > 0 && box.height() > 0 && box.xMax > 0 && box.yMax > 0 && box.xMin < 960 && box.yMin < 640;
}

// Front to back: the last child is drawn last, so it is searched first.
std::shared_ptr<plat::DisplayObject> frontMost(const plat::Group& group, const Match& match) {
    const auto& children = group.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        // Skipping here drops the whole subtree, which is how a hidden parent hides its children.
        // The root's own state is not tested.
        if (!child->isVisible() || child->alpha() <= 0) continue;
        // A group is searched but never returned itself, and its box is not tested. When nothing
        // inside matches, the walk goes on to the sibling behind it.
        if (auto* inner = dynamic_cast<const plat::Group*>(child.get())) {
            if (auto found = frontMost(*inner, match)) return found;
        } else if (match(*child) && onScreen(*child)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<plat::DisplayObject> findShownText(const plat::Group& root, std::string_view text) {
    return frontMost(root, [text](const plat::DisplayObject& object) {
        if (auto* plain = dynamic_cast<const plat::Text*>(&object)) return plain->text() == text;
        if (auto* bitmap = dynamic_cast<const plat::BitmapText*>(&object)) return bitmap->text() == text;
        return false;
    });
}

std::string_view frameNameOf(const plat::DisplayObject& object) {
    if (auto* image = dynamic_cast<const plat::Image*>(&object)) {
        return image->sheet() ? std::string_view(image->sheet()->frame(image->frame()).name) : std::string_view();
    }
    // Most of the game's pictures are sprites over a whole sheet, paused on one frame.
    auto* sprite = dynamic_cast<const plat::Sprite*>(&object);
    // A sprite without frames has no current frame to look up, so it ends here with an empty name.
    if (!sprite || sprite->numFrames() == 0) return {};
    return sprite->shownSheet().frame(sprite->sheetFrame()).name;
}

std::shared_ptr<plat::DisplayObject> findShownFrame(const plat::Group& root, std::string_view frame) {
    return frontMost(root, [frame](const plat::DisplayObject& object) {
        const std::string_view name = frameNameOf(object);
        // Objects without a frame name yield an empty one, so an empty `frame` must not match
        // them.
        return !name.empty() && name == frame;
    });
}

plat::Point middleOf(const plat::DisplayObject& object) {
    const plat::Bounds box = object.contentBounds();
    return {(box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2};
}

}  // namespace ov
