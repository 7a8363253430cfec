// The formation table and the level bonus: constant data.
#include "world/enemy_form.h"

#include "world/chr.h"
#include "world/cls_tbl.h"
#include "world/enemy_spawn.h"

namespace {

// One row of enemies that stand alone: Singles(4, CLS_SCORPION, 1, 1) adds 4 to the total of its
// level. Like the two makers below it is constexpr, which lets the whole table be a constant that
// FormationsFit can read while compiling. All the parameters are int32_t, so a row with its level
// and behaviour swapped still compiles and simply describes a different enemy.
constexpr EnemyForm Singles(int32_t count, int32_t cls, int32_t lv, int32_t alg) {
    // The values fill EnemyForm by position: kind, two classes, count, two group sizes, two
    // levels, two behaviours. Singles(4, CLS_RED_SLIME, 1, 8) becomes the singles kind followed by
    // 86, 0, 4, 0, 0, 1, 0, 8, 0. The zeros are filler, but 0 is also the value of CLS_FIGHTER and
    // of CHR_ALG_NONE, so a reader has to go by the kind to know which places count. The group
    // size is filler too: this row stands for 4 enemies, not for 4 times 0.
    return {ENEMY_FORM_SINGLES, cls, 0, count, 0, 0, lv, 0, alg, 0};
}

// Groups of a single class. The count is the number of packs and not of enemies: Packs(3, 4, ...)
// stands for 12, the same total as Packs(4, 3, ...) in a different grouping. A pack may have one
// member: Packs(3, 1, CLS_GORGON, 16, 5) adds 3 to its level, as Singles with a count of 3 would,
// but it keeps the packs kind.
constexpr EnemyForm Packs(int32_t count, int32_t members, int32_t cls, int32_t lv, int32_t alg) {
    // The members take the place that Troops gives to its leaders, and the followers' place stays
    // 0. Packs(3, 4, CLS_MANDRAKE, 1, 0) becomes the packs kind followed by 100, 0, 3, 4, 0, 1, 0,
    // 0, 0. Of the last two zeros the first is a chosen behaviour, CHR_ALG_NONE, and the second is
    // filler.
    return {ENEMY_FORM_PACKS, cls, 0, count, members, 0, lv, 0, alg, 0};
}

// Groups of two parts, each with its own size, class, level and behaviour. Both sizes are per
// troop: Troops(3, 1, CLS_GHOUL, 6, 3, 4, CLS_ZOMBIE, 3, 4) is 3 times 1 + 4, or 15 enemies, with
// ghouls at level 6 and zombies at level 3. By the ChrAlg rule of 512 + 512 alg, behaviour 3 hunts
// within 2048 units and behaviour 4 within 2560, so in this row the followers notice a target from
// farther away than their leader.
constexpr EnemyForm Troops(int32_t count, int32_t leaders, int32_t cls_a, int32_t lv_a,
                           int32_t alg_a, int32_t followers, int32_t cls_b, int32_t lv_b,
                           int32_t alg_b) {
    // The arguments come part by part, but the fields lie in pairs, so the order changes here.
    // Troops(3, 1, CLS_RED_BAT, 5, 2, 4, CLS_GREEN_BAT, 4, 3) becomes the troops kind followed by
    // 94, 95, 3, 1, 4, 5, 4, 2, 3: classes, count, sizes, levels, behaviours. A field added to or
    // moved within EnemyForm shifts the meaning of the values in all three makers, so they have to
    // be changed together with it.
    return {ENEMY_FORM_TROOPS, cls_a, cls_b, count, leaders, followers, lv_a, lv_b, alg_a, alg_b};
}

} // namespace

