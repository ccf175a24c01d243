// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ExportBudget.h"

#include <filesystem>

// Adds up the bytes of exported files and compares them with a multiple of the game's size; the
// caller has to stop once Count() returns false.
ExportBudget::ExportBudget(std::uint64_t gameBytes) : gameBytes_(gameBytes) {}

bool ExportBudget::Count(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // An unreadable size adds 0 bytes, though the file is still counted. Reaching the bound
    // exactly is allowed: 1000 game bytes permit 4000.
    written_ += ec ? 0 : size;
    ++files_;
    return written_ <= kExportByteFactor * gameBytes_;
}

std::string ExportBudget::StopText() const {
    return "the export stopped after " + std::to_string(files_) + " files of " + std::to_string(written_) +
           " bytes: more would pass " + std::to_string(kExportByteFactor) + " times the size of the game files (" +
           std::to_string(gameBytes_) + " bytes), which only a damaged chunk table makes";
}
