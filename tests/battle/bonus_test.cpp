// Result banners in the real frame: each type raised as the battle controller
// raises it, with its log record, sound, bonus formula, payment to the living
// player units only and its life; the slide, the typing and the texts; the
// rows with 16 of them busy; the conquest banner leaving the clear banner;
// units falling or arriving during a payment; the battle's end.
#include "battle/bonus.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/mem.h"
#include "engine/rand.h"
#include "engine/str.h"
#include "replay/btl_log.h"
#include "tests/battle/pointer_fixture.h"
#include "tests/world/ot_probe.h"
#include "world/battle_stage.h"
#include "world/cls_tbl.h"

namespace {

using pointer_fixture::PointerTest;

// Raises result banners through BonusRaise and follows them frame by frame. Raising picks a free
// row from the caller's counters and creates a task under the anchor; that task's first frame
// writes the log record and plays the sound. It then slides in for 65 frames, types its title,
// shows the result while paying one point a frame, and fades. The long sums passed to Frame add up
// these stages, with the title's length as one term. The row counters belong to the fixture and
// run down only when a test calls BonusRowsTick.
constexpr int kSndBanner = 10;
constexpr int kSndConquest = 11;
constexpr int kBackDepth = 490;
constexpr int kTextDepth = 491;
constexpr uint32_t kSeed = 977;

// Units of the test field: two living player units, a fallen one, an enemy
// and a free record that still says team 0.
constexpr int kAlive = 3, kSummon = 40, kFallen = 7, kFoe = 20, kFree = 30;

// Predicts what Rand will give for a seed, then puts the generator's state back, so working out an
// expected value does not shift later draws.
int32_t Draw(uint32_t seed, uint32_t n) {
    const uint32_t saved = g_rand_seed;
    g_rand_seed = seed;
    const auto d = static_cast<int32_t>(Rand(n));
    g_rand_seed = saved;
    return d;
}

std::string TextOf(const PrimText& t) { return reinterpret_cast<const char*>(t.text); }

// Puts one unit of each kind that matters to the payment on the field, then empties the log and
// the sound list so tests count from nothing.
class BonusTest : public PointerTest {
  protected:
    void SetUp() override {
        PointerTest::SetUp();
        Place(kAlive, TEAM_PLAYER, 0, 0);
        Place(kSummon, TEAM_PLAYER, 300, 0);
        // Zero hp makes the unit fallen while its record stays in use.
        Place(kFallen, TEAM_PLAYER, 600, 0).hp = 0;
        Place(kFoe, TEAM_ENEMY, 900, 0);
        // The record keeps its player team with f at 0, so a payment that looked at the team alone
        // would reach it.
        Place(kFree, TEAM_PLAYER, 1200, 0).f = 0;
        BtlLogReset();
        g_btl_place = 2;
        g_btl_lv = 0;
        // Reading the sounds also clears them; this call drops whatever the setup played.
        Sounds();
    }

    // Stands in for the battle controller, which hands its own row counters to BonusRaise.
    Gtsk* Raise(int32_t type, int32_t value) { return BonusRaise(rows_, type, value); }
    static BonusWork& W(Gtsk* t) { return *TaskWork<BonusWork>(t); }

    // Frames until the banner is gone; the frames its main state ran.
    int RunOut(Gtsk* t, int limit = 2000) {
        // A task's slot can be taken again as soon as it is free. Comparing the id as well as the
        // used mark stops the loop from following the next task in the same slot.
        const uint16_t id = t->id;
        int frames = 0;
        while (t->used != 0 && t->id == id && frames < limit) {
            H().Frame();
            ++frames;
        }
        return frames - 1; // the last turn only removes it
    }

