// The sound of a hit on a unit of ours, in the real frame with its sounds:
// heard only while the camera is more than 8192 units north or south of the
// unit, so that a fight off screen is noticed.
#include <gtest/gtest.h>

#include "battle/unit.h"
#include "tests/battle/pointer_fixture.h"

namespace {

using pointer_fixture::kCamZ;
using pointer_fixture::PointerTest;

class UnitSound : public PointerTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(UnitSound, AHitIsHeardOnlyFarFromTheCamera) {
    AddField();
    const int32_t dz = GetParam();
    Chr& c = Place(4, TEAM_PLAYER, 0, kCamZ + dz);
    c.sou_id = kChrNone;
    Gtsk* t = TaskCreate(Anchor(), Anchor(), UnitInit, TASK_UNIT);
    t->param[2] = 4;
    TaskCall(t);
    c.mode = CHR_MODE_ACTIVE;
    H().Frame();
    Sounds();
    H().Frame();
    EXPECT_TRUE(Sounds().empty()) << "nothing pending, nothing heard";
    c.dmg = 4096;
    H().Frame();
    const bool far = dz > kUnitFarHitDistance || dz < -kUnitFarHitDistance;
    EXPECT_EQ(Sounds(), far ? std::vector<int>{kUnitSndFarHit} : std::vector<int>{});
    EXPECT_EQ(c.hp, 19 * 4096);
}

INSTANTIATE_TEST_SUITE_P(Distances, UnitSound,
                         ::testing::Values(0, 8192, -8192, 8193, -8193, 30000), [](const auto& p) {
                             return (p.param < 0 ? "South" : "North") +
                                    std::to_string(std::abs(p.param));
                         });

} // namespace
