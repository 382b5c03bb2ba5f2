#pragma once
// The scrolling scenery: up to seven layers of image tiles built from a
// background description, each a ring that travels at its own share of one
// scroll speed, with decorations, a bird flock and texts standing on them.
// It moves by the automatic scroll (every frame, by velocity), the stepped
// scroll (a distance in a time) or the hand pan, and can quake.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/scenery/layersetter.h"
#include "core/scenery/positionupdater.h"
#include "platform/app/listeners.h"
#include "platform/app/owner_scope.h"
#include "platform/app/timer.h"
#include "platform/app/tween.h"
#include "platform/display/node.h"
#include "platform/display/sheet.h"
#include "platform/json/json_util.h"

namespace plat {
class Runtime;
}

namespace ov {

class GameContext;

// A decoration of the background, as the village and the cut-scenes find it.
struct BgObject {
    std::shared_ptr<plat::DisplayObject> obj;
    std::string tag;
    bool npc = false;
    bool loop = false;
    // A sign's exclamation mark and its frame switch ("on" / "off").
    std::shared_ptr<plat::DisplayObject> exc;
    std::function<void(const std::string& state)> change;
};

class parallaxScroll : public BackgroundSpeed, public std::enable_shared_from_this<parallaxScroll> {
public:
    static constexpr double LEFTMARGIN = 0;
    static constexpr double WRAPLEFT = 600;
    static constexpr double kBuildSpeed = 6;
    static constexpr double kScrollSpeed = 8;

    // The context outlives the scroller: its timers, tweens and frame
    // listener are given back when the scroller goes.
    explicit parallaxScroll(GameContext& context);
    ~parallaxScroll() override;

    // Builds the background from a description; it stands still afterwards
    // (the flock and the fades already move).
    void initialize(std::shared_ptr<layerSetter> layers, const plat::Json& bgData);

    void scroll();
    void stopScroll();
    void pause();
    void resume();
    void setSpeed(double speed) { speed_ = speed; }
    void setSpeedMultiple(double multiple) { speedMultiple_ = multiple; }
    // 0 while paused, else speed times the multiple (points per frame).
    double getSpeed() const override;

    // Covers `distance` points (negative: the scenery moves right) in
    // `timeMs`; onComplete runs once, when the distance is covered.
    void scrollWithDistance(double distance, double timeMs, std::function<void()> onComplete = {});

    void goLeft(double amount = 10) { pan(-amount); }
    void goRight(double amount = 10) { pan(amount); }
    void farLeft();
    void farRight();

    // Into layer `layer` at (x, y); it scrolls and recycles with the layer.
    void addObject(const std::shared_ptr<plat::DisplayObject>& object, int layer, double x, double y);
    // Placed by the caller; moves with the layer in stepped scrolls and pans only.
    void attachObjectTo(const std::shared_ptr<plat::DisplayObject>& object, int layer, double x, double y);

    // The first decoration in build order with that tag, or null.
    const BgObject* getObjectByTag(const std::string& tag) const;
    void hideNPCs();

    std::shared_ptr<plat::Group> getLayer(int layer) const;
    double getLayerWidth(int layer) const;
    double getLayerPosX(int layer) const;
    // The strip width of a layer; nothing for a layer without tiles.
    std::optional<double> stripWidth(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }

    void startQuake();
    void stopQuake();

    // One frame of the automatic scroll.
    void update();
    // One step of the stepped scroll, for the layers and for the followers.
    void updatePixel();
    void updateFollowers();

    // Ends timers, fades, flights and quake legs and drops the sheet; the
    // layer groups go with the layer setter.
    void removeAll();

    bool isPause() const { return isPause_; }
    bool isScrolling() const { return updateFunc_ != 0; }
    double speed() const { return speed_; }
    double speedMultiple() const { return speedMultiple_; }
    bool hasBirds() const { return birds_; }
    const std::vector<BgObject>& objects() const { return objects_; }
    const plat::Json& data() const { return data_; }
    // The tracked position of a child of a layer (what recycling reads).
    std::optional<double> posX(int layer, const plat::DisplayObject& child) const;
    std::shared_ptr<plat::Group> flock() const { return flock_.lock(); }

private:
    struct Child {
        std::weak_ptr<plat::DisplayObject> node;
        double posX = 0;
        bool loop = false;
    };
    struct Layer {
        std::shared_ptr<plat::Group> group;
        double speed = 0;
        std::optional<double> speedBefore;
        std::optional<double> width;  // the strip's; none without tiles
        std::vector<Child> children;
    };
    struct Follower {
        std::weak_ptr<plat::DisplayObject> obj;
        int followLayer = 0;
    };

    Layer& layer(int index);
    const Layer* findLayer(int index) const;
    // The whole-point step of a layer at the current speed (0 while paused).
    double roundedStep(const Layer& layer) const;
    double groundWidth() const;
    void layStrip(int index, const plat::Json& frames, double y);
    void buildDecoration(const plat::Json& entry, std::size_t serial);
    void build(std::shared_ptr<layerSetter> layers, const plat::Json& bgData);
    void buildFlock(const plat::Json& entry);
    void buildText(const plat::Json& entry);
    void startFlight();
    void startFade(const std::weak_ptr<plat::DisplayObject>& image, double toAlpha, std::optional<double> time,
                   bool down);
    void quakeLeg(const std::weak_ptr<plat::Group>& group, double y);
    std::shared_ptr<plat::DisplayObject> frameImage(const std::string& name) const;
    std::shared_ptr<plat::DisplayObject> animatedImage(const plat::Json& sequences) const;
    void addChild(Layer& layer, const std::shared_ptr<plat::DisplayObject>& node, double x, bool loop);
    void recycleLeft(const Layer& layer, Child& child, plat::DisplayObject& node) const;
    void recycleRight(const Layer& layer, Child& child, plat::DisplayObject& node) const;
    void prune(Layer& layer);
    void shift(double d);
    void pan(double d);
    void stopListening();

    GameContext& context_;
    plat::Runtime& runtime_;
    plat::OwnerScope scope_;
    std::shared_ptr<layerSetter> layerSetter_;
    plat::Json data_;
    std::shared_ptr<plat::ImageSheet> sheet_;
    std::map<int, Layer> layers_;
    std::vector<BgObject> objects_;
    std::vector<Follower> followers_;
    std::vector<plat::TweenHandle> transitions_;
    std::map<std::string, plat::TimerHandle> timers_;
    bool isPause_ = true;
    double speed_ = kBuildSpeed;
    double speedMultiple_ = 1;
    bool birds_ = false;
    double birdAlpha_ = 1;
    std::weak_ptr<plat::Group> flock_;
    plat::TweenHandle flight_;
    plat::ListenerId updateFunc_ = 0;
};

}  // namespace ov
