/*
 * Draws a scrolling background from a JSON description: layers of tiles, decorations, birds and
 * texts that move at their own speeds. build makes one group per layer and hands it to the layer
 * setter; after that, motion comes from update on each frame, from the timer of
 * scrollWithDistance, or from pan, which moves whole groups. The first two share speed_, isPause_
 * and the step rounding, and count a position for each child that decides when it wraps. Callbacks
 * hold weak pointers to the scroller, so a shared_ptr must own it for them to have effect.
 */
#include "core/scenery/parallax.h"

#include <algorithm>
#include <cmath>

#include "core/console.h"
#include "core/ui/uibase.h"
#include "platform/app/error.h"
#include "platform/display/image.h"
#include "platform/display/sprite.h"
#include "platform/display/text.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"
#include "platform/storage/file_name.h"
#include "platform/storage/regular_file.h"

namespace ov {

namespace {

constexpr double kFramesPerSecond = 60;
constexpr double kTileScale = 2;
constexpr double kContentWidth = 960;
constexpr int kFlockSize = 8;
constexpr double kQuakeLegMs = 50;
constexpr double kQuakeHeight = 5;
// Carried by the flock's flight and by the quake legs, so cancelling this tag stops both.
constexpr char kFlightTag[] = "bg";
constexpr char kFadeTag[] = "parallax";
constexpr char kSteppedTimer[] = "scrollWithDistance";

// The whole number nearest to v, a half going up.
double nearest(double v) { return std::floor(v + 0.5); }

double drawnWidth(const plat::DisplayObject& node) { return node.contentWidth() * std::abs(node.xScale()); }

// A whole-number field of a description; descriptions are data, so a number
// out of any sensible range is refused, never converted into nonsense.
int whole(const plat::Json& record, const char* key, int fallback) {
    if (!record.is_object() || !record.contains(key)) return fallback;
    const plat::Json& value = record[key];
    // A NaN fails this comparison too, so the cast below gets a finite number within a million;
    // 2.9 becomes 2.
    plat::check(value.is_number() && std::abs(value.get<double>()) <= 1e6,
                std::string("background field ") + key + " is not a sensible number");
    return static_cast<int>(value.get<double>());
}

// A layer key of `filename`: "0" to "99"; the layer setter refuses those above 6.
int layerIndexOf(const std::string& key) {
    plat::check(!key.empty() && key.size() <= 2 &&
                    std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }),
                "background layer key \"" + key + "\" is not a layer index");
    return std::stoi(key);
}

const plat::Json& layerEntry(const plat::Json& table, int index, const char* what) {
    const std::string key = std::to_string(index);
    plat::check(table.is_object() && table.contains(key) && table[key].is_number(),
                std::string("background layer ") + key + " has no " + what);
    return table[key];
}

// An unknown name falls back to normal blending instead of failing.
plat::BlendMode blendFrom(const std::string& name) {
    if (name == "add") return plat::BlendMode::Add;
    if (name == "multiply") return plat::BlendMode::Multiply;
    if (name == "screen") return plat::BlendMode::Screen;
    return plat::BlendMode::Normal;
}

plat::SpriteSequence sequenceFrom(const plat::Json& record) {
    plat::SpriteSequence s;
    s.name = record.value("name", std::string());
    s.start = whole(record, "start", 1);
    s.count = whole(record, "count", 1);
    s.time = record.value("time", 0.0);
    s.loopCount = whole(record, "loopCount", 0);
    return s;
}

// Tween parameters a description gives as they stand.
plat::TweenParams tweenFrom(const plat::Json& record) {
    plat::TweenParams p;
    p.time = record.value("time", plat::TweenParams::kDefaultTime);
    p.delay = record.value("delay", 0.0);
    p.iterations = whole(record, "iterations", 1);
    const std::pair<const char*, plat::TweenProperty> props[] = {
        {"x", plat::TweenProperty::X},           {"y", plat::TweenProperty::Y},
        {"alpha", plat::TweenProperty::Alpha},   {"rotation", plat::TweenProperty::Rotation},
        {"xScale", plat::TweenProperty::XScale}, {"yScale", plat::TweenProperty::YScale},
    };
    for (const auto& [key, property] : props) {
        // A property that is absent or not a number stays out of the tween.
        if (record.contains(key) && record[key].is_number()) p.values[property] = record[key].get<double>();
    }
    return p;
}

