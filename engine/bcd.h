// Packed decimal: eight digits of four bits, the units digit lowest.
#pragma once
#include <cstdint>

// Each nibble counts with its own value, also above 9.
int32_t BcdToInt(uint32_t v);
// v in 0..99,999,999.
uint32_t IntToBcd(int32_t v);
