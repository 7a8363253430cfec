/*
 * Moves, shows and hands out one piece of loot per task. ItemInit turns the creator's words into
 * 1/256 units and a first upward jump; ItemMain then ages the item, moves it, offers it to a
 * nearby player unit and draws it. Both being taken and growing old only set the end request,
 * which ItemMain answers at the top of its next frame, before the item could be taken again.
 * ItemFindNearest reads the same work from outside by walking the item tasks.
 */
#include "battle/item.h"

#include "engine/math.h"
#include "engine/rand.h"
#include "engine/sin_tbl.h"
#include "engine/snd.h"
#include "engine/task.h"
#include "world/chr.h"
#include "world/chr_find.h"
#include "world/scenery.h"
#include "world/skl_tbl.h"
#include "world/time.h"

namespace {

constexpr int kSndCoin = 6;
constexpr int kSndItem = 7;

constexpr int32_t kJump = -8192;       // 32 units per frame upward
constexpr int32_t kGravity = 256;      // one unit per frame per frame
constexpr int32_t kBrake = 128;        // half a unit per frame, at each bounce
constexpr int32_t kReachHeight = -256; // units: taken only this near the ground
constexpr int kScrollSlots = 5;        // skill slots 0..4 take scrolls

constexpr uint32_t kItemPage = 27;
constexpr uint32_t kSkillIconPage = 26;

// Division rounds toward zero, so -255 gives 0 where a shift would give -1.
int32_t Units(int32_t v) { return v / 256; }

// The mask brings a negative or oversized dir into the table's 4096 steps, and a quarter turn of
// 1024 more gives the cosine. The products are 64-bit until ChrWrap brings them back to 32.
void Move(ItemWork& w) {
    const int32_t a = w.dir & 4095;
    const int64_t sin = sin_tbl[static_cast<size_t>(a)];
    const int64_t cos = sin_tbl[static_cast<size_t>((a + 1024) & 4095)];
    w.x = ChrWrap(w.x - sin * w.speed / 4096);
    w.y = ChrWrap(int64_t{w.y} + w.vy);
    w.z = ChrWrap(w.z - cos * w.speed / 4096);
    if (w.y >= 0) { // it bounces back at two thirds of its speed
        w.y = 0;
        // The first landing comes on the 66th frame with vy at 8448, which turns into -5632. Once
        // the item has settled, vy stays small and positive after gravity, so each frame lands
        // again and y is held at 0.
        w.vy = -2 * (w.vy / 3);
        // Speed is lost only on landing: 512, or 2 units a frame, is gone after four. A negative
        // speed stops at the first.
        if (w.speed != 0) w.speed = w.speed > kBrake ? w.speed - kBrake : 0;
    }
    w.vy += kGravity;
}

// The taker gains what the item holds; a scroll it has no free slot for, or
// an unknown kind, is lost without a sound.
void Take(const ItemWork& w, Chr& taker) {
    switch (w.kind) {
    case ITEM_COIN:
        g_gold = ChrWrap(int64_t{g_gold} + 1);
        SndPlay(kSndCoin);
        return;
    case ITEM_STR:
    case ITEM_IQ:
    case ITEM_VIT:
    case ITEM_DEX: {
        // The order must follow ITEM_STR to ITEM_DEX, since the kind picks the entry. The gain is
        // 4096 plus a random part below 8192.
        int32_t* stat[] = {&taker.str, &taker.iq, &taker.vit, &taker.dex};
        const uint32_t part = Rand(8192);
        int32_t& s = *stat[w.kind - ITEM_STR];
        s = ChrWrap(int64_t{s} + 4096 + part);
        SndPlay(kSndItem);
        return;
    }
    default: break;
    }
    const int32_t s = w.kind - ITEM_SCROLL;
    // The range is tested before SklGet uses s. Kind 258 means skill 2, while kinds 5 to 255 come
    // out negative and give nothing.
    if (s < 0 || s >= kSklCount || SklGet(s).cat == SKL_CAT_NONE) return;
    for (int slot = 0; slot < kScrollSlots; ++slot) {
        // Zero marks a free slot. Skills the taker already holds are not looked for, so a second
        // scroll of one takes another slot.
        if (taker.skill[slot] != 0) continue;
        taker.skill[slot] = s;
        SndPlay(kSndItem);
        return;
    }
}

void PickUp(Gtsk* task, const ItemWork& w) {
    // An item starts one unit up and rises past this height on its tenth frame, so until then it
    // can be taken straight out of the jump.
    if (Units(w.y) < kReachHeight) return;
    const int32_t taker = ChrFindPlayerClose(Units(w.x), Units(w.y), Units(w.z));
    if (taker == kChrNone) return;
    // Set whatever Take does, so an item that gives nothing still disappears.
    task->flag |= kTaskEndRequest;
    Take(w, chr_game[taker]);
}

// What the item shows, or false for a kind that has no picture.
bool Picture(const ItemWork& w, uint32_t* page, SceneryPicture* pic) {
    if (w.kind == ITEM_COIN) {
        *page = kItemPage;
        *pic = {128, 128, static_cast<uint8_t>(16 * w.frame), 128, 16, 16};
        return true;
    }
    if (w.kind >= ITEM_STR && w.kind <= ITEM_DEX) {
        *page = kItemPage;
        *pic = {160, 160, static_cast<uint8_t>(32 * (w.kind - ITEM_STR)), 144, 20, 20};
        return true;
    }
    if (w.kind >= ITEM_SCROLL) {
        const Skl& s = SklGet(w.kind - ITEM_SCROLL);
        *page = kSkillIconPage;
        *pic = {128, 128, static_cast<uint8_t>(s.icon_u), static_cast<uint8_t>(s.icon_v), 15, 15};
        return true;
    }
    return false;
}

} // namespace