    // Frames for which each row is still held; 0 means free.
    std::array<int32_t, kBonusRows> rows_{};
};

// The value is a kill count or a class, depending on the type. The row is the one left free for
// the banner, and the bonus is what each living player unit gains.
struct TypeCase {
    const char* name;
    int32_t type, value, lv, row;
    int32_t bonus;
    int32_t log_type, log_arg;
    int sound;
    int life; // main frames
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

// The random parts are drawn with the seed the test sets before raising, so each expectation is
// one exact number. The lives differ only by title length: 538 frames plus titles of 8, 15 and 10
// characters give 546, 553 and 548. Rows 1 and 2 lie at y 96 and 144, so at that spacing row 12
// would be at 624.
const TypeCase kTypes[] = {
    {"FirstKillAtLevelZero", BONUS_KILLS, 1, 0, 0, 1, BTL_LOG_KILLS, 1, kSndBanner, 546},
    {"FirstKillAtLevelSeven", BONUS_KILLS, 1, 7, 0, 1, BTL_LOG_KILLS, 1, kSndBanner, 546},
    {"HundredthKillAtLevelSeven", BONUS_KILLS, 100, 7, 0, 15, BTL_LOG_KILLS, 100, kSndBanner, 546},
    {"KillBonusStopsAt63", BONUS_KILLS, 450, 7, 0, 63, BTL_LOG_KILLS, 450, kSndBanner, 546},
    {"OffTheScreenStillPays", BONUS_KILLS, 50, 5, 12, 4, BTL_LOG_KILLS, 50, kSndBanner, 546},
    {"ClassAtLevelZeroPaysAtLeastTwo", BONUS_CLASS_WIPED, CLS_ORC, 0, 0, 2, BTL_LOG_CLASS_WIPED,
     CLS_ORC, kSndBanner, 553},
    {"ClassAtLevelSeven", BONUS_CLASS_WIPED, CLS_LICH, 7, 0, 28 + Draw(kSeed, 22),
     BTL_LOG_CLASS_WIPED, CLS_LICH, kSndBanner, 553},
    {"ALevelPastSevenReadsAsSeven", BONUS_CLASS_WIPED, CLS_LICH, 7000, 0, 28 + Draw(kSeed, 22),
     BTL_LOG_CLASS_WIPED, CLS_LICH, kSndBanner, 553},
    {"FieldAtLevelZero", BONUS_ALL_WIPED, 0, 0, 0, 2, BTL_LOG_ALL_WIPED, 0, kSndConquest, 548},
    {"FieldAtLevelSeven", BONUS_ALL_WIPED, 0, 7, 0, 56 + Draw(kSeed, 29), BTL_LOG_ALL_WIPED, 0,
     kSndConquest, 548},
};

class BonusTypes : public BonusTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(BonusTypes, LogSoundPayOnlyTheLivingPlayerUnitsAndLiveTheirFrames) {
    const TypeCase& c = GetParam();
    g_btl_lv = c.lv;
    // Holds all the rows and frees one, so the banner has a single place to go.
    rows_.fill(kBonusRowFrames);
    rows_[static_cast<size_t>(c.row)] = 0;
    // Set just before the raise, because the expected bonus assumes the banner's draw is the first
    // from this seed.
    g_rand_seed = kSeed;
    Gtsk* t = Raise(c.type, c.value);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->parent, Anchor());
    EXPECT_EQ(t->param[2], c.row);
    // The row is held by the raise itself, before the task has run, so two banners raised in the
    // same frame cannot share it.
    EXPECT_EQ(rows_[static_cast<size_t>(c.row)], kBonusRowFrames);
    EXPECT_EQ(btl_log_cnt, 0) << "logged by the banner itself";

    H().Frame(); // the init
    ASSERT_EQ(btl_log_cnt, 1);
    EXPECT_EQ(btl_log[0].type, c.log_type);
    EXPECT_EQ(btl_log[0].arg[0], c.log_arg);
    for (int i = 1; i < kBtlLogArgs; ++i) EXPECT_EQ(btl_log[0].arg[i], 0);
    EXPECT_EQ(Sounds(), std::vector<int>{c.sound});

