#include "app/run_game.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "app/cli/command_line.h"
#include "app/game_ui.h"
#include "app/play/playscript.h"
#include "app/play/screenshot_writer.h"
#include "app/play/scriptedplayer.h"
#include "app/run_timings.h"
#include "app/scene_registry.h"
#include "app/cli/setting_types.h"
#include "app/startup_session.h"
#include "core/game_context.h"
#include "core/globals.h"
#include "core/initials.h"
#include "core/main.h"
#include "online/gateway/module_network.h"
#include "platform/app/record_listener.h"
#include "platform/audio/audio.h"
#include "platform/device/private_directory.h"
#include "platform/net/curl_http_client.h"
#include "platform/physics/physics_world.h"
#include "platform/services/desktop_services.h"
#include "platform/render/program_entry.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/runtime/runtime.h"
#include "platform/widget/alert.h"
#include "screens/shop/store.h"

namespace {

std::string defaultDocumentsDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ostravine";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ostravine";
    return (std::filesystem::temp_directory_path() / "ostravine-documents").string();
}

// The seed a run was asked to keep, so that it can be repeated: --seed N,
// else the setting "development.seed"; none leaves the draws to the clock.
std::optional<std::uint32_t> fixedSeed(const ov::CommandLine& options, const plat::Settings& settings) {
    if (options.seed) return options.seed;
    const plat::Json* setting = settings.find("development.seed");
    if (!setting) return std::nullopt;
    if (!setting->is_number_unsigned() || setting->get<std::uint64_t>() > UINT32_MAX) {
        throw plat::SettingsError("development.seed must be a whole number from 0 to 4294967295");
    }
    return static_cast<std::uint32_t>(setting->get<std::uint64_t>());
}

