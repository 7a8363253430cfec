// Worker threads inside the device. The caller hands over what it has
// recorded in batches, as it goes; the screen is cut into strips of rows, and
// the workers take (batch, strip) jobs in order, each drawing every primitive
// of the batch that touches the strip, clipped to it. A strip is drawn batch
// after batch, and strips share no pixel; every row is drawn from the
// primitive and the row alone, so the image is that of one thread. The caller
// goes on recording meanwhile until it needs the target: presenting, reading
// it, or releasing a texture waits for the workers. They draw only frames
// heavy enough to gain from them; the others are drawn on the caller's thread.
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
// Batches in flight: the caller waits only when the workers are this far behind.
constexpr int kRing = 4;

struct Batch {
    Recording rec;
    std::atomic<int> strips_left{0};
};
} // namespace

struct Workers {
    GfxDevice* dev = nullptr;
    std::vector<std::thread> threads;
    Batch ring[kRing];
    std::atomic<bool> stop{false};
    std::atomic<int64_t> published{0};             // batches handed over
    std::atomic<int64_t> next_job{0};              // batch * kStrips + strip
    std::atomic<int64_t> strip_done[kStrips] = {}; // batches drawn on each strip
    std::mutex mutex;
    std::condition_variable done_cv;
    int64_t completed = 0; // batches drawn on every strip, guarded by mutex

    void Loop() {
        for (;;) {
            const int64_t job = next_job.fetch_add(1);
            const int64_t b = job / kStrips;
            const int s = static_cast<int>(job % kStrips);
            for (int64_t p = published.load(); p <= b; p = published.load()) {
                if (stop.load()) return;
                published.wait(p);
            }
            if (stop.load()) return;
            // The strip's previous batch goes first; its job was taken earlier.
            for (int64_t d = strip_done[s].load(); d < b; d = strip_done[s].load())
                strip_done[s].wait(d);
            // Each strip passes over the batch's commands itself, so that the
            // caller does not sort them.
            Batch& batch = ring[b % kRing];
            DrawBand(dev, batch.rec, s * kStripRows, std::min((s + 1) * kStripRows, kHeight));
            // Counted before the strip is released, so that the next batch on
            // it cannot complete first, nor its slot be refilled meanwhile.
            if (batch.strips_left.fetch_sub(1) == 1) {
                std::lock_guard<std::mutex> lock(mutex);
                completed = b + 1;
                done_cv.notify_all();
            }
            strip_done[s].store(b + 1);
            strip_done[s].notify_all();
        }
    }

    void WaitCompleted(int64_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        done_cv.wait(lock, [&] { return completed >= count; });
    }
};

void WorkersDeleter::operator()(Workers* w) const { delete w; }

namespace {
// Waking the workers for a light frame takes more of the processor than
// drawing it on one thread does, and a light frame keeps time without them.
// A frame is drawn with them when the one before it covered this many pixels,
// counted from its primitives' areas: busy battle frames cover about seven
// screens, the title about four.
constexpr int64_t kWorkersFromPixels = 5 * kPixels;
bool g_workers_always = false;
} // namespace

void UseWorkersAlways(bool on) { g_workers_always = on; }

void WorkersPlan(GfxDevice* dev) {
    dev->workers_drawing =
        dev->workers != nullptr && (g_workers_always || dev->frame_pixels >= kWorkersFromPixels);
}

void WorkersStart(GfxDevice* dev, int count) {
    auto* w = new Workers;
    w->dev = dev;
    for (int i = 0; i < count; ++i) w->threads.emplace_back([w] { w->Loop(); });
    dev->workers.reset(w);
}

void WorkersStop(GfxDevice* dev) {
    Workers* w = dev->workers.get();
    if (w == nullptr) return;
    WorkersWait(dev);
    w->stop.store(true);
    w->published.fetch_add(1);
    w->published.notify_all();
    for (std::thread& t : w->threads) t.join();
    dev->workers.reset();
}

void WorkersSubmit(GfxDevice* dev) {
    Workers& w = *dev->workers;
    const int64_t b = w.published.load();
    // The batch drawn last in this slot must be done with.
    w.WaitCompleted(b - kRing + 1);
    Batch& batch = w.ring[b % kRing];
    std::swap(batch.rec, dev->rec);
    dev->rec.Reset();
    batch.strips_left.store(kStrips);
    w.published.store(b + 1);
    w.published.notify_all();
}

void WorkersWait(GfxDevice* dev) {
    Workers& w = *dev->workers;
    w.WaitCompleted(w.published.load());
}

} // namespace gfx
