#pragma once
// What the position updater moves for an image wrapper (its `obj`): the
// wrapped display object, with the wrapper's followers taken along.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenery/positionupdater.h"

namespace ov {

class ActorImage : public UpdaterObj {
public:
    ActorImage(std::weak_ptr<plat::DisplayObject> node, std::string name)
        : node_(std::move(node)),
          name_(std::move(name)) {}

    std::shared_ptr<plat::DisplayObject> display_obj() const override { return node_.lock(); }
    void gotDown() override;
    void goneLeft() override;
    std::string printedForm() const override { return name_; }
    void moveByVelocity(plat::BodyLink& body, double vx, double vy) override;
    void moveBy(plat::DisplayObject& target, double dx, double dy) override;

    // Followers move with the image; moveY false keeps them on their own line.
    void addFollower(const std::shared_ptr<plat::DisplayObject>& follower, bool moveY);
    void removeFollower(const plat::DisplayObject& follower);
    // Moves every follower by (dx, dy).
    void moveFollowers(double dx, double dy);

    // What the updater's landing and leaving at the left edge call.
    void setEdgeCallbacks(std::function<void()> onDown, std::function<void()> onLeft);
    const std::string& name() const { return name_; }

private:
    struct Follower {
        std::weak_ptr<plat::DisplayObject> obj;
        bool moveY = true;
    };
    void dropGoneFollowers();

    std::weak_ptr<plat::DisplayObject> node_;
    std::vector<Follower> followers_;
    std::function<void()> onDown_, onLeft_;
    std::string name_;
};

}  // namespace ov
