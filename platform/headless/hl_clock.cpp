#include "platform/clock.h"
#include "platform/headless/headless.h"

namespace {
// Midnight unless the driver says otherwise, so that runs repeat exactly.
ClockTime g_time{2000, 1, 1, 0, 0, 0};
} // namespace

void HeadlessSetLocalTime(const ClockTime& t) { g_time = t; }

void ClockLocalTime(ClockTime* out) { *out = g_time; }
