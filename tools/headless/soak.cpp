#include "tools/headless/soak.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/mwin.h"
#include "game/save.h"
#include "platform/key_codes.h"

namespace {

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kLongestWait = 12; // frames between actions, at most
constexpr int kLongestHold = 6;  // frames a key or a drag is held, at most
constexpr const char* kSaveFolder = "save";

// Weights of the actions, in the order Act tries them.
enum SoakAction { ACT_WINDOW, ACT_TITLE_BAR, ACT_FIELD, ACT_RIGHT, ACT_DRAG, ACT_KEY, ACT_MOVE };
constexpr int kWeights[] = {45, 5, 20, 5, 5, 15, 5};

constexpr uint16_t kSceneKinds[] = {TASK_TITLE_CTRL, TASK_TOWN_CTRL, TASK_BATTLE_CTRL};

// Every key but the two that close the window.
constexpr auto kKeys = [] {
    std::array<uint8_t, std::size(kKeyCodeNames) - 2> keys{};
    size_t n = 0;
    for (const KeyCodeName& k : kKeyCodeNames)
        if (k.code != KEY_ESCAPE && k.code != KEY_F12) keys[n++] = k.code;
    return keys;
}();

uint32_t Fnv(const std::string& bytes) {
    uint32_t h = 2166136261u;
    for (char c : bytes) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

std::map<std::string, SoakSlot> ReadSlots() {
    std::map<std::string, SoakSlot> slots;
    std::error_code error;
    for (const auto& e : std::filesystem::directory_iterator(kSaveFolder, error)) {
        std::ifstream f(e.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), {}};
        int32_t used = 0;
        if (bytes.size() >= sizeof used) std::memcpy(&used, bytes.data(), sizeof used);
        slots[e.path().filename().string()] = {bytes.size(), Fnv(bytes), used};
    }
    return slots;
}

std::string Kinds(const std::map<uint16_t, int>& kinds) {
    std::ostringstream s;
    for (const auto& [kind, n] : kinds) s << ' ' << TaskKindName(kind) << 'x' << n;
    return s.str();
}

} // namespace

Soak::Soak(uint32_t seed) : state_(seed * 0x9e3779b97f4a7c15ull + 1) {}

// xorshift64*: the player's own numbers, apart from the game's.
uint32_t Soak::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545f4914f6cdd1dull) >> 32);
}

void Soak::Click(int frame, int x, int y, int button, std::vector<ScriptEvent>* out) {
    out->push_back({frame, SCRIPT_POINT, x, y});
    out->push_back({frame, SCRIPT_BUTTON, button, 1});
    queue_.push_back({frame + 1, SCRIPT_BUTTON, button, 0});
}

// Pressed at (x, y), carried to a random point over a few frames, let go.
void Soak::Drag(int frame, int x, int y, std::vector<ScriptEvent>* out) {
    out->push_back({frame, SCRIPT_POINT, x, y});
    out->push_back({frame, SCRIPT_BUTTON, 0, 1});
    const int steps = 1 + Below(kLongestHold);
    const int to_x = Below(kScreenW), to_y = Below(kScreenH);
    for (int i = 1; i <= steps; ++i)
        queue_.push_back(
            {frame + i, SCRIPT_POINT, x + (to_x - x) * i / steps, y + (to_y - y) * i / steps});
    queue_.push_back({frame + steps + 1, SCRIPT_BUTTON, 0, 0});
}

void Soak::Act(int frame, std::vector<ScriptEvent>* out) {
    std::vector<const MWin*> open;
    for (const MWin* w : mwin_list)
        if (w != nullptr && w->open != 0) open.push_back(w);
    int pick = Below(100);
    int action = 0;
    while (pick >= kWeights[action]) pick -= kWeights[action++];
    if ((action == ACT_WINDOW || action == ACT_TITLE_BAR) && open.empty()) action = ACT_FIELD;
    switch (action) {
    case ACT_WINDOW:
    case ACT_TITLE_BAR: {
        const MWin* w = open[static_cast<size_t>(Below(static_cast<int>(open.size())))];
        const MWinBlk& b = w->blk[action == ACT_WINDOW ? MWIN_BLK_BODY : MWIN_BLK_TITLE];
        const int x = b.x + Below(std::max<int>(b.w, 1)), y = b.y + Below(std::max<int>(b.h, 1));
        if (action == ACT_WINDOW) {
            Click(frame, x, y, 0, out);
        } else {
            Drag(frame, x, y, out);
        }
        break;
    }
    case ACT_FIELD: Click(frame, Below(kScreenW), Below(kScreenH), 0, out); break;
    case ACT_RIGHT: Click(frame, Below(kScreenW), Below(kScreenH), 1, out); break;
    case ACT_DRAG: Drag(frame, Below(kScreenW), Below(kScreenH), out); break;
    case ACT_KEY: {
        const int key = kKeys[static_cast<size_t>(Below(static_cast<int>(kKeys.size())))];
        out->push_back({frame, SCRIPT_KEY, key, 1});
        queue_.push_back({frame + 1 + Below(kLongestHold), SCRIPT_KEY, key, 0});
        break;
    }
    default: out->push_back({frame, SCRIPT_POINT, Below(kScreenW), Below(kScreenH)}); break;
    }
}

