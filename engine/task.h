// The task scheduler: a pool of 1024 task records in one run list.
#pragma once
#include <cstdint>

#include "engine/mem.h"

struct Gtsk;
using TaskFn = void (*)(Gtsk* task);

inline constexpr int kTaskPoolSize = 1024;
inline constexpr int kTaskParamCount = 21;
inline constexpr uint32_t kTaskEndRequest = 2; // the `flag` bit that asks a task to end

struct Gtsk {
    uint8_t used;  // 1 while the slot holds a task
    uint16_t id;   // slot index, 0 for the root
    uint16_t kind; // task kind
    int16_t work;  // arena handle of the work block, 0 = none
    Gtsk* self;    // the record itself while in use
    Gtsk* prev;    // run list; none for the root
    Gtsk* next;    // run list; none at the end; kept after removal
    Gtsk* parent;  // owner; none for the root; kept after removal
    TaskFn fn;     // current state
    uint32_t flag; // kTaskEndRequest = end request
    int32_t param[kTaskParamCount];
};

// Task kinds that the program creates (display names in task_kind_name).
enum TaskKind : uint16_t {
    TASK_SYS_SYSTEM = 1,
    TASK_SYS_INPUT_PAD = 2,
    TASK_WIN_DEBUG_MEMORY = 9,
    TASK_MWIN_DEBUG_MWIN = 10,
    TASK_MWIN_DEBUG_CHR = 11,
    TASK_MWIN_DEBUG_GTSK = 12,  // the task list, and the empty debug window too
    TASK_MWIN_DEBUG_EMPTY = 13, // the globals window runs as this kind
    TASK_MWIN_DEBUG_GLOBL = 14, // the growth simulator runs as this kind
    TASK_MWIN_DEBUG_FIELD = 15,
    TASK_GAME_CTRL = 17,
    TASK_CURSOL = 18,
    TASK_UNIT = 19,
    TASK_FIELD = 20,
    TASK_MWIN_SYSTEM = 22,
    TASK_MWIN_CHR_SEL = 23,
    TASK_MWIN_CHR_STATUS = 24,
    TASK_SHOT = 25,
    TASK_ENEMY = 26,
    TASK_EFCT00 = 27,
    TASK_EFCT01 = 28,
    TASK_SWORD = 29,
    TASK_MWIN_GUIDE = 30,
    TASK_MWIN_RETREAT = 32,
    TASK_TREE = 33,
    TASK_TITLE_CTRL = 34,
    TASK_MWIN_TITLE = 35,
    TASK_TOWN_CTRL = 36,
    TASK_MWIN_TOWN = 37,
    TASK_BATTLE_CTRL = 38,
    TASK_TOWN_UNIT = 39,
    TASK_OBJECT00 = 42,
    TASK_ADVERTISEMENT = 43,
    TASK_TIME = 44,
    TASK_MWIN_SAVE = 45,
    TASK_MWIN_LOAD = 46,
    TASK_MWIN_NAME_ENTRY = 47,
    TASK_FADE = 48,
    TASK_MWIN_ADVERTISE = 49,
    TASK_ITEM = 51,
    TASK_MWIN_CLASS_CNG = 52,
    TASK_EFCT_RING = 53,
    TASK_EFCT_PORTAL = 54,
    TASK_MWIN_ASSULT = 55,
    TASK_EFCT_EXPLOSION = 63,
    TASK_MWIN_DEBUG_COLOR = 64,
    TASK_MWIN_DEBUG_TEXTURE = 65,
    TASK_EFCT_EXP_RING = 66,
    TASK_EFCT_HEALING = 67,
    TASK_FIRE_BALL = 68,
    TASK_POINT_EXPLOSION = 69,
    TASK_LIGHT_BALL = 70,
    TASK_THUNDER_BALL = 71,
    TASK_NOVA = 72,
    TASK_ARROW = 73,
    TASK_CROUD = 75,
    TASK_RESRECTION = 78,
    TASK_SPELL_SLOW = 79,
    TASK_SPELL_BARRIOR = 80,
    TASK_ENC_SIGN = 81,
    TASK_EFCT_BARRIOR = 82,
    TASK_SPELL_SUMMON = 83,
    TASK_SHIELD = 85,
    TASK_CAMP_FIRE = 86,
    TASK_ATTACK = 88,
    TASK_EFCT_ATTACK = 89,
    TASK_LINE_EXPLOSION = 90,
    TASK_MWIN_LAY_OFF = 92,
    TASK_FOUNTAIN = 93,
    TASK_MWIN_MAP = 94,
    TASK_BONUS = 95,
    TASK_MINE = 98,        // display name "ToolMdlCtrl"
    TASK_EFCT_DEBRIS = 99, // display name "MWinToolMdlInfo"
    TASK_EFCT_FLASH = 100, // display name "MWinToolMdlTrans"
    TASK_WATER = 101,
    TASK_SND_SLOT = 106,
    TASK_RING_BLAST = 107,
    TASK_WAVE_SHOT = 108,
    TASK_CURVE_SHOT = 109,
    TASK_HEAL_SPRING = 110,
    TASK_CLICK_MARK = 111,
    TASK_MWIN_RETURN = 112,
};

inline constexpr int kTaskKindNameCount = 110;
extern const char* const task_kind_name[kTaskKindNameCount];

extern Gtsk gtsk_pool[kTaskPoolSize];

void TaskInitPool();
// None when all 1024 records are in use; callers then do without the task.
Gtsk* TaskCreate(Gtsk* after, Gtsk* parent, TaskFn init, uint16_t kind);
void TaskRunAll();
void TaskCall(Gtsk* task);
void TaskKill(Gtsk* task);
void TaskDie(Gtsk* task);
Gtsk* TaskFind(uint16_t kind);
Gtsk* TaskFindNext(Gtsk* task, uint16_t kind);
int TaskCount(uint16_t kind);
void TaskFlagKind(uint16_t kind, uint32_t bits);
void TaskFlagChildren(Gtsk* parent, uint32_t bits);
void TaskFlagDescendants(Gtsk* task, uint32_t bits);
void TaskKillKind(uint16_t kind);
void TaskKillChildren(Gtsk* task);
void TaskKillTree(Gtsk* task);
Gtsk* TaskFindByParentKind(uint16_t kind);
void* TaskFindWork(uint16_t kind);
// The display name of any kind, those past the name table included.
const char* TaskKindName(uint16_t kind);

inline constexpr uint32_t kTaskWorkAlign = 16;

// Takes a work block of `size` bytes (rounded up to a multiple of
// kTaskWorkAlign, as every block's start is aligned) for the task. When the arena has no room
// the task ends at once (its state becomes TaskDie) and the result is none:
// an init then returns without touching anything.
void* TaskAllocWork(Gtsk* task, uint32_t size);

// The block of a work record: its own size, or the larger block its kind
// takes (kWorkBlock), which is what the kind holds of the arena.
template <class Work> constexpr uint32_t TaskWorkBlock() {
    if constexpr (requires { Work::kWorkBlock; }) {
        static_assert(sizeof(Work) <= Work::kWorkBlock);
        return Work::kWorkBlock;
    } else {
        return sizeof(Work);
    }
}

template <class Work> Work* TaskAllocWork(Gtsk* task) {
    return static_cast<Work*>(TaskAllocWork(task, TaskWorkBlock<Work>()));
}

// The task's work block, through its handle, as every state reaches it.
template <class Work> Work* TaskWork(Gtsk* task) { return static_cast<Work*>(MemPtr(task->work)); }

void Sys_SystemInit(Gtsk* task);