plat::TextOptions textOptions(const plat::Json& entry) {
    plat::TextOptions o;
    o.text = entry.value("text", std::string());
    o.font = entry.value("font", o.font);
    o.fontSize = entry.value("fontSize", o.fontSize);
    o.width = entry.value("width", 0.0);
    o.height = entry.value("height", 0.0);
    const std::string align = entry.value("align", std::string("left"));
    o.align = align == "center"  ? plat::TextAlign::Center
              : align == "right" ? plat::TextAlign::Right
                                 : plat::TextAlign::Left;
    return o;
}

}  // namespace

// weak_from_this gives an empty pointer until a shared_ptr owns the scroller, so build, which
// starts timers and flights, cannot be called from here.
parallaxScroll::parallaxScroll(GameContext& context) : context_(context), runtime_(context.runtime()) {}

parallaxScroll::~parallaxScroll() {
    stopListening();
    for (auto& [name, timer] : timers_) timer.cancel();
}

// ---- build -----------------------------------------------------------------

void parallaxScroll::initialize(std::shared_ptr<layerSetter> layers, const plat::Json& bgData) {
    try {
        build(std::move(layers), bgData);
    } catch (const plat::Json::exception& e) {
        // A field missing or of the wrong type: the scroller's own error, not the JSON library's.
        plat::raise(std::string("background description: ") + e.what());
    }
}

void parallaxScroll::build(std::shared_ptr<layerSetter> layers, const plat::Json& bgData) {
    // Starts from empty tables and paused, so a second description does not mix with the first.
    // The step stays 0 until scroll, resume or the stepped timer clears isPause_.
    timers_.clear();
    followers_.clear();
    objects_.clear();
    layers_.clear();
    isPause_ = true;
    layerSetter_ = std::move(layers);
    plat::check(bgData.is_object() && !bgData.empty(), "배경 데이터가 없습니다!!");

    const std::string imagePath = bgData.value("imageSheet", std::string());
    const std::string png = context_.resourceDirectory() + "/" + imagePath;
    // A path that leaves the resource directory names no sheet of ours.
    plat::check(plat::isSafeRelativePath(imagePath) && plat::isRegularFile(png), png + " is not exist!");
    sheet_ = loadSheet(context_, bgData.value("imageSheetLua", std::string()), imagePath);
    data_ = bgData;

    const plat::Json& filename = bgData.at("filename");
    int highest = -1;
    plat::check(filename.is_object(), "background description: filename is not a table of layers");
    // Layers must run from 0 without a gap: keys 0 and 2 give a highest of 2, and the loop then
    // fails on the missing 1.
    for (const auto& [key, value] : filename.items()) highest = std::max(highest, layerIndexOf(key));
    for (int i = 0; i <= highest; ++i) {
        const std::string key = std::to_string(i);
        plat::check(filename.contains(key), "background layer " + key + " is missing");
        Layer& l = layers_[i];
        l.group = std::make_shared<plat::Group>();
        l.group->setAnchor(0, 0);
        l.speed = layerEntry(bgData.at("speed"), i, "speed").get<double>();
        // The layer setter must be initialized by now, as its setObj otherwise returns without
        // inserting. background_0 lies in front of the actors' layers; 1 to 6 lie behind them,
        // higher numbers further back.
        layerSetter_->setObj(l.group, "background_" + key);
        layStrip(i, filename[key], layerEntry(bgData.at("yPos"), i, "yPos").get<double>());
    }

    birds_ = false;
    if (bgData.contains("object")) {
        const plat::Json& object = bgData["object"];
        if (object.contains("objects")) {
            std::size_t serial = 0;
            for (const auto& entry : object["objects"]) buildDecoration(entry, serial++);
        }
        if (object.contains("birds")) buildFlock(object["birds"]);
        if (object.contains("texts")) {
            for (const auto& entry : object["texts"]) buildText(entry);
        }
    }
}

std::shared_ptr<plat::DisplayObject> parallaxScroll::frameImage(const std::string& name) const {
    int index = sheet_->frameIndex(name);
    // Index 0 means the sheet has no such frame.
    if (index == 0) {
        consolePrint(name + " is not exist! ");
        plat::raise(name + " is not exist! ");
    }
    return plat::Image::fromSheet(sheet_, index);
}

std::shared_ptr<plat::DisplayObject> parallaxScroll::animatedImage(const plat::Json& sequences) const {
    std::vector<plat::SpriteSequence> list;
    for (const auto& record : sequences) list.push_back(sequenceFrom(record));
    plat::check(!list.empty(), "a background sequence list is empty");
    return std::make_shared<plat::Sprite>(sheet_, std::move(list));
}

