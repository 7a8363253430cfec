// The title's hand-over: 50 frames under a 48-frame fade to black, started
// by "New Game" or by a load's end request.
#include <gtest/gtest.h>

#include <string>

#include "engine/mwin.h"
#include "engine/scene.h"
#include "engine/snd.h"
#include "game/mwin_title.h"
#include "game/title_ctrl.h"
#include "tests/game/title_fixture.h"
#include "world/field.h"

namespace {

using title_fixture::TitleBoot;

// A passing field object, as an effect or an item is: behind the anchor and
// owned by it, ending on its end request.
void EffectMain(Gtsk* task) {
    if ((task->flag & kTaskEndRequest) != 0) task->fn = TaskDie;
}

Gtsk* SpawnEffect() {
    Gtsk* anchor = TaskFind(TASK_OBJECT00);
    return TaskCreate(anchor, anchor, EffectMain, 201);
}

bool AllTreesEnding() {
    bool all = true;
    for (Gtsk* t = TaskFind(TASK_TREE); t != nullptr; t = TaskFindNext(t, TASK_TREE))
        all = all && (t->flag & kTaskEndRequest) != 0;
    return all;
}

int RegisteredWindows() {
    int n = 0;
    for (const MWin* w : mwin_list) n += w != nullptr ? 1 : 0;
    return n;
}

struct HandOverCase {
    const char* name;
    bool by_menu;        // "New Game", else a load's end request on the title
    int32_t townin_mode; // what the town is told
};

class HandOver : public TitleBoot, public ::testing::WithParamInterface<HandOverCase> {
  protected:
    // Starts the hand-over; the frame in which the title takes it up.
    int Start() {
        if (GetParam().by_menu) {
            ClickItem(MWIN_TITLE_NEW_GAME);
        } else {
            g_new_game = 0;
            Title()->flag |= kTaskEndRequest;
        }
        return FrameNo() + 1;
    }
};

TEST_P(HandOver, FadesOutEndsTheFieldObjectsAtFrame45AndEndsTheTitleAtFrame50) {
    FrameTo(100);
    ASSERT_NE(HeadlessAudioMusic(), nullptr);
    Gtsk* effect = SpawnEffect();
    // One the effect owns in turn, as a blade owns its missile.
    Gtsk* follow_up = TaskCreate(effect, effect, EffectMain, 202);
    g_townin_mode = TOWNIN_FROM_BATTLE; // as a battle would leave it
    const int t = Start();

    FrameTo(t);
    EXPECT_EQ(HeadlessAudioMusic(), nullptr) << "the tune stops";
    EXPECT_EQ(Fade().type, FADE_TO_BLACK);
    EXPECT_EQ(Fade().frames, 48);
    EXPECT_EQ(Title()->flag & kTaskEndRequest, 0u);
    EXPECT_EQ(TitleWork().state, 0);
    EXPECT_EQ(TitleWork().counter, 0);

    FrameTo(t + 45);
    EXPECT_GT(TaskCount(TASK_TREE), 0);
    EXPECT_FALSE(AllTreesEnding());
    EXPECT_EQ(effect->flag & kTaskEndRequest, 0u);

    FrameTo(t + 46);
    EXPECT_TRUE(AllTreesEnding());
    EXPECT_NE(effect->flag & kTaskEndRequest, 0u);
    EXPECT_NE(follow_up->flag & kTaskEndRequest, 0u);
    EXPECT_EQ(Fade().type, FADE_TO_BLACK) << "before the fade is complete";

    // They take the end request on their next turn and are gone on the one after.
    FrameTo(t + 48);
    EXPECT_EQ(TaskCount(TASK_TREE), 0);
    EXPECT_EQ(TaskCount(201), 0);
    EXPECT_EQ(TaskCount(202), 0);
    EXPECT_EQ(Fade().type, FADE_BLACK);

    FrameTo(t + 49);
    EXPECT_EQ(g_townin_mode, TOWNIN_FROM_BATTLE);
    EXPECT_FALSE(Title()->fn == TaskDie);

    FrameTo(t + 50);
    EXPECT_EQ(g_townin_mode, GetParam().townin_mode);
    ASSERT_NE(Title(), nullptr);
    EXPECT_TRUE(Title()->fn == TaskDie);
    // The town controller comes up behind the title, owned by it, in a build that has a town.
    Gtsk* town = TaskFind(TASK_TOWN_CTRL);
    if (SceneInit(TASK_TOWN_CTRL) == nullptr) {
        EXPECT_EQ(town, nullptr);
    } else {
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->parent, Title());
    }
    // "New Game" closed the menu; after a load it is still open and ends with the title.
    Gtsk* menu = TaskFind(TASK_MWIN_TITLE);
    if (GetParam().by_menu) {
        EXPECT_EQ(menu, nullptr);
    } else {
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(menu->flag & kTaskEndRequest, 0u);
    }

    FrameTo(t + 51);
    EXPECT_EQ(Title(), nullptr);
    EXPECT_EQ(TaskFind(TASK_MWIN_TITLE), nullptr);
    EXPECT_EQ(RegisteredWindows(), 0);
    EXPECT_NE(TaskFind(TASK_OBJECT00), nullptr) << "the anchor stands";
}

INSTANTIATE_TEST_SUITE_P(Cases, HandOver,
                         ::testing::Values(HandOverCase{"NewGame", true, TOWNIN_NEW_GAME},
                                           HandOverCase{"Load", false, TOWNIN_CONTINUE}),
                         [](const auto& p) { return std::string(p.param.name); });

// "New Game" while a pass fades out: a fresh 48-frame fade to black starts over.
TEST_F(TitleBoot, NewGameDuringTheDemosFadeOutStartsTheHandOverAtOnce) {
    FrameTo(80);
    g_field_z = 0xb000;
    Frame(20);
    ASSERT_EQ(TitleWork().state, TITLE_DEMO_FADE);
    ASSERT_EQ(Fade().type, FADE_TO_BLACK);
    ASSERT_GT(Fade().counter, 10);
    ClickItem(MWIN_TITLE_NEW_GAME);
    Frame();
    EXPECT_EQ(Fade().type, FADE_TO_BLACK);
    EXPECT_EQ(Fade().frames, 48);
    EXPECT_EQ(Fade().counter, 0);
    EXPECT_EQ(TitleWork().state, 0);
    EXPECT_EQ(HeadlessAudioMusic(), nullptr);
}

} // namespace
