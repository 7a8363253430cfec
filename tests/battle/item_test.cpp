// Dropped items in the real frame: the jump and the bounces, the lying and
// blinking life, the pick-up by the lowest player unit within 85 with what
// each kind gives and sounds, the picture, a full pool or arena, and the
// search for the nearest item.
#include "battle/item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/efct_spawn.h"
#include "engine/mem.h"
#include "engine/rand.h"
#include "tests/battle/pointer_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/skl_tbl.h"
#include "world/time.h"

namespace {

using pointer_fixture::kPx;
using pointer_fixture::kPz;
using pointer_fixture::PointerTest;

constexpr int kSndCoin = 6;
constexpr int kSndItem = 7;

class ItemTest : public PointerTest {
  protected:
    void SetUp() override {
        PointerTest::SetUp();
        // A known start lets the tests read one coin as 101 and no coin as 100.
        g_gold = 100;
    }
    // An item dropped as the enemy's loot drop does, its init run at once.
    Gtsk* Drop(int32_t kind, int32_t x = kPx, int32_t z = kPz, int32_t dir = 0, int32_t speed = 0) {
        // The params must be filled before TaskCall, because the init runs inside that call. Param
        // 1 is the kind, 5 and 7 the place, 15 the direction and 19 the speed along the ground.
        Gtsk* t = TaskCreate(Anchor(), Anchor(), ItemInit, TASK_ITEM);
        t->param[1] = kind;
        t->param[5] = x;
        t->param[7] = z;
        t->param[15] = dir;
        t->param[19] = speed;
        TaskCall(t);
        return t;
    }
    // This can be used only after the init has run, since t->work is 0 until then.
    static ItemWork& W(Gtsk* t) { return *TaskWork<ItemWork>(t); }
};

TEST_F(ItemTest, ACoinDroppedStraightDownRisesSlowsLandsAndBouncesEverLower) {
    const Vec3 at{kPx, 0, kPz};
    // EfctSpawn leaves the init to the next frame, unlike Drop, which runs it at once.
    Gtsk* t = EfctSpawn(EFCT_SPAWN_COINS, 1, &at);
    ASSERT_NE(t, nullptr);
    H().Frame(); // the init: one unit above the ground
    ASSERT_NE(t->work, 0);
    // Heights are kept in 1/256 units and negative is up, so -256 is one unit above the ground.
    EXPECT_EQ(W(t).y, -256);
    std::vector<int32_t> rise;
    std::vector<int32_t> peaks;
    int32_t last = W(t).y, peak = 0;
    bool climbing = true;
    for (int frame = 0; frame < 400; ++frame) {
        H().Frame();
        const ItemWork& w = W(t);
        ASSERT_EQ(w.x, kPx * 256);
        ASSERT_EQ(w.z, kPz * 256);
        ASSERT_LE(w.y, 0) << "never under the ground";
        if (rise.size() < 3) rise.push_back(last - w.y);
        // A smaller y means the coin is rising. The peak is stored when y first grows again. A
        // frame in which y does not change takes neither branch, so a standstill at the top does
        // not end the climb early.
        if (w.y < last) {
            climbing = true;
            peak = std::min(peak, w.y);
        } else if (climbing && w.y > last) {
            climbing = false;
            peaks.push_back(peak);
            peak = 0;
        }
        last = w.y;
    }
    EXPECT_EQ(rise, (std::vector<int32_t>{8192, 7936, 7680})) << "32 units, then one less a frame";
    ASSERT_GE(peaks.size(), 4u);
    // The first jump adds 32 + 31 + ... + 1 = 528 units to the starting one, a peak of about 529
    // units, or -135424 in 1/256 units.
    EXPECT_LT(peaks[0], -500 * 256);
    // Peaks are negative, so a greater value is a lower bounce.
    for (size_t i = 1; i < peaks.size(); ++i) EXPECT_GT(peaks[i], peaks[i - 1]);
    EXPECT_EQ(last, 0) << "it comes to rest";
}

TEST_F(ItemTest, SprayedCoinsFlyApartAndSlowToRest) {
    const Vec3 at{kPx, 0, kPz};
    EfctSpawn(EFCT_SPAWN_COINS, 4, &at);
    H().Frame(400);
    std::vector<std::pair<int32_t, int32_t>> rest;
    for (Gtsk* t = TaskFind(TASK_ITEM); t != nullptr; t = TaskFindNext(t, TASK_ITEM))
        rest.emplace_back(W(t).x - kPx * 256, W(t).z - kPz * 256);
    ASSERT_EQ(rest.size(), 4u);
    // Newest first: directions 3072, 2048, 1024, 0; an item moves against the
    // sine and cosine of its direction.
    const int32_t d = -rest[3].second;
    EXPECT_GT(d, 100 * 256);
    EXPECT_EQ(rest[3].first, 0);
    EXPECT_EQ(rest[2], std::make_pair(-d, 0));
    EXPECT_EQ(rest[1], std::make_pair(0, d));
    EXPECT_EQ(rest[0], std::make_pair(d, 0));
    // The newest coin's ground speed has run down to exactly 0, so it is no longer creeping.
    EXPECT_EQ(W(TaskFind(TASK_ITEM)).speed, 0);
}

TEST_F(ItemTest, AnUntouchedItemLies850FramesBlinks170AndEnds) {
    ASSERT_NE(AddField(), nullptr);
    Gtsk* t = Drop(ITEM_COIN);
    std::vector<int> shown;
    for (int frame = 1; frame <= 1020; ++frame) {
        H().Frame();
        ASSERT_EQ(TaskCount(TASK_ITEM), 1) << "frame " << frame;
        // QueuedDepth is negative when the picture was not queued in this frame, which is how a
        // hidden blink frame is told from a shown one.
        shown.push_back(QueuedDepth(&W(t).prim.head) >= 0 ? 1 : 0);
    }
    for (int frame = 1; frame <= 850; ++frame) ASSERT_EQ(shown[frame - 1], 1) << "frame " << frame;
    EXPECT_EQ(W(t).state, ITEM_BLINKING);
    // Blinking begins with a hidden frame: frame 851 is dark, 852 is shown, and so on in turn up
    // to 1020.
    for (int k = 0; k < 170; ++k) ASSERT_EQ(shown[850 + k], k % 2) << "blink frame " << k;
    H().Frame(2); // the last state, then gone
    EXPECT_EQ(TaskCount(TASK_ITEM), 0);
}

struct TakeCase {
    const char* name;
    int32_t kind;
    std::vector<int32_t> skills; // the taker's slots 0..
    int stat;                    // 0..3 str, iq, vit, dex raised; -1 none
    int slot;                    // skill slot that gets the scroll; -1 none
    // Empty when the item is lost, since a useless item goes without a sound.
    std::vector<int> sounds;
    // The total afterwards, not the gain.
    int32_t gold;
};

void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }

class ItemTake : public ItemTest, public ::testing::WithParamInterface<TakeCase> {};

TEST_P(ItemTake, TheTakerGainsWhatTheItemHolds) {
    const TakeCase& c = GetParam();
    Chr& u = Place(12, TEAM_PLAYER, kPx + 50, kPz);
    // Slots the case does not list are set to 0, which means free. Of {1, 5} slots 2 and up can
    // therefore take a scroll.
    for (int i = 0; i < kChrSkillSlots; ++i)
        u.skill[i] = i < static_cast<int>(c.skills.size()) ? c.skills[static_cast<size_t>(i)] : 0;
    u.str = u.iq = u.vit = u.dex = 5 * 4096;
    // A full copy of the record, taken before the item exists, so every stat and slot can be
    // checked for unwanted changes too.
    const Chr before = u;
    Drop(c.kind);
    // Sounds made so far are dropped, so the list below holds those of the pick-up alone.
    Sounds();
    H().Frame(3); // taken in its first frame, one unit up; then the last state
    EXPECT_EQ(TaskCount(TASK_ITEM), 0) << "the item is gone, used or not";
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(g_gold, c.gold);
    // The order of the members must match the numbering of TakeCase::stat, because k serves as the
    // index for both.
    const int32_t Chr::*stats[] = {&Chr::str, &Chr::iq, &Chr::vit, &Chr::dex};
    for (int k = 0; k < 4; ++k) {
        const int32_t gain = u.*stats[k] - before.*stats[k];
        if (k == c.stat) {
            // The gain is not one fixed number: anything from 4096 to 12287 passes.
            EXPECT_GE(gain, 4096);
            EXPECT_LT(gain, 4096 + 8192);
        } else {
            EXPECT_EQ(gain, 0) << "stat " << k;
        }
    }
    // A scroll stores its kind less ITEM_SCROLL, so ITEM_SCROLL + 28 puts 28 into the slot. A case
    // with slot -1 expects all the slots unchanged.
    for (int i = 0; i < kChrSkillSlots; ++i)
        EXPECT_EQ(u.skill[i], i == c.slot ? c.kind - ITEM_SCROLL : before.skill[i]) << "slot " << i;
}