void parallaxScroll::layStrip(int index, const plat::Json& frames, double y) {
    Layer& l = layer(index);
    // Tiles are laid edge to edge from -LEFTMARGIN. Two frames 480 wide are drawn 960 wide at
    // scale 2, so the second starts at 960 - LEFTMARGIN and the strip is 1920 wide.
    double x = -LEFTMARGIN;
    double width = 0;
    for (const auto& name : frames) {
        auto tile = frameImage(name.get<std::string>());
        tile->setAnchorX(0);
        tile->setScale(kTileScale, kTileScale);
        tile->setY(y);
        tile->setCollisionCategory("bg");
        addChild(l, tile, x, false);
        double w = drawnWidth(*tile);
        x += w;
        width += w;
    }
    // Without frames the width stays unset, which recycleLeft and recycleRight read as a layer
    // with no strip.
    if (!frames.empty()) l.width = width;
}

// Makes one decoration from a still frame, an on/off pair or an animation, in that order of
// preference when an entry has more than one. Scale and flip are set before addChild, which sizes
// the physics box from them.
void parallaxScroll::buildDecoration(const plat::Json& entry, std::size_t serial) {
    BgObject deco;
    std::shared_ptr<plat::DisplayObject> image;
    if (entry.contains("filename")) {
        image = frameImage(entry["filename"].get<std::string>());
    } else if (entry.contains("off")) {
        auto sign = frameImage(entry["off"].get<std::string>());
        auto picture = std::static_pointer_cast<plat::Image>(sign);
        int off = sheet_->frameIndex(entry["off"].get<std::string>());
        int on = entry.contains("on") ? sheet_->requireFrame(entry["on"].get<std::string>()) : off;
        // Weak, so a state change after the picture is gone does nothing.
        std::weak_ptr<plat::Image> weak = picture;
        deco.change = [weak, on, off](const std::string& state) {
            if (auto p = weak.lock()) p->setFrame(state == "on" ? on : off);
        };
        image = sign;
    } else {
        plat::check(entry.contains("sequence"), "a background decoration has no filename, off or sequence");
        auto sprite = std::static_pointer_cast<plat::Sprite>(animatedImage(entry["sequence"]));
        sprite->setFrame(runtime_.random().range(1, sprite->numFrames()));
        sprite->play();
        image = sprite;
    }

    deco.loop = entry.value("loop", false);
    if (entry.contains("blendMode")) image->setBlendMode(blendFrom(entry["blendMode"].get<std::string>()));
    if (entry.contains("alpha")) image->setAlpha(entry["alpha"].get<double>());
    if (entry.contains("scale")) image->scale(entry["scale"].get<double>(), entry["scale"].get<double>());
    if (entry.contains("xScale")) image->setXScale(entry["xScale"].get<double>());
    if (entry.contains("yScale")) image->setYScale(entry["yScale"].get<double>());
    // Comes after the scale fields, so it mirrors whatever they set: an xScale of 1.5 becomes
    // -1.5.
    if (entry.value("flip", false)) image->setXScale(-image->xScale());
    deco.tag = entry.value("tag", std::string());
    deco.npc = entry.value("npc", false);
    if (!deco.tag.empty()) image->props()["tag"] = deco.tag;
    image->setCollisionCategory("bgobj");

    if (entry.value("animation", std::string()) == "onOff") {
        std::optional<double> time;
        if (entry.contains("time")) time = entry["time"].get<double>();
        double toAlpha = entry.value("toAlpha", 0.0);
        std::weak_ptr<plat::DisplayObject> weakImage = image;
        std::weak_ptr<parallaxScroll> self = weak_from_this();
        // The serial keeps the names apart; with a shared name a later timer would take the
        // earlier one's entry. The random delay staggers the fades.
        timers_["onOff" + std::to_string(serial)] = runtime_.app().performWithDelay(
            scope_, runtime_.random().range(1, 2000), [self, weakImage, toAlpha, time](const plat::TimerEvent&) {
                if (auto s = self.lock()) s->startFade(weakImage, toAlpha, time, true);
            });
    }
    if (entry.contains("transition")) runtime_.app().tweens().to(scope_, image, tweenFrom(entry["transition"]));

    const int layerIndex = whole(entry, "layer", 0);
    const double x = entry.value("x", 0.0), y = entry.value("y", 0.0);
    deco.obj = image;
    plat::check(findLayer(layerIndex) != nullptr, "background layer " + std::to_string(layerIndex) + " is missing");

    objects_.push_back(deco);
    addChild(layer(layerIndex), image, x, deco.loop);
    image->setY(y);

    if (entry.contains("excInfo")) {
        const plat::Json& info = entry["excInfo"];
        auto exc = frameImage(info.at("file").get<std::string>());
        double s = info.value("scale", 1.0);
        exc->scale(s, s);
        exc->setVisible(false);
        exc->setCollisionCategory("bgobj");
        // Must come before the next push_back, while back() is still the decoration itself.
        objects_.back().exc = exc;
        // The companion picture is also an entry of its own, with an empty tag, so getObjectByTag
        // skips it and it is reached through exc.
        objects_.push_back(BgObject{exc, "", false, false, nullptr, {}});
        addChild(layer(layerIndex), exc, x + info.value("relativeX", 0.0), false);
        exc->setY(y + info.value("relativeY", 0.0));
    }
}
// Builds the birds in one group so that a single tween can carry them. The order at the end
// matters: startFlight gives up on a group without a parent, so the layer comes first, and it
// applies birdAlpha_, which must have its value by then.
void parallaxScroll::buildFlock(const plat::Json& entry) {
    auto group = std::make_shared<plat::Group>();
    for (int i = 0; i < kFlockSize; ++i) {
        auto bird = std::static_pointer_cast<plat::Sprite>(animatedImage(entry.at("sequence")));
        bird->setSequence("flying");
        bird->setFrame(1);
        group->insert(bird);
    }
    const int layerIndex = whole(entry, "layer", 0);
    plat::check(findLayer(layerIndex) != nullptr, "background layer " + std::to_string(layerIndex) + " is missing");
    addObject(group, layerIndex, entry.value("x", 0.0), entry.value("y", 0.0));
    flock_ = group;
    birds_ = true;
    birdAlpha_ = entry.value("alpha", 1.0);
    startFlight();
}

