// The game as a whole process against the local backend, started beforehand
// (devserver/start), each run in a fresh documents folder:
// - FirstHourPlay: the first-hour play script (tests/play/first-hour.play)
//   from a first start: the play's simulated time over its wall time (goal:
//   at least 100 times real time), over the process's own CPU time (goal:
//   250), and over the wall time less the waits for backend replies and the
//   game thread's time left waiting for a CPU on a busy machine, both of which
//   the game measures itself (--timings); peak memory (goal: 150 MB). The
//   CPU time is also given whole and for the game thread alone (the rest is
//   the software GL's threads drawing the screenshots, and the libraries'
//   own threads).
// - FirstHourPlayWithoutScreenshots: the same script less its screenshots.
// - InstalledStartToTitle: a start with the packs installed and a player
//   signed up (a first start played once beforehand), from the process's
//   launch to the title scene: the wall time, the part of it spent waiting for
//   the backend, the part the game thread was ready but had no CPU, and the
//   rest, the start's own work (goal: 0.1 s).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"

namespace {

const std::string kSource = OV_SOURCE_DIR;
const std::string kPlays = kSource + "/tests/play";
const char* kTitle = "scene.titlescene.titlescene";

// The frames the record says the play took; 0 when it did not finish.
long framesPlayed(const std::string& record) {
    std::ifstream in(record);
    const std::regex done("play done after ([0-9]+) frames");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, m, done)) return std::stol(m[1]);
    }
    return 0;
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double monotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<plat::Json> readJson(const std::string& path) {
    std::ifstream in(path);
    return plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
}

// One game process: its launch time, wall and CPU time, peak memory and timings.
struct GameRun {
    bool exitedCleanly = false;
    double launchedAt = 0, wallSeconds = 0, cpuSeconds = 0;
    long peakKb = 0;
    plat::Json timings;
};

