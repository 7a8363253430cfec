// The scene tasks that are opened by kind: the title at start-up and again
// from the town, the town controller at the end of the title's hand-over, the
// load window on "Continue". A scene that this build does not hold has no
// row, and its opener goes on without it.
#pragma once
#include <cstdint>

#include "engine/task.h"

// The init of a scene task of this kind, or none when the build has no such scene.
TaskFn SceneInit(uint16_t kind);
