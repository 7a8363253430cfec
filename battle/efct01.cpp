// Efct01 (kind 28): the rising spark column. Sparks start on a circle of
// radius 64 around the anchor and rise ever faster as they shrink; anchored
// to a unit, the column follows it.
#include "battle/efct_spark.h"
#include "engine/ot.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

constexpr int32_t kRadius = 64;
constexpr uint16_t kLife = 256;
constexpr int32_t kHeight = 64;
constexpr int32_t kDrawnWithin = 4096; // north or south of the camera

void Move(SparkParticle& s) {
    s.y += s.vy;
    if (s.age % 4 == 0) {
        s.vy -= 1;
        if (s.size > 0) --s.size;
    }
    if (++s.age > kLife) s.state = SPARK_SPENT;
}

void Start(SparkParticle& s) {
    s.age = 0;
    const auto a = static_cast<int32_t>(Rand(4096));
    s.x = kRadius * sin_tbl[static_cast<size_t>(a)] / 4096;
    s.y = 0;
    s.z = kRadius * sin_tbl[static_cast<size_t>((a + 1024) & 4095)] / 4096;
    s.vx = 0;
    const auto up = static_cast<int32_t>(Rand(4));
    s.vy = -4 - up;
    s.vz = 0;
    s.size = 96;
}

} // namespace

void Efct01Init(Gtsk* task) {
    SparkWork* w = spark::Init(task);
    if (w == nullptr) return;
    w->follow = w->unit != kChrNone ? 1 : 0;
    task->fn = Efct01Main;
}

void Efct01Main(Gtsk* task) {
    SparkWork* run = spark::Run(task, Move, Start);
    if (run == nullptr) return;
    SparkWork& w = *run;
    if (w.follow != 0) {
        const Chr& c = chr_game[w.unit];
        w.x = c.x;
        w.y = c.y;
        w.z = c.z;
    }
    spark::Draw(w, kHeight);
    const int64_t dz = int64_t{w.z} - g_field_z;
    if (dz > -kDrawnWithin && dz < kDrawnWithin)
        OtAdd(&g_ot, PRIM_BILL_3D, &w.prim.head, kSparkQueueDepth);
}
