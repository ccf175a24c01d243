// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

// Takes a non-blocking flock on a descriptor of the folder itself, so the lock lasts as long as
// the descriptor. Release, the destructor and move assignment give it up by closing the
// descriptor. Change works only after a successful Acquire, and a move leaves -1 in the source so
// that one object alone closes the descriptor.
int Operation(FolderLock::Mode mode) { return (mode == FolderLock::Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB; }

}  // namespace

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_), mode_(other.mode_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        mode_ = other.mode_;
        other.fd_ = -1;
    }
    return *this;
}

bool FolderLock::Acquire(const std::filesystem::path& dir, Mode mode) {
    Release();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, Operation(mode)) != 0) {
        // close may overwrite errno, by which the caller tells a conflict from other failures.
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    fd_ = fd;
    mode_ = mode;
    return true;
}

bool FolderLock::Change(Mode mode) {
    if (fd_ < 0)
        return false;
    // flock on the same descriptor converts the lock it holds instead of adding a second one.
    if (::flock(fd_, Operation(mode)) == 0) {
        mode_ = mode;
        return true;
    }
    const int error = errno;
    ::flock(fd_, Operation(mode_));  // a failed change may have dropped the old lock
    errno = error;
    return false;
}

void FolderLock::Release() {
    if (fd_ >= 0) {
        ::close(fd_);  // also releases the lock
        fd_ = -1;
    }
}

}  // namespace platform
