// Worker threads inside the device. At the end of a scene the screen is cut
// into strips of rows; the workers take strips one by one and each draws, in
// order, every recorded primitive that touches its strip, clipped to it.
// Strips share no pixel and every row is drawn from the primitive and the row
// alone, so the image is that of one thread. The caller goes on meanwhile
// (recording the next scene into the other recording) until it needs the
// target: presenting, reading it, or releasing a texture waits for the workers.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/gfx/gfx_internal.h"

namespace gfx {

namespace {
constexpr int kStripRows = 8;
constexpr int kStrips = (kHeight + kStripRows - 1) / kStripRows;
} // namespace

struct Workers {
    GfxDevice* dev = nullptr;
    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable start, done;
    uint64_t generation = 0;
    int running = 0;
    bool stop = false;
    std::atomic<int> next_strip{0};
    std::vector<uint32_t> bins[kStrips]; // the commands touching each strip, in order

    void DrawStrips() {
        for (;;) {
            const int s = next_strip.fetch_add(1);
            if (s >= kStrips) return;
            const std::vector<uint32_t>& bin = bins[s];
            DrawBand(dev, dev->drawing, bin.data(), static_cast<uint32_t>(bin.size()),
                     s * kStripRows, std::min((s + 1) * kStripRows, kHeight));
        }
    }

    void Loop() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                start.wait(lock, [&] { return stop || generation != seen; });
                if (stop) return;
                seen = generation;
            }
            DrawStrips();
            std::lock_guard<std::mutex> lock(mutex);
            if (--running == 0) done.notify_one();
        }
    }
};

void WorkersDeleter::operator()(Workers* w) const { delete w; }

void WorkersStart(GfxDevice* dev, int count) {
    auto* w = new Workers;
    w->dev = dev;
    for (int i = 0; i < count; ++i) w->threads.emplace_back([w] { w->Loop(); });
    dev->workers.reset(w);
}

void WorkersStop(GfxDevice* dev) {
    Workers* w = dev->workers.get();
    if (w == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(w->mutex);
        w->stop = true;
    }
    w->start.notify_all();
    for (std::thread& t : w->threads) t.join();
    dev->workers.reset();
}

void WorkersDraw(GfxDevice* dev) {
    Workers& w = *dev->workers;
    for (std::vector<uint32_t>& bin : w.bins) bin.clear();
    const std::vector<Cmd>& cmds = dev->drawing.cmds;
    for (uint32_t i = 0; i < cmds.size(); ++i) {
        const Cmd& c = cmds[i];
        if (c.row_lo >= c.row_hi) continue;
        for (int s = c.row_lo / kStripRows; s <= (c.row_hi - 1) / kStripRows; ++s)
            w.bins[s].push_back(i);
    }
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        w.next_strip = 0;
        w.running = static_cast<int>(w.threads.size());
        ++w.generation;
    }
    w.start.notify_all();
}

void WorkersWait(GfxDevice* dev) {
    Workers& w = *dev->workers;
    std::unique_lock<std::mutex> lock(w.mutex);
    w.done.wait(lock, [&] { return w.running == 0; });
}

} // namespace gfx
