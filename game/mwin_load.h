// MWinLoad (kind 46): the title's load window, opened by "Continue" in place
// of the start menu. "Load" on a used slot takes the slot over and starts the
// title's hand-over to the town; "Cancel" brings the start menu back.
#pragma once

struct Gtsk;

void MWinLoadInit(Gtsk* task);
