/*
 * Lights one flat quad at a point by varying its vertex alpha alone. Each frame steps the alpha,
 * writes it into the four corners and queues the quad, then lets a requested end take effect, so
 * the frame that asks for the end is still drawn.
 */
#include "battle/efct_flash.h"

#include <algorithm>

#include "battle/efct_base.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(21);
constexpr int32_t kHeight = -64;
constexpr int32_t kQueueDepth = 5; // every frame, wherever the camera is
constexpr int32_t kBrightenFrames = 16;
constexpr int32_t kFadeFirstCount = 17; // the fade counts from here
constexpr int32_t kFadeLastCount = 62;

// Lying flat, 1024 units square, facing up.
constexpr PrimGt4 kFlatQuad = {
    {},
    {{0, 64}, {32, 64}, {0, 96}, {32, 96}},
    {{-512, 0, 512}, {512, 0, 512}, {-512, 0, -512}, {512, 0, -512}},
};

void FlashStep(Gtsk* task, EfctFlashWork& w) {
    if (w.state == FLASH_BRIGHTEN) {
        // Counts 0 to 15 give 0 to 120.
        w.alpha = 8 * w.count;
        if (++w.count == kBrightenFrames) {
            w.state = FLASH_FADE;
            w.count = kFadeFirstCount;
        }
    } else {
        ++w.count;
        // The count is stepped first, so the fade starts at 18 with (64 - 18) * 2 = 92 and reaches
        // 4 at 62, after 45 frames.
        w.alpha = (64 - w.count) * 2;
        if (w.count == kFadeLastCount) task->flag |= kTaskEndRequest;
    }
}

void FlashDraw(EfctFlashWork& w) {
    SceneryHang(&w.prim, kTag, w.x, kHeight, w.z, &w.quad, 1);
    const Rgba c = {255, 255, 255, static_cast<uint8_t>(w.alpha)};
    std::fill(std::begin(w.quad.c), std::end(w.quad.c), c);
    OtAdd(&g_ot, PRIM_GT4_3D, &w.prim.head, kQueueDepth);
}

} // namespace

void EfctFlashInit(Gtsk* task) {
    auto* w = TaskAllocWork<EfctFlashWork>(task);
    if (w == nullptr) return;
    *w = EfctFlashWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    w->quad = kFlatQuad;
    task->fn = EfctFlashMain;
}

void EfctFlashMain(Gtsk* task) {
    EfctFlashWork& w = *TaskWork<EfctFlashWork>(task);
    FlashStep(task, w);
    FlashDraw(w);
    EfctEndIfAsked(task);
}
