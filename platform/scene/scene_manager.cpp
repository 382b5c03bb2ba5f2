/*
 * Creates scenes from registered factories on first use and switches between them by name.
 * gotoScene queues requests and runs them one by one through change(), which gets its scene from
 * ensureCreated(). The names in current_ and entering_ protect the scenes in use from
 * removeScene() and removeHidden(). Views hang in the shared layer, so removing a scene also means
 * detaching its view.
 */
#include "platform/scene/scene_manager.h"

#include "platform/app/error.h"

namespace plat {

SceneManager::SceneManager(std::shared_ptr<Group> layer) : layer_(std::move(layer)) {}

SceneManager::~SceneManager() { removeAll(); }

// Unlike destroy(), this calls no hide or destroy hooks. The factories stay, so a scene can be
// created again afterwards.
void SceneManager::removeAll() {
    for (auto& [name, scene] : scenes_) scene->view_->removeSelf();
    scenes_.clear();
    queue_.clear();
    current_.clear();
    previous_.clear();
    entering_.clear();
}

void SceneManager::registerScene(const std::string& name, SceneFactory factory) {
    factories_[name] = std::move(factory);
}

Scene* SceneManager::find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

Scene* SceneManager::current() const { return current_.empty() ? nullptr : find(current_); }

// params reach create() on the first call alone; for an existing scene they are ignored here, and
// change() passes them to show().
Scene& SceneManager::ensureCreated(const std::string& name, const Json& params) {
    if (Scene* existing = find(name)) return *existing;
    auto factory = factories_.find(name);
    if (factory == factories_.end()) raise("scene not found: " + name);
    auto scene = factory->second();
    check(scene != nullptr, "scene factory returned nothing: " + name);
    scene->name_ = name;
    scene->view_->setVisible(false);
    // Views are placed at the content origin; their anchors don't apply.
    scene->view_->setAnchor(0, 0);
    layer_->insert(scene->viewPtr());
    Scene& ref = *scene;
    // Stored before create() runs, so the scene can already be found by name from inside it. ref
    // is needed because the pointer has been moved away.
    scenes_[name] = std::move(scene);
    ref.create(params);
    return ref;
}

void SceneManager::gotoScene(const std::string& name, const Json& params) {
    // Checked before queueing, so an unknown name raises at the caller even while another change
    // is running.
    if (!factories_.count(name) && !find(name)) raise("scene not found: " + name);
    queue_.push_back({name, params});
    // A call made from a scene hook returns here, and the outer loop below runs its request next
    // in line.
    if (changing_) return;
    changing_ = true;
    try {
        while (!queue_.empty()) {
            Request request = std::move(queue_.front());
            queue_.pop_front();
            change(request);
        }
    } catch (...) {
        // After an exception the waiting requests are dropped and the flag is cleared; otherwise
        // later calls would queue without ever running.
        changing_ = false;
        entering_.clear();
        queue_.clear();
        throw;
    }
    changing_ = false;
}

void SceneManager::change(const Request& request) {
    Scene& next = ensureCreated(request.name, request.params);
    // The scene being entered is not "hidden" while its show runs.
    entering_ = request.name;
    Scene* leaving = current();
    if (leaving) leaving->hide(ScenePhase::Will);
    next.view_->toFront();
    next.show(ScenePhase::Will, request.params);
    // Entering the current scene again runs all four hooks on that one scene, and this test keeps
    // its view visible throughout. previous_ then equals current_.
    if (leaving && leaving != &next) leaving->view_->setVisible(false);
    next.view_->setVisible(true);
    if (!current_.empty()) previous_ = current_;
    current_ = request.name;
    if (observer_) observer_(current_);
    if (leaving) leaving->hide(ScenePhase::Did);
    next.show(ScenePhase::Did, request.params);
    entering_.clear();
}

void SceneManager::loadScene(const std::string& name, const Json& params) { ensureCreated(name, params); }

void SceneManager::destroy(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    auto scene = std::move(it->second);
    // The entry is erased before the hook runs, so a nested removal of the same name finds
    // nothing. The local pointer keeps the scene alive until its view is detached.
    scenes_.erase(it);
    scene->destroy();
    scene->view_->removeSelf();
}

void SceneManager::removeScene(const std::string& name) {
    if (name == current_ || name == entering_) return;
    destroy(name);
}

void SceneManager::removeHidden() {
    // Names are collected first because destroy() erases from scenes_, which would invalidate the
    // loop's iterator.
    std::vector<std::string> hidden;
    for (auto& [name, scene] : scenes_)
        if (name != current_ && name != entering_) hidden.push_back(name);
    for (auto& name : hidden) destroy(name);
}

}  // namespace plat
