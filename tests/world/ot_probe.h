// Where a primitive sits on the draw list: its bucket, or -1 when not queued.
#pragma once
#include <vector>

#include "engine/ot.h"

inline int QueuedDepth(const Prim* prim) {
    for (int d = 0; d + 1 < kOtSize; ++d)
        for (const Prim* p = g_ot.head[d].next; p != nullptr && p != &g_ot.head[d + 1]; p = p->next)
            if (p == prim) return d;
    return -1;
}

// The primitives of one bucket in drawing order.
inline std::vector<const Prim*> Bucket(int depth) {
    std::vector<const Prim*> prims;
    for (const Prim* p = g_ot.head[depth].next; p != nullptr && p != &g_ot.head[depth + 1];
         p = p->next)
        prims.push_back(p);
    return prims;
}
