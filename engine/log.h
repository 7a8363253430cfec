// The start-up log "db.log": written only when the file already exists.
#pragma once

void LogOpen();
void LogPrint(const char* text);
// Formats into a 4096-byte buffer, then LogPrint.
void LogPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline constexpr const char* kLogSeparator = "================================================\n";
inline constexpr const char* kLogDashes = "------------------------------------------------\n";
