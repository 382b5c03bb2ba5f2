#pragma once
// Named scenes entered by name with a parameter record and no transition.
// Order of one change: create (first time), current hide(will), next
// show(will), swap, current hide(did), next show(did). Hidden scenes keep
// their views until removeHidden() or removeScene(). A gotoScene made while a
// change is running waits until that change is over.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/scene.h"

namespace plat {

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

class SceneManager {
public:
    // Scene views are inserted into `layer`.
    explicit SceneManager(std::shared_ptr<Group> layer);
    ~SceneManager();

    void registerScene(const std::string& name, SceneFactory factory);
    bool hasScene(const std::string& name) const { return factories_.count(name) != 0; }

    // Raises a ScriptError for a name nobody registered.
    void gotoScene(const std::string& name, const Json& params = Json::object());
    // Creates the scene (if not yet created) without showing it.
    void loadScene(const std::string& name, const Json& params = Json::object());
    // Destroys a hidden scene; the current scene is kept.
    void removeScene(const std::string& name);
    // Destroys every scene that is not the current one.
    void removeHidden();
    // Every scene goes, the current one too, as when the manager goes: a run's
    // end, before what the scenes were made from.
    void removeAll();

    // Empty when there is none.
    std::string currentName() const { return current_; }
    std::string previousName() const { return previous_; }
    Scene* current() const;
    Scene* find(const std::string& name) const;

    const std::shared_ptr<Group>& layer() const { return layer_; }
    // Told the name of each scene as it becomes current.
    void setChangeObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }

private:
    struct Request {
        std::string name;
        Json params;
    };
    Scene& ensureCreated(const std::string& name, const Json& params);
    void change(const Request& request);
    void destroy(const std::string& name);

    std::shared_ptr<Group> layer_;
    std::map<std::string, SceneFactory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::string current_, previous_, entering_;
    std::deque<Request> queue_;
    std::function<void(const std::string&)> observer_;
    bool changing_ = false;
};

}  // namespace plat
