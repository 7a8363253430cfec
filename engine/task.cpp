/*
 * Runs tasks from a fixed pool of records, linked into one run list that starts at slot 0, the
 * root. TaskCreate links a record in, TaskRunAll walks the list calling each task's current fn,
 * and a task changes state by replacing its fn. Separately from the list, the parent pointers form
 * an ownership tree, which the child and descendant functions follow. The root has to exist before
 * TaskRunAll, which calls it unchecked.
 */
#include "engine/task.h"

#include <cstddef>
#include <cstring>

Gtsk gtsk_pool[kTaskPoolSize];

// Rounding block sizes to kTaskWorkAlign serves ordinary types only while it is a multiple of
// their strictest alignment.
static_assert(kTaskWorkAlign % alignof(std::max_align_t) == 0);

const char* const task_kind_name[kTaskKindNameCount] = {
    "NO_ENTRY",
    "Sys_System",
    "Sys_InputPad",
    "Sys_DrawBg",
    "Sys_DebugSys",
    "Sys_PolySys",
    "Sys_AddPoly",
    "Sys_PaletCtrl",
    "WinDebugGtsk",
    "WinDebugMemory",
    "MWinDebugMWin",
    "MWinDebugChr",
    "MWinDebugGtsk",
    "MWinDebugEmpty",
    "MWinDebugGlobl",
    "MWinDebugField",
    "WinRoot",
    "GameCtrl",
    "Cursol",
    "Unit",
    "Field",
    "StrM",
    "MWinSystem",
    "MWinChrSel",
    "MWinChrStatus",
    "Shot",
    "Enemy",
    "Efct00",
    "Efct01",
    "Sword",
    "MWinGuide",
    "MWinWindow",
    "MWinRetreat",
    "Tree",
    "TitleCtrl",
    "MWinTitle",
    "TownCtrl",
    "MWinTown",
    "BattleCtrl",
    "TownUnit",
    "MWinTownChr",
    "EfctEmblem",
    "Object00",
    "Advertisement",
    "Time",
    "MWinSave",
    "MWinLoad",
    "MWinNameEntry",
    "Fade",
    "MWinAdvertise",
    "MWinTownEmploy",
    "Item",
    "MWinClassCng",
    "EfctRing",
    "EfctPortal",
    "MWinAssult",
    "MWinTool",
    "MWinToolPalet",
    "ToolCtrl",
    "ToolCursol",
    "MWinToolPixel",
    "MWinToolCircle",
    "MWinToolExplosion",
    "EfctExplosion",
    "MWinDebugColor",
    "MWinDebugTexture",
    "EfctExpRing",
    "EfctHealing",
    "FireBall",
    "PointExplosion",
    "LightBall",
    "ThunderBall",
    "Nova",
    "Arrow",
    "Syuriken",
    "Croud",
    "EfctCroudHall",
    "EfctExpCroud",
    "Resrection",
    "SpellSlow",
    "SpellBarrior",
    "EncSign",
    "EfctBarrior",
    "SpellSummon",
    "SpellWarp",
    "Shield",
    "CampFire",
    "EnemyCtrl",
    "Attack",
    "EfctAttack",
    "LineExplosion",
    "MWinToolFile",
    "MWinLayOff",
    "Fountain",
    "MWinMap",
    "Bonus",
    "MWinToolMdl",
    "EfctMdl",
    "ToolMdlCtrl",
    "MWinToolMdlInfo",
    "MWinToolMdlTrans",
    "Water",
    "Land",
    "Rod",
    "FishingLine",
    "Fish",
    " ",
    " ",
    " ",
    " ",
};

namespace {

Gtsk* Root() { return &gtsk_pool[0]; }

// The lowest pool slot in use whose owner is `task`, or none.
Gtsk* FirstChild(const Gtsk* task) {
    // A removed record keeps its parent pointer, so used has to be tested too.
    for (Gtsk& t : gtsk_pool) {
        if (t.used != 0 && t.parent == task) return &t;
    }
    return nullptr;
}

} // namespace

void TaskInitPool() {
    for (Gtsk& t : gtsk_pool) {
        t.used = 0;
        t.id = 0;
        t.kind = 0;
        t.work = 0;
        t.self = nullptr;
        t.prev = nullptr;
        t.next = nullptr;
        t.fn = nullptr;
        t.flag = 0;
    }
}

Gtsk* TaskCreate(Gtsk* after, Gtsk* parent, TaskFn init, uint16_t kind) {
    // The lowest free slot is taken, so the first task after TaskInitPool becomes the root,
    // whatever after and parent say. Later tasks need one to stand behind.
    int slot = 0;
    while (slot < kTaskPoolSize && gtsk_pool[slot].used != 0) ++slot;
    if (slot == kTaskPoolSize) return nullptr;
    Gtsk* t = &gtsk_pool[slot];
    if (slot != 0 && after == nullptr) return nullptr;
    t->used = 1;
    t->id = static_cast<uint16_t>(slot);
    t->kind = kind;
    t->work = 0;
    t->self = t;
    if (slot == 0) {
        t->prev = nullptr;
        t->parent = nullptr;
        t->next = nullptr;
    } else {
        // With root, A in the list, creating B behind root gives root, B, A. A task put behind the
        // one now running is still reached in the same TaskRunAll pass.
        t->prev = after;
        t->parent = parent;
        t->next = after->next;
        if (after->next != nullptr) after->next->prev = t;
        after->next = t;
    }
    t->fn = init;
    t->flag = 0;
    return t;
}

void TaskRunAll() {
    Gtsk* root = Root();
    root->fn(root);
    for (Gtsk* t = root->next; t != nullptr;) {
        t->fn(t);
        t = t->next; // read after the call: a task may remove itself
    }
}

