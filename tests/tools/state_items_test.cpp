/*
 * Checks the item list in the state snapshot with real item tasks under an anchor task. Items are
 * created by Drop and appear in the list only once TaskCall has run their init, so the test leaves
 * one uncalled to see it left out.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/item.h"
#include "battle/object00.h"
#include "engine/mem.h"
#include "engine/task.h"
#include "tools/headless/state.h"

namespace {

alignas(128) uint8_t arena[kMemBufferSize];

// Cuts at the first ']' after the key, which holds as long as no item has an array inside it.
std::string ItemsPart(const std::string& state) {
    const size_t at = state.find("\"items\":[");
    if (at == std::string::npos) return std::string();
    return state.substr(at, state.find(']', at) + 1 - at);
}

// Fills in the parameters the init will read: kind in 1, x in 5 and z in 7. The caller runs the
// init with TaskCall.
Gtsk* Drop(Gtsk* anchor, int32_t kind, int32_t x, int32_t z) {
    Gtsk* t = TaskCreate(anchor, anchor, ItemInit, TASK_ITEM);
    t->param[1] = kind;
    t->param[5] = x;
    t->param[7] = z;
    t->param[15] = 0;
    t->param[19] = 0;
    return t;
}

TEST(StateItems, ListsEachItemOnTheFieldWithItsKindPositionAndState) {
    MemInit(arena);
    TaskInitPool();
    Gtsk* root = TaskCreate(nullptr, nullptr, Sys_SystemInit, TASK_SYS_SYSTEM);
    Gtsk* anchor = TaskCreate(root, root, Object00Init, TASK_OBJECT00);
    TaskCall(anchor);
    EXPECT_EQ(ItemsPart(StateSnapshot(0)), "\"items\":[]");

    Gtsk* coin = Drop(anchor, ITEM_COIN, 300, -700);
    TaskCall(coin);
    Drop(anchor, ITEM_SCROLL + 5, 10, 20); // its init has not run: no position yet
    Gtsk* str = Drop(anchor, ITEM_STR, -1024, 4096);
    TaskCall(str);
    TaskWork<ItemWork>(str)->state = ITEM_BLINKING;
    // The item dropped last comes first in the list, and the one whose init has not run is missing
    // between the two.
    EXPECT_EQ(ItemsPart(StateSnapshot(1)),
              "\"items\":[{\"slot\":" + std::to_string(str->id) +
                  ",\"kind\":1,\"x\":-1024,\"y\":-1,\"z\":4096,\"state\":1},{\"slot\":" +
                  std::to_string(coin->id) +
                  ",\"kind\":0,\"x\":300,\"y\":-1,\"z\":-700,\"state\":0}]");
}

} // namespace
