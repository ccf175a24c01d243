// SPDX-License-Identifier: GPL-3.0-or-later
// Raw data built into the program (Qt resources under ":/").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Copies the built-in resource `name` into `data`; false (and `data` empty) when there is none.
bool LoadBuiltInResource(const std::string& name, std::vector<std::uint8_t>& data);

}  // namespace platform
