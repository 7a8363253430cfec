// The message table: archive entry 0, kept in memory for the whole run; the
// guide window fetches its texts from it by message number.
#pragma once

// Reads the table at start-up.
void MesLoad();
// The text of message n (taken modulo 4096). A number or text offset that
// falls outside the loaded table gives an empty text.
const char* MesGet(int n);