void Soak::Input(int frame, std::vector<ScriptEvent>* out) {
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->frame <= frame) {
            out->push_back(*it);
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    // One action at a time: a new one once the last is done and the wait is over.
    if (!queue_.empty() || wait_-- > 0) return;
    Act(frame, out);
    wait_ = Below(kLongestWait + 1);
}

// A slot taken up by another occupant than last time (told apart by two
// words: a task's kind and work block, a block's offset and size) was born now.
void Soak::Note(Seen& s, bool used, uint32_t a, uint32_t b, int frame) {
    if (used && (!s.used || s.a != a || s.b != b)) s.born = frame;
    s.used = used;
    s.a = a;
    s.b = b;
}

// What the old scene left at a change and still holds a while later (its
// passing effects have ended by then); the first time a scene follows another
// gives the level it must come back to every time after.
std::string Soak::CheckLevels(int frame) {
    for (int i = 0; i < kTaskPoolSize; ++i) {
        const Gtsk& t = gtsk_pool[i];
        Note(tasks_[i], t.used != 0, t.kind, static_cast<uint32_t>(t.work), frame);
    }
    for (int i = 0; i < kMemEntryCount; ++i) {
        const MemEntry& e = mem_entry[i];
        Note(blocks_[i], e.used != 0, e.ofs, e.size, frame);
    }
    uint16_t newest = 0;
    int newest_born = -1;
    for (uint16_t kind : kSceneKinds) {
        const Gtsk* t = TaskFind(kind);
        if (t != nullptr && tasks_[t->id].born > newest_born) {
            newest = kind;
            newest_born = tasks_[t->id].born;
        }
    }
    if (newest != scene_ && newest != 0) {
        // A change before the last one settled is not measured.
        change_ = {scene_, newest, newest_born, frame + kSoakSettleFrames};
        scene_ = newest;
        ++changes_;
    }
    if (change_.due != frame || change_.from == 0) return {};
    SoakLevel level;
    for (int i = 0; i < kTaskPoolSize; ++i) {
        if (!tasks_[i].used || tasks_[i].born >= change_.born) continue;
        ++level.tasks;
        ++level.kinds[static_cast<uint16_t>(tasks_[i].a)];
    }
    for (int i = 0; i < kMemEntryCount; ++i) {
        if (!blocks_[i].used || blocks_[i].born >= change_.born) continue;
        ++level.blocks;
        level.bytes += blocks_[i].b;
    }
    const auto [first, fresh] = levels_.try_emplace({change_.from, change_.to}, level);
    if (fresh || first->second == level) return {};
    std::ostringstream s;
    s << kSoakSettleFrames << " frames after a change from " << TaskKindName(change_.from) << " to "
      << TaskKindName(change_.to) << " the old scene still holds " << level.tasks << " tasks and "
      << level.blocks << " arena blocks of " << level.bytes << " bytes, the first time "
      << first->second.tasks << ", " << first->second.blocks << ", " << first->second.bytes
      << " (tasks now:" << Kinds(level.kinds) << "; then:" << Kinds(first->second.kinds) << ")";
    return s.str();
}

// Only a save writes a slot, only over a slot that is there and only a whole
// image in use: no slot is made or removed, and no file is left behind.
std::string Soak::CheckSlots(int) {
    std::map<std::string, SoakSlot> now = ReadSlots();
    const bool save_open = TaskFind(TASK_MWIN_SAVE) != nullptr;
    std::string failure;
    if (slots_read_ && now != slots_) {
        for (const auto& [name, slot] : now)
            if (slots_.count(name) == 0) failure += " " + name + " appeared;";
        for (const auto& [name, slot] : slots_) {
            const auto it = now.find(name);
            if (it == now.end()) {
                failure += " " + name + " went;";
            } else if (it->second != slot && !save_open && !save_open_) {
                failure += " " + name + " changed with no save window open;";
            } else if (it->second != slot &&
                       (it->second.size != sizeof(SaveFile) || it->second.used != 1)) {
                failure += " " + name + " holds " + std::to_string(it->second.size) +
                           " bytes, not a whole slot in use;";
            }
        }
        if (failure.empty()) ++saves_;
    }
    slots_ = std::move(now);
    slots_read_ = true;
    save_open_ = save_open;
    return failure.empty() ? failure : "the save folder:" + failure;
}

std::string Soak::Check(int frame) {
    std::string failure = CheckLevels(frame);
    const std::string slots = CheckSlots(frame);
    if (!slots.empty()) failure += (failure.empty() ? "" : "; ") + slots;
    return failure;
}

std::string Soak::Summary(int frames) const {
    std::ostringstream s;
    s << frames << " frames, " << changes_ << " scenes, " << saves_ << " saves, " << levels_.size()
      << " kinds of scene change";
    return s.str();
}
