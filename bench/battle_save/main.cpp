// veldrune-battle-save: the slot file that the battle benchmark loads through
// the title's "Continue": one member of every class a player hires (the
// summoned creatures are not), all raised to
// level kLevel, and the island's first kCleared levels cleared once, so that
// its place window offers the level after them.
//
//   veldrune-battle-save FILE
#include <cstdio>
#include <fstream>

#include "game/save.h"
#include "world/chr_create.h"
#include "world/cls_tbl.h"

namespace {

constexpr int32_t kLevel = 30;
constexpr int kCleared = 6; // levels 1 to 6: level 7 is offered
constexpr int32_t kGold = 5000;
constexpr int32_t kIsland = 0;
constexpr int32_t kExpPerLevel = 10; // a level costs level x 10 experience

int MakeRoster(SaveFile* file) {
    int members = 0;
    for (int32_t cls = 0; cls < CLS_GOLEM && members < kChrSouCount; ++cls) {
        const Cls& row = ClsGet(cls);
        if (row.use == 0) continue;
        Chr* c = &chr_sou[members++];
        ChrCreateRoster(c, cls, row.sex, 0, 0);
        ChrSetName(c, row.name);
        while (c->lv < kLevel) {
            c->exp = c->lv * kExpPerLevel;
            ChrLevelUp(c);
        }
        c->exp = 0;
        c->hp = c->max_hp;
        c->mp = c->max_mp;
        c->mode = CHR_MODE_APPEAR;
        c->regist = 0;
    }
    for (int i = 0; i < kChrSouCount; ++i) file->chr[i] = chr_sou[i];
    return members;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: veldrune-battle-save FILE\n", stderr);
        return 2;
    }
    static SaveFile file{};
    file.head = {1, 1, 1, 1, 8, 0, 0, kGold};
    for (int level = 0; level < kCleared; ++level) file.clear_cnt[kIsland][level] = 1;
    const int members = MakeRoster(&file);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    if (!out) {
        std::fprintf(stderr, "veldrune-battle-save: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d members at level %d, island levels 1 to %d cleared\n", argv[1], members,
                kLevel, kCleared);
    return 0;
}
