#pragma once
// Everything the game stands on, in one place: the loop, the stage and its
// scenes, device and files, storage boxes, settings and the random generator.
// The game builds one with real parts; tests build one on the virtual clock
// with temporary folders (TestRuntime). Services that other platform modules
// provide (HTTP, physics, audio, phone services) are plugged in by pointer.

#include <memory>
#include <string>

#include "platform/app/app.h"
#include "platform/app/random.h"
#include "platform/app/recorder.h"
#include "platform/device/device.h"
#include "platform/display/node.h"
#include "platform/display/sheet_library.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/settings/settings.h"
#include "platform/storage/box.h"

namespace plat {

class Audio;
class AlertService;
class HttpClient;
class PhysicsWorld;
class StoreService;
class AdService;
class NotificationService;
class PushService;
class AnalyticsService;
class SocialPostService;
class SocialLoginService;
class GameCentreService;
class ClipboardService;
class SystemService;

// The phone's services, plugged in by the application (desktop stand-ins) or
// a test (fakes); a slot is null when nothing is plugged in.
struct Services {
    StoreService* store = nullptr;
    AdService* ads = nullptr;
    NotificationService* notifications = nullptr;
    PushService* push = nullptr;
    AnalyticsService* analytics = nullptr;
    SocialPostService* socialPost = nullptr;
    SocialLoginService* socialLogin = nullptr;
    GameCentreService* gameCentre = nullptr;
    ClipboardService* clipboard = nullptr;
    SystemService* system = nullptr;
};

struct RuntimeConfig {
    bool virtualClock = false;
    DeviceConfig device;
    Settings settings;
    std::uint32_t seed = 1;
};

class Runtime {
public:
    static constexpr double kContentWidth = 960;
    static constexpr double kContentHeight = 640;

    explicit Runtime(RuntimeConfig config);
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The installed runtime; raises a ScriptError when there is none.
    static Runtime& current();
    static bool installed();

    App& app() { return *app_; }
    Device& device() { return *device_; }
    Random& random() { return *random_; }
    void setRandom(std::unique_ptr<Random> random) { random_ = std::move(random); }
    const Settings& settings() const { return settings_; }
    BoxStore& boxes() { return *boxes_; }
    // The root of the display list: the scenes' layer first, overlays above.
    Group& stage() { return *stage_; }
    const std::shared_ptr<Group>& stagePtr() const { return stage_; }
    SceneManager& scenes() { return *scenes_; }
    // Touches on the stage (the window's mouse, or tests, feed it).
    Input& input() { return *input_; }
    // Image sheets from the application's imageAtlases/ descriptors.
    SheetLibrary& sheets() { return *sheets_; }

    // The --record sink; scene changes are recorded by the runtime itself.
    Recorder& recorder() { return recorder_; }

    // The native alerts (platform/widget/alert.h installs itself here).
    AlertService* alerts() const { return alerts_; }
    void setAlerts(AlertService* alerts) { alerts_ = alerts; }

    HttpClient* http() const { return http_; }
    void setHttp(HttpClient* http) { http_ = http; }
    PhysicsWorld* physics() const { return physics_; }
    void setPhysics(PhysicsWorld* physics) { physics_ = physics; }
    Services& services() { return services_; }
    // The sound device, effects and music channel; null when none is plugged in.
    Audio* audio() const { return audio_; }
    void setAudio(Audio* audio) { audio_ = audio; }

private:
    std::unique_ptr<App> app_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Random> random_;
    Settings settings_;
    std::unique_ptr<BoxStore> boxes_;
    std::shared_ptr<Group> stage_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SheetLibrary> sheets_;
    Recorder recorder_;
    HttpClient* http_ = nullptr;
    AlertService* alerts_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    Services services_;
    Audio* audio_ = nullptr;
    Runtime* previous_ = nullptr;
};

// Shorthands for game code.
inline App& app() { return Runtime::current().app(); }
inline double getTimer() { return Runtime::current().app().getTimer(); }
inline TimerHandle performWithDelay(const Owner& owner, double ms, TimerFn fn, int iterations = 1) {
    return Runtime::current().app().performWithDelay(owner, ms, std::move(fn), iterations);
}
inline TweenService& transition() { return Runtime::current().app().tweens(); }
inline int random(int a, int b) { return Runtime::current().random().range(a, b); }

// A runtime on the virtual clock with fresh temporary folders, removed again
// when it goes; for tests and headless tools.
// Made first and removed last, around the runtime that uses it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class TestRuntime : private TempFolder, public Runtime {
public:
    explicit TestRuntime(Settings settings = Settings(), std::uint32_t seed = 1);
    const std::string& root() const { return path(); }

private:
    static RuntimeConfig makeConfig(const std::string& root, Settings settings, std::uint32_t seed);
};

}  // namespace plat