// The scroll cases separate two reasons for a loss. {1, 5, 6, 7, 8} fills slots 0 to 4, and free
// slots 5 and 6 do not help. The empty row, the number past the table and the unknown kind are
// lost although {1, 5} leaves room, so there the kind itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ItemTake,
    ::testing::Values(
        TakeCase{"ACoinIsGold", ITEM_COIN, {1, 5}, -1, -1, {kSndCoin}, 101},
        TakeCase{"Strength", ITEM_STR, {1, 5}, 0, -1, {kSndItem}, 100},
        TakeCase{"Intelligence", ITEM_IQ, {1, 5}, 1, -1, {kSndItem}, 100},
        TakeCase{"Vitality", ITEM_VIT, {1, 5}, 2, -1, {kSndItem}, 100},
        TakeCase{"Dexterity", ITEM_DEX, {1, 5}, 3, -1, {kSndItem}, 100},
        TakeCase{
            "AScrollFillsTheFirstFreeSlot", ITEM_SCROLL + 28, {1, 5, 0, 7}, -1, 2, {kSndItem}, 100},
        TakeCase{"AScrollForFullSlotsIsLostSilently",
                 ITEM_SCROLL + 28,
                 {1, 5, 6, 7, 8},
                 -1,
                 -1,
                 {},
                 100},
        TakeCase{"OnlySlotsZeroToFourTakeScrolls",
                 ITEM_SCROLL + 28,
                 {1, 5, 6, 7, 8, 0, 0},
                 -1,
                 -1,
                 {},
                 100},
        TakeCase{"AScrollOfAnEmptyRowIsLost", ITEM_SCROLL + 3, {1, 5}, -1, -1, {}, 100},
        TakeCase{"AScrollPastTheTableIsLost", ITEM_SCROLL + 128, {1, 5}, -1, -1, {}, 100},
        TakeCase{"AnUnknownKindIsLost", 9, {1, 5}, -1, -1, {}, 100}),
    [](const auto& p) { return std::string(p.param.name); });

// Units 20 and 30 are the two that qualify. Unit 30 is far closer, at 5 against 84.9, but the
// lower record number wins and not the shorter distance. Being dead does not rule unit 20 out.
TEST_F(ItemTest, TheLowestPlayerUnitWithin85TakesItEvenLyingDead) {
    Place(3, TEAM_PLAYER, kPx, kPz);                        // exactly on the point
    Place(5, TEAM_ENEMY, kPx + 10, kPz);                    // not the player's
    Place(7, TEAM_RECRUIT, kPx, kPz + 10);                  // not the player's
    Place(9, TEAM_PLAYER, kPx + 86, kPz);                   // just out of reach
    Chr& dead = Place(20, TEAM_PLAYER, kPx - 60, kPz + 60); // 84.9 away
    dead.hp = 0;
    dead.mode = CHR_MODE_DEAD;
    Place(30, TEAM_PLAYER, kPx + 5, kPz);
    // The same strength in every record makes the one that gained stand out.
    for (Chr& c : chr_game) c.str = 4096;
    Drop(ITEM_STR);
    H().Frame(3);
    EXPECT_EQ(TaskCount(TASK_ITEM), 0);
    for (int id : {3, 5, 7, 9, 30}) EXPECT_EQ(chr_game[id].str, 4096) << "unit " << id;
    EXPECT_GT(chr_game[20].str, 4096);
}