void parallaxScroll::buildText(const plat::Json& entry) {
    auto text = std::make_shared<plat::Text>(textOptions(entry));
    if (entry.contains("color")) {
        const plat::Json& c = entry["color"];
        auto channel = [&c](std::size_t i) {
            // A list shorter than three fails in at(), which initialize turns into its own error.
            const double v = c.at(i).get<double>();
            plat::check(v >= 0 && v <= 255, "background text colour out of range");
            return static_cast<int>(v);
        };
        text->setFillColor(plat::Color::rgb255(channel(0), channel(1), channel(2)));
    }
    const int layerIndex = whole(entry, "layer", 0);
    plat::check(findLayer(layerIndex) != nullptr, "background layer " + std::to_string(layerIndex) + " is missing");
    BgObject deco;
    deco.obj = text;
    deco.loop = entry.value("loop", false);
    objects_.push_back(deco);
    addChild(layer(layerIndex), text, entry.value("x", 0.0), deco.loop);
    text->setY(entry.value("y", 0.0));
}

// ---- the flock, fades, quake ----------------------------------------------

void parallaxScroll::startFlight() {
    // Called again by its own tween when a flight ends, so the flock keeps crossing until the
    // group is gone, leaves its layer or the tween is cancelled.
    auto group = flock_.lock();
    if (!group || group->isRemoved() || group->parent() == nullptr) return;
    auto r = [this](int n) { return runtime_.random().range(1, n); };
    group->setAlpha(birdAlpha_);
    group->setBlendMode(plat::BlendMode::Multiply);
    group->setScale(1, 1);
    double aimX = 0;
    // Picks the side by chance. Taking r(n) as 1 to n, the flock starts at -100 and aims for 701
    // to 800, or starts at 1060 and aims for 100 to 199.
    if (r(2) == 1) {
        group->setX(-100);
        aimX = 700 + r(100);
    } else {
        group->setX(kContentWidth + 100);
        aimX = 200 - r(100);
    }
    group->setY(30 + r(50));
    double x = 0, y = 0;
    for (int i = 0; i < group->numChildren(); ++i) {
        auto bird = std::static_pointer_cast<plat::Sprite>(group->child(i));
        if (i == 0) {
            bird->setPosition(0, 0);
            bird->setScale(1, 1);
            bird->setVisible(true);
        } else {
            // Placed from the bird before it, -29 to 40 across and -19 to 30 down, so the flock
            // tends to trail off to the lower right of the first bird.
            x += r(70) - 30;
            y += r(50) - 20;
            bird->setPosition(x, y);
            double s = 0.07 * (5 + r(5));
            bird->setScale(s, s);
            bird->setVisible(r(2) == 1);
        }
        bird->setFrame(r(9));
        bird->play();
    }
    plat::TweenParams flight;
    flight.values[plat::TweenProperty::X] = aimX;
    flight.values[plat::TweenProperty::Y] = -100;
    // The whole flock is scaled toward 0.6 to 1.0 while it climbs to y -100.
    double s = 0.1 * (5 + r(5));
    flight.values[plat::TweenProperty::XScale] = s;
    flight.values[plat::TweenProperty::YScale] = s;
    flight.time = 100000 + r(5000);
    flight.tag = kFlightTag;
    std::weak_ptr<parallaxScroll> self = weak_from_this();
    flight.onComplete = [self] {
        if (auto scroller = self.lock()) scroller->startFlight();
    };
    // A new flight replaces the one under way.
    runtime_.app().tweens().cancel(flight_);
    flight_ = runtime_.app().tweens().to(scope_, group, std::move(flight));
}

