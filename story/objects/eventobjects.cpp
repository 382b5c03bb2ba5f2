/*
 * Turns each init record of a cut-scene into an EventObject that later code can look up by tag.
 * The build step picks the kind from the record's options, and a builder for that kind makes the
 * display object or wrapper, fills in the EventObject and puts the result on a layer. Builders
 * share the object list, which shadows search for their target, and a list of teardown closures
 * for backgrounds, skeletons and heroes. Record order therefore matters: what a shadow follows has
 * to be built before it. Data that cannot be built raises, which ends the whole pass.
 */
#include "story/objects/eventobjects.h"

#include "actors/heroes/heroregistry.h"
#include "core/console.h"
#include "core/globals.h"
#include "core/scenery/bgdata.h"
#include "core/services/sfx.h"
#include "platform/app/error.h"
#include "story/objects/storytables.h"

namespace ov {

namespace {

constexpr double kTextWidth = 480;
constexpr const char* kRovazoSheet = "images/ui/rovazoscene/rovazoscene.png";

// The hero classes a script may name, by the name it gives.
const std::map<std::string, int>& heroClassesByName() {
    static const std::map<std::string, int> classes = {{"zuzur", 20001}};
    return classes;
}

// A key holding JSON null counts as absent, so callers fall back to their default just as when the
// key is missing.
std::optional<std::string> textOption(const plat::Json& options, const char* key) {
    const plat::Json* value = plat::field(options, key);
    if (!value || value->is_null()) return std::nullopt;
    return plat::toText(*value);
}

std::optional<double> numberOption(const plat::Json& options, const char* key) {
    const plat::Json* value = plat::field(options, key);
    return value ? plat::readNumber(*value) : std::nullopt;
}

// The `what` text opens the error message: a text without alpha raises "a text needs alpha".
double requiredNumber(const plat::Json& options, const char* key, const std::string& what) {
    std::optional<double> value = numberOption(options, key);
    plat::check(value.has_value(), what + " needs " + key);
    return *value;
}

// A name outside these three, misspelt ones included, gives normal blending and raises nothing.
plat::BlendMode blendFrom(const std::string& name) {
    if (name == "add") return plat::BlendMode::Add;
    if (name == "multiply") return plat::BlendMode::Multiply;
    if (name == "screen") return plat::BlendMode::Screen;
    return plat::BlendMode::Normal;
}

}  // namespace

// Backgrounds have neither a display nor a hero, so they report 0, 0. A hero is asked for its
// figure's position on each call, because its `display` stays null.
plat::Point EventObject::position() const {
    if (display) return {display->x(), display->y()};
    if (pc) return pc->figure().getPos();
    return {0, 0};
}

// Indexes the key list by enum value, so both must keep the same order: Shadow is 2 and gives
// "shadow".
const char* kindName(EventObjectKind kind) { return kEventObjectKinds[static_cast<int>(kind)]; }

EventObjects::EventObjects(StoryServices& services, UIBase& owner, std::shared_ptr<layerSetter> layers)
    : services_(services),
      owner_(owner),
      layers_(std::move(layers)) {}

EventObjects::~EventObjects() { removeAll(); }

void EventObjects::initObjects(const std::vector<EventRecord>& records) {
    objects_.clear();
    for (const EventRecord& record : records) {
        if (record.event != "init") continue;
        build(record);
    }
    owner_.context().sfx().initialize("eventScene");
}

EventObject& EventObjects::build(const EventRecord& record) {
    const plat::Json& options = record.options;
    const char* found = nullptr;
    // The order of the key list decides, not the order in the record: options with both "pic" and
    // "text" build a text, and "pic" is ignored.
    for (const char* kind : kEventObjectKinds) {
        if (plat::field(options, kind)) {
            found = kind;
            break;
        }
    }
    if (!found) {
        // The error text below does not say which record failed, so its options go to the console
        // first.
        consolePrint("init options: " + record.optionsText);
        plat::raise("cannot detect options!");
    }
    auto object = std::make_unique<EventObject>();
    object->tag = record.tag;
    const plat::Json& value = options[found];
    const std::string name = plat::toText(value);
    const std::string kind = found;
    if (kind == "parallax") buildParallax(*object, name);
    else if (kind == "skeleton") buildSkeleton(*object, record, name);
    else if (kind == "shadow") buildShadow(*object, record, name);
    else if (kind == "text") buildText(*object, record, value);
    else if (kind == "pic") buildPic(*object, record, name);
    else if (kind == "sprite") buildSprite(*object, record, name);
    else buildPc(*object, record, name);
    // Listed only once its builder has returned, so a shadow naming its own tag cannot find
    // itself. The list holds pointers, so an object's address survives the list growing; the
    // `shadow` links rely on that.
    objects_.push_back(std::move(object));
    return *objects_.back();
}

void EventObjects::buildParallax(EventObject& object, const std::string& name) {
    object.kind = EventObjectKind::Parallax;
    // loadBgData refuses anything but a bare name of a shipped description.
    plat::Json description = loadBgData(name);
    auto bg = std::make_shared<parallaxScroll>(services_.actors.context);
    bg->initialize(layers_, description);
    object.parallax = bg;
    // With several backgrounds the last one built wins here; the earlier ones keep their own
    // object and teardown entry.
    bg_ = bg;
    teardown_.push_back([bg] { bg->removeAll(); });
}

void EventObjects::buildSkeleton(EventObject& object, const EventRecord& record, const std::string& key) {
    object.kind = EventObjectKind::Skeleton;
    const SkeletonSetting* settings = services_.tables.skeletonSetting(key);
    plat::check(settings != nullptr, "skeleton " + key + " is not in the skeleton settings");
    // Checked before anything is loaded, since the teardown entry is added only at the end and a
    // raise at putOnLayer would come before it.
    plat::check(plat::field(record.options, "layer") != nullptr, "skeleton " + key + " needs a layer");
    auto wrapper = std::make_shared<SpineLoader>(services_.actors.context);
    wrapper->load(settings->scale, settings->load);
    wrapper->setPosition(record.x, record.y);
    object.skeleton = wrapper;
    object.settings = settings;
    object.display = wrapper->display_obj();
    putOnLayer(object.display, record.options);
    teardown_.push_back([wrapper] { wrapper->removeAll(); });
}

void EventObjects::buildShadow(EventObject& object, const EventRecord& record, const std::string& followed) {
    object.kind = EventObjectKind::Shadow;
    EventObject& target = getObjByTag(followed);
    // Backgrounds and heroes have no display object, so a shadow naming one raises here.
    plat::check(target.isDisplay(),
                "a shadow cannot follow the " + std::string(kindName(target.kind)) + " " + followed);
    object.adjustY = requiredNumber(record.options, "adjustY", "a shadow");
    auto shadow = owner_.newImage("shadow");
    const plat::Point at = target.position();
    // A target at y 400 with adjustY 30 puts the shadow at y 430.
    shadow->setPosition(at.x, at.y + object.adjustY);
    layers_->setObj(shadow, "shadow");
    object.display = shadow;
    // One link per target: a second shadow on the same object replaces the first here, though both
    // stay listed.
    target.shadow = &object;
}

void EventObjects::buildText(EventObject& object, const EventRecord& record, const plat::Json& value) {
    object.kind = EventObjectKind::Text;
    const plat::Json& options = record.options;
    const double alpha = requiredNumber(options, "alpha", "a text");
    TextSpec look;
    look.text = plat::toText(value);
    look.font = owner_.context().mainFont();
    look.fontSize = numberOption(options, "fontSize").value_or(look.fontSize);
    look.width = kTextWidth;
    look.align = plat::TextAlign::Center;
    look.x = record.x.value_or(0);
    look.y = record.y.value_or(0);
    // The colour hangs on `r`: without it `g` and `b` are ignored and the default look stays. With
    // only r = 200 the colour is 200, 0, 0; fractions are cut off, not rounded.
    if (auto r = numberOption(options, "r")) {
        look.color = std::array<int, 3>{static_cast<int>(*r), static_cast<int>(numberOption(options, "g").value_or(0)),
                                        static_cast<int>(numberOption(options, "b").value_or(0))};
    }
    auto text = owner_.newText(look);
    text->setAlpha(alpha);
    object.display = text;
    putOnLayer(text, options);
}

void EventObjects::buildPic(EventObject& object, const EventRecord& record, const std::string& value) {
    object.kind = EventObjectKind::Pic;
    const plat::Json& options = record.options;
    std::shared_ptr<plat::DisplayObject> picture;
    // Two values name built-in pictures, which ignore the record's position, scale and blendMode;
    // alpha and layer apply to all three cases.
    if (value == "black") {
        picture = newBlack();
    } else if (value == "rovazoscene") {
        picture = rovazoRoom();
    } else {
        auto image = owner_.newImage(value);
        if (auto scale = numberOption(options, "scale")) image->setScale(*scale, *scale);
        if (auto blend = textOption(options, "blendMode")) image->setBlendMode(blendFrom(*blend));
        image->setPosition(record.x.value_or(image->x()), record.y.value_or(image->y()));
        picture = image;
    }
    if (auto alpha = numberOption(options, "alpha")) picture->setAlpha(*alpha);
    object.display = picture;
    putOnLayer(picture, options);
}

void EventObjects::buildSprite(EventObject& object, const EventRecord& record, const std::string& key) {
    object.kind = EventObjectKind::Sprite;
    const auto* sequences = services_.tables.spriteSet(key);
    plat::check(sequences != nullptr, "sprite " + key + " is not in the sprite sets");
    auto sprite = owner_.newSprite(*sequences);
    if (auto scale = numberOption(record.options, "scale")) sprite->setScale(*scale, *scale);
    sprite->setPosition(record.x.value_or(0), record.y.value_or(0));
    object.sprite = sprite;
    object.display = sprite;
    putOnLayer(sprite, record.options);
}

void EventObjects::buildPc(EventObject& object, const EventRecord& record, const std::string& className) {
    object.kind = EventObjectKind::Pc;
    auto known = heroClassesByName().find(className);
    // The hero's look comes from the skeleton settings entry "rijet", not from one under its own
    // name.
    const SkeletonSetting* settings = className == "zuzur" ? services_.tables.skeletonSetting("rijet") : nullptr;
    plat::check(known != heroClassesByName().end() && settings != nullptr,
                "pc " + className + " is not a cut-scene hero");
    auto hero = heroClassTable(known->second, services_.actors, services_.heroes);
    hero->dress().fixImage(settings->heroImage());
    hero->initialize(layers_.get(), nullptr);
    hero->setPos(record.x, record.y);
    object.pc = hero;
    object.settings = settings;
    teardown_.push_back([hero] { hero->removeAll(); });
    const std::string layer = textOption(record.options, "layer").value_or("pc");
    layers_->setObj(hero->image()->display_obj(), layer);
}

// A 1 by 1 rectangle scaled up to the content size, so its scale factors are the width and height
// in content units.
std::shared_ptr<plat::Rect> EventObjects::newBlack() {
    auto black = std::make_shared<plat::Rect>(1, 1);
    black->setFillColor(plat::Color{0, 0, 0, 1});
    black->setScale(plat::Runtime::kContentWidth, plat::Runtime::kContentHeight);
    black->setPosition(plat::Runtime::kContentWidth / 2, plat::Runtime::kContentHeight / 2);
    owner_.display_obj()->insert(black);
    return black;
}

std::shared_ptr<plat::Group> EventObjects::rovazoRoom() {
    // Loaded for the first room and reused by later ones until removeAll drops it.
    if (!rovazoSheet_) rovazoSheet_ = loadSheet(owner_.context(), "imageAtlases.rovazoscene", kRovazoSheet);
    auto room = owner_.newGroup();
    auto back = wholeSheetSprite(rovazoSheet_, "rovazoshop_b");
    back->setPosition(plat::Runtime::kContentWidth / 2, plat::Runtime::kContentHeight / 2);
    back->setScale(2, 2);
    auto clerk = wholeSheetSprite(rovazoSheet_, "img_clerk");
    clerk->setPosition(725, 270);
    auto front = wholeSheetSprite(rovazoSheet_, "rovazoshop_f");
    front->setPosition(558, 507);
    front->setScale(2, 2);
    room->insert(back);
    room->insert(clerk);
    room->insert(front);
    return room;
}

void EventObjects::putOnLayer(const std::shared_ptr<plat::DisplayObject>& display, const plat::Json& options,
                              const char* fallback) {
    std::optional<std::string> layer = textOption(options, "layer");
    if (!layer && fallback) layer = fallback;
    // Without a fallback, a missing or null layer raises.
    plat::check(layer.has_value(), "a cut-scene object needs a layer");
    layers_->setObj(display, *layer);
}

// When tags repeat, the earliest object hides the later ones. The reference stays good until
// initObjects or removeAll clears the list.
EventObject& EventObjects::getObjByTag(const std::string& tag) {
    for (auto& object : objects_) {
        if (object->tag == tag) return *object;
    }
    plat::raise("object tag: " + tag + " is not Exist!!");
}

void EventObjects::removeAll() {
    // Runs while the objects still exist, newest first. The closures share ownership of what they
    // tear down, so clearing them afterwards lets go of it. A second call, such as the
    // destructor's, finds the list empty and runs nothing.
    for (auto it = teardown_.rbegin(); it != teardown_.rend(); ++it) (*it)();
    teardown_.clear();
    objects_.clear();
    bg_.reset();
    rovazoSheet_.reset();
}

}  // namespace ov
