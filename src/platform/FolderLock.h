// SPDX-License-Identifier: GPL-3.0-or-later
// One connection per game folder: a lock on the folder itself, held while it is connected.
#pragma once

#include <filesystem>

namespace platform {

class FolderLock {
public:
    enum class Mode { Exclusive, Shared };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Locks `dir` without waiting (releasing any lock held before); false when the folder cannot
    // be opened or another holder's lock conflicts (errno EWOULDBLOCK then).
    bool Acquire(const std::filesystem::path& dir, Mode mode);
    // Changes the mode of the held lock without waiting; false when another holder conflicts,
    // in which case the old mode is taken again if it can be.
    bool Change(Mode mode);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    Mode mode_ = Mode::Shared;
};

}  // namespace platform