// clang-format off
// Rows: Singles(count, class, level, behaviour); Packs(count, members, class,
// level, behaviour); Troops(count, leaders, class, level, behaviour,
// followers, class, level, behaviour).
constexpr EnemyForm enemy_form[kBtlPlaceCount][kBtlLevelCount][kEnemyFormRows] = {
    { // island
        { // level 0: 35 enemies
            Singles(1, CLS_RED_BAT, 1, 3),
            Singles(4, CLS_SCORPION, 1, 1),
            Singles(4, CLS_RED_SLIME, 1, 8),
            Singles(2, CLS_ORC, 1, 9),
            Packs(3, 4, CLS_MANDRAKE, 1, 0),
            Packs(4, 3, CLS_BAT, 1, 1),
        },
        { // level 1: 63 enemies
            Singles(1, CLS_RED_BAT, 3, 3),
            Singles(6, CLS_RED_SLIME, 4, 8),
            Singles(8, CLS_GREEN_SLIME, 3, 8),
            Singles(6, CLS_MYCONID, 3, 4),
            Singles(3, CLS_ORC, 1, 4),
            Packs(2, 5, CLS_MANDRAKE, 3, 0),
            Packs(5, 4, CLS_BAT, 3, 3),
            Packs(3, 3, CLS_MAN_TRAP, 4, 3),
        },
        { // level 2: 56 enemies
            Singles(1, CLS_BAT, 3, 3),
            Singles(1, CLS_RED_SLIME, 3, 3),
            Singles(5, CLS_GREEN_SLIME, 5, 4),
            Singles(4, CLS_MAN_TRAP, 4, 5),
            Singles(12, CLS_MYCONID, 5, 5),
            Packs(3, 2, CLS_LIZARDMAN, 5, 2),
            Packs(3, 4, CLS_MANDRAKE, 5, 3),
            Troops(3, 1, CLS_RED_BAT, 5, 2, 4, CLS_GREEN_BAT, 4, 3),
        },
        { // level 3: 53 enemies
            Singles(1, CLS_BAT, 6, 3),
            Singles(1, CLS_RED_SLIME, 6, 3),
            Singles(8, CLS_ORC, 4, 8),
            Singles(3, CLS_BLUE_SLIME, 7, 4),
            Singles(3, CLS_LIZARDMAN, 7, 8),
            Packs(1, 4, CLS_RED_BAT, 7, 4),
            Packs(3, 6, CLS_GREEN_BAT, 7, 4),
            Troops(3, 1, CLS_GHOUL, 6, 3, 4, CLS_ZOMBIE, 3, 4),
        },
        { // level 4: 49 enemies
            Singles(1, CLS_BAT, 8, 3),
            Singles(1, CLS_RED_SLIME, 8, 3),
            Singles(4, CLS_MYCONID_GREEN, 6, 3),
            Singles(6, CLS_ORC, 9, 8),
            Singles(6, CLS_ZOMBIE, 8, 4),
            Packs(4, 4, CLS_GREEN_BAT, 9, 8),
            Troops(3, 1, CLS_DULLAHAN, 8, 3, 4, CLS_LIZARDMAN, 5, 4),
        },
        { // level 5: 56 enemies
            Singles(3, CLS_MYCONID_GREEN, 10, 2),
            Singles(3, CLS_BANSHEE, 11, 8),
            Singles(6, CLS_NYMPH, 10, 8),
            Singles(6, CLS_LIZARDMAN, 11, 8),
            Packs(5, 6, CLS_GHOUL, 10, 4),
            Packs(2, 4, CLS_ZOMBIE, 12, 5),
        },
        { // level 6: 48 enemies
            Singles(3, CLS_GORGON, 13, 8),
            Singles(3, CLS_TERROR, 13, 8),
            Singles(3, CLS_BASILISK, 13, 4),
            Singles(3, CLS_SUCCUBUS, 13, 6),
            Packs(3, 5, CLS_NYMPH, 13, 4),
            Troops(3, 3, CLS_ALRAUNE, 13, 5, 4, CLS_MANDRAKE, 10, 3),
        },
        { // level 7: 81 enemies
            Singles(3, CLS_LILITH, 16, 8),
            Singles(6, CLS_TERROR, 16, 8),
            Singles(3, CLS_ECHIDNA, 16, 4),
            Packs(3, 6, CLS_GORGON, 16, 4),
            Troops(3, 2, CLS_SUCCUBUS, 16, 4, 3, CLS_ORC_E, 10, 7),
            Troops(2, 4, CLS_WHITE_ROSE, 16, 5, 4, CLS_MANDRAKE, 16, 5),
            Troops(3, 2, CLS_MINOTAUROS, 16, 4, 3, CLS_LIZARDMAN, 10, 7),
            Troops(1, 1, CLS_WHITE_SLIME, 16, 5, 4, CLS_BLUE_SLIME, 10, 5),
        },
    },
    { // plain
        { // level 0: 50 enemies
            Singles(1, CLS_RED_BAT, 3, 3),
            Singles(1, CLS_GREEN_SLIME, 3, 3),
            Singles(4, CLS_RED_SLIME, 2, 8),
            Singles(3, CLS_ORC, 2, 8),
            Singles(3, CLS_BANSHEE, 2, 8),
            Packs(2, 3, CLS_MAN_TRAP, 4, 3),
            Packs(4, 4, CLS_BAT, 2, 4),
            Packs(4, 4, CLS_MYCONID, 2, 5),
        },
        { // level 1: 56 enemies
            Singles(1, CLS_BAT, 3, 3),
            Singles(1, CLS_GREEN_SLIME, 3, 3),
            Singles(3, CLS_MANDRAKE, 3, 3),
            Singles(3, CLS_RED_BAT, 3, 8),
            Singles(3, CLS_BANSHEE, 2, 8),
            Packs(3, 4, CLS_SCORPION, 3, 8),
            Packs(2, 6, CLS_BAT, 3, 4),
            Troops(3, 2, CLS_ORC, 4, 4, 5, CLS_MAN_TRAP, 3, 6),
        },
        { // level 2: 39 enemies
            Singles(1, CLS_BAT, 6, 3),
            Singles(1, CLS_GREEN_SLIME, 6, 3),
            Singles(3, CLS_BLUE_SLIME, 4, 8),
            Singles(3, CLS_RED_BAT, 4, 8),
            Singles(3, CLS_WISP, 4, 8),
            Packs(3, 5, CLS_GHOUL, 4, 4),
            Packs(2, 4, CLS_GHOST, 4, 5),
            Troops(1, 1, CLS_MYCONID_BLUE, 4, 4, 4, CLS_MYCONID_GREEN, 6, 5),
        },
        { // level 3: 65 enemies
            Singles(3, CLS_WISP, 6, 8),
            Singles(3, CLS_GHOUL, 6, 8),
            Singles(3, CLS_BANSHEE, 6, 8),
            Packs(3, 4, CLS_RED_WISP, 6, 5),
            Packs(4, 3, CLS_MAN_TRAP, 4, 5),
            Packs(3, 4, CLS_ALRAUNE, 6, 5),
            Troops(4, 1, CLS_ORC_E, 8, 4, 4, CLS_ORC, 6, 5),
        },
        { // level 4: 56 enemies
            Singles(3, CLS_RED_WISP, 8, 8),
            Singles(3, CLS_BANSHEE, 8, 8),
            Singles(3, CLS_ALRAUNE, 8, 0),
            Singles(3, CLS_MYCONID_BLUE, 8, 8),
            Packs(3, 4, CLS_WHITE_ROSE, 8, 6),
            Packs(3, 4, CLS_GHOST, 8, 4),
            Troops(4, 1, CLS_CHAOS_TEMLAR, 8, 6, 4, CLS_SPECTER, 9, 4),
        },
        { // level 5: 75 enemies
            Singles(3, CLS_ZOMBIE, 12, 8),
            Singles(3, CLS_NYMPH, 12, 8),
            Singles(3, CLS_SPECTER, 12, 6),
            Singles(3, CLS_MYCONID_BLUE, 12, 5),
            Packs(3, 4, CLS_WHITE_ROSE, 12, 6),
            Packs(3, 4, CLS_BASILISK, 12, 6),
            Troops(3, 4, CLS_ORC_E, 12, 5, 2, CLS_ORC, 10, 5),
            Troops(3, 2, CLS_SUCCUBUS, 12, 5, 5, CLS_GREEN_BAT, 8, 7),
        },
        { // level 6: 63 enemies
            Singles(3, CLS_WISP, 16, 8),
            Singles(3, CLS_NYMPH, 16, 8),
            Singles(3, CLS_SUCCUBUS, 16, 8),
            Packs(3, 1, CLS_SPECTER, 16, 6),
            Packs(3, 1, CLS_GORGON, 16, 5),
            Troops(3, 2, CLS_LILITH, 16, 6, 3, CLS_ORC, 8, 5),
            Troops(3, 2, CLS_LAMIA, 16, 6, 3, CLS_NYMPH, 10, 6),
            Troops(3, 2, CLS_DULLAHAN, 16, 6, 4, CLS_LILITH, 10, 6),
        },
        { // level 7: 96 enemies
            Singles(3, CLS_DULLAHAN, 16, 8),
            Singles(3, CLS_TERROR, 16, 8),
            Packs(3, 4, CLS_GORGON, 16, 5),
            Packs(3, 4, CLS_RED_DRAGON, 16, 7),
            Troops(3, 2, CLS_SUCCUBUS, 16, 5, 3, CLS_ORC, 6, 7),
            Troops(3, 2, CLS_ECHIDNA, 16, 6, 3, CLS_WISP, 10, 6),
            Troops(3, 2, CLS_LILITH, 16, 6, 5, CLS_GREEN_BAT, 5, 5),
            Troops(3, 1, CLS_LICH, 16, 6, 4, CLS_SPECTER, 10, 5),
        },
    },
    { // desert
        { // level 0: 46 enemies
            Singles(1, CLS_RED_SLIME, 5, 3),
            Singles(8, CLS_MANDRAKE, 3, 8),
            Singles(8, CLS_MAN_TRAP, 3, 8),
            Singles(5, CLS_ORC, 3, 8),
            Packs(3, 4, CLS_SCORPION, 3, 8),
            Packs(3, 4, CLS_GHOUL, 3, 8),
        },
        { // level 1: 66 enemies
            Singles(8, CLS_SCORPION, 5, 8),
            Singles(8, CLS_BLUE_SCORPION, 5, 8),
            Singles(8, CLS_MAN_TRAP, 5, 8),
            Packs(3, 4, CLS_GHOUL, 5, 4),
            Packs(3, 4, CLS_MYCONID, 5, 4),
            Troops(3, 3, CLS_ORC_E, 3, 5, 3, CLS_ORC, 3, 4),
        },
        { // level 2: 62 enemies
            Singles(1, CLS_RED_SLIME, 5, 3),
            Singles(3, CLS_BLUE_SCORPION, 7, 8),
            Singles(3, CLS_BANSHEE, 7, 8),
            Packs(3, 4, CLS_ZOMBIE, 7, 5),
            Troops(5, 2, CLS_ALRAUNE, 7, 4, 3, CLS_MAN_TRAP, 8, 5),
            Troops(3, 3, CLS_ORC_E, 7, 5, 3, CLS_ORC, 7, 4),
        },
        { // level 3: 62 enemies
            Singles(1, CLS_BLUE_SLIME, 5, 3),
            Singles(8, CLS_BASILISK, 9, 8),
            Singles(8, CLS_ORC_E, 9, 3),
            Packs(3, 5, CLS_WHITE_ROSE, 9, 3),
            Packs(3, 4, CLS_DULLAHAN, 9, 5),
            Troops(3, 2, CLS_CHAOS_TEMLAR, 9, 5, 4, CLS_WISP, 8, 6),
        },
        { // level 4: 80 enemies
            Singles(8, CLS_WHITE_ROSE, 11, 8),
            Singles(8, CLS_BLUE_SCORPION, 11, 3),
            Singles(8, CLS_BANSHEE, 11, 1),
            Singles(8, CLS_BASILISK, 11, 8),
            Packs(3, 8, CLS_SPECTER, 11, 5),
            Packs(3, 8, CLS_ALRAUNE, 11, 5),
        },
        { // level 5: 79 enemies
            Singles(8, CLS_BLUE_SCORPION, 13, 5),
            Singles(4, CLS_GHOST, 13, 5),
            Packs(3, 5, CLS_GORGON, 13, 3),
            Packs(3, 5, CLS_MINOTAUROS, 13, 4),
            Troops(2, 2, CLS_LICH, 13, 4, 3, CLS_BANSHEE, 10, 4),
            Troops(3, 2, CLS_DULLAHAN, 13, 5, 2, CLS_BASILISK, 13, 5),
            Troops(3, 2, CLS_LILITH, 13, 4, 3, CLS_ORC_E, 10, 4),
        },
        { // level 6: 99 enemies
            Singles(10, CLS_BLUE_SCORPION, 14, 8),
            Singles(8, CLS_RED_WISP, 15, 8),
            Singles(3, CLS_DULLAHAN, 15, 8),
            Packs(3, 4, CLS_GORGON, 15, 6),
            Packs(3, 4, CLS_SPECTER, 15, 6),
            Troops(3, 2, CLS_ECHIDNA, 15, 5, 5, CLS_GREEN_BAT, 8, 7),
            Troops(3, 2, CLS_SUCCUBUS, 15, 4, 5, CLS_DULLAHAN, 10, 5),
            Troops(3, 2, CLS_LILITH, 15, 5, 2, CLS_BLUE_SCORPION, 10, 6),
        },
        { // level 7: 113 enemies
            Singles(20, CLS_BLUE_SCORPION, 14, 8),
            Packs(3, 4, CLS_WISP, 16, 4),
            Packs(3, 4, CLS_BASILISK, 16, 4),
            Troops(3, 1, CLS_MINOTAUROS, 16, 5, 3, CLS_DULLAHAN, 10, 5),
            Troops(3, 2, CLS_LICH, 16, 6, 3, CLS_SPECTER, 12, 5),
            Troops(2, 2, CLS_LILITH, 16, 6, 4, CLS_ALRAUNE, 10, 6),
            Troops(3, 1, CLS_RED_DRAGON, 16, 6, 4, CLS_LILITH, 12, 6),
            Troops(3, 1, CLS_BLUE_DRAGON, 16, 6, 4, CLS_LICH, 12, 6),
        },
    },
    { // ruins
        { // level 0: 42 enemies
            Packs(3, 5, CLS_BAT, 5, 8),
            Packs(3, 3, CLS_WISP, 5, 8),
            Packs(3, 2, CLS_RED_WISP, 5, 8),
            Packs(3, 2, CLS_GHOST, 5, 8),
            Packs(3, 2, CLS_SPECTER, 5, 8),
        },
        { // level 1: 54 enemies
            Singles(12, CLS_WHITE_SLIME, 7, 8),
            Packs(3, 4, CLS_WHITE_SLIME, 7, 6),
            Packs(3, 5, CLS_WHITE_ROSE, 7, 5),
            Troops(3, 2, CLS_CHAOS_TEMLAR, 7, 7, 3, CLS_WHITE_ROSE, 7, 5),
        },
        { // level 2: 72 enemies
            Singles(5, CLS_GHOST, 8, 8),
            Singles(5, CLS_SPECTER, 10, 8),
            Troops(4, 2, CLS_CHAOS_TEMLAR, 9, 5, 6, CLS_GHOST, 8, 6),
            Troops(3, 2, CLS_ZOMBIE, 9, 4, 4, CLS_GHOST, 8, 5),
            Troops(3, 1, CLS_GHOUL, 9, 3, 3, CLS_SPECTER, 8, 5),
        },
        { // level 3: 86 enemies
            Singles(12, CLS_BAT, 11, 8),
            Singles(8, CLS_RED_BAT, 11, 8),
            Packs(3, 4, CLS_GREEN_BAT, 11, 4),
            Troops(3, 3, CLS_SUCCUBUS, 11, 5, 6, CLS_GREEN_BAT, 8, 6),
            Troops(3, 2, CLS_LILITH, 11, 5, 7, CLS_RED_BAT, 7, 6),
        },
        { // level 4: 61 enemies
            Singles(6, CLS_BANSHEE, 10, 8),
            Singles(3, CLS_RED_BAT, 13, 6),
            Singles(3, CLS_RED_DRAGON, 13, 8),
            Packs(3, 4, CLS_MAN_TRAP, 13, 5),
            Troops(2, 1, CLS_MYCONID_BLUE, 10, 4, 4, CLS_MYCONID_GREEN, 12, 6),
            Troops(3, 2, CLS_LILITH, 13, 3, 3, CLS_LIZARDMAN, 12, 5),
            Troops(2, 3, CLS_SUCCUBUS, 13, 4, 3, CLS_NYMPH, 10, 4),
        },
        { // level 5: 65 enemies
            Singles(5, CLS_LAMIA, 15, 8),
            Singles(6, CLS_LILITH, 15, 6),
            Singles(3, CLS_ECHIDNA, 15, 6),
            Singles(3, CLS_RED_DRAGON, 15, 8),
            Troops(1, 1, CLS_SUCCUBUS, 10, 6, 3, CLS_BAT, 10, 6),
            Troops(3, 2, CLS_RED_WISP, 10, 4, 5, CLS_WISP, 10, 4),
            Troops(3, 2, CLS_BASILISK, 15, 4, 4, CLS_NYMPH, 15, 5),
            Troops(1, 2, CLS_LAMIA, 15, 5, 3, CLS_DULLAHAN, 12, 6),
        },
        { // level 6: 54 enemies
            Singles(3, CLS_ECHIDNA, 16, 8),
            Singles(3, CLS_LILITH, 16, 8),
            Singles(3, CLS_BLUE_DRAGON, 16, 8),
            Packs(3, 1, CLS_GORGON, 16, 5),
            Packs(3, 1, CLS_TERROR, 16, 6),
            Troops(3, 2, CLS_LICH, 16, 6, 3, CLS_NYMPH, 14, 7),
            Troops(3, 2, CLS_SUCCUBUS, 16, 6, 2, CLS_MINOTAUROS, 16, 7),
            Troops(3, 2, CLS_LILITH, 16, 6, 2, CLS_TERROR, 14, 6),
        },
        { // level 7: 99 enemies
            Singles(3, CLS_RED_DRAGON, 16, 8),
            Singles(9, CLS_TERROR, 16, 8),
            Singles(8, CLS_GORGON, 16, 8),
            Singles(8, CLS_ECHIDNA, 16, 8),
            Packs(4, 1, CLS_BLUE_DRAGON, 16, 6),
            Troops(3, 3, CLS_LILITH, 16, 7, 5, CLS_TERROR, 16, 7),
            Troops(2, 3, CLS_SUCCUBUS, 16, 7, 8, CLS_BAT, 6, 7),
            Troops(3, 4, CLS_LICH, 16, 7, 3, CLS_SUCCUBUS, 10, 7),
        },
    },
};
// clang-format on

