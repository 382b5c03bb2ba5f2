/*
 * Builds the texts, pictures and buttons that popups are assembled from. Each helper creates the
 * object, positions it, inserts it into the parent group and returns it, so a caller may ignore
 * the result or keep it for later changes. Coordinates are those of the parent group.
 */
#include "online/popups/popup_parts.h"

#include "core/ui/uibase.h"

namespace ov {

std::shared_ptr<plat::Text> addLabel(plat::Group& parent, std::string text, LabelStyle style, double x, double y) {
    plat::TextOptions options;
    options.text = std::move(text);
    // An empty font name in the style falls back to the "default" font.
    options.font = style.font.empty() ? "default" : style.font;
    options.fontSize = style.fontSize;
    options.width = style.width;
    options.align = style.align;
    auto label = std::make_shared<plat::Text>(std::move(options));
    label->setFillColor(style.color);
    // A left-aligned text starts at its position.
    if (style.align == plat::TextAlign::Left) label->setAnchorX(0);
    label->setPosition(x, y);
    parent.insert(label);
    return label;
}

std::shared_ptr<plat::Sprite> addPicture(plat::Group& parent, const std::shared_ptr<plat::ImageSheet>& sheet,
                                         const std::string& frame, double x, double y) {
    auto picture = wholeSheetSprite(sheet, frame);
    picture->setPosition(x, y);
    parent.insert(picture);
    return picture;
}

std::shared_ptr<plat::Button> addButton(plat::Group& parent, const std::shared_ptr<plat::ImageSheet>& sheet,
                                        const std::string& normal, const std::string& pressed, double x, double y,
                                        std::function<void()> onRelease) {
    plat::ButtonOptions options;
    options.sheet = sheet;
    options.defaultFrame = normal;
    options.overFrame = pressed;
    // The normal frame's name doubles as the button's id, so two buttons with the same picture
    // also share an id.
    options.id = normal;
    // The wrapper drops the event, so handlers need no parameter, and it lets a button be built
    // with an empty handler.
    options.onRelease = [onRelease = std::move(onRelease)](const plat::ButtonEvent&) {
        if (onRelease) onRelease();
    };
    auto button = plat::Button::create(std::move(options));
    button->setPosition(x, y);
    parent.insert(button);
    return button;
}

}  // namespace ov
