// veldrune-frame-replay: a frame trace that the headless driver kept
// (--busiest FIRST-LAST:DIR), drawn again and again through the device as the
// game draws its frames, each presenting the last.
//
//   veldrune-frame-replay DIR [FRAMES, default 200] [THREADS, default the device's]
//
// Prints the median, fastest and slowest time per frame, and the trace's draws,
// vertices and covered pixels.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_replay.h"
#include "tests/support/gfx_device.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fputs("usage: veldrune-frame-replay DIR [FRAMES] [THREADS]\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const int frames = argc > 2 ? std::atoi(argv[2]) : 200;
    const int threads = argc > 3 ? std::atoi(argv[3]) : 0;
    if (frames < 1 || (argc > 3 && threads < 1)) {
        std::fputs("veldrune-frame-replay: FRAMES and THREADS are 1 or more\n", stderr);
        return 2;
    }
    GfxDevice* device = MakeTestDevice();
    if (device == nullptr) {
        std::fputs("veldrune-frame-replay: no device\n", stderr);
        return 1;
    }
    if (threads > 0) GfxSetThreadCount(device, threads);
    int code = 0;
    {
        GfxReplay replay;
        std::string error;
        if (!replay.Load(device, dir + "/trace.txt", dir, &error)) {
            std::fprintf(stderr, "veldrune-frame-replay: %s\n", error.c_str());
            code = 1;
        } else {
            std::vector<double> ms;
            ms.reserve(static_cast<size_t>(frames));
            for (int i = 0; i < frames; ++i) {
                const auto start = std::chrono::steady_clock::now();
                replay.Play();
                ms.push_back(std::chrono::duration<double, std::milli>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
            }
            GfxTarget(device); // the last frame's drawing done
            std::sort(ms.begin(), ms.end());
            const GfxTraceLoad work = replay.Work();
            std::printf("%d frames on %s threads: median %.3f ms, fastest %.3f, slowest %.3f; "
                        "%u draws, %llu vertices, %llu pixels\n",
                        frames, threads > 0 ? std::to_string(threads).c_str() : "the default",
                        ms[ms.size() / 2], ms.front(), ms.back(), work.draws,
                        static_cast<unsigned long long>(work.vertices),
                        static_cast<unsigned long long>(work.pixels));
        }
    }
    GfxReleaseDevice(device);
    return code;
}
