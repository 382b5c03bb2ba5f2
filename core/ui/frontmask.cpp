/*
 * Frames the content area with a column of sprites on either side and a strip above and below.
 * initialize has to come before newImage, which needs the sheet and the group it makes. removeAll
 * drops the group, so a second call does nothing.
 */
#include "core/ui/frontmask.h"

#include "core/ui/uibase.h"
#include "platform/display/image.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {
constexpr double kColumnWidth = 89;
const char* const kColumnFrames[] = {"bg_phone_1", "bg_phone_2", "bg_phone_2", "bg_phone_2", "bg_phone_2",
                                     "bg_phone_2", "bg_phone_2", "bg_phone_1", "bg_phone_1"};
}  // namespace

std::shared_ptr<plat::Sprite> FrontMask::newImage(const std::string& frame) {
    auto image = wholeSheetSprite(sheet_, frame);
    display_obj_->insert(image);
    return image;
}

std::shared_ptr<plat::Group> FrontMask::column(double x) {
    auto group = std::make_shared<plat::Group>();
    group->setX(x);
    double y = 0;
    for (const char* frame : kColumnFrames) {
        auto image = newImage(frame);
        image->setAnchor(0, 0);
        image->setY(y);
        // newImage has already put the sprite into display_obj_; it goes into the column here so
        // that it moves and mirrors with it.
        group->insert(image);
        // Each sprite starts where the one above ends: heights of 80 and 70 put the third at 150.
        y += image->contentHeight();
    }
    display_obj_->insert(group);
    return group;
}

void FrontMask::initialize(const GameContext& context) {
    sheet_ = loadSheet(context, "imageAtlases.frontmask", "images/etcs/frontmask.png");
    display_obj_ = std::make_shared<plat::Group>();
    context.runtime().stage().insert(display_obj_);
    column(-kColumnWidth);
    // The right column mirrors the left one: 960 to 1049.
    column(plat::Runtime::kContentWidth + kColumnWidth)->setXScale(-1);

    const std::string strip = context.resourceDirectory() + "/images/etcs/bg_ipad.png";
    auto top = plat::Image::fromFile(strip, 2048, 85);
    // Anchored by its bottom left corner, the strip ends at y 0 and reaches 85 up, outside the
    // content.
    top->setAnchor(0, 1);
    top->setPosition(0, 0);
    display_obj_->insert(top);
    auto bottom = plat::Image::fromFile(strip, 2048, 85);
    bottom->setAnchor(0, 0);
    bottom->setPosition(0, plat::Runtime::kContentHeight);
    display_obj_->insert(bottom);
}

void FrontMask::removeAll() {
    if (!display_obj_) return;
    display_obj_->removeSelf();
    display_obj_.reset();
}

}  // namespace ov