// One half of an endless blink: down fades to toAlpha, up fades to 1, and the end of one starts
// the other by passing !down. Without a time the tween's default applies. It ends when the image
// or the scroller is gone, or when removeAll cancels the tag.
void parallaxScroll::startFade(const std::weak_ptr<plat::DisplayObject>& image, double toAlpha,
                               std::optional<double> time, bool down) {
    auto target = image.lock();
    if (!target) return;
    plat::TweenParams fade;
    fade.values[plat::TweenProperty::Alpha] = down ? toAlpha : 1.0;
    if (time) fade.time = *time;
    fade.tag = kFadeTag;
    std::weak_ptr<parallaxScroll> self = weak_from_this();
    fade.onComplete = [self, image, toAlpha, time, down] {
        if (auto s = self.lock()) s->startFade(image, toAlpha, time, !down);
    };
    runtime_.app().tweens().to(scope_, target, std::move(fade));
}

void parallaxScroll::startQuake() {
    for (auto& [index, l] : layers_) quakeLeg(l.group, -kQuakeHeight);
}

// Moves the group to y, then to -y and so on: 0 to -5, then 5, then -5, at 50 ms a leg. The chain
// has no end of its own; stopQuake cancels it.
void parallaxScroll::quakeLeg(const std::weak_ptr<plat::Group>& group, double y) {
    auto target = group.lock();
    if (!target) return;
    plat::TweenParams leg;
    leg.values[plat::TweenProperty::Y] = y;
    leg.time = kQuakeLegMs;
    leg.tag = kFlightTag;
    std::weak_ptr<parallaxScroll> self = weak_from_this();
    leg.onComplete = [self, group, y] {
        if (auto s = self.lock()) s->quakeLeg(group, -y);
    };
    // Finished legs are dropped first, or the list would grow by one handle per layer every 50 ms.
    std::erase_if(transitions_, [](const plat::TweenHandle& h) { return !h.isActive(); });
    transitions_.push_back(runtime_.app().tweens().to(scope_, target, std::move(leg)));
}

void parallaxScroll::stopQuake() {
    // By handle and not by tag, so the flock's flight, which carries the same tag, goes on.
    for (const auto& handle : transitions_) runtime_.app().tweens().cancel(handle);
    transitions_.clear();
    // A leg cut short leaves its layer off the line, somewhere from -5 to 5.
    for (auto& [index, l] : layers_) l.group->setY(0);
}

// ---- children ----------------------------------------------------------------

parallaxScroll::Layer& parallaxScroll::layer(int index) {
    auto it = layers_.find(index);
    plat::check(it != layers_.end(), "background layer " + std::to_string(index) + " is missing");
    return it->second;
}

const parallaxScroll::Layer* parallaxScroll::findLayer(int index) const {
    auto it = layers_.find(index);
    return it == layers_.end() ? nullptr : &it->second;
}