TEST_F(ItemTest, AUnitOnTheItemsPointTakesItOnlyOnceItMoves) {
    Chr& u = Place(3, TEAM_PLAYER, kPx, kPz);
    Drop(ITEM_COIN);
    // 200 frames are well short of the 850 the item lies, so it is still there because nobody took
    // it and not because its time has yet to be tested.
    H().Frame(200); // up, down, and at rest
    EXPECT_EQ(TaskCount(TASK_ITEM), 1);
    EXPECT_EQ(g_gold, 100);
    // One unit of distance is enough, since just the exact point is excluded.
    u.x += 1;
    H().Frame(3);
    EXPECT_EQ(TaskCount(TASK_ITEM), 0);
    EXPECT_EQ(g_gold, 101);
}

TEST_F(ItemTest, AnItemHighInTheAirIsOutOfReachUntilItComesDown) {
    Gtsk* t = Drop(ITEM_COIN);
    // After 12 frames the item is 1 + 32 + 31 + ... + 21 = 319 units up. The unit is placed after
    // that, so it cannot take the item on its way up.
    H().Frame(12); // past 256 units up
    Place(3, TEAM_PLAYER, kPx + 40, kPz);
    int32_t before = W(t).y;
    ASSERT_LT(before / 256, -256);
    // The item asks for its own end when it is taken. The limit of 100 frames keeps a missed
    // pick-up from looping for ever.
    for (int frame = 0; frame < 100 && (t->flag & kTaskEndRequest) == 0; ++frame) {
        before = W(t).y;
        H().Frame();
    }
    ASSERT_NE(t->flag & kTaskEndRequest, 0u);
    // The division drops the fraction towards zero, so this holds from 257 whole units upwards,
    // while a height of 256 and a fraction already counts as within reach.
    EXPECT_LT(before / 256, -256) << "out of reach the frame before";
    EXPECT_GE(W(t).y / 256, -256) << "taken in the first frame within 256 units of the ground";
    EXPECT_EQ(g_gold, 101);
}

TEST_F(ItemTest, APictureForEachKind) {
    ASSERT_NE(AddField(), nullptr);
    // A scroll has no picture of its own: it shows the icon of the skill it holds, here skill 5,
    // from a different page than the other kinds.
    const Skl& sword = SklGet(5);
    struct Shown {
        int32_t kind;
        uint32_t page;
        int16_t size;
        uint8_t u, v, cell;
    };
    const Shown shown[] = {
        {ITEM_COIN, 27, 128, 0, 128, 16},
        {ITEM_STR, 27, 160, 0, 144, 20},
        {ITEM_DEX, 27, 160, 96, 144, 20},
        {ITEM_SCROLL + 5, 26, 128, static_cast<uint8_t>(sword.icon_u),
         static_cast<uint8_t>(sword.icon_v), 15},
    };
    for (const Shown& s : shown) {
        Gtsk* t = Drop(s.kind);
        H().Frame();
        const ItemWork& w = W(t);
        SCOPED_TRACE(s.kind);
        EXPECT_EQ(PrimTpage(w.prim.head.tag), s.page);
        EXPECT_EQ(PrimAlpha(w.prim.head.tag), 0u) << "opaque";
        EXPECT_EQ(w.prim.coord.parent, g_field_coord);
        // The work keeps the height in 1/256 units, while the picture is placed in whole units.
        EXPECT_EQ(w.prim.coord.ty, w.y / 256);
        EXPECT_EQ(w.bill.w, s.size);
        EXPECT_EQ(w.bill.h, s.size);
        EXPECT_EQ(w.bill.u, s.u);
        EXPECT_EQ(w.bill.v, s.v);
        EXPECT_EQ(w.bill.uw, s.cell);
        EXPECT_EQ(w.bill.vh, s.cell);
        // 520 north of the camera: 251 - (520 + 4096) / 32.
        EXPECT_EQ(QueuedDepth(&w.prim.head), 107);
        TaskKill(t);
    }
}

