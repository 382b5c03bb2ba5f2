/*
 * Builds the platform's parts in order of dependency and installs the result as the current
 * runtime. The clock feeds the app, the device supplies the folders for storage and sheets, and
 * the stage carries the scene layer and input. Runtimes nest: each remembers the one it replaced
 * and puts it back when destroyed, so they must be destroyed in reverse order of construction. The
 * test variant runs the same constructor on a configuration rooted in a temporary folder.
 */
#include "platform/runtime/runtime.h"

#include <stdlib.h>

#include <filesystem>

#include "platform/display/text.h"

namespace plat {

namespace {
Runtime* gRuntime = nullptr;
}

// config.settings is moved from here, so the body must read settings_ instead. previous_ takes the
// old pointer before the body overwrites it.
Runtime::Runtime(RuntimeConfig config) : settings_(std::move(config.settings)), previous_(gRuntime) {
    std::unique_ptr<Clock> clock;
    if (config.virtualClock) clock = std::make_unique<VirtualClock>();
    else clock = std::make_unique<SteadyClock>();
    app_ = std::make_unique<App>(std::move(clock));
    // Either source can turn the simulator on. The merged value is written back to config so that
    // the app and the device agree.
    config.device.simulator = config.device.simulator || settings_.flag("simulator");
    app_->setSimulator(config.device.simulator);
    device_ = std::make_unique<Device>(config.device);
    random_ = std::make_unique<SeededRandom>(config.seed);
    boxes_ = std::make_unique<BoxStore>(device_->documentsDirectory());
    stage_ = std::make_shared<Group>();
    stage_->setAnchor(0, 0);
    auto sceneLayer = std::make_shared<Group>();
    sceneLayer->setAnchor(0, 0);
    stage_->insert(sceneLayer);
    scenes_ = std::make_unique<SceneManager>(sceneLayer);
    const Json* fonts = settings_.find("fonts");
    // The font library is shared beyond this runtime, so a missing "fonts" setting passes an empty
    // mapping instead of skipping the call.
    FontLibrary::shared().setMapping(fonts ? *fonts : Json::object());
    // The raw app pointer stays valid because app_ is declared before input_ and so is destroyed
    // after it.
    input_ = std::make_unique<Input>(stage_, [app = app_.get()] { return app->getTimer(); });
    sheets_ = std::make_unique<SheetLibrary>(
        device_->resourceDirectory() + "/imageAtlases",
        std::vector<std::string>{device_->documentsDirectory(), device_->resourceDirectory()});
    scenes_->setChangeObserver([this](const std::string& name) { recorder_.record("scene", name); });
    // Installed last: if a step above throws, the former runtime is still the current one.
    gRuntime = this;
    App::setCurrent(app_.get());
}

Runtime::~Runtime() {
    // Scenes go first, while this runtime is still installed, so their destructors can still reach
    // it through Runtime::current().
    scenes_.reset();
    gRuntime = previous_;
    App::setCurrent(previous_ ? &previous_->app() : nullptr);
}

Runtime& Runtime::current() {
    check(gRuntime != nullptr, "no runtime installed");
    return *gRuntime;
}

bool Runtime::installed() { return gRuntime != nullptr; }

RuntimeConfig TestRuntime::makeConfig(const std::string& root, Settings settings, std::uint32_t seed) {
    RuntimeConfig config;
    config.virtualClock = true;
    config.device.documentsDirectory = root + "/documents";
    config.device.temporaryDirectory = root + "/tmp";
    const char* source = std::getenv("OV_SOURCE_DIR");
    // Tests and benchmarks start from any folder: OV_SOURCE_DIR's assets, else those of the tree they were built from.
    config.device.resourceDirectory = source && *source ? std::string(source) + "/assets" : std::string(OV_ASSETS_DIR);
    config.settings = std::move(settings);
    config.seed = seed;
    return config;
}

TempFolder::TempFolder() {
    // mkdtemp replaces the six X's in place, so it needs this writable string, which afterwards
    // holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "ostravine-test-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr, "cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports file errors without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestRuntime::TestRuntime(Settings settings, std::uint32_t seed)
    : Runtime(makeConfig(TempFolder::path(), std::move(settings), seed)) {}

}  // namespace plat
