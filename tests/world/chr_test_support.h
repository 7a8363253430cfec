// Shared set-up for the character tests: empty arrays and a known seed.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "engine/rand.h"
#include "world/chr.h"

class ChrArrays : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(chr_sou, 0, sizeof(chr_sou));
        std::memset(chr_game, 0, sizeof(chr_game));
        g_rand_seed = 1;
    }
};

// A used roster record with a name, as the save file would hold it.
inline Chr* MakeRosterMember(int slot, const char* name) {
    Chr* c = &chr_sou[slot];
    ChrInitNew(c, 0);
    c->team = TEAM_PLAYER;
    ChrSetName(c, name);
    return c;
}
