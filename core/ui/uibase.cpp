/*
 * Gives screens a common life cycle: initialize() puts a root group on the stage and loads the
 * sheets, the factories fill that group, and removeAll() takes it down so that initialize() can
 * run again. The factories use display_obj_ and sheet_ unchecked, so initialize() must come first.
 * Sheets pass through a cache shared by the whole run, which lets screens with the same art share
 * one sheet. stop() ends timers and tweens; removeAll() does not, and stop() does nothing after
 * it, so stop() has to be called before removeAll().
 */
#include "core/ui/uibase.h"

#include <iterator>

#include "core/console.h"
#include "core/gateway_view.h"
#include "core/globals.h"
#include "core/ui/charsets.h"
#include "platform/app/error.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"
#include "platform/storage/json_file.h"
#include "platform/storage/regular_file.h"

namespace ov {

namespace {

constexpr const char* kModulePrefix = "imageAtlases.";

// Maps a module name to its JSON file: "imageAtlases.village" and plain "village" both give
// <folder>/imageAtlases/village.json. The bare-name check runs on what is left after the prefix is
// cut.
std::string descriptorFile(const std::string& descriptorFolder, const std::string& lua) {
    std::string name =
        lua.rfind(kModulePrefix, 0) == 0 ? lua.substr(std::char_traits<char>::length(kModulePrefix)) : lua;
    plat::check(plat::isBareName(name), "descriptor module " + lua + " is not a bare name");
    return descriptorFolder + "/imageAtlases/" + name + ".json";
}

// Descriptors come with the game (`descriptorFolder`); the PNGs from the art
// folder.
std::shared_ptr<plat::ImageSheet> loadSheetFrom(SheetCache& sheets, const std::string& descriptorFolder,
                                                const std::string& artFolder, const std::string& lua,
                                                const std::string& imagePath) {
    // The paths are built before the cache is asked, so a bad module name raises even if other
    // sheets are already loaded.
    const std::string descriptorPath = descriptorFile(descriptorFolder, lua);
    const std::string png = artFolder + "/" + imagePath;
    // A path that leaves the resource directory names no sheet of ours.
    auto requirePng = [&] {
        plat::check(plat::isSafeRelativePath(imagePath) && plat::isRegularFile(png), png + "is not exist!");
    };
    // The key holds both paths, so one descriptor used with two PNGs gives two separate sheets.
    const std::string key = descriptorPath + '\n' + png;
    if (auto shared = sheets.find(key)) {
        // A cached sheet still needs its PNG on disk: if the file has gone since the first load,
        // this raises the same error as a fresh load.
        requirePng();
        return shared;
    }
    auto descriptor = plat::readJsonFile(descriptorPath);
    // The descriptor is checked before the PNG, so when both are missing the error names the
    // module.
    plat::check(descriptor.has_value(), "module '" + lua + "' not found");
    requirePng();
    auto sheet = plat::ImageSheet::fromDescriptor(*descriptor, png, lua);
    // The cache keeps only a weak pointer. The caller must hold the returned sheet, or the next
    // request parses the descriptor again.
    sheets.keep(key, sheet);
    return sheet;
}

struct GradeLook {
    const char* text;
    int r, g, b;
};
// Indexed by grade minus one, lowest first: grade 1 is "D" and grade 8 is "ORV". getGradeString
// and setGradeColor write the limit 8 out while getGradeRank takes it from the array size, so a
// new row means changing those two as well.
const GradeLook kGrades[] = {
    {"D", 172, 143, 120}, {"C", 69, 135, 94},    {"B", 201, 120, 60},   {"A", 255, 77, 77},
    {"S", 255, 198, 252}, {"SS", 255, 131, 248}, {"SSS", 255, 74, 249}, {"ORV", 125, 208, 255},
};

}  // namespace

std::string languageSuffix(const GatewayView& gateway) {
    return gateway.getLanguage() == kLanguageEnglish ? "_eng" : "";
}

std::shared_ptr<plat::ImageSheet> loadSheet(const GameContext& context, const std::string& lua,
                                            const std::string& imagePath) {
    // The descriptor folder comes from the device and the PNG folder from the context, so the art
    // can live elsewhere than the bundled descriptors.
    return loadSheetFrom(context.state().sheets, context.runtime().device().resourceDirectory(),
                         context.resourceDirectory(), lua, imagePath);
}

std::shared_ptr<plat::Sprite> wholeSheetSprite(const std::shared_ptr<plat::ImageSheet>& sheet,
                                               const std::string& frame) {
    // Frames count from 1, and index 0 means the name is unknown.
    int index = sheet->frameIndex(frame);
    plat::check(index != 0, frame + " is not exits!");
    // One sequence covers the whole sheet, so a sheet index is also a valid sprite frame. setImage
    // and setIcon rely on this to switch pictures later.
    plat::SpriteSequence all;
    all.name = "all";
    all.start = 1;
    all.count = sheet->frameCount();
    auto sprite = std::make_shared<plat::Sprite>(sheet, std::vector<plat::SpriteSequence>{all});
    sprite->setFrame(index);
    return sprite;
}

UIBase::UIBase(GameContext& context, SheetFields fields) : context_(context), fields_(std::move(fields)) {}

// An instance that goes takes its root and its named timers with it: their
// buttons, listeners and callbacks point back at it.
UIBase::~UIBase() {
    // Tweens in transitions are not cancelled here, only timers. The root is null if the instance
    // was never initialised or was already removed.
    for (auto& [name, timer] : timers) timer.cancel();
    if (display_obj_) display_obj_->removeSelf();
}

void UIBase::initialize() {
    if (uiinitialized_) return;
    const std::string suffix = languageSuffix(context_.gateway());
    const std::string hero = std::to_string(context_.gateway().getCurrentCharacter());
    const std::string iconPath = "images/ui/inventoryscene/itemicons_" + hero + ".png";
    // Only the descriptor name carries the language suffix; the PNG is the same for all languages.
    // Hero 3 in English loads "imageAtlases.itemicons_3_eng" with itemicons_3.png.
    iconSheetInfoName_ = "imageAtlases.itemicons_" + hero + suffix;

    // Set before the sheets load, so that removeAll() can still take the root off the stage if
    // loadSheet raises.
    uiinitialized_ = true;
    display_obj_ = std::make_shared<plat::Group>();
    context_.runtime().stage().insert(display_obj_);
    texts.clear();
    removes.clear();
    timers.clear();
    transitions.clear();

    // With initIcon false the icon sheet stays null, and newIcon and setIcon then raise.
    if (fields_.initIcon) iconSheet_ = loadSheet(context_, iconSheetInfoName_, iconPath);
    sheetInfoName_ = fields_.imageSheetLua + suffix;
    sheet_ = loadSheet(context_, sheetInfoName_, fields_.imageSheet);
}

// Needs a live root, so call it only between initialize() and removeAll(); the same holds for
// hide().
void UIBase::show() { display_obj_->setVisible(true); }

void UIBase::hide() { display_obj_->setVisible(false); }

void UIBase::stop() {
    if (!uiinitialized_) return;
    // erase returns the next iterator, which keeps the loop valid while the map shrinks. Both maps
    // end up empty, so a second stop() has nothing to cancel.
    for (auto it = timers.begin(); it != timers.end(); it = timers.erase(it)) it->second.cancel();
    for (auto it = transitions.begin(); it != transitions.end(); it = transitions.erase(it)) {
        context_.runtime().app().tweens().cancel(it->second);
    }
}

void UIBase::off() {
    if (!uiinitialized_) return;
    display_obj_->setVisible(false);
    // The children stay in removes, so a later removeAll() still reaches them.
    for (auto it = removes.rbegin(); it != removes.rend(); ++it) (*it)->off();
}

void UIBase::removeAll() {
    if (!uiinitialized_) return;
    while (!texts.empty()) {
        // Null entries are tolerated and just popped.
        if (texts.back()) texts.back()->removeSelf();
        texts.pop_back();
    }
    // Copy: a child's teardown may touch this list.
    auto children = removes;
    // removes itself is not emptied here: it keeps the children alive until the next initialize()
    // clears it or the instance goes.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->removeAll();
    uiinitialized_ = false;
    display_obj_->removeSelf();
    display_obj_.reset();
    // Letting go of the sheets allows their cache entries to expire once no sprite uses them.
    sheet_.reset();
    iconSheet_.reset();
}

std::shared_ptr<plat::Sprite> UIBase::newImage(const std::string& frame) {
    plat::check(!frame.empty(), "frame name is missing!");
    return place(wholeSheetSprite(sheet_, frame));
}

std::shared_ptr<plat::Sprite> UIBase::newSprite(std::vector<plat::SpriteSequence> sequences) {
    return place(std::make_shared<plat::Sprite>(sheet_, std::move(sequences)));
}

// Strict, unlike setIcon: an empty or unknown frame raises, since there is no earlier picture to
// fall back on.
std::shared_ptr<plat::Sprite> UIBase::newIcon(const std::string& frame) {
    plat::check(iconSheet_ != nullptr, displayName() + std::string(" has no icon sheet"));
    plat::check(!frame.empty(), "filename is missing!");
    return place(wholeSheetSprite(iconSheet_, frame));
}

Toggle UIBase::newToggle(const std::string& normal, const std::string& pressed,
                         std::function<void(const plat::TapEvent&, bool)> func) {
    auto image = newImage(normal);
    // The state sits in a shared bool held by the tap listener, isOn and setOff, so copies of the
    // Toggle all see the same value.
    auto on = std::make_shared<bool>(false);
    // The sprite holds the listener, so a strong pointer back to the sprite would keep both alive
    // forever.
    std::weak_ptr<plat::Sprite> weak = image;
    // A local copy spares the lambdas from capturing this, so the Toggle does not depend on the
    // instance staying alive.
    auto sheet = sheet_;
    image->addTapListener([=](const plat::TapEvent& event) {
        *on = !*on;
        if (auto img = weak.lock()) img->setFrame(sheet->requireFrame(*on ? pressed : normal));
        // func gets the state after the flip: the first tap passes true, the second false.
        if (func) func(event, *on);
        return false;  // the tap goes on to what lies below
    });
    Toggle toggle;
    toggle.image = image;
    toggle.isOn = [on] { return *on; };
    // Resets the state and picture without calling func, so the owner is not notified of its own
    // reset.
    toggle.setOff = [=] {
        *on = false;
        if (auto img = weak.lock()) img->setFrame(sheet->requireFrame(normal));
    };
    return toggle;
}

std::shared_ptr<plat::Text> UIBase::newText(TextSpec request) {
    plat::TextOptions options;
    options.text = plat::toText(request.text);
    options.font = request.font;
    options.fontSize = request.fontSize;
    options.width = request.width;
    options.height = request.height;
    options.align = request.align;
    auto text = std::make_shared<plat::Text>(std::move(options));
    text->setPosition(request.x, request.y);
    // Without a colour the text keeps the default of plat::Text.
    if (request.color)
        text->setFillColor(plat::Color::rgb255((*request.color)[0], (*request.color)[1], (*request.color)[2]));
    return place(text);
}

std::shared_ptr<plat::Button> UIBase::newButton(ButtonSpec request) {
    plat::ButtonOptions options;
    options.sheet = sheet_;
    options.defaultFrame = request.normal;
    options.overFrame = request.over;
    // The wrapper drops the event, as func takes no arguments. An empty func leaves onRelease
    // unset, so releasing never calls an empty function.
    if (request.func) options.onRelease = [func = request.func](const plat::ButtonEvent&) { func(); };
    options.onEvent = std::move(request.onEvent);
    return place(plat::Button::create(std::move(options)));
}

namespace {
// A bitmap text as `texts` holds it: deleted first on removeAll.
struct CandyText : Deletable {
    explicit CandyText(std::shared_ptr<plat::BitmapText> shown) : text(std::move(shown)) {}
    void removeSelf() override { text->removeSelf(); }
    std::shared_ptr<plat::BitmapText> text;
};

}  // namespace

std::shared_ptr<plat::BitmapText> UIBase::newCandyText(const std::string& charset, const std::string& text) {
    // Registration comes first because the bitmap text refers to its charset by name.
    charsets::registerCharset(charset, context_.resourceDirectory());
    auto candy = std::make_shared<plat::BitmapText>(charset, text);
    texts.push_back(std::make_shared<CandyText>(candy));
    return place(candy);
}

std::shared_ptr<plat::ScrollView> UIBase::newScrollView(const plat::ScrollViewOptions& options) {
    return place(plat::ScrollView::create(context().runtime(), options));
}

std::shared_ptr<plat::TableView> UIBase::newTableView(plat::TableViewOptions options) {
    return place(plat::TableView::create(context().runtime(), std::move(options)));
}

std::shared_ptr<plat::Group> UIBase::newGroup() { return place(std::make_shared<plat::Group>()); }

std::shared_ptr<plat::Rect> blackBackdrop(double width) {
    const double w = plat::Runtime::kContentWidth, h = plat::Runtime::kContentHeight;
    auto bg = std::make_shared<plat::Rect>(width, h);
    // The centre is fixed whatever the width, so extra width spills evenly: at 1.2 content widths,
    // a tenth of a width sticks out on each side.
    bg->setPosition(w / 2, h / 2);
    bg->setFillColor(plat::Color::rgb255(0, 0, 0));
    bg->setAlpha(0.8);
    // Touches and taps are separate events, so each needs a listener returning true to be stopped
    // here.
    bg->addTouchListener([](const plat::TouchEvent&) { return true; });
    bg->addTapListener([](const plat::TapEvent&) { return true; });
    return bg;
}

std::shared_ptr<plat::Rect> UIBase::newBlackBg() { return place(blackBackdrop(plat::Runtime::kContentWidth * 1.2)); }

std::shared_ptr<plat::Rect> UIBase::newWhite() {
    const double w = plat::Runtime::kContentWidth, h = plat::Runtime::kContentHeight;
    auto white = std::make_shared<plat::Rect>(w, h);
    white->setPosition(w / 2, h / 2);
    white->setFillColor(plat::Color::rgb255(255, 255, 255));
    return place(white);
}

// The index is looked up in sheet_, so the sprite must come from that sheet and span all its
// frames, as those from newImage do.
void UIBase::setImage(plat::Sprite& sprite, const std::string& frame) {
    int index = sheet_->frameIndex(frame);
    plat::check(index != 0, frame + " is not exits!");
    sprite.setFrame(index);
}

// An empty or unknown name is only logged and the sprite keeps its current frame, but a missing
// icon sheet still raises.
void UIBase::setIcon(plat::Sprite& sprite, const std::string& frame) {
    plat::check(iconSheet_ != nullptr, displayName() + std::string(" has no icon sheet"));
    if (frame.empty()) {
        consolePrint("filename is nil!!");
        return;
    }
    int index = iconSheet_->frameIndex(frame);
    if (index == 0) {
        consolePrint(frame + " is no found! on setIcon!");
        return;
    }
    sprite.setFrame(index);
}

std::optional<std::string> UIBase::getGradeString(int grade) {
    if (grade < 1 || grade > 8) return std::nullopt;
    return kGrades[grade - 1].text;
}

std::optional<int> UIBase::getGradeRank(int grade) {
    constexpr int count = static_cast<int>(std::size(kGrades));
    if (grade < 1 || grade > count) return std::nullopt;
    // Turns the order round: grade 8 gives 8 + 1 - 8 = 1, and grade 3 ("B") gives 6.
    return count + 1 - grade;
}

void UIBase::setGradeColor(plat::DisplayObject& text, int grade) {
    // A grade out of range leaves the text's colour as it was.
    if (grade < 1 || grade > 8) return;
    const GradeLook& g = kGrades[grade - 1];
    text.setFillColor(plat::Color::rgb255(g.r, g.g, g.b));
}

}  // namespace ov
