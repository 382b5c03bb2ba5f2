#pragma once
// A named screen of the scene manager. Its view is a display group that the
// manager shows and hides; the scene builds into it in create().

#include <memory>
#include <string>

#include "platform/display/node.h"
#include "platform/json/json_util.h"

namespace plat {

enum class ScenePhase { Will, Did };

class Scene {
public:
    virtual ~Scene() = default;
    virtual void create(const Json& /*params*/) {}
    virtual void show(ScenePhase /*phase*/, const Json& /*params*/) {}
    virtual void hide(ScenePhase /*phase*/) {}
    virtual void destroy() {}

    Group& view() { return *view_; }
    const std::shared_ptr<Group>& viewPtr() const { return view_; }
    const std::string& name() const { return name_; }

private:
    friend class SceneManager;
    std::shared_ptr<Group> view_ = std::make_shared<Group>();
    std::string name_;
};

}  // namespace plat
