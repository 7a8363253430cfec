// A long battle under a scripted player: the island's last level with the
// three starting members dispatched (raised to its enemies' top level, as a
// party that fought its way there would be), each given an order through the
// pointer about every two seconds (an attack on the nearest enemy in view,
// now and then a walk), the close view switched on twice for a while, for
// VELDRUNE_SOAK_FRAMES frames (20,000 in the sanitizer build, where CI runs
// it in full; the environment variable of that name sets any length).
// Nothing may crash, the arena and the task pool stay within their bounds,
// and their peak use is printed. Set VELDRUNE_PICTURE_DIR to keep pictures of
// the battle at its first kill, its middle and its end (soak-first-kill.png,
// soak-middle.png, soak-end.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/battle_ctrl.h"
#include "battle/enemy.h"
#include "battle/mwin_chr_sel.h"
#include "battle/mwin_system.h"
#include "engine/mem.h"
#include "engine/mwin.h"
#include "engine/task.h"
#include "platform/headless/headless.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/frame_picture.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/field.h"

namespace {

constexpr int32_t kIsland = 0; // place_name[0]
constexpr int32_t kLastLevel = kBtlLevelCount - 1;
constexpr int kMembers = 3;
constexpr int kOrderEvery = 40; // frames between two orders, each to the next member
constexpr int kWalkEvery = 4;   // every fourth order is a walk
constexpr int kCloseViewFrames = 300;
constexpr int kArenaHandles = kMemEntryCount - 1; // the last entry is never handed out
// The pointer's screen rule in the top view: 8 world units to the pixel, the
// screen's centre over (g_field_x, g_field_z); a character is hovered from
// its ground point to 256 world units beyond it.
constexpr int32_t kHoverAbove = 128;

int SoakFrames() {
    if (const char* s = std::getenv("VELDRUNE_SOAK_FRAMES")) return std::atoi(s);
    return VELDRUNE_SOAK_FRAMES;
}

int ScreenX(int32_t wx) { return static_cast<int>((int64_t{wx} - g_field_x + 2560) / 8); }
int ScreenY(int32_t wz) { return static_cast<int>(240 - (int64_t{wz} - g_field_z) / 8); }
bool OnScreen(int x, int y) { return x >= 8 && x < 632 && y >= 8 && y < 472; }

bool Alive(const Chr& c) { return c.f != 0 && c.hp > 0 && c.mode != CHR_MODE_DEAD; }

// The most the game held at once of the arena and the task pool.
struct Peak {
    int tasks = 0;       // task records in use, the root among them
    int blocks = 0;      // arena handles in use, the sentinel among them
    uint32_t bytes = 0;  // the bytes of those blocks
    uint32_t extent = 0; // the end of the highest block, which first fit grows toward

    void Take() {
        int t = 0;
        for (const Gtsk& g : gtsk_pool) t += g.used != 0 ? 1 : 0;
        int b = 0;
        uint32_t sum = 0, end = 0;
        for (const MemEntry& e : mem_entry) {
            if (e.used == 0) continue;
            ++b;
            sum += e.size;
            end = std::max(end, e.ofs + e.size);
        }
        tasks = std::max(tasks, t);
        blocks = std::max(blocks, b);
        bytes = std::max(bytes, sum);
        extent = std::max(extent, end);
    }
};

class BattleSoak : public battle_fixture::BattleBoot {
  protected:
    BattleSoak() { with_archive_ = true; }

