/*
 * Each piece of text opens, extends and closes the file on its own, so what was logged before a
 * crash is already written. LogOpen comes first, as it empties the file; LogPrintf ends in
 * LogPrint.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {
constexpr const char* kLogName = "db.log";
}

void LogOpen() {
    FileHandle* f = FileOpen(kLogName, FILE_OPEN_TRUNCATE);
    if (f == nullptr) return;
    FileWrite(f, " \n", 2);
    FileClose(f);
}

void LogPrint(const char* text) {
    FileHandle* f = FileOpen(kLogName, FILE_OPEN_WRITE_EXISTING);
    if (f == nullptr) return;
    // Opening keeps the old text, so without this seek new text would overwrite it from the start.
    FileSeek(f, 0, FILE_SEEK_END);
    FileWrite(f, text, static_cast<uint32_t>(std::strlen(text)));
    FileClose(f);
}

void LogPrintf(const char* format, ...) {
    char buf[4096];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 4095 characters and the closing zero.
    std::vsnprintf(buf, sizeof(buf), format, args);
    va_end(args);
    LogPrint(buf);
}
