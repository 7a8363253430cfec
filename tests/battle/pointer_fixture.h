// The pointer in the real game frame on the headless back end: start-up as in
// the game with its sounds, the window tests' stand-in root controller (which
// keeps g_cr_win), the pointer task, and behind it a stand-in field-object
// anchor, so that click markers run in the frame that creates them, as in the
// game. Characters are records the test places in chr_game.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/click_mark.h"
#include "battle/cursol.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "tests/battle/unit_record.h"
#include "tests/support/window_harness.h"
#include "world/chr.h"
#include "world/field.h"

namespace pointer_fixture {

using window_harness::WindowHarness;

inline void AnchorMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}
inline void AnchorInit(Gtsk* task) { task->fn = AnchorMain; }

// The camera of every test, off the origin so that the screen-to-world rule
// has to add it.
inline constexpr int32_t kCamX = 512;
inline constexpr int32_t kCamZ = 20480;

// The world point the pointer shows in most tests, and its screen position.
inline constexpr int32_t kPx = 1000, kPz = 21000;
inline constexpr int kScreenX = 381, kScreenY = 175;

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(chr_game, 0, sizeof(chr_game));
        h_ = std::make_unique<WindowHarness>(std::vector<std::string>{}, true);
        ASSERT_TRUE(h_->Started());
        anchor_ = h_->Create(AnchorInit, TASK_OBJECT00, 0, 0);
        cursol_ = h_->Create(CursolInit, TASK_CURSOL, 0, 0); // runs before the anchor
        ASSERT_NE(TaskWork<CursolWork>(cursol_), nullptr);
        g_mode = SCENE_BATTLE;
        g_input_mode = INPUT_CLICKS | INPUT_SCROLL;
        g_field_mode = FIELD_MODE_TOP;
        g_field_x = kCamX;
        g_field_z = kCamZ;
        g_field_lim_x = 4096;
        g_field_lim_z = 0x8000;
        g_sel_chr = kChrNone;
        sounds_seen_ = HeadlessAudioEventCount();
    }
    // Lets go of everything and shows the game that, so that a further boot in
    // this process starts with no button or key down.
    void TearDown() override {
        if (h_ == nullptr) return;
        HeadlessMouseButton(0, false);
        HeadlessMouseButton(1, false);
        for (int code : keys_) HeadlessKey(code, false);
        H().Frame();
        h_.reset();
    }

    WindowHarness& H() { return *h_; }
    CursolWork& W() { return *TaskWork<CursolWork>(cursol_); }

    // A living player-side or enemy record standing at (x, z), holding the
    // wait skill in slot 0 and skill 5 (a sword) as its current skill.
    static Chr& Place(int id, int16_t team, int32_t x, int32_t z) {
        Chr& c = PlaceUnit(id, team, x, z);
        c.cr_skl = 1;
        c.skill[0] = 1;
        c.skill[1] = 5;
        return c;
    }

    // The pointer shows world point (wx, wz) from the next frame on; both lie
    // on the 8-unit grid of the top view's pixels.
    void PointAt(int32_t wx, int32_t wz) {
        ASSERT_EQ((wx - g_field_x) % 8, 0);
        ASSERT_EQ((wz - g_field_z) % 8, 0);
        H().PointTo((wx - g_field_x + 2560) / 8, 240 - (wz - g_field_z) / 8);
    }

    // Presses a button for one frame (0 left, 1 right); the release reaches
    // the game with the next frame.
    void Click(int button) {
        HeadlessMouseButton(button, true);
        H().Frame();
        HeadlessMouseButton(button, false);
    }

    // Holds a key down (or lets it go) from the next frame on.
    void Key(int code, bool down) {
        HeadlessKey(code, down);
        keys_.push_back(code);
    }

    // Effects played since the last call, by sound index.
    std::vector<int> Sounds() {
        std::vector<int> played;
        for (; sounds_seen_ < HeadlessAudioEventCount(); ++sounds_seen_) {
            const HeadlessAudioEvent& e = HeadlessAudioEventAt(sounds_seen_);
            if (e.call != HEADLESS_AUDIO_PLAY_EFFECT) continue;
            for (int i = 0; i < kSndCount; ++i) {
                if (snd_segment[i] == e.sound) played.push_back(i);
            }
        }
        return played;
    }

    // The click markers' work blocks, in run-list order (newest first).
    static std::vector<ClickMarkWork*> Marks() {
        std::vector<ClickMarkWork*> marks;
        for (Gtsk* t = TaskFind(TASK_CLICK_MARK); t != nullptr;
             t = TaskFindNext(t, TASK_CLICK_MARK)) {
            EXPECT_NE(t->work, 0) << "its init has run";
            marks.push_back(TaskWork<ClickMarkWork>(t));
        }
        return marks;
    }

    Gtsk* Anchor() const { return anchor_; }

    // The field task, right behind the pointer as in the game: it turns the
    // view, sets g_input_mode from it and owns the camera block.
    Gtsk* AddField() {
        Gtsk* field = TaskCreate(cursol_, cursol_, FieldInit, TASK_FIELD);
        EXPECT_NE(field, nullptr);
        if (field != nullptr) TaskCall(field);
        return field;
    }

  private:
    std::unique_ptr<WindowHarness> h_;
    Gtsk* anchor_ = nullptr;
    Gtsk* cursol_ = nullptr;
    int sounds_seen_ = 0;
    std::vector<int> keys_;
};

} // namespace pointer_fixture