// Puts a node into a layer and starts counting its position. posX is kept apart from the node's
// own x because a body moves the node in the physics world, while wrapping works from the counted
// steps. Scale must be set beforehand for the box to fit; y is left to the caller.
void parallaxScroll::addChild(Layer& l, const std::shared_ptr<plat::DisplayObject>& node, double x, bool loop) {
    l.group->insert(node);
    node->setX(x);
    l.children.push_back(Child{node, x, loop});
    if (auto* physics = runtime_.physics(); physics && !node->bodyLink()) {
        plat::BodyDef def;
        def.type = plat::BodyType::Kinematic;
        def.touchesAnything = false;
        // At least 1 on each side, so a node without content still gives a box with an area.
        def.boxWidth = std::max(1.0, drawnWidth(*node));
        def.boxHeight = std::max(1.0, node->contentHeight() * std::abs(node->yScale()));
        physics->addBody(node, def);
    }
    // Something added mid-scroll moves with its layer at once.
    if (l.speedBefore && node->bodyLink()) node->bodyLink()->setLinearVelocity(*l.speedBefore * kFramesPerSecond, 0);
}

void parallaxScroll::addObject(const std::shared_ptr<plat::DisplayObject>& object, int layerIndex, double x, double y) {
    if (object->collisionCategory().empty()) object->setCollisionCategory("bgobj");
    addChild(layer(layerIndex), object, x, object->props().value("loop", false));
    object->setY(y);
}

void parallaxScroll::attachObjectTo(const std::shared_ptr<plat::DisplayObject>& object, int layerIndex, double x,
                                    double y) {
    // The object joins no group here and is held weakly, so its owner must place it in the display
    // and keep it.
    object->setPosition(x, y);
    followers_.push_back(Follower{object, layerIndex});
}

void parallaxScroll::prune(Layer& l) {
    // Run before loops that use lock() without a null test: what is left is alive and still in
    // this layer, so a node moved elsewhere is no longer scrolled.
    std::erase_if(l.children, [&](const Child& c) {
        auto node = c.node.lock();
        return !node || node->parent() != l.group.get();
    });
}

std::optional<double> parallaxScroll::stripWidth(int index) const {
    const Layer* l = findLayer(index);
    return l ? l->width : std::nullopt;
}

double parallaxScroll::groundWidth() const {
    // Layer 1 is the ground.
    const Layer* ground = findLayer(1);
    return ground && ground->width ? *ground->width : 0;
}

// Leftward: a child carried past the left margin comes back one strip
// further right; in a layer without a strip only looping ones come back
// (one ground-strip width on), the rest are hidden for good.
void parallaxScroll::recycleLeft(const Layer& l, Child& child, plat::DisplayObject& node) const {
    // Moves by one strip per call, node and counted position by the same amount so the two stay in
    // step. In a 1920 strip, posX -WRAPLEFT - 3 becomes 1917 - WRAPLEFT.
    if (child.posX >= -WRAPLEFT) return;
    double by = 0;
    if (l.width) {
        by = *l.width;
    } else if (child.loop) {
        by = groundWidth();
    } else {
        node.setVisible(false);
        return;
    }
    node.setX(node.x() + by);
    child.posX += by;
}

void parallaxScroll::recycleRight(const Layer& l, Child& child, plat::DisplayObject& node) const {
    // A layer without a strip wraps by the ground's width. With 1920 the limit is 920, so a child
    // at 925 goes to -995.
    const double width = l.width ? *l.width : groundWidth();
    if (child.posX <= width - 1000) return;
    if (!l.width && !child.loop) {
        node.setVisible(false);
        return;
    }
    node.setX(node.x() - width);
    child.posX -= width;
}

// A whole number shared by a layer's nodes, so the tiles of a strip do not drift apart. A positive
// speed moves left: layer speed 0.5 at speed_ 5 gives -2.5, and halves go up, so -2.
double parallaxScroll::roundedStep(const Layer& l) const { return isPause_ ? 0 : nearest(-(l.speed * speed_)); }

// ---- automatic scroll --------------------------------------------------------

void parallaxScroll::update() {
    for (auto& [index, l] : layers_) {
        prune(l);
        // The multiple is applied after rounding: a rounded -2 at a multiple of 2 gives -4 a
        // frame, or -240 a second for a body.
        const double step = roundedStep(l) * speedMultiple_;
        const bool changed = !l.speedBefore || *l.speedBefore != step;
        for (auto& child : l.children) {
            auto node = child.node.lock();
            if (plat::BodyLink* body = node->bodyLink()) {
                // The physics world carries the node at this velocity until it is set again, so it
                // is set only when the step differs from the last one. A pause makes the step 0
                // and stops the body this way.
                if (changed) body->setLinearVelocity(step * kFramesPerSecond, 0);
            } else {
                node->setX(node->x() + step);
            }
            child.posX += step;
            recycleLeft(l, child, *node);
        }
        l.speedBefore = step;
    }
}

