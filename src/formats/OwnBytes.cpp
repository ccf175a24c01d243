// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/OwnBytes.h"

#include <algorithm>
#include <iterator>
#include <map>

std::vector<bool> HoldsOwnBytes(const std::vector<std::pair<std::size_t, std::size_t>>& spans) {
    std::vector<bool> own(spans.size(), false);
    std::map<std::size_t, std::size_t> held;  // begin -> end of the bytes held so far, apart and not touching
    for (std::size_t i = 0; i < spans.size(); ++i) {
        std::size_t begin = spans[i].first, end = spans[i].second;
        if (end <= begin)
            continue;
        // This is the first held range that starts after begin, so among the held ranges just the
        // one before it can contain begin.
        auto after = held.upper_bound(begin);
        if (after != held.begin() && std::prev(after)->second >= end)
            continue;  // inside the bytes held
        own[i] = true;
        if (after != held.begin() && std::prev(after)->second >= begin) {
            --after;
            begin = after->first;
        }
        // Touching ranges merge too, so one lookup above is enough: after [0, 10) and [10, 20),
        // the span [5, 15) lies inside [0, 20).
        while (after != held.end() && after->first <= end) {
            end = std::max(end, after->second);
            after = held.erase(after);
        }
        held[begin] = end;
    }
    return own;
}