plat::RuntimeConfig makeConfig(const ov::CommandLine& options, plat::Settings settings,
                               std::optional<std::uint32_t> seed) {
    plat::RuntimeConfig config;
    config.virtualClock = options.headless;
    config.device.resourceDirectory = settings.text("resourceDirectory", OV_ASSETS_DIR);
    config.device.documentsDirectory = settings.text("documentsDirectory", defaultDocumentsDirectory());
    // A folder of this process's own inside the user's private one: two games
    // at once (a second window, tests side by side) must not download into
    // the same file.
    const std::string userFolder = plat::makePrivateDirectory(
        (std::filesystem::temp_directory_path() / ("ostravine-" + std::to_string(::getuid()))).string());
    config.device.temporaryDirectory = userFolder + "/" + std::to_string(::getpid());
    config.device.platformName = settings.text("platformName", "linux");
    config.settings = std::move(settings);
    config.seed =
        seed.value_or(static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return config;
}

// The window (an offscreen one when headless) and the renderer that draws
// the stage into it: at the end of every frame, or only for a screenshot in
// a scripted play, where nobody sees the frames in between and drawing each
// one (software GL, as a rule) would cost most of the run.
struct Screen {
    std::unique_ptr<plat::Window> window;
    std::unique_ptr<plat::Renderer> renderer;

    plat::Runtime& runtime;
    const bool everyFrame;
    plat::ListenerId hook = 0;
    ov::ScreenshotWriter shots;

    Screen(plat::Runtime& into, bool drawEveryFrame) : runtime(into), everyFrame(drawEveryFrame) {
        window = std::make_unique<plat::Window>("Ostravine", 960, 640);
        renderer = std::make_unique<plat::Renderer>(960, 640);
        if (everyFrame)
            hook = runtime.app().addFrameHook(plat::FramePhase::Render, [this] { renderer->render(runtime.stage()); });
    }
    ~Screen() {
        if (everyFrame) runtime.app().removeFrameHook(plat::FramePhase::Render, hook);
    }
    // Throws when the file cannot be created; a later failure to write it is
    // for writtenOut() to tell.
    void writeScreenshot(const std::string& path) {
        // The last picture's buffers go before this frame decodes its own: two
        // screenshots a few frames apart would otherwise add to the peak.
        shots.waitForLast();
        if (!everyFrame) renderer->render(runtime.stage());
        if (!shots.write(path, renderer->readPixels(), 960, 640)) throw std::runtime_error("cannot write " + path);
    }
    // Whether every screenshot reached its file; says why not.
    bool writtenOut() {
        const std::string failure = shots.finish();
        if (!failure.empty()) std::fprintf(stderr, "ostravine: %s\n", failure.c_str());
        return failure.empty();
    }
};

// The real HTTP client, the sound device, the physics world and the
// desktop's phone-service stand-ins, plugged into the runtime while they
// live, so nothing torn down with the runtime reaches them after they are gone.
struct PluggedServices {
    PluggedServices(plat::Runtime& into, bool headless)
        : runtime(into),
          http(into.app()),
          audio(plat::Audio::open(headless)),
          physics(into.app()),
          phone(into) {
        runtime.setHttp(&http);
        runtime.setAudio(audio.get());
        runtime.setPhysics(&physics);
    }
    ~PluggedServices() {
        runtime.setHttp(nullptr);
        runtime.setAudio(nullptr);
        runtime.setPhysics(nullptr);
    }
    plat::Runtime& runtime;
    plat::CurlHttpClient http;
    std::unique_ptr<plat::Audio> audio;
    plat::PhysicsWorld physics;
    plat::DesktopServices phone;
};

// The virtual clock runs as fast as it can, but while a request is open each
// frame first waits (up to 20 ms) for the network, so a run does not race
// past a real backend's answers.
// The frames of a headless run: a play script's, or N (or endless). Each
// frame first waits (up to 20 ms) for an open request.
int runHeadless(plat::Runtime& runtime, plat::CurlHttpClient& http, const ov::CommandLine& options) {
    std::optional<std::vector<ov::PlayStep>> script;
    if (!options.playPath.empty()) {
        auto parsed = ov::readPlayScript(options.playPath);
        if (!parsed.steps) {
            std::fprintf(stderr, "ostravine: %s, %s\n", options.playPath.c_str(), parsed.error.c_str());
            return 2;
        }
        script = std::move(parsed.steps);
    }
    // Drawing only matters when someone wants to see a frame. A play opens
    // its screen at its first screenshot: one without any never loads the GL
    // driver (software GL holds tens of MB once loaded).
    std::unique_ptr<Screen> screen;
    auto openScreen = [&runtime, &screen, everyFrame = !script]() {
        if (screen) return true;
        try {
            screen = std::make_unique<Screen>(runtime, everyFrame);
            return true;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ostravine: cannot render headless (SDL offscreen driver, EGL): %s\n", e.what());
            return false;
        }
    };
    if (!options.screenshotPath.empty() && !script && !openScreen()) return 1;
    // Unattended runs tap the lower left corner now and then, so speech boxes go on.
    plat::TimerHandle taps;
    if (auto every = runtime.settings().find("development.tapEveryMs"); every && every->is_number()) {
        taps = runtime.app().performWithDelay(
            runtime.app().lifetime(), every->get<double>(),
            [&runtime](const plat::TimerEvent&) {
                runtime.input().touch(plat::TouchPhase::Began, 4, 636);
                runtime.input().touch(plat::TouchPhase::Ended, 4, 636);
            },
            0);
    }
    std::optional<ov::ScriptedPlayer> player;
    if (script) {
        player.emplace(runtime, std::move(*script), [&screen, &openScreen](const std::string& path) {
            if (!openScreen()) return false;
            try {
                screen->writeScreenshot(path);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        });
    }
    // A development run may end some time after a recorded line ({"line": prefix, "afterMs": n}),
    // so its last frame (and screenshot) shows that moment whatever the backend's pace.
    plat::TimerHandle stop;
    bool stopping = false;
    if (const plat::Json* after = runtime.settings().find("development.stopAfterRecord"); after && after->is_object()) {
        const std::string prefix = after->value("line", std::string());
        const double ms = plat::numberOr(after->value("afterMs", plat::Json(0)), 0);
        plat::setRecordListener([&runtime, &stop, &stopping, prefix, ms](const std::string& line) {
            if (stopping || prefix.empty() || line.rfind(prefix, 0) != 0) return;
            stopping = true;
            stop = runtime.app().performWithDelay(runtime.app().lifetime(), ms,
                                                  [&runtime](const plat::TimerEvent&) { runtime.app().requestExit(); });
        });
    }
    ov::RunTimings timings;
    long frames = options.frames.value_or(-1);
    for (long i = 0; (frames < 0 || i < frames) && !runtime.app().exitRequested(); ++i) {
        if (player && !player->beforeFrame()) break;
        if (http.openCount() > 0) {
            const auto since = ov::RunTimings::Clock::now();
            http.waitForActivity(20);
            timings.waited(since);
        }
        runtime.app().advanceFrames(1);
        timings.frameDone(runtime.scenes());
    }
    if (!options.timingsPath.empty()) timings.write(options.timingsPath);
    taps.cancel();
    stop.cancel();
    plat::setRecordListener(nullptr);
    if (!options.screenshotPath.empty()) {
        if (!openScreen()) return 1;
        screen->writeScreenshot(options.screenshotPath);
    }
    if (player && player->failed()) {
        std::fprintf(stderr, "ostravine: %s, %s\n", options.playPath.c_str(), player->failure().c_str());
        return 1;
    }
    return !screen || screen->writtenOut() ? 0 : 1;
}

int runWindowed(plat::Runtime& runtime, const ov::CommandLine& options) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!(x11 && *x11) && !(wayland && *wayland) && !(driver && *driver)) {
        std::fprintf(stderr,
                     "ostravine: no display found.\n"
                     "Run headless: ostravine --headless --frames 600 --screenshot out.png\n");
        return 1;
    }
    std::unique_ptr<Screen> screen;
    try {
        screen = std::make_unique<Screen>(runtime, true);
    } catch (const std::exception& e) {
        std::fprintf(
            stderr,
            "ostravine: %s\nNo display here? Run headless: ostravine --headless --frames 600 --screenshot out.png\n",
            e.what());
        return 1;
    }
    using clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::microseconds(16667);
    auto next = clock::now();
    long frames = options.frames.value_or(-1);
    for (long i = 0; (frames < 0 || i < frames) && !runtime.app().exitRequested(); ++i) {
        screen->window->pumpEvents(runtime.app(), &runtime.input());
        runtime.app().runFrame();
        int w = 0, h = 0;
        screen->window->drawableSize(w, h);
        screen->renderer->present(w, h);
        screen->window->swap();
        next += frameTime;
        std::this_thread::sleep_until(next);
        if (clock::now() > next + frameTime * 4) next = clock::now();  // don't sprint after a stall
    }
    if (!options.screenshotPath.empty()) screen->writeScreenshot(options.screenshotPath);
    return screen->writtenOut() ? 0 : 1;
}

}  // namespace