GameRun runGame(const std::string& folder, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {
        OV_GAME_BINARY, "--headless", "--settings", folder + "/settings.json", "--timings", folder + "/timings.json"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    GameRun run;
    run.launchedAt = monotonicSeconds();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(127);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        execv(OV_GAME_BINARY, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.wallSeconds = monotonicSeconds() - run.launchedAt;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakKb = usage.ru_maxrss;
    run.exitedCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (auto timings = readJson(folder + "/timings.json")) run.timings = *timings;
    return run;
}

// The local backend's settings pointed at a documents folder inside `folder`,
// with `patch` merged over them.
bool writeSettings(const std::string& folder, const plat::Json& patch = plat::Json::object()) {
    auto settings = readJson(kSource + "/devserver/run/ostravine.settings.json");
    if (!settings) return false;
    (*settings)["documentsDirectory"] = folder + "/documents";
    settings->merge_patch(patch);
    std::ofstream(folder + "/settings.json") << settings->dump();
    return true;
}

// The script without its screenshot steps, next to the scripts it includes.
std::string withoutScreenshots(const std::string& folder, const std::string& script) {
    const std::string copy = folder + "/" + script;
    std::ifstream in(kPlays + "/" + script);
    std::ofstream out(copy);
    const std::regex screenshot("^\\s*screenshot\\s");
    const std::regex include("^\\s*include\\s+(\\S+)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_search(line, screenshot)) continue;
        if (std::regex_search(line, m, include)) withoutScreenshots(folder, m[1]);
        out << line << '\n';
    }
    return copy;
}

void playFirstHour(benchmark::State& state, bool screenshots) {
    double playedSeconds = 0, wallSeconds = 0, cpuSeconds = 0, threadCpuSeconds = 0, waitingSeconds = 0,
           queuedSeconds = 0;
    long peakKb = 0;
    for (auto _ : state) {
        plat::TempFolder folder;
        if (!writeSettings(folder.path())) {
            state.SkipWithError("no local backend: run devserver/start first");
            return;
        }
        const std::string script =
            screenshots ? kPlays + "/first-hour.play" : withoutScreenshots(folder.path(), "first-hour.play");
        const std::string record = folder.path() + "/record.log";
        GameRun run = runGame(folder.path(), {"--play", script, "--record", record});
        const long frames = framesPlayed(record);
        if (!run.exitedCleanly || frames == 0) {
            state.SkipWithError("the play did not finish: see its record");
            return;
        }
        wallSeconds += run.wallSeconds;
        cpuSeconds += run.cpuSeconds;
        threadCpuSeconds += plat::numberOr(run.timings.value("cpuSeconds", plat::Json(0)), 0);
        waitingSeconds += plat::numberOr(run.timings.value("waitingSeconds", plat::Json(0)), 0);
        queuedSeconds += plat::numberOr(run.timings.value("runQueueSeconds", plat::Json(0)), 0);
        peakKb = std::max(peakKb, run.peakKb);
        playedSeconds += static_cast<double>(frames) / 60;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["times_real_time"] = playedSeconds / wallSeconds;
    state.counters["times_real_time_cpu"] = playedSeconds / cpuSeconds;
    state.counters["times_real_time_own"] = playedSeconds / (wallSeconds - waitingSeconds - queuedSeconds);
    state.counters["waiting_s"] = waitingSeconds / runs;
    state.counters["run_queue_s"] = queuedSeconds / runs;
    state.counters["wall_s"] = wallSeconds / runs;
    state.counters["cpu_s"] = cpuSeconds / runs;
    state.counters["thread_cpu_s"] = threadCpuSeconds / runs;
    state.counters["played_s"] = playedSeconds / runs;
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024;
}

void FirstHourPlay(benchmark::State& state) { playFirstHour(state, true); }
BENCHMARK(FirstHourPlay)->Iterations(2)->Unit(benchmark::kSecond);

void FirstHourPlayWithoutScreenshots(benchmark::State& state) { playFirstHour(state, false); }
BENCHMARK(FirstHourPlayWithoutScreenshots)->Iterations(2)->Unit(benchmark::kSecond);

// The first time the title scene became current in a run's timings, or null.
const plat::Json* titleEntry(const plat::Json& timings) {
    const plat::Json* scenes = plat::field(timings, "scenes");
    if (!scenes || !scenes->is_array()) return nullptr;
    for (const plat::Json& scene : *scenes) {
        if (scene.value("name", std::string()) == kTitle) return &scene;
    }
    return nullptr;
}

void InstalledStartToTitle(benchmark::State& state) {
    plat::TempFolder folder;
    // A first start to the village installs the packs and signs a player up.
    if (!writeSettings(folder.path())) {
        state.SkipWithError("no local backend: run devserver/start first");
        return;
    }
    if (!runGame(folder.path(), {"--play", kPlays + "/first-start.play"}).exitedCleanly) {
        state.SkipWithError("the first start did not finish");
        return;
    }
    // From now on each start ends as the title shows.
    writeSettings(folder.path(),
                  {{"development", {{"stopAfterRecord", {{"line", std::string("scene ") + kTitle}, {"afterMs", 0}}}}}});
    double toTitle = 0, waiting = 0, queued = 0, threadCpu = 0, cpu = 0;
    for (auto _ : state) {
        GameRun run = runGame(folder.path(), {"--frames", "3600"});
        const plat::Json* title = titleEntry(run.timings);
        if (!run.exitedCleanly || !title) {
            state.SkipWithError("the start did not reach the title");
            return;
        }
        toTitle += plat::numberOr((*title)["monotonicSeconds"], 0) - run.launchedAt;
        waiting += plat::numberOr((*title)["waitingSeconds"], 0);
        queued += plat::numberOr(title->value("runQueueSeconds", plat::Json(0)), 0);
        threadCpu += plat::numberOr(title->value("cpuSeconds", plat::Json(0)), 0);
        cpu += run.cpuSeconds;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["to_title_s"] = toTitle / runs;
    state.counters["waiting_s"] = waiting / runs;
    state.counters["run_queue_s"] = queued / runs;
    state.counters["own_work_s"] = (toTitle - waiting - queued) / runs;
    state.counters["thread_cpu_s"] = threadCpu / runs;
    state.counters["cpu_s"] = cpu / runs;
}
BENCHMARK(InstalledStartToTitle)->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
