/*
 * Gives a scene part one display group, one or two sheets, named timers and owned children, and
 * the calls that freeze, hide and end them together. initialize must run before the factories,
 * since they insert into the group and read the sheet it makes. Images and toggles raise on a
 * frame name the sheet lacks. removeAll drops the group, so the factories need a new one
 * afterwards.
 */
#include "core/scenery/playscenebase.h"

#include "platform/app/error.h"
#include "platform/runtime/runtime.h"

namespace ov {

playscenebase::playscenebase(GameContext& context, PlaySceneSheets sheets)
    : context_(context),
      sheets_(std::move(sheets)) {}

playscenebase::~playscenebase() = default;

// This only empties the lists; removeAll is what cancels timers and tears children down, so it
// comes first on an instance already in use.
void playscenebase::initialize(std::optional<std::string> imageSheet, std::optional<std::string> imageSheetLua) {
    timers.clear();
    removes.clear();
    display_obj_ = std::make_shared<plat::Group>();
    // The language suffix goes on the atlas name whether it is the override or the default; the
    // image path is passed as given.
    sheetInfoName_ = imageSheetLua.value_or(sheets_.imageSheetLua) + languageSuffix(context_.gateway());
    sheet_ = loadSheet(context_, sheetInfoName_, imageSheet.value_or(sheets_.imageSheet));
    if (sheets_.iconSheetLua && sheets_.iconSheet)
        iconSheet_ = loadSheet(context_, *sheets_.iconSheetLua, *sheets_.iconSheet);
}

void playscenebase::forEachTimer(const std::function<void(plat::TimerHandle&)>& fn) {
    // A copy: only the handles present now are touched, and fn may add more.
    auto present = timers;
    // fn gets the copied handle, so assigning to it leaves the map entry as it was.
    for (auto& [name, handle] : present) fn(handle);
}

void playscenebase::off() {
    if (display_obj_) display_obj_->setVisible(false);
}

void playscenebase::stop() {
    forEachTimer([](plat::TimerHandle& h) { h.cancel(); });
}

void playscenebase::hide() {
    if (display_obj_) display_obj_->setVisible(false);
}

void playscenebase::show() {
    if (display_obj_) display_obj_->setVisible(true);
}

void playscenebase::pause() {
    forEachTimer([](plat::TimerHandle& h) { h.pause(); });
}

void playscenebase::resume() {
    forEachTimer([](plat::TimerHandle& h) { h.resume(); });
}

void playscenebase::dispose() {
    // Qualified, so a subclass's stop is bypassed, whereas hide() below does reach an override.
    playscenebase::stop();
    hide();
}

void playscenebase::removeAll() {
    playscenebase::stop();
    auto children = removes;  // a child's teardown may touch the list
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->removeAll();
    // The group is null before initialize and after an earlier removeAll.
    if (display_obj_) display_obj_->removeSelf();
    display_obj_.reset();
}

// The on state lives in a shared bool used by the tap listener, touch and isOn, so a tap and a
// touch() call count alike: the first shows `over` and reports true, the second `normal` and
// false.
PlaySceneToggle playscenebase::newToggle(const std::string& normal, const std::string& over,
                                         std::function<void(plat::DisplayObject&, bool)> func) {
    auto image = newImage(normal);
    auto on = std::make_shared<bool>(false);
    // Weak, because the image holds the listener that holds this closure; a strong pointer would
    // keep the image alive through itself.
    std::weak_ptr<plat::Sprite> weak = image;
    auto sheet = sheet_;
    auto flip = [=] {
        auto img = weak.lock();
        if (!img) return;
        *on = !*on;
        const std::string& frame = *on ? over : normal;
        int index = sheet->frameIndex(frame);
        plat::check(index != 0, frame + " is not exits!");
        img->setFrame(index);
        if (func) func(*img, *on);
    };
    image->addTapListener([flip](const plat::TapEvent&) {
        flip();
        return true;
    });
    return PlaySceneToggle{image, flip, [on] { return *on; }};
}

std::shared_ptr<plat::Rect> playscenebase::newBlackBg() { return place(blackBackdrop(plat::Runtime::kContentWidth)); }

std::optional<int> playscenebase::getIndex(const std::string& frame) const {
    // The sheet answers 0 for an unknown name, which becomes an empty result here.
    int index = sheet_->frameIndex(frame);
    return index == 0 ? std::nullopt : std::optional<int>(index);
}

void playscenebase::setImage(plat::Sprite& sprite, const std::string& frame) const {
    auto index = getIndex(frame);
    plat::check(index.has_value(), frame + " is not exits!");
    sprite.setFrame(*index);
}

std::shared_ptr<plat::Text> playscenebase::newText(const plat::TextOptions& options, double x, double y,
                                                   std::optional<plat::Color> color) {
    auto text = std::make_shared<plat::Text>(options);
    text->setPosition(x, y);
    if (color) text->setFillColor(*color);
    return place(text);
}

std::shared_ptr<plat::Sprite> playscenebase::newImage(const std::string& frame) {
    plat::check(!frame.empty() && getIndex(frame), frame + " is not exist!");
    return place(wholeSheetSprite(sheet_, frame));
}

std::shared_ptr<plat::Button> playscenebase::newButton(const std::string& normal, const std::string& over,
                                                       std::function<void()> func, plat::ButtonCallback onEvent) {
    plat::ButtonOptions options;
    options.sheet = sheet_;
    options.defaultFrame = normal;
    options.overFrame = over;
    // Without func the release handler stays unset; onEvent is passed on independently.
    if (func) options.onRelease = [func](const plat::ButtonEvent&) { func(); };
    options.onEvent = std::move(onEvent);
    return place(plat::Button::create(std::move(options)));
}

std::shared_ptr<plat::Sprite> playscenebase::newSprite(std::vector<plat::SpriteSequence> sequences) {
    return place(std::make_shared<plat::Sprite>(sheet_, std::move(sequences)));
}

std::shared_ptr<plat::Group> playscenebase::newGroup() { return place(std::make_shared<plat::Group>()); }

}  // namespace ov
