#include "engine/fade.h"

#include "engine/math.h"
#include "engine/task.h"

namespace {

constexpr int32_t kGreyBlack = 1;
constexpr int32_t kGreyWhite = 255;
constexpr int32_t kOpaque = 255;
// Semi-transparent, source alpha over inverse source alpha, no texture.
constexpr uint32_t kFadeTag = 0x650003;
constexpr int32_t kFadeDepth = 502; // above everything but the title's overlays

// The block of the one fade task, published for FadeSet.
FadeWork* fade_work = nullptr;

// The opacity of step `counter` of a fade in over n frames, 0..255.
int32_t Ramp(int32_t counter, int32_t n) { return (1048576 / n) * counter / 4096; }

// The opacity of this frame, stepping the running fade.
int32_t Step(FadeWork& f) {
    switch (f.type) {
    case FADE_OFF: f.visible = 0; return 0;
    case FADE_TO_BLACK:
    case FADE_TO_WHITE: {
        const int32_t a = MathClamp(Ramp(f.counter, f.frames), 0, 256);
        if (++f.counter < f.frames) return a;
        f.type = f.type == FADE_TO_BLACK ? FADE_BLACK : FADE_WHITE;
        return kOpaque;
    }
    case FADE_BLACK:
    case FADE_WHITE: return kOpaque;
    case FADE_FROM_BLACK:
    case FADE_FROM_WHITE: {
        const int32_t a = MathClamp(255 - Ramp(f.counter, f.frames), 0, 256);
        if (++f.counter < f.frames) return a;
        f.visible = 0;
        f.type = FADE_OFF;
        return 0;
    }
    default: return 0;
    }
}

} // namespace

void FadeInit(Gtsk* task) {
    auto* f = TaskAllocWork<FadeWork>(task);
    if (f == nullptr) return;
    *f = FadeWork{};
    f->frames = 1;
    fade_work = f;
    task->fn = FadeMain;
}

void FadeMain(Gtsk* task) {
    FadeWork& f = *TaskWork<FadeWork>(task);
    const int32_t a = Step(f);
    if (f.visible != 0) {
        const auto grey = static_cast<uint8_t>(f.grey);
        f.rect.head.tag = kFadeTag;
        f.rect.color = Rgba{grey, grey, grey, static_cast<uint8_t>(a)};
        f.rect.x = 0;
        f.rect.y = 0;
        f.rect.w = 640;
        f.rect.h = 480;
        OtAdd(&g_ot, PRIM_TILE, &f.rect.head, kFadeDepth);
    }
    if ((task->flag & kTaskEndRequest) != 0) {
        // The block goes with the task: later fades are simply not drawn.
        fade_work = nullptr;
        task->fn = TaskDie;
    }
}

void FadeSet(int32_t type, int32_t frames) {
    if (fade_work == nullptr) return;
    FadeWork& f = *fade_work;
    f.type = type;
    f.frames = frames == 0 ? 1 : frames;
    f.counter = 0;
    if (type == FADE_OFF) {
        f.visible = 0;
    } else if (type >= FADE_TO_BLACK && type <= FADE_FROM_BLACK) {
        f.visible = 1;
        f.grey = kGreyBlack;
    } else if (type >= FADE_TO_WHITE && type <= FADE_FROM_WHITE) {
        f.visible = 1;
        f.grey = kGreyWhite;
    }
}
