/*
 * Turns a marked-up string into a group of texts, pictures and links. newMLText flattens and
 * parses the string, and layOut walks the pieces in order, coming back to itself through placeLink
 * and placeFont for nested ones. One cursor is shared by reference through the whole walk, so what
 * follows a nested tag goes on where that tag ended. The style travels down as changed copies, so
 * a tag's look ends with the tag. shallowCopy stands apart as a helper for JSON records.
 */
#include "core/text/mltext.h"

#include <vector>

#include "core/game_context.h"
#include "platform/display/image.h"
#include "platform/display/text.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"
#include "platform/text/markup.h"

namespace ov {

namespace {

plat::Color colorOf(const std::array<int, 3>& c) { return plat::Color::rgb255(c[0], c[1], c[2]); }

// Where the next object goes. Nested groups are given no position of their own, so the same
// coordinates serve at every depth.
struct Cursor {
    GameContext& context;
    double startX, x, y;
};

std::optional<double> numberAttribute(const plat::MarkupPiece& piece, const std::string& name) {
    auto it = piece.attributes.find(name);
    if (it == piece.attributes.end()) return std::nullopt;
    return plat::readNumber(plat::Json(it->second));
}

// A missing attribute and an empty one look the same to the caller.
std::string attribute(const plat::MarkupPiece& piece, const std::string& name) {
    auto it = piece.attributes.find(name);
    return it == piece.attributes.end() ? "" : it->second;
}

// Declared ahead because placeLink and placeFont call it for their children, while it calls them.
void layOut(const std::vector<plat::MarkupPiece>& pieces, plat::Group& into, Cursor& cursor, const MLTextStyle& style);

void placeText(const std::string& run, plat::Group& into, Cursor& cursor, const MLTextStyle& style) {
    plat::TextOptions options;
    options.text = run;
    options.font = style.font;
    options.fontSize = style.fontSize;
    auto text = std::make_shared<plat::Text>(options);
    text->setAnchor(0, 0);
    text->setPosition(cursor.x, cursor.y);
    text->setFillColor(colorOf(style.fontColor));
    into.insert(text);
    // Only x moves on: a run 40 wide placed at 10 with a spaceWidth of 1 puts the next piece at
    // 51.
    cursor.x += text->localBounds().width() + style.spaceWidth;
}

void placeImage(const plat::MarkupPiece& piece, plat::Group& into, Cursor& cursor, const MLTextStyle& style) {
    // The picture comes from the game's own art folder; a path that could leave it is skipped.
    auto relative = plat::safeRelativePath(attribute(piece, "src"));
    // The cursor has not moved yet, so the next piece takes the place of the skipped picture.
    if (!relative) return;
    std::string path = cursor.context.resourceDirectory() + "/" + *relative;
    auto width = numberAttribute(piece, "width");
    auto height = numberAttribute(piece, "height");
    // One given side serves for both, so a width of 32 alone makes the picture 32 by 32. After
    // these two lines either both are set or neither is, which is why testing width alone is
    // enough below.
    if (width && !height) height = width;
    if (height && !width) width = height;
    auto image = width ? plat::Image::fromFile(path, *width, *height) : plat::Image::fromFile(path);
    image->setAnchor(0, 0);
    // The offsets shift this picture only; the cursor goes on from the unshifted place, and a tall
    // picture does not push the next line down.
    image->setPosition(cursor.x + numberAttribute(piece, "xoffset").value_or(0),
                       cursor.y + numberAttribute(piece, "yoffset").value_or(0));
    into.insert(image);
    cursor.x += image->width() + style.spaceWidth;
}

// Goes down into nested groups, so text inside a font tag within a link changes colour as well.
// Pictures stay as they are.
void recolour(plat::Group& group, const plat::Color& color) {
    for (auto& child : group.children()) {
        if (auto text = std::dynamic_pointer_cast<plat::Text>(child)) text->setFillColor(color);
        if (auto inner = std::dynamic_pointer_cast<plat::Group>(child)) recolour(*inner, color);
    }
}

void placeLink(const plat::MarkupPiece& piece, plat::Group& into, Cursor& cursor, const MLTextStyle& style) {
    MLTextStyle linkStyle = style;
    linkStyle.fontColor = style.linkColor1;
    auto group = std::make_shared<plat::Group>();
    into.insert(group);
    layOut(piece.children, *group, cursor, linkStyle);
    std::string href = attribute(piece, "href");
    // The group holds its own listener, so a shared pointer captured there would keep the group
    // alive for good.
    std::weak_ptr<plat::Group> weak = group;
    // The cursor lives only as long as newMLText runs, so the listener copies href and style and
    // takes the runtime by reference.
    group->addTouchListener([weak, href, style, &runtime = cursor.context.runtime()](const plat::TouchEvent& event) {
        auto link = weak.lock();
        if (!link) return true;
        if (event.phase == plat::TouchPhase::Began) recolour(*link, colorOf(style.linkColor1));
        if (event.phase == plat::TouchPhase::Ended) {
            recolour(*link, colorOf(style.linkColor2));
            runtime.device().openURL(href);
            runtime.stage().dispatchEvent("onChoice", {{"name", "onChoice"}, {"choice", href}});
        }
        return true;
    });
}

void placeFont(const plat::MarkupPiece& piece, plat::Group& into, Cursor& cursor, const MLTextStyle& style) {
    MLTextStyle fontStyle = style;
    // Each attribute is optional, and what is not given keeps the surrounding value. A larger size
    // leaves lineHeight alone, so "br" moves down by the same step as before.
    if (auto size = numberAttribute(piece, "size")) fontStyle.fontSize = *size;
    if (auto color = plat::colorByName(attribute(piece, "color"))) fontStyle.fontColor = {color->r, color->g, color->b};
    if (std::string face = attribute(piece, "face"); !face.empty()) fontStyle.font = face;
    auto group = std::make_shared<plat::Group>();
    into.insert(group);
    layOut(piece.children, *group, cursor, fontStyle);
}

// A tag with another name is skipped together with its children.
void layOut(const std::vector<plat::MarkupPiece>& pieces, plat::Group& into, Cursor& cursor, const MLTextStyle& style) {
    for (const auto& piece : pieces) {
        if (piece.isText) {
            placeText(piece.text, into, cursor, style);
        } else if (piece.tag == "br") {
            cursor.y += style.lineHeight;
            cursor.x = cursor.startX;
        } else if (piece.tag == "a") {
            placeLink(piece, into, cursor, style);
        } else if (piece.tag == "img") {
            placeImage(piece, into, cursor, style);
        } else if (piece.tag == "font") {
            placeFont(piece, into, cursor, style);
        }
    }
}

}  // namespace

std::shared_ptr<plat::Group> mltext::newMLText(GameContext& context, const std::string& text, double x, double y,
                                               const MLTextStyle& style) {
    std::string flat;
    for (char c : text) {
        // Line breaks vanish without leaving a space: "a", a newline and "b" become "ab".
        if (c == '\r' || c == '\n') continue;
        if (c == '\t') flat += "   ";
        else flat += c;
    }
    auto group = std::make_shared<plat::Group>();
    Cursor cursor{context, x, x, y};
    layOut(plat::parseMarkup(flat), *group, cursor, style);
    return group;
}

// Fields of the same name are replaced whole, not merged: {"a":{"x":1}} over {"a":{"y":2}} gives
// {"a":{"x":1}}. A source that is not an object adds nothing.
plat::Json shallowCopy(const plat::Json& source, plat::Json target) {
    if (!target.is_object()) target = plat::Json::object();
    if (source.is_object()) {
        for (auto it = source.begin(); it != source.end(); ++it) target[it.key()] = it.value();
    }
    return target;
}

}  // namespace ov
