#include "world/chr.h"

#include "engine/rand.h"
#include "world/chr_effect.h"
#include "world/cls_tbl.h"

Chr chr_sou[kChrSouCount];
Chr chr_game[kChrGameCount];
int32_t g_sel_chr = kChrNone;
int32_t g_sel_chr_s = kChrNone;

namespace {

// A roster record carries no field state back: orders, position, pending
// damage and effects start afresh on the next field.
void ResetRosterCopy(Chr* c) {
    c->regist = 0;
    c->sou_id = 0;
    c->mode = CHR_MODE_APPEAR;
    c->m0 = 0;
    c->c0 = 0;
    c->cr_skl = 1;
    c->x = c->y = c->z = 0;
    c->x0 = c->y0 = 0;
    c->yaw = 0;
    c->tmode = TMODE_WALK;
    c->dmg = 0;
    c->r0 = 0;
    c->r1 = 0;
    ChrClearEffects(c);
}

// A player-side field record that joins the roster in a free slot at the next
// copy-back: a recruit hired since then.
bool JoinsRoster(const Chr& c) { return c.sou_id >= kChrSouCount && c.sou_id <= kChrNone; }

// The roster slot a field record goes back to, or kChrNone when it stays out.
int32_t ReturnSlot(const Chr& c) {
    if (c.sou_id >= 0 && c.sou_id < kChrSouCount) return c.sou_id;
    if (JoinsRoster(c)) return ChrFindFreeSouSlot();
    return kChrNone; // a summon, 0x4000 + its master; or a damaged negative id
}

int32_t FindFree(const Chr* records, int n) {
    for (int i = 0; i < n; ++i) {
        if (records[i].f == 0) return i;
    }
    return kChrNone;
}

} // namespace

void ChrClear(Chr* records, int n) {
    for (int i = 0; i < n; ++i) {
        Chr* c = &records[i];
        const int32_t m0 = c->m0, c0 = c->c0, cool = c->cool, id1 = c->id1;
        *c = Chr{};
        c->m0 = m0;
        c->c0 = c0;
        c->cool = cool;
        c->id1 = id1;
        c->mp_c_la = 256;
        c->dmg_id = kChrNone;
    }
}

void ChrInitNew(Chr* chr, int32_t sex) {
    const int32_t cool = chr->cool;
    *chr = Chr{};
    chr->cool = cool;
    chr->f = 1;
    chr->sou_id = kChrNone;
    chr->team = TEAM_RECRUIT;
    chr->sex = sex;
    chr->lv = 1;
    chr->hp = chr->max_hp = 0x5000;
    chr->mp_c_la = 4096;
    chr->speed = 1;
    chr->sx = 24;
    chr->sy = 32;
    chr->id1 = chr->dmg_id = kChrNone;
    chr->str = chr->iq = chr->vit = chr->dex = 0x5000;
}

void ChrAddStartBonus(Chr* chr) {
    const uint32_t hp = Rand(1024);
    chr->hp = ChrWrap(int64_t{chr->hp} + 4096 + hp);
    chr->max_hp = chr->hp;
    const uint32_t mp = Rand(2048);
    chr->mp = ChrWrap(int64_t{chr->mp} + mp);
    chr->max_mp = chr->mp;
    for (int32_t* stat : {&chr->str, &chr->iq, &chr->vit, &chr->dex}) {
        const uint32_t bonus = RandAvg2(2048);
        *stat = ChrWrap(int64_t{*stat} + bonus);
    }
}

void ChrSetClass(Chr* chr, int32_t cls) {
    const Cls& row = ClsGet(cls);
    chr->cls = cls;
    chr->exp = 0;
    chr->mp_c_la = row.mp_c_la;
    chr->speed = row.speed;
    chr->sx = row.sx;
    chr->sy = row.sy;
    for (int i = 0; i < kChrSkillSlots; ++i) chr->skill[i] = row.skill[i];
    chr->cr_skl = 1;
}

