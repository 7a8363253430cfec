// GameCtrl (kind 17): the root of the game under the start-up chain. It
// resets the game globals, creates the tasks that live for the whole run and
// the first scene controller, and every frame records which window lies
// under the pointer, before any window runs. Its init, GameCtrlInit, is the
// hook the engine declares (engine/scene.h) and starts.
#pragma once

#include "engine/scene.h"

// The globals that the root controller and the title both start from: the
// scene, the camera's limits, the calendar and the gold. Each caller then
// sets what is its own.
void GameCtrlResetGlobals();
// The calendar at year 1, month 1, day 1, 0:00, and no gold: how every game starts.
void GameCtrlResetCalendar();
