#include "tools/headless/state.h"

#include <map>

#include "battle/battle_ctrl.h"
#include "battle/cursol.h"
#include "battle/item.h"
#include "engine/game_main.h"
#include "engine/graphics.h"
#include "engine/mem.h"
#include "engine/mwin.h"
#include "engine/mwin_guide.h"
#include "engine/rand.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "engine/texture.h"
#include "game/title_ctrl.h"
#include "game/town_ctrl.h"
#include "game/town_unit.h"
#include "platform/headless/headless.h"
#include "tools/headless/json.h"
#include "world/battle_stage.h"
#include "world/chr.h"
#include "world/field.h"
#include "world/field_work.h"
#include "world/time.h"

namespace {

// The keyboard and mouse as this frame's input task left them.
void WriteSysInput(JsonWriter& j, const Sys& s) {
    j.BeginArray("key_down"); // key codes whose state is non-zero
    for (int code = 0; code < 256; ++code) {
        if (s.key[code] != 0) j.Int(nullptr, code);
    }
    j.EndArray();
    j.Int("key_trg_rshift", s.key_trg[0x36]);
    j.Int("mdx", s.mdx);
    j.Int("mdy", s.mdy);
    j.Int("mbtn_l", s.mbtn_l);
    j.Int("mbtn_r", s.mbtn_r);
    j.Int("mtrg_l", s.mtrg_l);
    j.Int("mtrg_r", s.mtrg_r);
}

// Sound index of every sound loaded so far, so that a sound started in the
// frame that quit is still named after shutdown has released it.
std::map<const AudioSound*, int> g_sound_index;

void WriteSys(JsonWriter& j) {
    const Sys& s = *g_sys;
    j.BeginObject("sys");
    j.Int("pause", s.pause);
    j.Int("mx", s.mx);
    j.Int("my", s.my);
    j.BeginArray("pad");
    for (uint16_t v : s.pad) j.Int(nullptr, v);
    j.EndArray();
    j.BeginArray("pad_trg");
    for (uint16_t v : s.pad_trg) j.Int(nullptr, v);
    j.EndArray();
    j.BeginArray("pad_old");
    for (uint16_t v : s.pad_old) j.Int(nullptr, v);
    j.EndArray();
    WriteSysInput(j, s);
    j.Int("quit", s.quit);
    j.EndObject();
}

// The run list in its order, from the root.
void WriteTasks(JsonWriter& j) {
    j.BeginArray("tasks");
    for (const Gtsk* t = &gtsk_pool[0]; t != nullptr && t->used != 0; t = t->next) {
        j.BeginObject();
        j.Int("slot", t->id);
        j.Int("kind", t->kind);
        j.Str("name", TaskKindName(t->kind));
        j.Int("parent", t->parent != nullptr ? t->parent->id : -1);
        j.EndObject();
    }
    j.EndArray();
}

// The used records of a character array; fixed-point values as stored.
void WriteChrs(JsonWriter& j, const char* key, const Chr* records, int n) {
    j.BeginArray(key);
    for (int i = 0; i < n; ++i) {
        const Chr& c = records[i];
        if (c.f == 0) continue;
        j.BeginObject();
        j.Int("index", i);
        j.Str("name", std::string(ChrGetName(&c)).c_str());
        j.Int("cls", c.cls);
        j.Int("team", c.team);
        j.Int("lv", c.lv);
        j.Int("exp", c.exp);
        j.Int("hp", c.hp);
        j.Int("max_hp", c.max_hp);
        j.Int("mp", c.mp);
        j.Int("x", c.x);
        j.Int("y", c.y);
        j.Int("z", c.z);
        j.Int("mode", c.mode);
        j.Int("tmode", c.tmode); // the order and its target unit or point
        j.Int("id1", c.id1);
        j.Int("x1", c.x1);
        j.Int("z1", c.z1);
        j.Int("alg", c.alg);
        j.EndObject();
    }
    j.EndArray();
}

// The dropped items in run-list order, in world units (y is height, negative
// upward); an item whose init has not run yet has no position and is left out.
void WriteItems(JsonWriter& j) {
    j.BeginArray("items");
    for (Gtsk* t = TaskFind(TASK_ITEM); t != nullptr; t = TaskFindNext(t, TASK_ITEM)) {
        const auto* w = static_cast<const ItemWork*>(MemPtr(t->work));
        if (w == nullptr) continue;
        j.BeginObject();
        j.Int("slot", t->id);
        j.Int("kind", w->kind);
        j.Int("x", w->x / 256);
        j.Int("y", w->y / 256);
        j.Int("z", w->z / 256);
        j.Int("state", w->state);
        j.EndObject();
    }
    j.EndArray();
}

void WriteCalendar(JsonWriter& j) {
    j.BeginObject("calendar");
    j.Int("g_year", g_year);
    j.Int("g_month", g_month);
    j.Int("g_day", g_day);
    j.Int("g_time", g_time);
    j.Int("g_minute", g_minute);
    j.Int("g_second", g_second);
    j.EndObject();
}

// The voice slots' timers, and the sound the audio layer started last
// (index -1 and frame 0 before any).
void WriteSound(JsonWriter& j) {
    StateRememberSounds();
    j.BeginObject("sound");
    j.BeginArray("slot");
    if (snd_slot != nullptr) {
        for (int32_t t : snd_slot->timer) j.Int(nullptr, t);
    }
    j.EndArray();
    int index = -1;
    int frame = 0;
    for (int i = HeadlessAudioEventCount() - 1; i >= 0; --i) {
        const HeadlessAudioEvent& e = HeadlessAudioEventAt(i);
        if (e.call != HEADLESS_AUDIO_PLAY_MUSIC && e.call != HEADLESS_AUDIO_PLAY_EFFECT) continue;
        const auto known = g_sound_index.find(e.sound);
        if (known != g_sound_index.end()) index = known->second;
        frame = e.frame;
        break;
    }
    j.BeginObject("last");
    j.Int("index", index);
    j.Int("frame", frame);
    j.EndObject();
    j.EndObject();
}

// Whether the device exists and which texture pages were made.
void WriteGraphics(JsonWriter& j) {
    j.BeginObject("graphics");
    j.Int("device", g_device != nullptr ? 1 : 0);
    j.BeginArray("pages");
    for (const GfxTexture* t : g_tex) j.Int(nullptr, t != nullptr ? 1 : 0);
    j.EndArray();
    j.EndObject();
}

// The camera and the view, and what the pointer may do in it.
void WriteField(JsonWriter& j) {
    j.BeginObject("field");
    j.Int("g_field_mode", g_field_mode);
    j.Int("g_field_x", g_field_x);
    j.Int("g_field_y", g_field_y);
    j.Int("g_field_z", g_field_z);
    j.Int("g_input_mode", g_input_mode);
    j.Int("state", g_field_work != nullptr ? g_field_work->state : -1);
    j.EndObject();
}

// The game globals that the root controller and the title reset; the
// selected unit, the calendar and the view and input modes are shown with the
// pointer, the calendar and the field.
void WriteGlobals(JsonWriter& j) {
    j.BeginObject("globals");
    j.Int("g_mode", g_mode);
    j.Int("g_sel_chr_s", g_sel_chr_s);
    j.Int("g_field_lim_x", g_field_lim_x);
    j.Int("g_field_lim_z", g_field_lim_z);
    j.Int("g_guide_mes", g_guide_mes);
    j.Int("g_start_x", g_start_x);
    j.Int("g_start_z", g_start_z);
    j.Int("g_gold", g_gold);
    j.Int("g_townin_mode", g_townin_mode);
    j.Int("g_new_game", g_new_game);
    j.EndObject();
}

// The town while its controller runs: the controller's state (in its leave,
// the leave's state), where the leave goes, the advertisement boards and the
// walkers with their characters' mode and sub-state.
void WriteTown(JsonWriter& j) {
    const Gtsk* ctrl = TaskFind(TASK_TOWN_CTRL);
    if (ctrl == nullptr || ctrl->work == 0) return;
    const auto& w = *static_cast<const TownCtrlWork*>(MemPtr(ctrl->work));
    j.BeginObject("town");
    j.Int("state", w.state);
    j.Int("counter", w.counter);
    j.Int("leave", TownCtrlLeaving(ctrl) ? 1 : 0);
    j.Int("g_ret_title", g_ret_title);
    j.BeginArray("boards");
    for (Gtsk* t = TaskFind(TASK_ADVERTISEMENT); t != nullptr;
         t = TaskFindNext(t, TASK_ADVERTISEMENT)) {
        j.BeginObject();
        j.Int("slot", t->id);
        j.Int("x", t->param[5]);
        j.Int("z", t->param[7]);
        j.EndObject();
    }
    j.EndArray();
    j.BeginArray("walkers"); // in run-list order; a walker whose init has not run is left out
    for (Gtsk* t = TaskFind(TASK_TOWN_UNIT); t != nullptr; t = TaskFindNext(t, TASK_TOWN_UNIT)) {
        if (t->work == 0) continue;
        const auto& u = *static_cast<const TownUnitWork*>(MemPtr(t->work));
        const Chr& c = chr_game[u.id];
        j.BeginObject();
        j.Int("slot", t->id);
        j.Int("id", u.id);
        j.Int("active", u.active);
        j.Int("mode", c.mode);
        j.Int("m0", c.m0);
        j.Int("team", c.team);
        j.Int("cost", c.cost);
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
}

// The battle's stage: the place and level chosen, the retreat request, the
// enemy-down flag and the clear counts by place and level; while the battle
// controller runs, its state (in its leave, the leave's), the leave's frames,
// the kill count and the banner rows' timers.
void WriteBattle(JsonWriter& j) {
    j.BeginObject("battle");
    j.Int("g_btl_place", g_btl_place);
    j.Int("g_btl_lv", g_btl_lv);
    j.Int("g_retreat", g_retreat);
    j.Int("g_enemy_down", g_enemy_down);
    j.BeginArray("g_clear_cnt");
    for (const auto& place : g_clear_cnt) {
        j.BeginArray();
        for (int32_t count : place) j.Int(nullptr, count);
        j.EndArray();
    }
    j.EndArray();
    const Gtsk* ctrl = TaskFind(TASK_BATTLE_CTRL);
    if (ctrl != nullptr && ctrl->work != 0) {
        const auto& w = *static_cast<const BattleCtrlWork*>(MemPtr(ctrl->work));
        j.Int("state", w.state);
        j.Int("leave", ctrl->fn == BattleCtrlLeave ? 1 : 0);
        j.Int("leave_cnt", w.leave_cnt);
        j.Int("kill_cnt", w.kill_cnt);
        j.BeginArray("row_timer");
        for (int32_t t : w.row_timer) j.Int(nullptr, t);
        j.EndArray();
    }
    j.EndObject();
}

// One character per material, so that a map reads at a glance.
char CellClass(int32_t cell) {
    const int tile = cell & CELL_TILE;
    if ((cell & CELL_WATER) != 0) return '~';
    switch (tile) {
    case 8: return '+';  // plaza, or a battle's cleared start
    case 9: return '#';  // wall
    case 10: return '='; // bridge
    case 11: return 'o'; // fountain basin, jungle border
    case 15: return ' '; // outskirts
    default: break;
    }
    if (tile == 0 || (tile >= 128 && tile <= 135)) return '.';                  // sand
    if ((tile >= 16 && tile <= 31) || (tile >= 136 && tile <= 143)) return ':'; // lush grass
    if ((tile >= 32 && tile <= 47) || (tile >= 64 && tile <= 79) || (tile >= 144 && tile <= 151))
        return ',';
    if ((tile >= 48 && tile <= 63) || (tile >= 80 && tile <= 127) || (tile >= 152 && tile <= 157))
        return 'd';
    return '?';
}

// The task whose work block holds a window record, or none.
const Gtsk* WindowTask(const MWin* win) {
    const auto* at = reinterpret_cast<const uint8_t*>(win);
    for (const Gtsk* t = &gtsk_pool[0]; t != nullptr && t->used != 0; t = t->next) {
        const auto* block = static_cast<const uint8_t*>(MemPtr(t->work));
        if (block != nullptr && at >= block && at < block + MemSize(t->work)) return t;
    }
    return nullptr;
}

// The registered windows by slot, and the one under the pointer.
void WriteWindows(JsonWriter& j) {
    j.BeginObject("windows");
    j.Int("g_cr_win", g_cr_win);
    j.BeginArray("list");
    for (int slot = 0; slot < kMWinListSize; ++slot) {
        const MWin* w = mwin_list[slot];
        if (w == nullptr) continue;
        const Gtsk* t = WindowTask(w);
        j.BeginObject();
        j.Int("slot", slot);
        j.Int("kind", t != nullptr ? t->kind : -1);
        j.Int("open", w->open);
        j.Int("pri", w->pri);
        j.Int("x0", w->x0);
        j.Int("y0", w->y0);
        j.Int("w", w->blk[MWIN_BLK_BODY].w);
        j.Int("h", w->blk[MWIN_BLK_BODY].h);
        j.EndObject();
    }
    j.EndArray();
    j.EndObject();
}

// The selected unit, and where the pointer task last drew the pointer (only
// while that task runs).
void WritePointer(JsonWriter& j) {
    j.BeginObject("pointer");
    j.Int("g_sel_chr", g_sel_chr);
    const Gtsk* t = TaskFind(TASK_CURSOL);
    if (t != nullptr && t->work != 0) {
        const auto& w = *static_cast<const CursolWork*>(MemPtr(t->work));
        j.Int("cur_x", w.cur_x);
        j.Int("cur_y", w.cur_y);
    }
    j.EndObject();
}

} // namespace

std::string StateMapDump() {
    if (g_field_work == nullptr) return "# no field\n";
    std::string rows[g_map_rows];
    for (int r = 0; r < g_map_rows; ++r) {
        rows[r].resize(g_map_cols);
        for (int c = 0; c < g_map_cols; ++c) rows[r][c] = CellClass(FieldPeekCell(c, r));
    }
    // Standing trees over their cells.
    for (const Gtsk* t = &gtsk_pool[0]; t != nullptr; t = t->next) {
        if (t->kind != TASK_TREE || (t->flag & kTaskEndRequest) != 0) continue;
        const int c = (t->param[5] + 4096) / kFieldCellSize;
        const int r = (0xc000 - t->param[7]) / kFieldCellSize;
        if (c >= 0 && c < g_map_cols && r >= 0 && r < g_map_rows) rows[r][c] = 'T';
    }
    std::string text = "# field map, 32 columns by 384 rows, row 0 the north edge: ~ water, . "
                       "sand, : lush grass,\n"
                       "# , grass, d dirt and stone, = bridge, # wall, o basin, + plaza, blank "
                       "outskirts, T tree\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

void StateRememberSounds() {
    for (int i = 0; i < kSndCount; ++i) {
        if (snd_segment[i] != nullptr) g_sound_index[snd_segment[i]] = i;
    }
}

std::string StateSnapshot(int frame) {
    JsonWriter j;
    j.BeginObject();
    j.Int("frame", frame);
    j.Int("g_quit", g_quit);
    j.Int("g_rand_seed", g_rand_seed);
    if (g_sys != nullptr) WriteSys(j);
    WriteTasks(j);
    WriteWindows(j);
    WritePointer(j);
    WriteChrs(j, "chr_sou", chr_sou, kChrSouCount);
    WriteChrs(j, "chr_game", chr_game, kChrGameCount);
    WriteItems(j);
    WriteTown(j);
    WriteBattle(j);
    WriteGlobals(j);
    WriteCalendar(j);
    WriteGraphics(j);
    WriteField(j);
    WriteSound(j);
    j.EndObject();
    return j.Text() + "\n";
}