TEST_F(ItemTest, ACoinSpinsThroughFourPicturesEightFramesEach) {
    ASSERT_NE(AddField(), nullptr);
    Gtsk* t = Drop(ITEM_COIN);
    std::vector<int> cells;
    for (int frame = 1; frame <= 40; ++frame) {
        H().Frame();
        // The cells are 16 texels wide, so u / 16 is the number of the picture.
        cells.push_back(W(t).bill.u / 16);
    }
    std::vector<int> expected;
    // The count is already 1 in the first frame drawn, so picture 0 shows for just 7 frames at
    // first. Frame 8 gives 8 / 8 % 4 = 1, and frame 32 comes back to 0.
    for (int n = 1; n <= 40; ++n) expected.push_back(n / 8 % 4);
    EXPECT_EQ(cells, expected);
}

TEST_F(ItemTest, AFullArenaMakesNoItemAndChangesNothingElse) {
    std::vector<int16_t> blocks;
    // Blocks of each size are taken until MemAlloc returns 0, then the size is halved. Going down
    // to 16 bytes also fills the gaps that the larger blocks could not use.
    for (uint32_t size = kMemArenaSize; size >= 16; size /= 2)
        while (const int16_t h = MemAlloc(size)) blocks.push_back(h);
    const Vec3 at{kPx, 0, kPz};
    const int32_t gold = g_gold;
    // An unchanged seed at the end shows that the failed init drew no random number.
    const uint32_t seed = g_rand_seed;
    Gtsk* t = EfctSpawn(EFCT_SPAWN_COINS, 1, &at);
    ASSERT_NE(t, nullptr);
    TaskCall(t); // its init finds no room and ends it
    EXPECT_EQ(t->work, 0);
    // The arena is given back before the frame runs, so that frame is not short of memory itself.
    for (const int16_t h : blocks) MemFree(h);
    H().Frame();
    EXPECT_EQ(TaskCount(TASK_ITEM), 0);
    EXPECT_EQ(g_gold, gold);
    EXPECT_EQ(g_rand_seed, seed);
}

class ItemFind : public ItemTest {};

// The range is exclusive: an item exactly 2048 away is not found. On a miss the function returns 0
// but still writes the given point to out[0] and out[2]. The 77 shows that out[1] is left alone in
// either case.
TEST_F(ItemFind, NothingWithinRangeLeavesThePoint) {
    Drop(ITEM_COIN, kPx + 2048, kPz); // exactly at the range
    int32_t out[3] = {0, 77, 0};
    EXPECT_EQ(ItemFindNearest(kPx, kPz, out), 0);
    EXPECT_EQ(out[0], kPx);
    EXPECT_EQ(out[1], 77);
    EXPECT_EQ(out[2], kPz);
}

// The list is walked from the newest item to the oldest, so ITEM_VIT is met before ITEM_IQ. Both
// are 200 away, and the one met first is kept, so a later item must be strictly nearer to replace
// it.
TEST_F(ItemFind, TakesTheNearestItemAwayFromThePoint) {
    Drop(ITEM_COIN, kPx, kPz); // exactly at the point: ignored
    Drop(ITEM_STR, kPx + 300, kPz);
    Drop(ITEM_IQ, kPx, kPz - 200);   // as near as the next, but older: later in the run list
    Drop(ITEM_VIT, kPx - 200, kPz);  // nearest, found first
    Drop(ITEM_DEX, kPx - 9000, kPz); // the far side of the field
    // This task has no work yet, so the search must pass over it instead of reading a position
    // from it.
    TaskCreate(Anchor(), Anchor(), ItemInit, TASK_ITEM)->param[5] = kPx; // init not run yet
    int32_t out[3] = {0, 77, 0};
    EXPECT_EQ(ItemFindNearest(kPx, kPz, out), 1);
    EXPECT_EQ(out[0], kPx - 200);
    EXPECT_EQ(out[1], 77);
    EXPECT_EQ(out[2], kPz);
}

} // namespace
