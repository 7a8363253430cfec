// The battle event log: what happened in the current battle, in order, with
// the calendar's date and time of each event. The battle start resets it and
// writes the start, the party and the enemies first; the replay export reads
// it at the retreat. It is never saved.
#pragma once
#include <cstdint>
#include <type_traits>

inline constexpr int32_t kBtlLogCount = 65536; // records; later events are dropped
inline constexpr int kBtlLogArgs = 8;
inline constexpr int32_t kBtlLogNone = -1; // no such record

enum BtlLogType : int32_t {
    BTL_LOG_FREE = 0,        // the record holds no event
    BTL_LOG_START = 1,       // place 0..3, level 0..7
    BTL_LOG_PARTY = 2,       // roster index, max_hp, max_mp, str, iq, vit, dex
    BTL_LOG_ENEMY = 3,       // class, level, max_hp, max_mp, str, iq, vit, dex
    BTL_LOG_DISPATCH = 4,    // unit id
    BTL_LOG_KILLS = 5,       // kill count of a milestone
    BTL_LOG_CLASS_WIPED = 6, // class
    BTL_LOG_ALL_WIPED = 7,   // no arguments
    BTL_LOG_STAGE_CLEAR = 8, // no arguments
    BTL_LOG_DOWN = 9,        // class
};

struct BtlLog {
    int32_t year, month, day, hour, minute; // the calendar at the event
    int32_t type;                           // BtlLogType
    int32_t arg[kBtlLogArgs];               // unused ones stay 0
};
static_assert(std::is_standard_layout_v<BtlLog> && sizeof(BtlLog) == 14 * sizeof(int32_t));

extern BtlLog btl_log[kBtlLogCount];
extern int32_t btl_log_cnt; // records in use, from 0 without gaps

// Every record free and zero, the count 0.
void BtlLogReset();
// Writes the calendar's year, month, day, hour and minute into the record.
void BtlLogStamp(BtlLog* rec);

// Each appends one stamped event while the log has room.
void BtlLogStart(int32_t place, int32_t lv);
void BtlLogParty(int32_t sou, int32_t max_hp, int32_t max_mp, int32_t str, int32_t iq, int32_t vit,
                 int32_t dex);
void BtlLogEnemy(int32_t cls, int32_t lv, int32_t max_hp, int32_t max_mp, int32_t str, int32_t iq,
                 int32_t vit, int32_t dex);
void BtlLogDispatch(int32_t unit);
void BtlLogKills(int32_t kills);
void BtlLogClassWiped(int32_t cls);
void BtlLogAllWiped();
void BtlLogStageClear();
void BtlLogDown(int32_t cls);

// The index of the first record of `type` among the `count` records from
// index `first`, or kBtlLogNone; the search never leaves the log.
int32_t BtlLogFindType(int32_t first, int32_t type, int32_t count);
// How many records from 0 a reader goes through: those in use, up to the
// first free one.
int32_t BtlLogReadable();
