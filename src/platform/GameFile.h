// SPDX-License-Identifier: GPL-3.0-or-later
// Game file access: case-insensitive lookup, exclusive read-write opens, checked writes and
// renames, with fault injection so that tests can make any step fail.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// The entry of `dir` whose name equals `name` ignoring ASCII case (an exact match wins);
// nullopt when there is none. Any kind of entry matches.
std::optional<fs::path> FindFile(const fs::path& dir, const std::string& name);

// The path for `name` in `dir`: the existing entry found by FindFile, else dir / name.
fs::path GamePath(const fs::path& dir, const std::string& name);

// A whole file's bytes, held without being cleared first (ExclusiveFile::ReadAll fills them).
class FileBytes {
public:
    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::span<const std::uint8_t> Span() const { return {bytes_.get(), size_}; }
    // Makes room for `size` bytes of unspecified value.
    void Reset(std::size_t size);
    void Clear() { Reset(0); }

private:
    friend class ExclusiveFile;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

// A file held open for reading and writing under a non-blocking exclusive lock.
// Why Open failed: the file is missing, is a folder, a named pipe or another kind of entry than a
// regular file, cannot be written, is locked by another process, or something else went wrong.
enum class OpenError { None, Missing, Folder, Pipe, NotRegular, WriteProtected, Locked, Other };

class ExclusiveFile {
public:
    ExclusiveFile() = default;
    ~ExclusiveFile();
    ExclusiveFile(ExclusiveFile&& other) noexcept;
    ExclusiveFile& operator=(ExclusiveFile&& other) noexcept;
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Opens an existing file; false when it is missing, not writable or locked elsewhere.
    bool Open(const fs::path& path);
    // Opens an existing file for reading under a shared lock; false when it is missing, not
    // readable or locked exclusively elsewhere.
    bool OpenShared(const fs::path& path);
    // Why the last Open or OpenShared failed; None after one that succeeded.
    OpenError LastOpenError() const { return openError_; }
    // Creates or truncates a file; false when that fails.
    bool Create(const fs::path& path);
    // Creates a file that must not exist yet, never through a link, with permission bits `mode`
    // (as far as the file system keeps them); false (errno set) when that fails.
    bool CreateNew(const fs::path& path, unsigned mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Size in bytes, or -1 when closed.
    std::int64_t Size() const;
    bool Seek(std::int64_t offset);
    // Reads at most `count` bytes from the current position; returns how many were read.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads the whole file from its start; false on a read error.
    bool ReadAll(std::vector<std::uint8_t>& bytes);
    // The same into a buffer that is not cleared before the read; empty on a read error.
    bool ReadAll(FileBytes& bytes);
    // Writes all bytes; false when any could not be written.
    bool Write(const void* data, std::size_t count);
    bool Write(const std::vector<std::uint8_t>& bytes) { return Write(bytes.data(), bytes.size()); }
    // Forces the written data to the disk.
    bool Flush();

private:
    bool OpenExisting(const fs::path& path, int flags, int lock);

    int fd_ = -1;
    OpenError openError_ = OpenError::None;
};

// Reads a whole file, or its first `maxBytes`, without locking it; false when it cannot be read.
bool ReadFileBytes(const fs::path& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes = SIZE_MAX);

// Creates or truncates `path` and writes all bytes, without locking or flushing (exported files,
// never game files); false when any step fails.
bool WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);

// Creates or truncates `path`, writes all bytes and flushes them; false when any step fails.
bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes);

// Replaces `destination` with a flushed copy of `source`; false when any step fails, in
// which case the destination no longer exists.
bool CopyWholeFile(const fs::path& destination, const fs::path& source);

// Writes `bytes` to the new file `path` (a stale entry of that name is removed first, never
// followed) with permission bits `mode` and flushes it; counts as a copy for fault injection.
// False (errno set, no file left) when any step fails.
bool WriteFlushedCopy(const fs::path& path, std::span<const std::uint8_t> bytes, unsigned mode);

// Makes the new file `to` (a stale entry of that name removed first) hold what the regular file
// `from` holds: a hard link where the file system allows one, else a flushed copy with permission
// bits `mode`. Counts as a copy for fault injection, its link as a link: a link failing with
// EXDEV, EPERM, ENOTSUP, EMLINK or ENOSYS falls back to the copy. False (errno set, no file
// left) when neither can be made.
bool DuplicateFile(const fs::path& from, const fs::path& to, unsigned mode);

// Atomically renames `from` over `to`; false on failure.
bool RenameFile(const fs::path& from, const fs::path& to);

// Deletes a file, link or empty folder if it exists, never following a link; false only when it
// exists and cannot be deleted.
bool RemoveFile(const fs::path& path);

// Flushes a folder's entries (after renames) to the disk.
bool SyncDirectory(const fs::path& dir);

// The system's text for an errno value ("No space left on device").
std::string SystemReason(int error);

// Fault injection for tests: the nth call (1-based, counted from now) of an operation and the
// `times` - 1 calls after it fail with errno `error`.
enum class FileOp { Create, Write, Flush, Copy, Rename, Remove, Link };
void InjectFileFault(FileOp op, int nth, int error = EIO, int times = 1);
// Crash injection for tests: the nth call of an operation kills the process before it acts.
void InjectFileCrash(FileOp op, int nth);
void ClearFileFaults();

}  // namespace platform
