#pragma once
// What a player could see on the stage: objects shown (they and every parent
// visible, not fully transparent) whose box reaches the 960 x 640 screen.
// The front-most match wins, as a finger would land on it.

#include <memory>
#include <string_view>

#include "platform/display/node.h"

namespace ov {

// A text object (plain or bitmap) that reads `text` exactly.
std::shared_ptr<plat::DisplayObject> findShownText(const plat::Group& root, std::string_view text);
// A sheet image or sprite showing the frame named `frame`.
std::shared_ptr<plat::DisplayObject> findShownFrame(const plat::Group& root, std::string_view frame);
// The frame a sheet image or sprite shows; empty for any other object.
std::string_view frameNameOf(const plat::DisplayObject& object);
// The middle of an object's box, in content points.
plat::Point middleOf(const plat::DisplayObject& object);

}  // namespace ov