    // Frames of the game, each followed by the peak's reading and the check
    // that every enemy task still at work names its own enemy's record.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Frame();
            peak_.Take();
            for (Gtsk* t = TaskFind(TASK_ENEMY); t != nullptr; t = TaskFindNext(t, TASK_ENEMY)) {
                if (t->fn == TaskDie || t->work == 0) continue;
                const Chr& c = chr_game[TaskWork<EnemyWork>(t)->id];
                if (c.f == 0 || c.team != TEAM_ENEMY) ++orphans_;
            }
        }
    }
    // A menu item clicked, pressed in one frame and released in the next.
    void ClickItem(const MWin& win, int item) {
        const MWinBlk& b = win.blk[MWIN_BLK_ITEM + item];
        PointTo(win.x0 + b.x + b.w / 2, win.y0 + b.y + b.h / 2);
        HeadlessMouseButton(0, true);
        Step();
        HeadlessMouseButton(0, false);
        Step();
    }

    MWin& List() { return WorkOf<MWinChrSelWork>(TASK_MWIN_CHR_SEL)->win; }

    // The starting members raised to level lv as the town's "LvUp" raises
    // them, paying its experience, as a party that fought its way to the
    // island's last level would be; whole again.
    static void LevelParty(int32_t lv) {
        for (int m = 0; m < kMembers; ++m) {
            Chr& c = chr_sou[m];
            while (c.lv < lv) {
                c.exp = ChrWrap(int64_t{c.lv} * 10);
                ChrLevelUp(&c);
            }
            c.hp = c.max_hp;
            c.mp = c.max_mp;
        }
    }
    static int32_t TopEnemyLevel() {
        int32_t lv = 1;
        for (int32_t id : Enemies()) lv = std::max(lv, chr_game[id].lv);
        return lv;
    }

    // The three members sent out through the dispatch list, which is then
    // dragged by its title bar to the lower left, out of the field's way.
    void Dispatch() {
        ClickItem(SystemWin(), MWIN_SYSTEM_DISPATCH);
        ASSERT_NE(TaskFind(TASK_MWIN_CHR_SEL), nullptr);
        for (int row = 0; row < kMembers; ++row) ClickItem(List(), CHR_SEL_ROW + row);
        const int y0 = List().y0;
        const MWinBlk& title = List().blk[MWIN_BLK_TITLE];
        const int x = title.x + title.w / 2, y = title.y + title.h / 2;
        PointTo(x, y);
        Step();
        HeadlessMouseButton(0, true);
        Step();
        PointTo(x, y + 250);
        Step(2);
        HeadlessMouseButton(0, false);
        Step();
        ASSERT_GT(List().y0, y0) << "the list moved down";
    }

    // The field record of roster member m, or none.
    static Chr* Member(int m) {
        for (Chr& c : chr_game)
            if (c.f != 0 && c.team == TEAM_PLAYER && c.sou_id == m) return &c;
        return nullptr;
    }

    static int Standing() {
        int n = 0;
        for (int m = 0; m < kMembers; ++m)
            if (const Chr* c = Member(m); c != nullptr && Alive(*c)) ++n;
        return n;
    }

    // The living enemy nearest to c whose hover point shows on screen.
    static const Chr* NearestEnemyInView(const Chr& c) {
        const Chr* best = nullptr;
        int64_t best_d = INT64_MAX;
        for (const Chr& e : chr_game) {
            if (e.team != TEAM_ENEMY || !Alive(e)) continue;
            if (!OnScreen(ScreenX(e.x), ScreenY(e.z + kHoverAbove))) continue;
            const int64_t dx = int64_t{e.x} - c.x, dz = int64_t{e.z} - c.z;
            if (dx * dx + dz * dz < best_d) {
                best_d = dx * dx + dz * dz;
                best = &e;
            }
        }
        return best;
    }

    // Presses button b at (x, y) for one frame, unless a window lies there.
    void ClickField(int x, int y, int b) {
        PointTo(x, y);
        Step();
        if (g_cr_win != kMWinNone) return;
        HeadlessMouseButton(b, true);
        Step();
        HeadlessMouseButton(b, false);
        ++orders_;
    }

    // Order n: member n % 3, chosen in the dispatch list (which centres the
    // camera on it), right-clicks the nearest enemy in view, or walks a few
    // hundred world units in one of eight directions.
    void Order(int n) {
        const int m = n % kMembers;
        Chr* c = Member(m);
        if (c == nullptr || !Alive(*c)) return;
        ClickItem(List(), CHR_SEL_ROW + m);
        const Chr* target = NearestEnemyInView(*c);
        if (target != nullptr && n % kWalkEvery != 0) {
            ClickField(ScreenX(target->x), ScreenY(target->z + kHoverAbove), 1);
            return;
        }
        static constexpr int kDir[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                           {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
        const int d = n / kWalkEvery % 8;
        const int x = ScreenX(c->x) + 60 * kDir[d][0];
        const int y = ScreenY(c->z) + 60 * kDir[d][1];
        if (OnScreen(x, y)) ClickField(x, y, 0);
    }

    void Keep(const char* name) { frame_picture::Keep(frame_picture::Grab(), name); }

    Peak peak_;
    int orders_ = 0;
    int standing_at_ = -1; // the frame in which the last member fell, or -1
    int orphans_ = 0;      // frames times enemy tasks at work on a freed or foreign record
};

TEST_F(BattleSoak, TheIslandsLastLevelRunsItsFramesWithinTheArenaAndThePool) {
    EnterOpenBattle(kIsland, kLastLevel);
    const int enemies = static_cast<int>(Enemies().size());
    ASSERT_GT(enemies, 0);
    ASSERT_EQ(TaskCount(TASK_ENEMY), enemies);
    LevelParty(TopEnemyLevel());
    Dispatch();
    const int frames = SoakFrames();
    const int start = BattleFrame();
    const int close_view_at[] = {frames / 3, 2 * frames / 3};
    int close_views = 0, close_until = 0, next_order_at = 0, order = 0;
    bool close_view = false, middle_kept = false, kill_kept = false;
    while (BattleFrame() - start < frames && !HasFatalFailure()) {
        const int f = BattleFrame() - start;
        if (!kill_kept && BattleWork().kill_cnt > 0) {
            Keep("soak-first-kill.png");
            kill_kept = true;
        }
        if (!middle_kept && f >= frames / 2) {
            Keep("soak-middle.png");
            middle_kept = true;
        }
        if (!close_view && close_views < 2 && f >= close_view_at[close_views]) {
            ClickItem(SystemWin(), MWIN_SYSTEM_3D);
            close_view = true;
            close_until = f + kCloseViewFrames;
            ++close_views;
        } else if (close_view && f >= close_until) {
            ClickItem(SystemWin(), MWIN_SYSTEM_3D);
            close_view = false;
        } else if (!close_view && f >= next_order_at) {
            Order(order++);
            next_order_at = f + kOrderEvery;
        } else {
            Step();
        }
        if (standing_at_ < 0 && Standing() == 0) standing_at_ = f;
    }
    Keep("soak-end.png");

    ASSERT_NE(Battle(), nullptr) << "the battle still runs";
    EXPECT_EQ(g_mode, SCENE_BATTLE);
    EXPECT_EQ(g_field_mode, FIELD_MODE_TOP);
    EXPECT_LT(peak_.tasks, kTaskPoolSize) << "a task was always to be had";
    EXPECT_LT(peak_.blocks, kArenaHandles) << "an arena handle was always to be had";
    EXPECT_LT(peak_.extent, kMemArenaSize);
    // What an enemy's death leaves behind: kills counted once per frame of
    // freed records, and no task left without its record.
    const int left = static_cast<int>(Enemies().size());
    const int32_t kills = BattleWork().kill_cnt;
    EXPECT_LE(kills, enemies - left);
    EXPECT_EQ(kills > 0, left < enemies);
    EXPECT_EQ(orphans_, 0) << "an enemy task at work on a record not its enemy's";

    const std::string fell = standing_at_ < 0
                                 ? std::string("none fell")
                                 : "the last fell in frame " + std::to_string(standing_at_);
    std::printf("soak: %d frames, %d orders, enemies %d -> %d (%d kills), members of level %d: "
                "%d standing, %s\n"
                "soak: peak tasks %d of %d, arena handles %d of %d, bytes %u, extent %u of %u\n",
                frames, orders_, enemies, left, kills, chr_sou[0].lv, Standing(), fell.c_str(),
                peak_.tasks, kTaskPoolSize, peak_.blocks, kArenaHandles, peak_.bytes, peak_.extent,
                kMemArenaSize);
    RecordProperty("peak_tasks", peak_.tasks);
    RecordProperty("peak_arena_handles", peak_.blocks);
    RecordProperty("peak_arena_bytes", std::to_string(peak_.bytes));
    RecordProperty("peak_arena_extent", std::to_string(peak_.extent));
}

} // namespace
