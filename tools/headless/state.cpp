#include "tools/headless/state.h"

#include "engine/game_main.h"
#include "engine/rand.h"
#include "engine/sys.h"
#include "engine/task.h"
#include "tools/headless/json.h"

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

} // namespace

std::string StateSnapshot(int frame) {
    JsonWriter j;
    j.BeginObject();
    j.Int("frame", frame);
    j.Int("g_quit", g_quit);
    j.Int("g_rand_seed", g_rand_seed);
    if (g_sys != nullptr) WriteSys(j);
    WriteTasks(j);
    j.EndObject();
    return j.Text() + "\n";
}
