// SPDX-License-Identifier: GPL-3.0-or-later
// What an export may write: a bound on the files a damaged chunk table can multiply.
#pragma once

#include <cstdint>
#include <string>

class ExportBudget {
public:
    // Four times `gameBytes`, the size of the game files.
    explicit ExportBudget(std::uint64_t gameBytes);
    // Counts the file `path` just written; false once the files counted pass the bound.
    bool Count(const std::string& path);
    // Why the export stopped, one line.
    std::string StopText() const;

private:
    std::uint64_t gameBytes_;
    std::uint64_t written_ = 0;
    std::uint64_t files_ = 0;
};

// The limit's factor: the exported files may hold this many times the game files' bytes.
inline constexpr std::uint64_t kExportByteFactor = 4;
