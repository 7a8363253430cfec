// The scenes: which one runs, how the town is entered, how one scene opens
// another by task kind, and the root controller the engine starts. The engine
// keeps the globals and declares the two hooks; the game layer defines the
// scene table and the root controller, so that a lower layer reaches a higher
// layer's scene without naming it.
#pragma once
#include <cstdint>

#include "engine/task.h"

// g_mode: the scene that runs.
enum SceneMode : int32_t {
    SCENE_TITLE = 0,
    SCENE_TOWN = 1,
    SCENE_BATTLE = 2,
};
extern int32_t g_mode;

// g_townin_mode: how the next town entry starts. The scene handing over to
// the town sets it; the town reads it on entry.
enum TownInMode : int32_t {
    TOWNIN_CONTINUE = 0,    // after a load: the roster, calendar and gold stay
    TOWNIN_NEW_GAME = 1,    // a new game: a fresh roster, calendar and gold
    TOWNIN_FROM_BATTLE = 2, // back from a battle: everything stays
};
extern int32_t g_townin_mode;

// The init of a scene task of this kind, or none when the build has no such
// scene; its opener then goes on without it.
TaskFn SceneInit(uint16_t kind);

// The debug layer's rows of the scene table: the init of the debug window of
// this kind, or none. SceneInit answers with them for the kinds it has no row
// of its own for.
TaskFn DebugSceneInit(uint16_t kind);

// The root controller's init (kind 17), the one task of the game that the
// engine's start-up chain creates itself.
void GameCtrlInit(Gtsk* task);