int ov::runGame(int argc, char** argv,
                const std::function<void(plat::SceneManager&, const SceneParts&)>& registerScenes) {
    auto parsed = ov::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.helpAsked) {
        std::fputs(ov::usageText(), stdout);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "ostravine: %s\n%s", parsed.error.c_str(), ov::usageText());
        return 2;
    }
    const ov::CommandLine& options = *parsed.options;
    // Blocks of a megabyte and more (decoded pictures, the GL's copies of
    // them) go back to the system when freed. glibc's own threshold rises to
    // the largest block freed so far, after which such blocks stay in the
    // heap: a few scenes' pictures held tens of MB that nothing used.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    if (options.headless) {
        // Headless runs never touch a display or an audio device.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    std::string settingsPath =
        options.settingsPath.empty() ? std::string(OV_ASSETS_DIR) + "/settings.json" : options.settingsPath;
    try {
        plat::Settings settings = plat::Settings::load(settingsPath);
        ov::checkSettingTypes(settings, settingsPath);
        const std::optional<std::uint32_t> seed = fixedSeed(options, settings);
        plat::Runtime runtime(makeConfig(options, std::move(settings), seed));
        // The run's temporary folder goes with it, however the run ends.
        std::unique_ptr<plat::Runtime, void (*)(plat::Runtime*)> temporary(&runtime, [](plat::Runtime* ended) {
            std::error_code ignored;
            std::filesystem::remove_all(ended->device().temporaryDirectory(), ignored);
        });
        if (!options.recordPath.empty()) runtime.recorder().open(options.recordPath);
        PluggedServices services(runtime, options.headless);
        plat::AlertService alerts(runtime);
        // The run's shared record, handed on by the context.
        ov::Globals state;
        ov::GameUi ui(runtime, state);
        ov::ModuleNetwork network(runtime, ui);
        ui.setPlayer(network);
        ov::GameContext context(runtime, network, state);
        ov::StoreClient store(runtime, network, runtime.services().store, ov::StoreClient::platformOf(runtime),
                              runtime.settings().text("store.productIdSuffix"));
        ov::StartupSession startup(context, network);
        const ov::SceneParts parts{context, runtime, network, store, startup.services()};
        registerScenes(runtime.scenes(), parts);
        if (!options.scene.empty() && !runtime.scenes().hasScene(options.scene)) {
            std::fprintf(stderr, "ostravine: scene not found: %s\n", options.scene.c_str());
            return 2;
        }
        // The scenes go before the context and the parts they were made from.
        std::unique_ptr<plat::SceneManager, void (*)(plat::SceneManager*)> scenesGone(
            &runtime.scenes(), [](plat::SceneManager* scenes) { scenes->removeAll(); });
        // The popup and the overlay go first: before the scenes and parts, and the runtime they draw on.
        std::unique_ptr<ov::Globals, void (*)(ov::Globals*)> uninstall(
            &state, [](ov::Globals* record) { *record = ov::Globals(); });
        ov::BootHooks hooks;
        hooks.initializeStore = [&store] { store.initialize(); };
        hooks.fixedSeed = seed;
        // The game's own start; a development scene is entered in place of the first scene.
        runtime.app().guard("start", [&] {
            ov::bootGame(context, hooks, options.scene.empty() ? ov::firstSceneName() : options.scene);
        });

        const int rc = options.headless ? runHeadless(runtime, services.http, options) : runWindowed(runtime, options);
        // A scene entered by name is a development run: a script must see that it alerted an error.
        if (const int errors = ov::unhandledErrorCount(); rc == 0 && !options.scene.empty() && errors > 0) {
            std::fprintf(stderr, "ostravine: %s showed %d unhandled error%s\n", options.scene.c_str(), errors,
                         errors == 1 ? "" : "s");
            return 1;
        }
        return rc;
    } catch (const plat::SettingsError& e) {
        std::fprintf(stderr, "ostravine: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ostravine: %s\n", e.what());
        return 1;
    }
}
