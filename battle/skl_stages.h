// The life of a skill task in two timed stages: a first stage (state 0) of
// `first` frames, then a last one (state 1), counted afresh from 0, on whose
// `last`-th frame the task asks to end.
#pragma once
#include <cstdint>

#include "engine/task.h"

// Counts this frame. True in the frame the first stage ends, whose count is
// then 0.
inline bool SklStagesCount(Gtsk* task, int32_t& state, int32_t& count, int32_t first,
                           int32_t last) {
    ++count;
    if (state == 0) {
        if (count != first) return false;
        state = 1;
        count = 0;
        return true;
    }
    if (count == last) task->flag |= kTaskEndRequest;
    return false;
}