void parallaxScroll::scroll() {
    speed_ = kScrollSpeed;
    speedMultiple_ = 1;
    if (birds_) startFlight();
    // A second scroll would otherwise leave two listeners, and the layers would move twice a
    // frame.
    stopListening();
    std::weak_ptr<parallaxScroll> self = weak_from_this();
    updateFunc_ = runtime_.app().addEnterFrame(scope_, [self](const plat::FrameEvent&) {
        if (auto s = self.lock()) s->update();
    });
    isPause_ = false;
}

void parallaxScroll::stopListening() {
    if (updateFunc_ == 0) return;
    runtime_.app().removeEnterFrame(updateFunc_);
    updateFunc_ = 0;
}

void parallaxScroll::stopScroll() {
    if (!isPause_) {
        // The flag goes first: update then gets a step of 0 and sets the bodies' velocity to 0.
        // Removing the listener alone would leave them gliding.
        isPause_ = true;
        update();
    }
    // Also from a pause: no listener outlives a stopped background.
    stopListening();
    if (birds_) runtime_.app().tweens().cancelTag(kFlightTag);
}

void parallaxScroll::pause() {
    // The listener stays on; this one update brings the bodies to rest without waiting for the
    // next frame.
    isPause_ = true;
    update();
}

// The next update finds a step unlike the 0 of the pause and gives the bodies their velocity
// again. This needs the listener scroll added; after stopScroll the flag alone moves nothing.
void parallaxScroll::resume() { isPause_ = false; }

double parallaxScroll::getSpeed() const { return isPause_ ? 0 : speed_ * speedMultiple_; }

// ---- stepped scroll ------------------------------------------------------------

void parallaxScroll::scrollWithDistance(double distance, double timeMs, std::function<void()> onComplete) {
    // Steps are whole frames; a time under one frame makes one step.
    const int steps = std::max(1, static_cast<int>(nearest(timeMs * kFramesPerSecond / 1000)));
    // 300 in 1000 ms makes 60 steps of 5. At a time of 0 there is one step of the whole distance,
    // which also avoids dividing by 0. A negative distance gives a negative speed and moves the
    // background the other way.
    const double p = timeMs > 0 ? distance / timeMs * 1000 / kFramesPerSecond : distance;
    speed_ = p;
    const double goal = std::abs(nearest(distance));
    struct Progress {
        double covered = 0;
        bool done = false;
    };
    auto progress = std::make_shared<Progress>();
    std::weak_ptr<parallaxScroll> self = weak_from_this();
    timers_[kSteppedTimer].cancel();
    timers_[kSteppedTimer] = runtime_.app().performWithDelay(
        scope_, 1,
        [self, p, goal, steps, progress, onComplete = std::move(onComplete)](const plat::TimerEvent& event) {
            auto s = self.lock();
            if (!s) return;
            // build leaves the scroller paused, and roundedStep gives 0 while it is.
            s->isPause_ = false;
            s->updatePixel();
            s->updateFollowers();
            // p is added unrounded, so the end is measured against the distance asked for and not
            // against the layers' whole-pixel steps.
            progress->covered += p;
            // Complete at the first step that reaches the distance, or at the
            // last step when rounding leaves it short: exactly once either way.
            bool reached = std::abs(nearest(progress->covered)) >= goal || event.count >= steps;
            // Rounding can reach the goal early: 10 in 1000 ms adds about 0.167 a step, and 9.67
            // at step 58 already counts as 10. The remaining steps still move the layers; done
            // keeps them from calling onComplete again.
            if (reached && !progress->done) {
                progress->done = true;
                if (onComplete) onComplete();
            }
        },
        steps);
}

// The stepped scroll's own mover: it shifts nodes by x even when they have a body, and leaves out
// speedMultiple_. The sign of speed_ picks the edge at which children wrap.
void parallaxScroll::updatePixel() {
    for (auto& [index, l] : layers_) {
        prune(l);
        const double step = roundedStep(l);
        for (auto& child : l.children) {
            auto node = child.node.lock();
            node->setX(node->x() + step);
            child.posX += step;
            if (speed_ >= 0) recycleLeft(l, child, *node);
            else recycleRight(l, child, *node);
        }
        l.speedBefore = step;
    }
}

