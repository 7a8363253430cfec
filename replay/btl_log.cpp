/*
 * Keeps battle events in one global array, with btl_log_cnt as both the number of records and the
 * next slot to fill. The typed functions pass their arguments to BtlLogAppend, which stamps the
 * record from the calendar globals and then advances the count. BtlLogReset has to run before a
 * new log is filled, because appending does not clear the arguments an event leaves unused.
 */
#include "replay/btl_log.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "world/time.h"

BtlLog btl_log[kBtlLogCount];
int32_t btl_log_cnt = 0;

namespace {

// Appends an event of `type` with its arguments; a full log drops it.
void BtlLogAppend(int32_t type, std::initializer_list<int32_t> args) {
    if (btl_log_cnt < 0 || btl_log_cnt >= kBtlLogCount) return;
    BtlLog& rec = btl_log[btl_log_cnt];
    BtlLogStamp(&rec);
    rec.type = type;
    // Nothing bounds this copy: a caller may pass at most kBtlLogArgs values, and BtlLogEnemy uses
    // all eight.
    std::copy(args.begin(), args.end(), rec.arg);
    ++btl_log_cnt;
}

} // namespace

void BtlLogReset() {
    btl_log_cnt = 0;
    // Zero is also BTL_LOG_FREE, so this marks every record as free.
    std::memset(btl_log, 0, sizeof(btl_log));
}

void BtlLogStamp(BtlLog* rec) {
    rec->year = g_year;
    rec->month = g_month;
    rec->day = g_day;
    rec->hour = g_time;
    rec->minute = g_minute;
}

void BtlLogStart(int32_t place, int32_t lv) { BtlLogAppend(BTL_LOG_START, {place, lv}); }

void BtlLogParty(int32_t sou, int32_t max_hp, int32_t max_mp, int32_t str, int32_t iq, int32_t vit,
                 int32_t dex) {
    BtlLogAppend(BTL_LOG_PARTY, {sou, max_hp, max_mp, str, iq, vit, dex});
}

void BtlLogEnemy(int32_t cls, int32_t lv, int32_t max_hp, int32_t max_mp, int32_t str, int32_t iq,
                 int32_t vit, int32_t dex) {
    BtlLogAppend(BTL_LOG_ENEMY, {cls, lv, max_hp, max_mp, str, iq, vit, dex});
}

void BtlLogDispatch(int32_t unit) { BtlLogAppend(BTL_LOG_DISPATCH, {unit}); }
void BtlLogKills(int32_t kills) { BtlLogAppend(BTL_LOG_KILLS, {kills}); }
void BtlLogClassWiped(int32_t cls) { BtlLogAppend(BTL_LOG_CLASS_WIPED, {cls}); }
void BtlLogAllWiped() { BtlLogAppend(BTL_LOG_ALL_WIPED, {}); }
void BtlLogStageClear() { BtlLogAppend(BTL_LOG_STAGE_CLEAR, {}); }
void BtlLogDown(int32_t cls) { BtlLogAppend(BTL_LOG_DOWN, {cls}); }

int32_t BtlLogFindType(int32_t first, int32_t type, int32_t count) {
    if (first < 0 || first >= kBtlLogCount || count <= 0) return kBtlLogNone;
    // Limits count before adding, so the sum cannot overflow: first 65530 with count 100 ends at
    // 65536.
    const int32_t end = first + std::min(count, kBtlLogCount - first);
    for (int32_t i = first; i < end; ++i) {
        if (btl_log[i].type == type) return i;
    }
    return kBtlLogNone;
}

int32_t BtlLogReadable() {
    // The count is a public global, so it is clamped before it bounds the reads.
    const int32_t used = std::clamp(btl_log_cnt, 0, kBtlLogCount);
    int32_t n = 0;
    while (n < used && btl_log[n].type != BTL_LOG_FREE) ++n;
    return n;
}
