// Resrection (kind 78): the raising spell. Sparkles spiral up from where the
// fallen ally lay at the cast while three waves of shock rings spread; then,
// after a quiet spell, the ally gets 2.0 hit points, which its own task sees
// as the sign to rise.
#pragma once
#include <cstdint>
#include <type_traits>

#include "battle/efct_base.h"
#include "engine/prim3d.h"

struct Gtsk;

inline constexpr int kResrectionSparkles = 64;
inline constexpr int32_t kResrectionSparkFrames = 144; // sparkles start, rings spread
inline constexpr int32_t kResrectionWaitFrames = 64;   // then the revival
inline constexpr int32_t kResrectionHp = 8192;         // 2.0: the raised unit's sign

// ResrectionWork.phase
enum ResrectionPhase : int32_t {
    RESRECTION_SPARK = 0,
    RESRECTION_WAIT = 1,
};

struct ResrectionWork {
    int32_t caster, target; // unit ids
    int32_t phase;          // ResrectionPhase
    int32_t count;          // frames in the phase
    int32_t x, y, z;        // the target's position at the cast
    Sparkle sparkle[kResrectionSparkles];
    Prim3d prim;
    PrimBill bill[kResrectionSparkles];
};
static_assert(std::is_standard_layout_v<ResrectionWork>);

// Reads the caster (param[2]) and the target (param[3]); ids that name no
// field record end the spell at once.
void ResrectionInit(Gtsk* task);
void ResrectionMain(Gtsk* task);
