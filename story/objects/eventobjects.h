#pragma once
// The objects a cut-scene's "init" records build before it runs: scrolling
// backgrounds, skeletons, shadows, texts, pictures, sprites and the hero.
// The kind is the first of the seven kind keys its options hold; each object
// keeps the record's tag, and commands find the first object with a tag.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/heroes/playercharacter.h"
#include "core/scenery/layersetter.h"
#include "core/scenery/parallax.h"
#include "core/scenery/spineloader.h"
#include "core/ui/uibase.h"
#include "platform/display/rect.h"
#include "story/base/eventscript.h"
#include "story/base/storyports.h"
#include "story/objects/skeletonsettings.h"

namespace ov {

enum class EventObjectKind { Parallax, Skeleton, Shadow, Text, Pic, Sprite, Pc };

// The kind keys in the order they are tried.
inline constexpr const char* kEventObjectKinds[] = {"parallax", "skeleton", "shadow", "text", "pic", "sprite", "pc"};

struct EventObject {
    EventObjectKind kind = EventObjectKind::Pic;
    std::string tag;
    // What fades, moves and hides: the picture, text, sprite or shadow, the
    // skeleton's display object; null for the hero and the background.
    std::shared_ptr<plat::DisplayObject> display;
    std::shared_ptr<plat::Sprite> sprite;
    std::shared_ptr<SpineLoader> skeleton;
    std::shared_ptr<parallaxScroll> parallax;
    std::shared_ptr<PlayerCharacter> pc;
    const SkeletonSetting* settings = nullptr;
    double adjustY = 0;  // a shadow's distance below what it follows
    EventObject* shadow = nullptr;  // the shadow following this object

    bool isDisplay() const { return static_cast<bool>(display); }
    plat::Point position() const;
};

const char* kindName(EventObjectKind kind);

class EventObjects {
public:
    // `owner` is the module: its sheet and group hold pictures, texts and
    // sprites; `layers` its layer setter.
    EventObjects(StoryServices& services, UIBase& owner, std::shared_ptr<layerSetter> layers);
    ~EventObjects();
    EventObjects(const EventObjects&) = delete;
    EventObjects& operator=(const EventObjects&) = delete;

    // Builds the objects of every init record, in record order, then loads
    // the "eventScene" sounds. Raises on an init record it cannot build.
    void initObjects(const std::vector<EventRecord>& records);
    // The first object in creation order with that tag; raises when none has it.
    EventObject& getObjByTag(const std::string& tag);
    // A black rectangle over the content area, in the owner's group.
    std::shared_ptr<plat::Rect> newBlack();

    // The last background built, or null.
    const std::shared_ptr<parallaxScroll>& bg() const { return bg_; }
    const std::vector<std::unique_ptr<EventObject>>& objects() const { return objects_; }

    // Tears down the wrappers, backgrounds and heroes, last built first.
    void removeAll();

private:
    EventObject& build(const EventRecord& record);
    void buildParallax(EventObject& object, const std::string& name);
    void buildSkeleton(EventObject& object, const EventRecord& record, const std::string& key);
    void buildShadow(EventObject& object, const EventRecord& record, const std::string& followed);
    void buildText(EventObject& object, const EventRecord& record, const plat::Json& value);
    void buildPic(EventObject& object, const EventRecord& record, const std::string& value);
    void buildSprite(EventObject& object, const EventRecord& record, const std::string& key);
    void buildPc(EventObject& object, const EventRecord& record, const std::string& className);
    std::shared_ptr<plat::Group> rovazoRoom();
    void putOnLayer(const std::shared_ptr<plat::DisplayObject>& display, const plat::Json& options,
                    const char* fallback = nullptr);

    StoryServices& services_;
    UIBase& owner_;
    std::shared_ptr<layerSetter> layers_;
    std::vector<std::unique_ptr<EventObject>> objects_;
    std::vector<std::function<void()>> teardown_;
    std::shared_ptr<parallaxScroll> bg_;
    std::shared_ptr<plat::ImageSheet> rovazoSheet_;
};

}  // namespace ov