void ChrLevelUp(Chr* chr) {
    const int32_t price = ChrWrap(int64_t{chr->lv} * 10);
    if (chr->f == 0 || chr->exp < price) return;
    const Cls& row = ClsGet(chr->cls);
    chr->exp = ChrWrap(int64_t{chr->exp} - price);
    chr->lv = ChrWrap(int64_t{chr->lv} + 1);

    chr->max_hp = ChrWrap(chr->max_hp + 2 * int64_t{row.gr_hp});
    chr->max_mp = ChrWrap(chr->max_mp + 2 * int64_t{row.gr_mp});
    chr->str = ChrWrap(int64_t{chr->str} + row.gr_str);
    chr->iq = ChrWrap(int64_t{chr->iq} + row.gr_iq);
    chr->vit = ChrWrap(int64_t{chr->vit} + row.gr_vit);
    chr->dex = ChrWrap(int64_t{chr->dex} + row.gr_dex);

    // Random growth in this order; a column of 0 draws nothing, which keeps
    // the random sequence of every other column where it is.
    const struct {
        int32_t* value;
        int32_t scale;
        int32_t growth;
    } random_growth[] = {
        {&chr->max_hp, 4, row.gr_hp_r}, {&chr->max_mp, 4, row.gr_mp_r},
        {&chr->str, 2, row.gr_str_r},   {&chr->iq, 2, row.gr_iq_r},
        {&chr->vit, 2, row.gr_vit_r},   {&chr->dex, 2, row.gr_dex_r},
    };
    for (const auto& g : random_growth) {
        if (g.growth == 0) continue;
        const uint32_t add = Rand(static_cast<uint32_t>(g.scale * g.growth));
        *g.value = ChrWrap(int64_t{*g.value} + add);
    }
}

int32_t ChrFindFreeGameSlot() { return FindFree(chr_game, kChrGameCount); }

int32_t ChrFindFreeSouSlot() { return FindFree(chr_sou, kChrSouCount); }

int32_t ChrCountRosterBound() {
    int32_t n = 0;
    for (const Chr& c : chr_sou) n += c.f != 0 ? 1 : 0;
    for (const Chr& c : chr_game) {
        // A copy naming a roster slot is counted there; a summon never joins.
        if (c.f != 0 && c.team == TEAM_PLAYER && JoinsRoster(c)) ++n;
    }
    return n;
}

int32_t ChrSendToField(int32_t sou) {
    if (chr_sou[sou].f == 0) return kChrNone;
    const int32_t id = ChrFindFreeGameSlot();
    if (id == kChrNone) return kChrNone;
    Chr& c = chr_game[id];
    c = chr_sou[sou];
    ChrClearEffects(&c);
    c.sou_id = sou;
    c.regist = 1;
    c.cr_skl = 1;
    return id;
}

void ChrReturnToSou() {
    // The roster slot each field record was copied into, kChrNone for the rest.
    int32_t copied_to[kChrGameCount];
    for (int i = 0; i < kChrGameCount; ++i) {
        copied_to[i] = kChrNone;
        const Chr& unit = chr_game[i];
        if (unit.f == 0 || unit.team != TEAM_PLAYER) continue;
        const int32_t slot = ReturnSlot(unit);
        if (slot == kChrNone) continue;
        Chr& copy = chr_sou[slot];
        copy = unit;
        ResetRosterCopy(&copy);
        if (unit.hp == 0) copy.exp = 0; // fell and was not revived
        if (unit.hp <= 2048) copy.hp = 4096;
        copied_to[i] = slot;
    }
    // Compaction moves roster records without their field copies knowing;
    // pointing each copy at its record's new slot lets the copy-back run again
    // in the same town stay (save window, then leaving for a battle) without
    // adding a recruit twice or writing over a record that moved.
    const std::array<int32_t, kChrSouCount> moved_to = ChrSouCompact();
    for (int i = 0; i < kChrGameCount; ++i) {
        if (copied_to[i] != kChrNone) chr_game[i].sou_id = moved_to[copied_to[i]];
    }
}

std::array<int32_t, kChrSouCount> ChrSouCompact() {
    std::array<int32_t, kChrSouCount> moved_to;
    for (int i = 0; i < kChrSouCount; ++i) moved_to[i] = chr_sou[i].f != 0 ? i : kChrNone;
    for (int i = 0; i < kChrSouCount - 1; ++i) {
        if (chr_sou[i].f != 0) continue;
        int j = i + 1;
        while (j < kChrSouCount && chr_sou[j].f == 0) ++j;
        if (j == kChrSouCount) break;
        chr_sou[i] = chr_sou[j];
        chr_sou[i].f = 1;
        chr_sou[j].f = 0;
        moved_to[j] = i;
    }
    return moved_to;
}

void ChrMakeRandomName(char* dst) {
    const int n = static_cast<int>(Rand(6)) + 2;
    dst[0] = static_cast<char>('A' + Rand(26));
    for (int i = 1; i < n; ++i) dst[i] = static_cast<char>('a' + Rand(26));
    dst[n] = 0;
}

std::string_view ChrGetName(const Chr* chr) {
    int n = 0;
    while (n < kChrNameSize && chr->name[n] != 0) ++n;
    return {chr->name, static_cast<size_t>(n)};
}

void ChrSetName(Chr* chr, const char* src) {
    int n = 0;
    for (; n < kChrNameSize - 1 && src[n] != 0; ++n) chr->name[n] = src[n];
    for (; n < kChrNameSize; ++n) chr->name[n] = 0;
}
