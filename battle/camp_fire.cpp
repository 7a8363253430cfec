/*
 * Runs one camp fire as a small particle system that also lights the ground. Each frame
 * CampFireMain advances the state, starts and moves flames, stamps the light, and draws. The end
 * request is tested last, so one raised by CampFireStep itself and one already set on the task
 * both leave through CampFireOut. The flames live in a fixed pool whose slots are reused once a
 * flame has aged out.
 */
#include "battle/camp_fire.h"

#include "battle/efct_base.h"
#include "engine/rand.h"
#include "world/field.h"
#include "world/time.h"

namespace {

constexpr uint32_t kTag = EfctGlowTag(22);
constexpr uint16_t kFlameLife = 64;
constexpr int32_t kFlameLift = 36;        // added to a flame's rise every frame
constexpr int32_t kFlameTopSpeed = -4096; // the fastest a flame rises
constexpr uint8_t kDark[3] = {0, 0, 0};

bool ClockAtEndHour() { return g_time == kCampFireEndHour && g_minute == 0 && g_second == 0; }

void CampFireStep(Gtsk* task, CampFireWork& w) {
    ++w.count;
    if (w.state == CAMP_FIRE_BURNING) {
        if (ClockAtEndHour()) {
            w.state = CAMP_FIRE_DYING;
            // The dying frames count from here. No flame starts from this frame on, and a flame
            // lasts 64 frames, so the last one is gone before the count reaches 64.
            w.count = 0;
        }
    } else if (w.count == kCampFireDyingFrames) {
        task->flag |= kTaskEndRequest;
    }
}

void FlameStart(Flame& f) {
    f.state = FLAME_LIVE;
    f.age = 0;
    f.frame = 0;
    f.size = 192;
    f.x = RandSignedAvg2(0x7000);
    f.y = RandSignedAvg2(8192);
    f.z = RandSignedAvg2(0x7000);
    f.vx = RandSignedAvg2(512);
    f.vz = RandSignedAvg2(512);
    f.vy = 0;
}

void FlameMove(Flame& f) {
    f.x = (f.x + f.vx) * 251 / 256; // drawn in toward the fire's heart
    f.z = (f.z + f.vz) * 251 / 256;
    // Height moves before the speed changes, so a new flame stays level for one frame. Over its 64
    // moves it rises 36 * (0 + 1 + ... + 63) = 72576, about 283 world units.
    f.y += f.vy;
    if (f.vy > kFlameTopSpeed) f.vy -= kFlameLift;
    f.frame = (f.frame + 1) & 63;
    --f.size;
    if (++f.age == kFlameLife) f.state = FLAME_FREE;
}

void FlamesStep(CampFireWork& w) {
    w.toggle ^= 1;
    // One start every second frame and a life of 64 frames keep at most 32 flames alive, which is
    // kFlameCount, so a burning fire finds a free slot each time.
    if (w.toggle != 0 && w.state == CAMP_FIRE_BURNING) {
        for (Flame& f : w.flame) {
            if (f.state != FLAME_FREE) continue;
            FlameStart(f);
            break;
        }
    }
    for (Flame& f : w.flame)
        if (f.state == FLAME_LIVE) FlameMove(f);
}

// The vertices of the cell under the fire, and of its neighbour when the fire
// stands within a unit of a cell edge.
void CampFireLight(const CampFireWork& w, const uint8_t rgb[3]) {
    for (int32_t dz = -1; dz <= 1; ++dz)
        for (int32_t dx = -1; dx <= 1; ++dx) FieldLightStamp(w.x + dx, w.z + dz, rgb);
}

// A flickering warm light, on beats of 8 and 4 frames.
void CampFireGlow(const CampFireWork& w) {
    const int32_t k = w.count & 7, j = w.count & 3;
    // Red runs 200 to 242 and green 60 to 88 over eight frames, while blue falls 80 to 56 twice in
    // that time. A count of 5 gives 230, 80, 72.
    const uint8_t rgb[3] = {static_cast<uint8_t>(200 + 6 * k), static_cast<uint8_t>(4 * (15 + k)),
                            static_cast<uint8_t>(80 - 8 * j)};
    CampFireLight(w, rgb);
}

void CampFireDraw(CampFireWork& w) {
    SceneryHang(&w.prim, kTag, w.x, 0, w.z, w.bill, kFlameCount);
    for (int i = 0; i < kFlameCount; ++i) {
        const Flame& f = w.flame[i];
        PrimBill& b = w.bill[i];
        if (f.state == FLAME_LIVE) {
            // Frame 37 shows picture 18, the third of its row in the third row, so u and v are
            // both 64.
            const int32_t pic = f.frame / 2; // eight pictures of 32 by 32 to a row
            b.color = {240, static_cast<uint8_t>(192 - 2 * f.age), 32, 255};
            b.p = {f.x / 256, f.y / 256, f.z / 256};
            b.w = static_cast<int16_t>(f.size / 2);
            b.h = static_cast<int16_t>(f.size);
            b.u = static_cast<uint8_t>(pic % 8 * 32);
            b.v = static_cast<uint8_t>(pic / 8 * 32);
            b.uw = b.vh = 31;
        } else {
            // The whole array is hung every frame, free slots included, so a free one has its
            // colour cleared.
            b.color = {};
            b.u = b.v = 0;
            b.uw = b.vh = 4;
        }
    }
    EfctQueue(&w.prim, PRIM_BILL_3D, w.z);
}

void CampFireOut(Gtsk* task, const CampFireWork& w) {
    // This must come after the frame's CampFireGlow, which would light the same vertices again.
    CampFireLight(w, kDark);
    task->fn = TaskDie;
}

} // namespace

void CampFireInit(Gtsk* task) {
    auto* w = TaskAllocWork<CampFireWork>(task);
    if (w == nullptr) return;
    *w = CampFireWork{};
    w->x = task->param[5];
    w->z = task->param[7];
    // Set only once the block is filled, since CampFireMain uses it without a check.
    task->fn = CampFireMain;
}

void CampFireMain(Gtsk* task) {
    CampFireWork& w = *TaskWork<CampFireWork>(task);
    CampFireStep(task, w);
    FlamesStep(w);
    CampFireGlow(w);
    CampFireDraw(w);
    if ((task->flag & kTaskEndRequest) != 0) CampFireOut(task, w);
}
