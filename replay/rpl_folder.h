// The replay folder's listing, as the menus read it: the names of its files
// that match a pattern, kept in one scratch list until the next listing.
#pragma once
#include <cstddef>

inline constexpr int kRplListMax = 4096;    // names kept; the rest are passed over
inline constexpr size_t kRplNameSize = 260; // bytes a kept name may take, its end included

// Lists replay\<pattern> in the order the folder keeps its files; a name
// that does not fit its slot is passed over. The number of names kept, 0
// when the folder is missing.
int RplListFolder(const char* pattern);
// Listed name i, 0 <= i < the count of the last listing.
const char* RplListedName(int i);
