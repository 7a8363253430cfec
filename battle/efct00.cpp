// Efct00 (kind 27): the red spark burst. Sparks leave a point 16 units up at
// random angles, spread over the ground and fall; one that sinks below the
// ground is gone at once.
#include "battle/efct_spark.h"
#include "engine/math.h"
#include "engine/ot.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "engine/task.h"

namespace {

constexpr int32_t kSpeed = 6;
constexpr uint16_t kFallAfter = 16; // frames before gravity takes hold
constexpr uint16_t kLife = 256;
constexpr int32_t kHeight = -64; // the burst hangs above its anchor

void Move(SparkParticle& s) {
    s.x += s.vx;
    s.y += s.vy;
    s.z += s.vz;
    s.vx = s.vx * 4096 / 3600;
    s.vz = s.vz * 4096 / 3600;
    if (s.age > kFallAfter) s.vy += 1;
    if (s.y > 0) { // below the ground
        s.state = SPARK_SPENT;
        return;
    }
    if (s.size > 0) --s.size;
    if (++s.age > kLife) s.state = SPARK_SPENT;
}

void Start(SparkParticle& s) {
    s.age = 0;
    s.x = 0;
    s.y = -16;
    s.z = 0;
    const auto a = static_cast<int32_t>(Rand(4096));
    s.vx = kSpeed * sin_tbl[static_cast<size_t>(a)] / 4096;
    const auto down = static_cast<int32_t>(Rand(4));
    s.vy = 4 - down;
    s.vz = kSpeed * sin_tbl[static_cast<size_t>((a + 1024) & 4095)] / 4096;
    s.size = 96;
}

} // namespace

void Efct00Init(Gtsk* task) {
    if (spark::Init(task) == nullptr) return;
    task->fn = Efct00Main;
}

void Efct00Main(Gtsk* task) {
    SparkWork* run = spark::Run(task, Move, Start);
    if (run == nullptr) return;
    SparkWork& w = *run;
    spark::Draw(w, kHeight);
    OtAdd(&g_ot, PRIM_BILL_3D, &w.prim.head, kSparkQueueDepth);
}
