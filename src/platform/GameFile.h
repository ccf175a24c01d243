// Game file access: case-insensitive lookup, exclusive read-write opens, checked writes and
// renames, with fault injection so that tests can make any step fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

// The entry of `dir` whose name equals `name` ignoring ASCII case (an exact match wins);
// nullopt when there is none. Any kind of entry matches.
std::optional<fs::path> FindFile(const fs::path& dir, const std::string& name);

// The path for `name` in `dir`: the existing entry found by FindFile, else dir / name.
fs::path GamePath(const fs::path& dir, const std::string& name);

// A file held open for reading and writing under a non-blocking exclusive lock.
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
    // Creates or truncates a file; false when that fails.
    bool Create(const fs::path& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Size in bytes, or -1 when closed.
    std::int64_t Size() const;
    bool Seek(std::int64_t offset);
    // Reads at most `count` bytes from the current position; returns how many were read.
    std::size_t Read(void* buffer, std::size_t count);
    // Reads the whole file from its start; false on a read error.
    bool ReadAll(std::vector<std::uint8_t>& bytes);
    // Writes all bytes; false when any could not be written.
    bool Write(const void* data, std::size_t count);
    bool Write(const std::vector<std::uint8_t>& bytes) { return Write(bytes.data(), bytes.size()); }
    // Forces the written data to the disk.
    bool Flush();

private:
    int fd_ = -1;
};

// Reads a whole file without locking it; false when it cannot be read.
bool ReadFileBytes(const fs::path& path, std::vector<std::uint8_t>& bytes);

// Creates or truncates `path` and writes all bytes, without locking or flushing (exported files,
// never game files); false when any step fails.
bool WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes);

// Creates or truncates `path`, writes all bytes and flushes them; false when any step fails.
bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes);

// Replaces `destination` with a flushed copy of `source`; false when any step fails, in
// which case the destination no longer exists.
bool CopyWholeFile(const fs::path& destination, const fs::path& source);

// Atomically renames `from` over `to`; false on failure.
bool RenameFile(const fs::path& from, const fs::path& to);

// Deletes a file if it exists; false only when it exists and cannot be deleted.
bool RemoveFile(const fs::path& path);

// Flushes a folder's entries (after renames) to the disk.
bool SyncDirectory(const fs::path& dir);

// Fault injection for tests: the nth call (1-based, counted from now) of an operation fails.
enum class FileOp { Create, Write, Flush, Copy, Rename };
void InjectFileFault(FileOp op, int nth);
void ClearFileFaults();

}  // namespace platform
