// The soak: a random but legal player, and what a long run checks after every
// frame. The player clicks into the open windows (their items, title bars and
// close boxes), on the field, drags, and presses any key but the two that
// close the window; the menus lead it from scene to scene.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/mem.h"
#include "engine/task.h"
#include "tools/headless/script.h"

// Frames after a scene change at which the old scene's leftovers are counted:
// longer than any passing effect lives.
inline constexpr int kSoakSettleFrames = 150;

// What the old scene left behind at a scene change: the tasks and arena
// blocks made before the new scene's controller.
struct SoakLevel {
    int tasks = 0;
    int blocks = 0;
    uint64_t bytes = 0;
    std::map<uint16_t, int> kinds; // the tasks by kind, to name a difference
    bool operator==(const SoakLevel& o) const {
        return tasks == o.tasks && blocks == o.blocks && bytes == o.bytes;
    }
};

// A slot file as a frame leaves it.
struct SoakSlot {
    uint64_t size = 0;
    uint32_t hash = 0;
    int32_t used = 0; // the first word
    bool operator==(const SoakSlot&) const = default;
};

class Soak {
  public:
    explicit Soak(uint32_t seed);
    // The player's events for the coming frame.
    void Input(int frame, std::vector<ScriptEvent>* out);
    // The checks after a frame: empty while all hold, else what failed.
    std::string Check(int frame);
    // One line on the run so far.
    std::string Summary(int frames) const;

  private:
    uint32_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    void Click(int frame, int x, int y, int button, std::vector<ScriptEvent>* out);
    void Drag(int frame, int x, int y, std::vector<ScriptEvent>* out);
    void Act(int frame, std::vector<ScriptEvent>* out);
    std::string CheckLevels(int frame);
    std::string CheckSlots(int frame);

    uint64_t state_;
    int wait_ = 0;                   // frames to the next action
    std::vector<ScriptEvent> queue_; // events of actions under way, by frame
    // When each task slot and arena entry was last seen taken up, and by what.
    struct Seen {
        bool used = false;
        uint32_t a = 0, b = 0;
        int born = 0;
    };
    static void Note(Seen& s, bool used, uint32_t a, uint32_t b, int frame);
    Seen tasks_[kTaskPoolSize];
    Seen blocks_[kMemEntryCount];
    uint16_t scene_ = 0; // the newest scene controller's kind
    // The last change: the scenes, when the new controller was made, and the
    // frame its leftovers are counted on.
    struct Change {
        uint16_t from = 0, to = 0;
        int born = 0, due = -1;
    } change_;
    std::map<std::pair<uint16_t, uint16_t>, SoakLevel> levels_;
    std::map<std::string, SoakSlot> slots_;
    bool slots_read_ = false;
    bool save_open_ = false; // a save window at the end of the last frame
    int changes_ = 0, saves_ = 0;
};