void TaskCall(Gtsk* task) { task->fn(task); }

void TaskKill(Gtsk* task) {
    // The root and records already removed have no predecessor: nothing to unlink.
    if (task == nullptr || task->used == 0 || task->prev == nullptr) return;
    // Children pass to the removed task's owner, so their owner chains do not lead through a slot
    // that another task may take over.
    for (Gtsk& t : gtsk_pool) {
        if (t.parent == task) t.parent = task->parent;
    }
    task->used = 0;
    task->id = 0;
    task->kind = 0;
    if (task->next != nullptr) task->next->prev = task->prev;
    task->prev->next = task->next;
    // A null prev marks the record as removed, so a second kill does nothing. next is left alone
    // because TaskRunAll and TaskKillKind step on from a record just removed.
    task->prev = nullptr;
    task->self = nullptr;
    if (task->work != 0) {
        MemFree(task->work);
        task->work = 0;
    }
}

void TaskDie(Gtsk* task) { TaskKill(task); }

Gtsk* TaskFind(uint16_t kind) {
    for (Gtsk* t = Root(); t != nullptr; t = t->next) {
        if (t->kind == kind) return t;
    }
    return nullptr;
}

Gtsk* TaskFindNext(Gtsk* task, uint16_t kind) {
    for (Gtsk* t = task->next; t != nullptr; t = t->next) {
        if (t->kind == kind) return t;
    }
    return nullptr;
}

int TaskCount(uint16_t kind) {
    int n = 0;
    for (Gtsk* t = Root(); t != nullptr; t = t->next) n += t->kind == kind ? 1 : 0;
    return n;
}

// Only sets bits and leaves the rest of flag as it was. An end request removes nothing by itself:
// the task's own state has to notice it.
void TaskFlagKind(uint16_t kind, uint32_t bits) {
    for (Gtsk* t = Root(); t != nullptr; t = t->next) {
        if (t->kind == kind) t->flag |= bits;
    }
}

void TaskFlagChildren(Gtsk* parent, uint32_t bits) {
    for (Gtsk* t = Root(); t != nullptr; t = t->next) {
        if (t->parent == parent) t->flag |= bits;
    }
}

void TaskFlagDescendants(Gtsk* task, uint32_t bits) {
    for (Gtsk* t = Root(); t != nullptr; t = t->next) {
        // Climbs from each task towards the root of its owner chain. If A owns B and B owns C,
        // flagging A's descendants marks B and C but not A.
        for (Gtsk* owner = t->parent; owner != nullptr; owner = owner->parent) {
            if (owner == task) {
                t->flag |= bits;
                break;
            }
        }
    }
}

void TaskKillKind(uint16_t kind) {
    for (Gtsk* t = Root(); t != nullptr;) {
        Gtsk* cur = t;
        if (cur->kind == kind) TaskKill(cur);
        // Still valid after the kill, which leaves next in place. Children of a killed task live
        // on under its owner unless they are of this kind too.
        t = cur->next;
    }
}

void TaskKillChildren(Gtsk* task) {
    for (;;) {
        // Goes down to a task that owns nothing, removes it and starts again from the top. Killing
        // an owner first would hand its children upwards, out of this subtree's reach.
        Gtsk* leaf = task;
        while (Gtsk* child = FirstChild(leaf)) leaf = child;
        if (leaf == task) return;
        TaskKill(leaf);
    }
}

void TaskKillTree(Gtsk* task) {
    // Children go first; once the task itself is gone they would belong to its owner.
    TaskKillChildren(task);
    TaskKill(task);
}

Gtsk* TaskFindByParentKind(uint16_t kind) {
    for (Gtsk* t = Root(); t != nullptr; t = t->next) {
        if (t->parent != nullptr && t->parent->kind == kind) return t;
    }
    return nullptr;
}

void* TaskFindWork(uint16_t kind) {
    Gtsk* t = TaskFind(kind);
    if (t == nullptr) return nullptr;
    // A task without a work block yields its param array instead, so null means that no such task
    // was found.
    return t->work != 0 ? MemPtr(t->work) : static_cast<void*>(t->param);
}

const char* TaskKindName(uint16_t kind) {
    if (kind < kTaskKindNameCount) return task_kind_name[kind];
    switch (kind) {
    case TASK_HEAL_SPRING: return "HealSpring";
    case TASK_CLICK_MARK: return "ClickMark";
    case TASK_MWIN_RETURN: return "MWinReturn";
    default: return "?";
    }
}

void* TaskAllocWork(Gtsk* task, uint32_t size) {
    // Work records hold pointers (primitive heads, window blocks). Every work
    // block takes a multiple of 16 bytes, so that each one, placed right
    // behind another, starts as aligned as any record needs.
    // (A size beyond the arena fails as it stands, and cannot wrap.)
    const uint32_t aligned =
        size > kMemArenaSize ? size : (size + kTaskWorkAlign - 1) & ~(kTaskWorkAlign - 1);
    const int16_t h = MemAlloc(aligned);
    // The record stays in the run list until its next call, which runs TaskDie and removes it.
    if (h == 0) {
        task->fn = TaskDie;
        return nullptr;
    }
    task->work = h;
    return MemPtr(h);
}

namespace {
void Sys_SystemIdle(Gtsk*) {}
void Sys_SystemMain(Gtsk* task) { task->fn = Sys_SystemIdle; }
} // namespace

// One state per call: the first call selects Sys_SystemMain, the second Sys_SystemIdle, and from
// then on the task does nothing but keep its place in the list.
void Sys_SystemInit(Gtsk* task) { task->fn = Sys_SystemMain; }