constexpr int32_t form_lv_bonus[kFormLvBonusCount] = {0, 1, 2, 4, 7, 10, 13, 16};

namespace {

// Every formation fits the enemy records, and its used rows come first.
constexpr bool FormationsFit() {
    // The reference matters: a plain auto would turn the inner array into a pointer, and the range
    // loop over its levels would no longer compile.
    for (const auto& place : enemy_form) {
        for (const auto& level : place) {
            // The total starts again for each level of each place, because the limit holds for one
            // level's formation and not for the table as a whole.
            int32_t n = 0;
            // Once set, this stays set until the level ends, so a single empty row closes the list
            // for all the rows after it.
            bool ended = false;
            // The loop visits all kEnemyFormRows rows, also those a level does not write out. The
            // language fills such rows with zeros, so ENEMY_FORM_EMPTY has to be the zero value
            // for them to read as empty.
            for (const EnemyForm& row : level) {
                // Used rows before the first empty one pass through both tests untouched. The
                // order used, used, empty, empty is accepted, while used, empty, used fails at the
                // third row. Code that reads a level may therefore stop at its first empty row
                // without losing any enemies. To take a row out of the middle of a level, delete
                // it so that the later ones move up, rather than leaving an empty row in its
                // place.
                if (row.kind == ENEMY_FORM_EMPTY)
                    ended = true;
                else if (ended)
                    return false;
                // Empty rows are added as well, so EnemyFormCount has to give 0 for them. It must
                // also stay constexpr, since this sum is worked out while compiling. In the first
                // level of the island the six rows add 1, 4, 4, 2, 12 and 12, which makes the 35
                // noted beside it. Those notes are plain comments that nothing compares with this
                // sum, so they need updating by hand when a row changes.
                n += EnemyFormCount(row);
            }
            // Records below kEnemyFirstRecord are not counted as room for enemies. A level that
            // fills the remaining records exactly still passes, as only a larger total fails. The
            // fullest level in the table is the last one of the desert with 113 enemies, so
            // kEnemyFirstRecord can be at most 399, where 512 - 399 leaves just 113. Raising it
            // further, lowering kChrGameCount or adding to that level all draw on the same margin.
            if (n > kChrGameCount - kEnemyFirstRecord) return false;
        }
    }
    // Reached only when no level has failed, since the first bad one returns at once; the result
    // does not tell which level it was.
    return true;
}
// This runs the check during the build and costs nothing in the game: a table that breaks either
// rule does not compile. It covers the order of the rows and the totals alone. Classes, levels and
// behaviours are not looked at, so a mistyped one still builds and has to be found by reading the
// row. More than kEnemyFormRows rows in a level need no test here, because the language already
// rejects surplus initializers.
static_assert(FormationsFit());

} // namespace
