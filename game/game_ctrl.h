// GameCtrl (kind 17): the root of the game under the start-up chain. It
// resets the game globals, creates the tasks that live for the whole run and
// the first scene controller, and every frame records which window lies
// under the pointer, before any window runs.
#pragma once

struct Gtsk;

void GameCtrlInit(Gtsk* task);