    // Taken after the init and before any payment. All records are compared, so a point given to
    // the fallen unit, the enemy or the free record shows up too.
    std::vector<Chr> before(chr_game, chr_game + kChrGameCount);
    EXPECT_EQ(RunOut(t), c.life);
    for (int id = 0; id < kChrGameCount; ++id) {
        const int32_t gain = chr_game[id].exp - before[static_cast<size_t>(id)].exp;
        EXPECT_EQ(gain, id == kAlive || id == kSummon ? c.bonus : 0) << "unit " << id;
    }
    EXPECT_EQ(Sounds(), std::vector<int>{}) << "one sound, at the start";
    // A conquest is replaced by its clear banner; the other types leave nothing.
    EXPECT_EQ(TaskCount(TASK_BONUS), c.type == BONUS_ALL_WIPED ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Types, BonusTypes, ::testing::ValuesIn(kTypes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BonusTest, TheConquestLeavesTheClearBannerInItsRowUntilTheBattleEnds) {
    // Any nonzero count holds row 0 and pushes the conquest to row 1, so the inherited row can be
    // told from a default of 0.
    rows_[0] = 9;
    Gtsk* t = Raise(BONUS_ALL_WIPED, 0);
    ASSERT_EQ(t->param[2], 1);
    RunOut(t); // the clear banner's init runs as the conquest goes
    Gtsk* clear = TaskFind(TASK_BONUS);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->parent, Anchor());
    EXPECT_EQ(clear->param[0], BONUS_CLEAR);
    EXPECT_EQ(clear->param[2], 1) << "the conquest's row";
    ASSERT_EQ(btl_log_cnt, 2);
    EXPECT_EQ(btl_log[1].type, BTL_LOG_STAGE_CLEAR);
    EXPECT_EQ(Sounds(), std::vector<int>{kSndConquest}) << "the clear banner is silent";

    const std::vector<Chr> before(chr_game, chr_game + kChrGameCount);
    // The 7 is the length of the clear title. The further 2000 frames go far past the 385 for
    // which other banners show their result, so a banner still there is one that does not time
    // out.
    H().Frame(1 + 65 + 7 + 24 + 2000);
    ASSERT_EQ(clear->used, 1);
    const BonusWork& w = W(clear);
    EXPECT_EQ(w.state, BONUS_HOLD);
    EXPECT_EQ(w.x, 0);
    EXPECT_EQ(w.y, 96);
    EXPECT_EQ(w.alpha, 130) << "no fade";
    EXPECT_EQ(TextOf(w.title), ":CLEAR:");
    EXPECT_EQ(QueuedDepth(&w.title.head), kTextDepth);
    EXPECT_EQ(QueuedDepth(&w.detail[0].head), -1);
    EXPECT_EQ(QueuedDepth(&w.bonus_label.head), -1) << "no bonus";
    EXPECT_EQ(chr_game[kAlive].exp, before[kAlive].exp);
    EXPECT_EQ(btl_log_cnt, 2);

    // The count must fall by exactly one, the banner's work block, when the task goes.
    const int blocks = MemCountUsed();
    clear->flag |= kTaskEndRequest; // the battle's end
    H().Frame();
    EXPECT_EQ(clear->used, 0);
    EXPECT_EQ(MemCountUsed(), blocks - 1);
}

// The x, alpha and text of every frame of a class banner in row 2.
TEST_F(BonusTest, SlidesInThenTypesItsTitleThenShowsWhatItAnnounces) {
    g_btl_lv = 7;
    // Holding the first two rows puts the banner in row 2, at y 144.
    rows_[0] = rows_[1] = 1;
    Gtsk* t = Raise(BONUS_CLASS_WIPED, CLS_BASILISK);
    H().Frame(); // the init
    const BonusWork& w = W(t);
    const std::string title = ":EXTERMINATION:";
    const int len = static_cast<int>(title.size());
    // With a title of 15 characters this runs 490 frames, up to the last one before the fade.
    for (int frame = 1; frame <= 1 + 65 + len + 24 + 385; ++frame) {
        H().Frame();
        SCOPED_TRACE("frame " + std::to_string(frame));
        // The first frame draws at x 640 with alpha 0. The banner reaches x 0 at frame 33, after
        // 32 steps of 20, but alpha goes on rising by 2 until it is 130 at frame 66.
        const int slide = std::min(frame - 1, 65);
        ASSERT_EQ(w.x, std::max(640 - 20 * slide, 0));
        ASSERT_EQ(w.y, 144);
        ASSERT_EQ(w.alpha, 2 * slide);
        ASSERT_EQ(QueuedDepth(&w.back.head), kBackDepth);
        ASSERT_EQ(w.back.color.a, 2 * slide);
        ASSERT_EQ(w.back.x, w.x);
        ASSERT_EQ(w.back.y, 144);
        ASSERT_EQ(w.back.w, 640);
        ASSERT_EQ(w.back.h, 32);
        // Frame 67 gives 0: the title is queued but still empty. One character is added a frame,
        // and the full 15 stand from frame 82.
        const int typed = frame - 1 - (1 + 65); // the title state's cnt in this frame
        if (typed < 0) {
            ASSERT_EQ(QueuedDepth(&w.title.head), -1) << "no text while sliding";
            continue;
        }
        ASSERT_EQ(QueuedDepth(&w.title.head), kTextDepth);
        ASSERT_EQ(w.title.font, 1);
        ASSERT_EQ(w.title.x, 60);
        ASSERT_EQ(w.title.y, 152);
        ASSERT_EQ(TextOf(w.title), title.substr(0, static_cast<size_t>(std::min(typed, len))));
        // The detail appears 24 frames after the title is complete, at frame 106, where this is 1.
        // The bonus line follows at 85, which is frame 190.
        const int result = typed - (len + 24) + 1; // the result state's cnt
        ASSERT_EQ(QueuedDepth(&w.detail[0].head), result >= 1 ? kTextDepth : -1);
        if (result < 1) continue;
        ASSERT_EQ(TextOf(w.detail[0]), ClsGetName(CLS_BASILISK));
        ASSERT_EQ(w.detail[0].x, 220);
        ASSERT_EQ(QueuedDepth(&w.bonus_label.head), result >= 85 ? kTextDepth : -1);
        if (result < 85) continue;
        ASSERT_EQ(TextOf(w.bonus_label), "BONUS       exp");
        ASSERT_EQ(w.bonus_label.x, 400);
        char shown[4];
        // The buffer holds three characters and the closing zero. Small numbers are padded with
        // spaces.
        StrDec3Abs(shown, w.shown);
        ASSERT_EQ(TextOf(w.bonus_value), shown);
        ASSERT_EQ(w.bonus_value.x, 480);
    }
    H().Frame(); // the fade's first frame
    EXPECT_EQ(w.state, BONUS_FADE);
    EXPECT_EQ(w.alpha, 128);
    EXPECT_EQ(QueuedDepth(&w.title.head), -1) << "no texts while fading";
    EXPECT_EQ(QueuedDepth(&w.back.head), kBackDepth);
}

TEST_F(BonusTest, TheConquestShowsThePlaceAndTheLevel) {
    g_btl_place = 3;
    g_btl_lv = 4;
    Gtsk* t = Raise(BONUS_ALL_WIPED, 0);
    // Stops in the first frame of the result state: one for the init, then 1 + 65 + 10 + 24 + 1,
    // the 10 being the title's length.
    H().Frame(1 + 1 + 65 + 10 + 24 + 1);
    const BonusWork& w = W(t);
    ASSERT_EQ(w.state, BONUS_RESULT);
    EXPECT_EQ(TextOf(w.title), ":CONQUEST:");
    EXPECT_EQ(TextOf(w.detail[0]), "ruins");
    EXPECT_EQ(TextOf(w.detail[1]), "LV");
    // The level is shown one higher than stored, so 4 reads as 5.
    EXPECT_EQ(TextOf(w.detail[2]), "  5");
    EXPECT_EQ(w.detail[1].x, 300);
    EXPECT_EQ(w.detail[2].x, 340);
}

TEST_F(BonusTest, TheKillBannerShowsTheCount) {
    Gtsk* t = Raise(BONUS_KILLS, 1250);
    H().Frame(1 + 1 + 65 + 8 + 24 + 1);
    const BonusWork& w = W(t);
    EXPECT_EQ(TextOf(w.detail[0]), "250") << "the count mod 1000";
    EXPECT_EQ(TextOf(w.detail[1]), "enemy");
}

// A raise with no free row is dropped whole: it returns null, creates no task and so never logs,
// leaving sixteen records after the frame.
TEST_F(BonusTest, SixteenBusyRowsDropABannerAndItsLogRecord) {
    for (int i = 0; i < kBonusRows; ++i) {
        Gtsk* t = Raise(BONUS_KILLS, 100 + i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->param[2], i) << "the lowest free row";
    }
    const int used = TaskCount(TASK_BONUS);
    EXPECT_EQ(Raise(BONUS_CLASS_WIPED, CLS_ORC), nullptr);
    EXPECT_EQ(TaskCount(TASK_BONUS), used);
    H().Frame();
    EXPECT_EQ(btl_log_cnt, kBonusRows);
    EXPECT_EQ(BtlLogFindType(0, BTL_LOG_CLASS_WIPED, kBtlLogCount), kBtlLogNone);

    // One tick short of the full hold leaves a 1 in each row, which still counts as busy. The next
    // tick frees them, and another must not take them below zero.
    for (int i = 0; i < kBonusRowFrames - 1; ++i) BonusRowsTick(rows_);
    EXPECT_EQ(Raise(BONUS_KILLS, 1), nullptr) << "a frame before the rows free";
    BonusRowsTick(rows_);
    EXPECT_EQ(rows_, (std::array<int32_t, kBonusRows>{}));
    BonusRowsTick(rows_);
    EXPECT_EQ(rows_, (std::array<int32_t, kBonusRows>{})) << "a free row stays free";
    Gtsk* again = Raise(BONUS_KILLS, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->param[2], 0);
}

// The anchor is the banner's parent. Without it the raise must fail before it holds a row, or that
// row would stay busy with no banner in it.
TEST_F(BonusTest, WithoutTheAnchorNothingIsRaisedAndNoRowHeld) {
    TaskKill(Anchor());
    EXPECT_EQ(Raise(BONUS_KILLS, 1), nullptr);
    EXPECT_EQ(rows_, (std::array<int32_t, kBonusRows>{}));
    EXPECT_EQ(TaskCount(TASK_BONUS), 0);
}

// A row is held for fewer frames than a kill banner lives, so two banners can overlap in one row.
// The row counter decides, not the old task.
TEST_F(BonusTest, ARowFreedBeforeItsBannerFadedTakesTheNextBanner) {
    Gtsk* first = Raise(BONUS_KILLS, 1);
    for (int i = 0; i < kBonusRowFrames; ++i) {
        BonusRowsTick(rows_);
        H().Frame();
    }
    ASSERT_EQ(first->used, 1) << "still fading";
    Gtsk* second = Raise(BONUS_KILLS, 10);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->param[2], 0);
}

TEST_F(BonusTest, AUnitFallingDuringThePaymentStopsGainingAndOneArrivingStarts) {
    g_btl_lv = 7;
    Gtsk* t = Raise(BONUS_ALL_WIPED, 0);
    // The result state is in its 105th frame here, and payment starts with the 85th, which gives
    // the 21 points.
    H().Frame(1 + 1 + 65 + 10 + 24 + 85 + 20); // 21 points paid
    const int32_t bonus = W(t).shown;
    ASSERT_GE(bonus, 56);
    ASSERT_EQ(W(t).remaining, bonus - 21);
    // Who is paid is decided anew each frame. The fallen unit keeps its 21 points, the arriving
    // one gets the remaining bonus - 21, and the unit present throughout gets it all.
    const int32_t exp0 = chr_game[kAlive].exp;
    chr_game[kAlive].hp = 0;
    constexpr int kArrived = 50;
    Place(kArrived, TEAM_PLAYER, 0, 300);
    RunOut(t);
    EXPECT_EQ(chr_game[kAlive].exp, exp0);
    EXPECT_EQ(chr_game[kArrived].exp, bonus - 21);
    EXPECT_EQ(chr_game[kSummon].exp, bonus);
}

TEST_F(BonusTest, TheBattlesEndRemovesABannerAtOncePayingNothingMore) {
    g_btl_lv = 7;
    Gtsk* t = Raise(BONUS_CLASS_WIPED, CLS_ORC);
    // Six points into the payment, so some of the bonus is still owed when the end request comes.
    H().Frame(1 + 1 + 65 + 15 + 24 + 90);
    ASSERT_GT(W(t).remaining, 0);
    // Read just before the last frame, which must not pay one more point or hand out the rest.
    const int32_t exp0 = chr_game[kAlive].exp;
    const int blocks = MemCountUsed();
    t->flag |= kTaskEndRequest;
    H().Frame();
    EXPECT_EQ(t->used, 0);
    EXPECT_EQ(MemCountUsed(), blocks - 1);
    EXPECT_EQ(chr_game[kAlive].exp, exp0);
    EXPECT_EQ(TaskCount(TASK_BONUS), 0);
}

TEST_F(BonusTest, ABannerOfNoKnownTypeEndsAtOnceWithoutALogRecord) {
    // Covers a type below the range, the first one past it and one far beyond.
    for (int32_t type : {-1, kBonusTypeCount, 95}) {
        const int blocks = MemCountUsed();
        Gtsk* t = Raise(type, 3);
        ASSERT_NE(t, nullptr);
        H().Frame();
        // The init sets up no work for such a type, and the task is gone one frame later.
        EXPECT_EQ(t->work, 0) << type;
        H().Frame();
        EXPECT_EQ(TaskCount(TASK_BONUS), 0) << type;
        EXPECT_EQ(MemCountUsed(), blocks) << type;
        // Frees the rows so that the next type starts from the same state.
        rows_ = {};
    }
    EXPECT_EQ(btl_log_cnt, 0);
    EXPECT_EQ(Sounds(), std::vector<int>{});
}

} // namespace
