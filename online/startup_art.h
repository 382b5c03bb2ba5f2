#pragma once
// The start-up screens' pieces (chooser, loader, download screen): frames of
// the "download" sheet and system-font texts, placed at content positions.
// Until the UI kit's sheets and texts are wired in, a frame is a stand-in
// rectangle and a text a group; both carry what they show in props "frame"
// and "text", which is what the screens' tests read.

#include <memory>
#include <string>

#include "platform/display/node.h"

namespace ov {

std::shared_ptr<plat::DisplayObject> placeFrame(plat::Group& parent, const std::string& frame, double x, double y);
void showFrame(plat::DisplayObject& node, const std::string& frame);
std::string shownFrame(const plat::DisplayObject& node);

std::shared_ptr<plat::DisplayObject> placeText(plat::Group& parent, const std::string& text, double x, double y);
void showText(plat::DisplayObject& node, const std::string& text);
std::string shownText(const plat::DisplayObject& node);

}  // namespace ov
