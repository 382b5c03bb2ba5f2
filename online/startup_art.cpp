/*
 * Makes positioned nodes whose frame name or text is held in their props. placeFrame() and
 * placeText() set it through showFrame() and showText(), the same calls that change it later, and
 * shownFrame() and shownText() read it back.
 */
#include "online/startup_art.h"

#include "platform/display/rect.h"

namespace ov {

namespace {

std::string textProp(const plat::DisplayObject& node, const char* key) {
    const plat::Json* value = plat::field(node.props(), key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<plat::DisplayObject> placeFrame(plat::Group& parent, const std::string& frame, double x, double y) {
    // The size is 64 by 32 whichever frame is named, and the name is not checked.
    auto node = std::make_shared<plat::Rect>(64, 32);
    node->setPosition(x, y);
    showFrame(*node, frame);
    parent.insert(node);
    return node;
}

void showFrame(plat::DisplayObject& node, const std::string& frame) { node.props()["frame"] = frame; }

std::string shownFrame(const plat::DisplayObject& node) { return textProp(node, "frame"); }

std::shared_ptr<plat::DisplayObject> placeText(plat::Group& parent, const std::string& text, double x, double y) {
    auto node = std::make_shared<plat::Group>();
    node->setPosition(x, y);
    showText(*node, text);
    parent.insert(node);
    return node;
}

void showText(plat::DisplayObject& node, const std::string& text) { node.props()["text"] = text; }

std::string shownText(const plat::DisplayObject& node) { return textProp(node, "text"); }

}  // namespace ov
