// The particle and flash effects in the real game frame on the headless back
// end: start-up as in the game, the window tests' stand-in root controller,
// the field task (the camera block and the added-light map) and behind it the
// field-object anchor, which owns every effect. Units are records the test
// places in chr_game; the camera looks at (kCamX, kCamZ).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "battle/efct_base.h"
#include "battle/object00.h"
#include "engine/ot.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "tests/battle/unit_record.h"
#include "tests/support/vec3_compare.h"
#include "tests/support/window_harness.h"
#include "tests/world/ot_probe.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/field_work.h"

namespace efct_fixture {

inline constexpr int32_t kCamX = 512;
inline constexpr int32_t kCamZ = 20480;
// The point most effects stand on: 520 north of the camera.
inline constexpr int32_t kAtX = 700, kAtZ = 21000;
// Its band under the field objects' depth rule: 253 - (520 + 4096) / 32.
inline constexpr int kAtDepth = 109;

// A parameter word and its value.
using Word = std::pair<int, int32_t>;

class EfctTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(chr_game, 0, sizeof(chr_game));
        h_ = std::make_unique<window_harness::WindowHarness>();
        ASSERT_TRUE(h_->Started());
        anchor_ = h_->Create(Object00Init, TASK_OBJECT00, 0, 0);
        // Newest first: the field runs before the anchor, as in the game.
        ASSERT_NE(h_->Create(FieldInit, TASK_FIELD, 0, 0)->work, 0);
        g_mode = SCENE_BATTLE;
        g_field_x = kCamX;
        g_field_z = kCamZ;
    }

    void Frame(int n = 1) { h_->Frame(n); }

    // An effect as its creators make one: right behind the anchor, owned by
    // it, its words written, its init run at once.
    Gtsk* Make(TaskFn init, uint16_t kind, std::initializer_list<Word> words) {
        Gtsk* t = TaskCreate(anchor_, anchor_, init, kind);
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return nullptr;
        for (const Word& w : words) t->param[w.first] = w.second;
        TaskCall(t);
        return t;
    }

    static Chr& Place(int id, int16_t team, int32_t x, int32_t z) {
        return PlaceUnit(id, team, x, z);
    }

    // The added light of corner (row, column), as red, green, blue.
    static std::vector<int> Light(int row, int column) {
        const Rgba& k = g_field_work->vcol_add[row][column];
        return {k.r, k.g, k.b};
    }

    Gtsk* Anchor() const { return anchor_; }

  private:
    std::unique_ptr<window_harness::WindowHarness> h_;
    Gtsk* anchor_ = nullptr;
};

} // namespace efct_fixture
