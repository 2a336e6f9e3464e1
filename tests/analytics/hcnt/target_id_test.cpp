/*
 * Steps the target id counter through a table: each call must return the next id and leave that
 * same id in the counter, wrapping from 0x9DFFFFFE back to 0x90000000.
 */
#include <gtest/gtest.h>

#include "tracker/target_id.h"

using namespace hcnt;

TEST(TargetId, RunFromTheFirstAfterStartAndWrapAfterTheLast) {
    struct Case {
        uint32_t counter, id;
    };
    // clang-format off
    for (const Case &c : {Case{0, 0x90000000u},          Case{0x90000000u, 0x90000001u},
                          Case{0x9DFFFFFDu, 0x9DFFFFFEu}, Case{0x9DFFFFFEu, 0x90000000u},
                          Case{0xFFFFFFFFu, 0x90000000u}}) {
        // clang-format on
        uint32_t counter = c.counter;
        EXPECT_EQ(next_target_id(counter), c.id) << std::hex << c.counter;
        EXPECT_EQ(counter, c.id);
    }
}
