/*
 * Builds the sheet frames, buttons and texts of the start-up screens and notes on each piece's
 * props what it displays. load() comes first, because frame(), showFrame() and button() all draw
 * from the sheet it stores; the text functions need no sheet. showFrame() and showText() change
 * the piece and its prop in the same call, so shownFrame() and shownText() can answer from the
 * props alone.
 */
#include "online/startup/startup_art.h"

#include "core/game_context.h"
#include "core/ui/uibase.h"
#include "online/popups/popup_parts.h"
#include "platform/display/sprite.h"
#include "platform/runtime/runtime.h"

namespace ov {

namespace {

// A missing key and a value that is not a string both give an empty string.
std::string textProp(const plat::DisplayObject& piece, const char* key) {
    const plat::Json* value = plat::field(piece.props(), key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

}  // namespace

StartupArt StartupArt::load(GameContext& context, int language) {
    // Built from the application's own resources, then back to the documents
    // directory, where every later screen reads the packs.
    const plat::Device& device = context.runtime().device();
    std::string& artFolder = context.state().resourceDirectory;
    artFolder = device.resourceDirectory();
    StartupArt art;
    // resourceDirectory is shared game state, so it has to be put back on failure as well as on
    // success; the rethrow still lets the caller see the error.
    try {
        // Only language 2 takes the "_eng" descriptor; every other value takes the plain one. Both
        // describe the same image.
        art.sheet_ = loadSheet(context, language == 2 ? "imageAtlases.download_eng" : "imageAtlases.download",
                               "download/download.png");
    } catch (...) {
        artFolder = device.documentsDirectory();
        throw;
    }
    artFolder = device.documentsDirectory();
    return art;
}

std::shared_ptr<plat::DisplayObject> StartupArt::frame(plat::Group& parent, const std::string& name, double x,
                                                       double y) const {
    auto sprite = wholeSheetSprite(sheet_, name);
    sprite->setPosition(x, y);
    sprite->props()["frame"] = name;
    parent.insert(sprite);
    return sprite;
}

void StartupArt::showFrame(plat::DisplayObject& piece, const std::string& name) const {
    auto* sprite = dynamic_cast<plat::Sprite*>(&piece);
    plat::check(sprite != nullptr, "not a sheet piece: " + name);
    int index = sheet_->frameIndex(name);
    // Index 0 means the name was not found. Both checks run before anything is changed, so a
    // failed call leaves the old frame and its prop in agreement.
    plat::check(index != 0, name + " is not exits!");
    sprite->setFrame(index);
    piece.props()["frame"] = name;
}

std::shared_ptr<plat::Button> StartupArt::button(plat::Group& parent, const std::string& normal,
                                                 const std::string& pressed, double x, double y,
                                                 std::function<void()> onRelease) const {
    auto piece = addButton(parent, sheet_, normal, pressed, x, y, std::move(onRelease));
    // The prop names the normal frame only; pressing the button does not update it here.
    piece->props()["frame"] = normal;
    return piece;
}

std::string shownFrame(const plat::DisplayObject& piece) { return textProp(piece, "frame"); }

std::shared_ptr<plat::DisplayObject> placeText(plat::Group& parent, const std::string& text, double x, double y,
                                               const TextLook& look) {
    plat::TextOptions options;
    options.text = text;
    options.font = look.font;
    options.fontSize = look.fontSize;
    options.width = look.width;
    options.align = look.align;
    auto piece = std::make_shared<plat::Text>(std::move(options));
    piece->setPosition(x, y);
    piece->props()["text"] = text;
    setTextColor(*piece, look.color);
    parent.insert(piece);
    return piece;
}

void showText(plat::DisplayObject& piece, const std::string& text) {
    // On a piece that is not a Text only the prop changes, and no error is raised.
    if (auto* node = dynamic_cast<plat::Text*>(&piece)) node->setText(text);
    piece.props()["text"] = text;
}

void setTextColor(plat::DisplayObject& piece, const std::array<int, 3>& color) {
    // Components are on the 0 to 255 scale, as in {255, 255, 255} for white.
    piece.setFillColor(plat::Color::rgb255(color[0], color[1], color[2]));
    piece.props()["color"] = color;
}

std::string shownText(const plat::DisplayObject& piece) { return textProp(piece, "text"); }

}  // namespace ov
