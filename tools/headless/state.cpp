#include "tools/headless/state.h"

#include "engine/game_main.h"
#include "engine/rand.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "tools/headless/json.h"
#include "world/chr.h"

namespace {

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
        j.Int("mp", c.mp);
        j.Int("x", c.x);
        j.Int("y", c.y);
        j.Int("z", c.z);
        j.Int("mode", c.mode);
        j.EndObject();
    }
    j.EndArray();
}

} // namespace

std::string StateSnapshot(int frame) {
    JsonWriter j;
    j.BeginObject();
    j.Int("frame", frame);
    j.Int("g_quit", g_quit);
    j.Int("g_rand_seed", g_rand_seed);
    if (g_sys != nullptr) WriteSys(j);
    WriteTasks(j);
    WriteChrs(j, "chr_sou", chr_sou, kChrSouCount);
    WriteChrs(j, "chr_game", chr_game, kChrGameCount);
    j.EndObject();
    return j.Text() + "\n";
}
