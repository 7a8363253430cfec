/*
 * Keeps one folder search's matches in a static table, which the next listing overwrites, so a
 * name pointer must be used before then.
 */
#include "replay/rpl_folder.h"

#include <cstring>

#include "platform/files.h"
#include "replay/rpl_page.h"

namespace {

char rpl_list[kRplListMax][kRplNameSize];

} // namespace

int RplListFolder(const char* pattern) {
    char path[kRplPathSize];
    RplPath(path, pattern);
    FileSearch* search = FileFindFirst(path);
    if (search == nullptr) return 0;
    int n = 0;
    while (n < kRplListMax) {
        const char* name = FileFindNext(search);
        if (name == nullptr) break;
        const size_t len = std::strlen(name);
        // The length excludes the end byte, so 259 bytes still fit. n stays put, leaving no gap.
        if (len >= kRplNameSize) continue;
        std::memcpy(rpl_list[n], name, len + 1);
        ++n;
    }
    FileFindClose(search);
    return n;
}

const char* RplListedName(int i) { return rpl_list[i]; }
