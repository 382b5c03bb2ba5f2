#pragma once
// Wall and process CPU time summed over measured stretches: llvmpipe
// rasterises on worker threads, and on a busy machine the CPU figure of the
// whole process is the steadier one.

#include <chrono>
#include <ctime>

namespace bench {

inline double processCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct Clocks {
    struct Mark {
        std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
        double cpu = processCpuNs();
    };
    double wallNs = 0, cpuNs = 0;
    void add(const Mark& since) {
        wallNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - since.wall).count();
        cpuNs += processCpuNs() - since.cpu;
    }
};

}  // namespace bench
