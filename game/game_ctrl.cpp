#include "game/game_ctrl.h"

#include "battle/cursol.h"
#include "battle/object00.h"
#include "engine/fade.h"
#include "engine/mwin.h"
#include "engine/mwin_guide.h"
#include "engine/task.h"
#include "engine/text_grid.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/time.h"

namespace {

void GameCtrlMain(Gtsk*) {
    // The dispatch list's pick lasts only while that list is open.
    if (TaskFind(TASK_MWIN_CHR_SEL) == nullptr) g_sel_chr_s = kChrNone;
    g_cr_win = MWinHitTest();
}

// Creates a task of the whole run behind `after`, owned by the controller,
// and runs its init at once. With the pool full the task is not made and the
// next one takes its place in the chain.
Gtsk* CreateStanding(Gtsk* ctrl, Gtsk* after, TaskFn init, uint16_t kind) {
    Gtsk* t = TaskCreate(after, ctrl, init, kind);
    if (t == nullptr) return after;
    TaskCall(t);
    return t;
}

} // namespace

void GameCtrlResetCalendar() {
    g_year = 1;
    g_month = 1;
    g_day = 1;
    g_time = 0;
    g_minute = 0;
    g_second = 0;
    g_gold = 0;
}

void GameCtrlResetGlobals() {
    g_mode = SCENE_TITLE;
    g_field_lim_x = 0x1000;
    g_field_lim_z = 0xc000;
    GameCtrlResetCalendar();
}

void GameCtrlInit(Gtsk* task) {
    TextGridClear();
    MWinListClear();
    ChrClear(chr_sou, kChrSouCount);
    ChrClear(chr_game, kChrGameCount);
    GameCtrlResetGlobals();
    g_sel_chr = kChrNone;
    g_sel_chr_s = kChrNone;
    g_input_mode = INPUT_NONE;
    g_guide_mes = 0;
    g_start_x = 0;
    g_start_z = 0;
    g_field_mode = FIELD_MODE_TOP;
    g_townin_mode = TOWNIN_NEW_GAME;
    Gtsk* at = CreateStanding(task, task, FadeInit, TASK_FADE);
    FadeSet(FADE_BLACK, 256); // the game starts on a black screen
    at = CreateStanding(task, at, CursolInit, TASK_CURSOL);
    at = CreateStanding(task, at, FieldInit, TASK_FIELD);
    at = CreateStanding(task, at, TimeInit, TASK_TIME);
    at = CreateStanding(task, at, Object00Init, TASK_OBJECT00);
    CreateStanding(task, at, SceneInit(TASK_TITLE_CTRL), TASK_TITLE_CTRL);
    task->fn = GameCtrlMain;
}
