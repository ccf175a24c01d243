// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "formats/OwnBytes.h"

namespace {

// Checks HoldsOwnBytes on lists of begin and end offsets, where the end is not part of the span.
// The answer has one flag per span, and order matters, since a span is weighed only against those
// listed before it. So {2, 6} adds nothing after {0, 4} and {4, 8}, but after {0, 4} and {5, 8} it
// brings byte 4.
TEST(OwnBytes, AChunkCountsWhenItHoldsAByteNoChunkBeforeItHolds) {
    using Spans = std::vector<std::pair<std::size_t, std::size_t>>;
    struct Case {
        const char* name;
        Spans spans;
        std::vector<bool> own;
    } cases[] = {
        {"apart", {{0, 4}, {4, 9}, {9, 10}}, {true, true, true}},
        {"the same span again", {{0, 4}, {0, 4}, {0, 4}}, {true, false, false}},
        {"inside an earlier one", {{0, 10}, {2, 5}, {9, 10}}, {true, false, false}},
        {"reaching past an earlier one", {{2, 5}, {0, 3}, {4, 8}}, {true, true, true}},
        {"inside two earlier ones that touch", {{0, 4}, {4, 8}, {2, 6}}, {true, true, false}},
        {"over a gap between earlier ones", {{0, 4}, {5, 8}, {2, 6}}, {true, true, true}},
        {"empty and backwards", {{3, 3}, {5, 2}, {0, 1}}, {false, false, true}},
        {"a larger one after smaller ones", {{4, 5}, {1, 2}, {0, 8}, {3, 6}}, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HoldsOwnBytes(c.spans), c.own);
    }
}

}  // namespace