void ItemInit(Gtsk* task) {
    auto* w = TaskAllocWork<ItemWork>(task);
    if (w == nullptr) return;
    *w = ItemWork{};
    w->kind = task->param[1];
    w->x = ChrWrap(int64_t{task->param[5]} * 256);
    w->z = ChrWrap(int64_t{task->param[7]} * 256);
    w->y = -256;
    w->speed = ChrWrap(int64_t{task->param[19]} * 256);
    w->dir = task->param[15];
    w->vy = kJump;
    w->state = ITEM_LYING;
    task->fn = ItemMain;
}

void ItemMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) {
        task->fn = TaskDie;
        return;
    }
    ItemWork& w = *TaskWork<ItemWork>(task);
    bool visible = true;
    if (w.state == ITEM_LYING) {
        if (++w.cnt == kItemLyingFrames) {
            w.state = ITEM_BLINKING;
            w.cnt = 0;
        }
    } else {
        // Tested before the count goes up, so blinking begins with a hidden frame and shows 85 of
        // its 170.
        visible = w.cnt % 2 == 1;
        if (++w.cnt == kItemBlinkFrames) task->flag |= kTaskEndRequest;
    }
    Move(w);
    PickUp(task, w);
    w.tick = (w.tick + 1) % 8;
    // A picture lasts 8 frames, so the coin's four make a turn in 32.
    if (w.tick == 0) w.frame = (w.frame + 1) % 4;

    uint32_t page = 0;
    SceneryPicture pic{};
    if (visible && Picture(w, &page, &pic))
        SceneryBillboard(&w.prim, &w.bill, PrimTagOpaque(page), Units(w.x), Units(w.y), Units(w.z),
                         pic);
}

// Height and state are ignored, so items in mid-jump or blinking count as well. An item exactly on
// (x, z) is skipped because its distance is 0.
int ItemFindNearest(int32_t x, int32_t z, int32_t out[3]) {
    out[0] = x;
    out[2] = z;
    int32_t best = kItemFindRange;
    int found = 0;
    for (Gtsk* t = TaskFind(TASK_ITEM); t != nullptr; t = TaskFindNext(t, TASK_ITEM)) {
        const auto* w = static_cast<const ItemWork*>(MemPtr(t->work));
        if (w == nullptr) continue; // its init has not run yet
        const Vec3 item{Units(w->x), 0, Units(w->z)};
        const int32_t d = VecDistance64(Vec3{x, 0, z}, item);
        if (d > 0 && d < best) {
            best = d;
            out[0] = item.x;
            out[2] = item.z;
            found = 1;
        }
    }
    return found;
}
