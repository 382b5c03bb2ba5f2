// The first-hour play script (tests/play/first-hour.play) as a whole game
// process against the local backend, started beforehand (devserver/start):
// the play's simulated time over its wall time (goal: at least 100 times real
// time), the same over the process's own CPU time (what the game costs
// without the backend's answers), and the process's peak memory. Each run
// starts from a first start in a fresh documents folder.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "platform/json/json_util.h"
#include "platform/runtime/runtime.h"

namespace {

const std::string kSource = OV_SOURCE_DIR;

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

void FirstHourPlay(benchmark::State& state) {
    std::ifstream in(kSource + "/devserver/run/ostravine.settings.json");
    auto settings = plat::parseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    if (!settings) {
        state.SkipWithError("no local backend: run devserver/start first");
        return;
    }
    double playedSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long peakKb = 0;
    for (auto _ : state) {
        plat::TempFolder folder;
        (*settings)["documentsDirectory"] = folder.path() + "/documents";
        const std::string settingsPath = folder.path() + "/settings.json";
        std::ofstream(settingsPath) << settings->dump();
        const std::string record = folder.path() + "/record.log";
        const auto begin = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(folder.path().c_str()) != 0) _exit(127);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            execl(OV_GAME_BINARY, OV_GAME_BINARY, "--headless", "--settings", settingsPath.c_str(), "--play",
                  (kSource + "/tests/play/first-hour.play").c_str(), "--record", record.c_str(), nullptr);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        peakKb = std::max(peakKb, usage.ru_maxrss);
        cpuSeconds += seconds(usage.ru_utime) + seconds(usage.ru_stime);
        const long frames = framesPlayed(record);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || frames == 0) {
            state.SkipWithError("the play did not finish: see its record");
            return;
        }
        playedSeconds += static_cast<double>(frames) / 60;
    }
    state.counters["times_real_time"] = playedSeconds / wallSeconds;
    state.counters["times_real_time_cpu"] = playedSeconds / cpuSeconds;
    // Wall time the process spent off its CPU: mostly waiting for the backend.
    state.counters["waiting_s"] = (wallSeconds - cpuSeconds) / static_cast<double>(state.iterations());
    state.counters["played_s"] = playedSeconds / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(FirstHourPlay)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
