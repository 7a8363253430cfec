// The melee and missile skill tasks in the real game frame (the effect
// tests' harness: start-up, the field task, the field-object anchor): an
// actor of the player's side facing -z at the effects' point, a foe, and the
// skill used through ChrUseSkill, which makes the tasks with their words.
// Stats are whole points of 1, except the one stat that drives a form's
// damage, which Strong() raises to 99: a hit of that form then scores 64
// whole points before the skill's power, a hit of the other form 1.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "battle/chr_use_skill.h"
#include "engine/math.h"
#include "engine/task.h"
#include "tests/battle/efct_fixture.h"
#include "world/chr.h"
#include "world/chr_damage.h"
#include "world/skl_tbl.h"

namespace skl_task_fixture {

using efct_fixture::kAtX;
using efct_fixture::kAtZ;
using efct_fixture::Word;

inline constexpr int32_t kActor = 3, kFoe = 4;
inline constexpr int32_t kOne = 4096;

// The whole points of one hit of a skill when the form's stat is strong.
inline int32_t StrongHit(int32_t skill) {
    return MathClamp(SklGet(skill).power * 64 / 4096, 1, 100);
}

inline Chr& Actor() { return chr_game[kActor]; }
inline Chr& Foe() { return chr_game[kFoe]; }

class SklTaskTest : public efct_fixture::EfctTest {
  protected:
    void SetUp() override {
        EfctTest::SetUp();
        Chr& a = Place(kActor, TEAM_PLAYER, kAtX, kAtZ);
        a.mp = a.max_mp = 100 * kOne;
        a.id1 = kFoe;
        a.tmode = TMODE_UNIT;
        Place(kFoe, TEAM_ENEMY, kAtX, kAtZ - 600);
    }

    // The actor's stat of the form at 99 whole points.
    static void Strong(int32_t form) {
        (form == CHR_DMG_PHYSICAL ? Actor().str : Actor().iq) = 99 * kOne;
    }

    // The actor uses the skill on its target now; the tasks' inits run in
    // the next frame. The first task made behind the anchor, or none.
    Gtsk* Use(int32_t skill) {
        Actor().skill[0] = skill;
        Actor().cr_skl = 0;
        Actor().cool = 0;
        Gtsk* before = Anchor()->next;
        ChrUseSkill(kActor);
        Gtsk* made = Anchor()->next;
        return made != before ? made : nullptr;
    }

    // Runs frames until unit id's pending damage first changes: that frame's
    // number (1 is the frame after the call), or 0 when it never did.
    int FramesToHit(int32_t id, int limit) {
        const int32_t before = chr_game[id].dmg;
        for (int frame = 1; frame <= limit; ++frame) {
            Frame();
            if (chr_game[id].dmg != before) return frame;
        }
        return 0;
    }

    // Whole points of pending damage on a unit.
    static int32_t Pending(int32_t id) { return chr_game[id].dmg / kOne; }
};

} // namespace skl_task_fixture
