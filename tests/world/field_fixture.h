// A game core with a live field task: the arena, the task pool, the root and
// the field, as start-up leaves them, so the generator runs on its real home.
#pragma once
#include <gtest/gtest.h>

#include "engine/mem.h"
#include "engine/rand.h"
#include "engine/task.h"
#include "world/field.h"
#include "world/field_work.h"
#include "world/time.h"

class FieldFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        static uint8_t* arena = new (std::align_val_t{128}) uint8_t[kMemBufferSize];
        MemInit(arena);
        TaskInitPool();
        g_field_work = nullptr;
        root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
        field = TaskCreate(root, root, FieldInit, TASK_FIELD);
        TaskCall(field);
        g_start_x = 0;
        g_start_z = 0;
        g_month = 1;
    }

    static int32_t At(int column, int row) {
        return g_field_work->field_map[row * g_map_cols + column];
    }
    static int Tile(int column, int row) { return At(column, row) & CELL_TILE; }

    // Trees standing (not asked to end), in run-list order.
    static std::vector<const Gtsk*> LiveTrees() {
        std::vector<const Gtsk*> trees;
        for (const Gtsk* t = &gtsk_pool[0]; t != nullptr; t = t->next)
            if (t->kind == TASK_TREE && (t->flag & kTaskEndRequest) == 0) trees.push_back(t);
        return trees;
    }

    Gtsk* root = nullptr;
    Gtsk* field = nullptr;
};
