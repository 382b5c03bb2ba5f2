// A long headless run holds no more memory than a short one: the renderer
// keeps at most two frames queued in the driver, so peak memory does not
// grow with the number of frames. Each run is a child process; its peak
// resident size comes from the kernel (wait4's ru_maxrss).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    int status = -1;
    long peakKb = 0;
};

ChildRun runHeadless(const std::string& scene, int frames) {
    std::string shot = (std::filesystem::temp_directory_path() /
                        ("ov-memory-" + std::to_string(::getpid()) + "-" + std::to_string(frames) + ".png"))
                           .string();
    std::vector<std::string> args = {OV_EXECUTABLE, "--headless",           "--scene",      scene,
                                     "--frames",    std::to_string(frames), "--screenshot", shot};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ChildRun run;
    if (posix_spawn(&child, OV_EXECUTABLE, nullptr, nullptr, argv.data(), environ) != 0) return run;
    rusage usage{};
    if (::wait4(child, &run.status, 0, &usage) == child) run.peakKb = usage.ru_maxrss;
    std::filesystem::remove(shot);
    return run;
}

TEST(HeadlessRun, PeakMemoryDoesNotGrowWithTheNumberOfFrames) {
    // The sanitizers' quarantine keeps freed blocks for a while: keep it small so it doesn't count.
    std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "quarantine_size_mb=4").c_str(), 1);
    // The widgets scene grew the most: about 1.3 GB at 1,200 frames when frames queued without end.
    ChildRun shortRun = runHeadless("platform.widgets", 60);
    ChildRun longRun = runHeadless("platform.widgets", 1200);
    ASSERT_EQ(shortRun.status, 0);
    ASSERT_EQ(longRun.status, 0);
    // With the quarantine small the two runs' peaks lie within a few MB; frames queuing without end added hundreds.
    EXPECT_LT(longRun.peakKb - shortRun.peakKb, 10 * 1024)
        << shortRun.peakKb / 1024 << " MB at 60 frames, " << longRun.peakKb / 1024 << " MB at 1,200";
}

}  // namespace
