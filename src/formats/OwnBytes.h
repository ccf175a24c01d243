// SPDX-License-Identifier: GPL-3.0-or-later
// Which chunks of a chunk table hold bytes of their own, and which only repeat earlier ones.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// For each span [begin, end) of a file, in table order: true when it holds a byte that no span
// before it holds; false for an empty span and for one that lies wholly inside earlier ones.
std::vector<bool> HoldsOwnBytes(const std::vector<std::pair<std::size_t, std::size_t>>& spans);
