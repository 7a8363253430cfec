// Player units on a generated battle field: the task pool with the field
// (its map only; the terrain is not drawn) and the field-object anchor, and
// units whose records the test places, each driven by its own Unit task
// behind the anchor as the dispatch list creates it.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "battle/battle_task_tbl.h"
#include "battle/object00.h"
#include "battle/unit.h"
#include "engine/ot.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "tests/battle/unit_record.h"
#include "tests/support/task_pool.h"
#include "world/chr.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"
#include "world/field.h"
#include "world/field_work.h"
#include "world/time.h"

inline constexpr int32_t kOne = 4096;
inline constexpr int32_t kSklWait = 1;
inline constexpr int32_t kSklNoEffect = 2; // used on ground, range 292
inline constexpr int32_t kSklSword = 5;    // range 200, cool 100, no MP
inline constexpr int32_t kSklFireBall = 28;
inline constexpr int32_t kSklSummon = 48;
inline constexpr int32_t kSklDash = 61;

// The start point, in an open plaza the fixture clears.
inline constexpr int32_t kStartX = 0;
inline constexpr int32_t kStartZ = -20480;

// The world point at the centre of a map cell.
constexpr int32_t CellX(int column) { return column * kFieldCellSize - 4096 + 128; }
constexpr int32_t CellZ(int row) { return 0xc000 - row * kFieldCellSize - 128; }
constexpr int ColumnOf(int32_t x) { return (x + 4096) / kFieldCellSize; }
constexpr int RowOf(int32_t z) { return (0xc000 - z) / kFieldCellSize; }

class UnitField : public ::testing::Test {
  protected:
    static constexpr int32_t kOpenTile = 8;
    static constexpr int32_t kWallTile = 9;

    static void FieldIdle(Gtsk*) {}

    void SetUp() override {
        root = TestStartTaskPool();
        g_field_work = nullptr;
        Gtsk* field = TaskCreate(root, root, FieldInit, TASK_FIELD);
        TaskCall(field);
        field->fn = FieldIdle;
        anchor = TaskCreate(field, root, Object00Init, TASK_OBJECT00);
        TaskCall(anchor);
        std::memset(chr_game, 0, sizeof(chr_game));
        g_start_x = kStartX;
        g_start_z = kStartZ;
        g_rand_seed = 2024;
        FieldGenerate(FIELD_PLANE, 0);
        g_field_x = kStartX;
        g_field_z = kStartZ;
        g_minute = 30; // not the first frame of an hour
        g_second = 0;
        // Open ground 12 cells around the start point.
        Paint(ColumnOf(kStartX) - 12, ColumnOf(kStartX) + 12, RowOf(kStartZ) - 12,
              RowOf(kStartZ) + 12, kOpenTile);
    }

    // Sets the cells of columns c0..c1 and rows r0..r1 (within the map).
    static void Paint(int c0, int c1, int r0, int r1, int32_t cell) {
        for (int r = std::max(r0, 0); r <= std::min(r1, g_map_rows - 1); ++r)
            for (int c = std::max(c0, 0); c <= std::min(c1, g_map_cols - 1); ++c)
                g_field_work->field_map[r * g_map_cols + c] = cell;
    }
    static void Wall(int c0, int c1, int r0, int r1) {
        Paint(c0, c1, r0, r1, CELL_BLOCK | kWallTile);
    }
    static bool Blocked(const Chr& c) { return (FieldGetCellAt(c.x, c.z) & CELL_BLOCK) != 0; }

    // A living fighter standing at (x, z): speed 4, 30.0 of 40.0 hp, 20 MP,
    // the wait skill in slot 0 and `skill` current in slot 1.
    static Chr& Place(int32_t id, int16_t team, int32_t x, int32_t z, int32_t skill = kSklSword) {
        Chr& c = PlaceUnit(id, team, x, z);
        c.sou_id = kChrNone;
        c.cls = CLS_FIGHTER;
        c.lv = 5;
        c.exp = 100;
        c.hp = 30 * kOne;
        c.max_hp = 40 * kOne;
        c.mp = c.max_mp = 20 * kOne;
        c.mp_c_la = 30;
        c.speed = 4;
        c.str = c.iq = c.vit = c.dex = 10 * kOne;
        c.skill[0] = kSklWait;
        c.skill[1] = skill;
        c.cr_skl = 1;
        c.mode = team == TEAM_ENEMY ? CHR_MODE_STAND : CHR_MODE_ACTIVE;
        c.tmode = TMODE_IDLE;
        c.x1 = x;
        c.z1 = z;
        return c;
    }

    // The Unit task of unit id, behind the anchor and owned by it, its init run.
    Gtsk* Start(int32_t id) {
        Gtsk* t = TaskCreate(anchor, anchor, BattleTaskInit(TASK_UNIT), TASK_UNIT);
        EXPECT_NE(t, nullptr);
        t->param[2] = id;
        TaskCall(t);
        return t;
    }
    // A placed unit whose task has already brought it onto the field: active
    // where the record stands, with no order.
    Gtsk* Deploy(int32_t id) {
        Chr& c = chr_game[id];
        const int32_t x = c.x, z = c.z;
        Gtsk* t = Start(id);
        c.x = c.x1 = x;
        c.z = c.z1 = z;
        c.mode = CHR_MODE_ACTIVE;
        c.tmode = TMODE_IDLE;
        c.yaw = 0;
        return t;
    }

    static void Order(Chr& c, int32_t tmode, int32_t x, int32_t z, int32_t target = kChrNone) {
        c.mode = CHR_MODE_ACTIVE;
        c.tmode = tmode;
        c.x1 = x;
        c.z1 = z;
        if (target != kChrNone) c.id1 = target;
    }

    // One frame of every task, on an empty draw list.
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            OtReset(&g_ot, kOtSize);
            TaskRunAll();
        }
    }

    static UnitWork& W(Gtsk* t) { return *TaskWork<UnitWork>(t); }

    Gtsk* root = nullptr;
    Gtsk* anchor = nullptr;
};