void parallaxScroll::updateFollowers() {
    // Expired followers go first, as the loop uses lock() without a test.
    std::erase_if(followers_, [](const Follower& f) { return f.obj.expired(); });
    for (auto& follower : followers_) {
        const Layer* l = findLayer(follower.followLayer);
        if (!l) continue;
        follower.obj.lock()->translate(roundedStep(*l), 0);
    }
}

// ---- hand pan ----------------------------------------------------------------

void parallaxScroll::shift(double d) {
    // Moves the groups and not their children, so posX and wrapping do not notice a pan. A layer
    // goes its share: 10 at a layer speed of 0.5 is 5.
    for (auto& [index, l] : layers_) l.group->setX(l.group->x() + d * l.speed);
    std::erase_if(followers_, [](const Follower& f) { return f.obj.expired(); });
    for (auto& follower : followers_) {
        if (const Layer* l = findLayer(follower.followLayer)) follower.obj.lock()->translate(d * l->speed, 0);
    }
}

// Shifts first and corrects afterwards, through shift again, so that layers and followers keep
// their proportions to the ground. With a ground 1920 wide at speed 1, its x is held between -960
// and LEFTMARGIN. The correction is scaled by the layer speed as well, so it meets the limit
// exactly at a ground speed of 1.
void parallaxScroll::pan(double d) {
    shift(d);
    const Layer* ground = findLayer(1);
    if (!ground) return;
    const double x1 = ground->group->x();
    const double lower = -(getLayerWidth(1) - kContentWidth);
    if (x1 > LEFTMARGIN) shift(LEFTMARGIN - x1);
    else if (x1 < lower) shift(lower - x1);
}

void parallaxScroll::farLeft() { pan(LEFTMARGIN - getLayerPosX(1)); }

// Asks for more than is left and lets pan pull back: at a ground speed of 1, from x 0 with a width
// of 1920, it goes past -1920 and ends at -960.
void parallaxScroll::farRight() { pan(-(LEFTMARGIN + getLayerWidth(1) - getLayerPosX(1))); }

// ---- lookups -------------------------------------------------------------------

const BgObject* parallaxScroll::getObjectByTag(const std::string& tag) const {
    // The first match wins. The pointer leads into objects_, so it is dead once build or removeAll
    // clears the list.
    for (const auto& deco : objects_) {
        if (!deco.tag.empty() && deco.tag == tag) return &deco;
    }
    return nullptr;
}

void parallaxScroll::hideNPCs() {
    for (const auto& deco : objects_) {
        if (deco.npc) deco.obj->setVisible(false);
    }
}

std::shared_ptr<plat::Group> parallaxScroll::getLayer(int index) const {
    const Layer* l = findLayer(index);
    return l ? l->group : nullptr;
}

// Adds up widths in drawing order, counting a child only when its middle, for a left-anchored
// node, lies past the sum so far. Tiles in a row thus add up, while something standing on them
// does not: a 50 wide object at 100 reaches 125, well short of 1920.
double parallaxScroll::getLayerWidth(int index) const {
    const Layer* l = findLayer(index);
    if (!l) return 0;
    double extent = 0;
    for (const auto& child : l->group->children()) {
        const double w = drawnWidth(*child);
        if (child->x() + w / 2 > extent) extent += w;
    }
    return extent;
}

double parallaxScroll::getLayerPosX(int index) const {
    const Layer* l = findLayer(index);
    return l ? l->group->x() : 0;
}

// The counted position, which wrapping uses, and not the node's x. Empty for an unknown layer or a
// node the layer does not hold.
std::optional<double> parallaxScroll::posX(int index, const plat::DisplayObject& child) const {
    const Layer* l = findLayer(index);
    if (!l) return std::nullopt;
    for (const auto& c : l->children) {
        if (c.node.lock().get() == &child) return c.posX;
    }
    return std::nullopt;
}

void parallaxScroll::removeAll() {
    // Stops motion at its sources. A waiting onOff timer would otherwise start a new fade after
    // the fades were cancelled. The quake handles can be dropped unused, since their legs carry
    // the flight tag.
    stopListening();
    for (auto& [name, timer] : timers_) timer.cancel();
    timers_.clear();
    runtime_.app().tweens().cancelTag(kFadeTag);
    runtime_.app().tweens().cancelTag(kFlightTag);
    transitions_.clear();
    sheet_.reset();
    objects_.clear();
}

}  // namespace ov
