// Skill use: a unit or enemy in reach of its target uses its current skill.
#pragma once
#include <cstdint>

// Uses the current skill of unit actor_id: checks the MP, then by the row's
// category creates the skill's tasks or applies the instant uses (wait, heal,
// dash, cure), pays the experience, the MP and starts the cool-down. A use
// that fails (too little MP, a heal, resurrection, cure or shield with
// nothing to act on) changes nothing, so the actor tries again on its next
// frame in reach. A use whose tasks find no room is still paid for. An id
// outside the field or a free record does nothing.
void ChrUseSkill(int32_t actor_id);
