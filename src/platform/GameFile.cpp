// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

// Carries out file access on plain POSIX descriptors. ExclusiveFile owns one descriptor and with
// it any flock taken at opening, and the copy functions build on it: they remove the old name,
// create a new file, write it and flush it. Steps named in FileOp first ask Faulted, which counts
// calls in g_faults and can make a chosen one fail or kill the process. OpenLocked, WriteFlushed
// and RemoveFile keep errno through their clean-up so that the cause of a failure is not lost.
constexpr int kOps = 7;

struct Fault {
    std::atomic<int> countdown{0};  // calls until the first failing one
    std::atomic<int> followers{0};  // calls failing after it
    std::atomic<int> failing{0};    // of those, the ones still to come
    std::atomic<int> error{EIO};
    std::atomic<bool> crash{false};
};
// Indexed by the value of FileOp, so kOps must match its seven enumerators, Create to Link.
std::array<Fault, kOps> g_faults;

// True (errno set) when this call of `op` is an injected failure.
bool Faulted(FileOp op) {
    Fault& fault = g_faults[static_cast<int>(op)];
    // A run of failures already begun comes first. Each call takes one from the count by
    // compare-exchange, so two threads cannot use up the same one.
    int more = fault.failing.load();
    while (more > 0) {
        if (fault.failing.compare_exchange_weak(more, more - 1)) {
            errno = fault.error.load();
            return true;
        }
    }
    int left = fault.countdown.load();
    while (left > 0) {
        if (!fault.countdown.compare_exchange_weak(left, left - 1))
            continue;
        // Just the call that takes the countdown from 1 to 0 fails. With nth 3 and times 2, two
        // calls see 3 and 2 and pass, the third sees 1, fails and sets failing to 1, and the
        // fourth fails on that.
        if (left != 1)
            return false;
        if (fault.crash.load())
            ::kill(::getpid(), SIGKILL);
        fault.failing.store(fault.followers.load());
        errno = fault.error.load();
        return true;
    }
    return false;
}

std::string Lower(std::string s) {
    // tolower is defined for unsigned char values, so a byte above 127 must not reach it as a
    // negative char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

int OpenLocked(const fs::path& path, int flags, int lock = LOCK_EX) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    if (::flock(fd, lock | LOCK_NB) != 0) {
        // OpenExisting recognises a held lock by EWOULDBLOCK, which close could overwrite.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const void* data, std::size_t count) {
    std::size_t done = 0;
    const auto* in = static_cast<const char*>(data);
    while (done < count) {
        // write may take fewer bytes than asked, so the loop goes on after those done. A result of
        // 0 counts as failure, which keeps the loop from spinning.
        ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<fs::path> FindFile(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // entry.
    if (fs::symlink_status(dir / name, ec).type() != fs::file_type::not_found && !ec)
        return dir / name;
    const std::string wanted = Lower(name);
    std::optional<fs::path> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Directory order is arbitrary, so the bytewise smallest match wins to keep the result
        // stable: for "readme", "README" is chosen over "Readme".
        if (Lower(entry) == wanted && (!found || entry < found->filename().string()))
            found = it->path();
    }
    return found;
}

fs::path GamePath(const fs::path& dir, const std::string& name) {
    if (auto found = FindFile(dir, name))
        return *found;
    return dir / name;
}

ExclusiveFile::~ExclusiveFile() { Close(); }

ExclusiveFile::ExclusiveFile(ExclusiveFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

ExclusiveFile& ExclusiveFile::operator=(ExclusiveFile&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

bool ExclusiveFile::OpenExisting(const fs::path& path, int flags, int lock) {
    Close();
    // The type is checked before opening, since opening a pipe or device can block or have
    // effects. stat follows links, so a link to a regular file is accepted.
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    if (!found || !S_ISREG(st.st_mode)) {
        openError_ = !found                 ? OpenError::Missing
                     : S_ISDIR(st.st_mode)  ? OpenError::Folder
                     : S_ISFIFO(st.st_mode) ? OpenError::Pipe
                                            : OpenError::NotRegular;
        return false;
    }
    errno = 0;
    // Never waits on a pipe put there after the look above.
    fd_ = OpenLocked(path, flags | O_NONBLOCK, lock);
    // The path may name another entry by now, so the type is checked again on the descriptor
    // itself.
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        Close();
        openError_ = OpenError::NotRegular;
        return false;
    }
    // O_NONBLOCK was wanted for the open alone and is taken off again.
    if (fd_ >= 0)
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // After a failed open errno still holds the cause. A permission error becomes WriteProtected
    // for the read-write Open, but Other for OpenShared.
    if (fd_ >= 0)
        openError_ = OpenError::None;
    else if (errno == EWOULDBLOCK)
        openError_ = OpenError::Locked;
    else if (errno == EACCES || errno == EROFS || errno == EPERM)
        openError_ = flags == O_RDWR ? OpenError::WriteProtected : OpenError::Other;
    else
        openError_ = OpenError::Other;
    return fd_ >= 0;
}

bool ExclusiveFile::Open(const fs::path& path) { return OpenExisting(path, O_RDWR, LOCK_EX); }

// Shared locks coexist, so several readers can hold the file at once, while an Open of it fails
// with Locked until they close.
bool ExclusiveFile::OpenShared(const fs::path& path) { return OpenExisting(path, O_RDONLY, LOCK_SH); }

bool ExclusiveFile::Create(const fs::path& path) {
    Close();
    if (Faulted(FileOp::Create))
        return false;
    fd_ = OpenLocked(path, O_RDWR | O_CREAT | O_TRUNC);
    return fd_ >= 0;
}

bool ExclusiveFile::CreateNew(const fs::path& path, unsigned mode) {
    Close();
    if (Faulted(FileOp::Create))
        return false;
    // O_EXCL fails on an existing entry, even a dangling link. The file starts as 0600, and fchmod
    // then sets the wanted bits without the umask reducing them.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return false;
    (void)::fchmod(fd_, static_cast<mode_t>(mode & 07777));  // some file systems keep no modes
    return true;
}

void ExclusiveFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);  // also releases the lock
        fd_ = -1;
    }
}

std::int64_t ExclusiveFile::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return st.st_size;
}

bool ExclusiveFile::Seek(std::int64_t offset) {
    return fd_ >= 0 && offset >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset;
}

// A short count can mean the end of the file, an error or a closed object, so callers compare it
// with what they asked for.
std::size_t ExclusiveFile::Read(void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* out = static_cast<char*>(buffer);
    while (fd_ >= 0 && done < count) {
        ssize_t n = ::read(fd_, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool ExclusiveFile::ReadAll(std::vector<std::uint8_t>& bytes) {
    const std::int64_t size = Size();
    if (size < 0 || !Seek(0))
        return false;
    // The size is taken once: a file that shrinks before the read ends gives false, and bytes
    // appended meanwhile are left out.
    bytes.resize(static_cast<std::size_t>(size));
    return Read(bytes.data(), bytes.size()) == bytes.size();
}

void FileBytes::Reset(std::size_t size) {
    // Size 0 frees the buffer and leaves data() null.
    bytes_ = size > 0 ? std::make_unique_for_overwrite<std::uint8_t[]>(size) : nullptr;
    size_ = size;
}

bool ExclusiveFile::ReadAll(FileBytes& bytes) {
    const std::int64_t size = Size();
    if (size < 0 || !Seek(0)) {
        bytes.Clear();
        return false;
    }
    bytes.Reset(static_cast<std::size_t>(size));
    // For an empty file the buffer is null, but Read's loop does not run, so 0 equals 0 and the
    // call succeeds.
    if (Read(bytes.bytes_.get(), bytes.size()) != bytes.size()) {
        bytes.Clear();
        return false;
    }
    return true;
}

bool ExclusiveFile::Write(const void* data, std::size_t count) {
    // A closed object is refused before Faulted is asked, so it does not use up a counted call.
    if (fd_ < 0 || Faulted(FileOp::Write))
        return false;
    return WriteAll(fd_, data, count);
}

bool ExclusiveFile::Flush() {
    if (fd_ < 0 || Faulted(FileOp::Flush))
        return false;
    return ::fsync(fd_) == 0;
}

bool ReadFileBytes(const fs::path& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buffer[65536];
    ssize_t n;
    // Asks for no more than the limit leaves: with maxBytes 100000, a full first read takes 65536
    // and the next asks for 34464. Reaching the limit is a success.
    while (bytes.size() < maxBytes && (n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - bytes.size()))) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return false;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

bool WriteFileBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    if (Faulted(FileOp::Create))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = !Faulted(FileOp::Write) && WriteAll(fd, bytes.data(), bytes.size());
    // close comes first in the expression so that it runs even after a failed write. Its result
    // counts because some file systems report a delayed write error there.
    return ::close(fd) == 0 && written;
}

bool WriteNewFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    ExclusiveFile file;
    return file.Create(path) && file.Write(bytes) && file.Flush();
}

bool CopyWholeFile(const fs::path& destination, const fs::path& source) {
    ExclusiveFile in;
    if (!in.Open(source))
        return false;
    FileBytes bytes;  // not cleared before the read
    if (!in.ReadAll(bytes))
        return false;
    // The source is already in memory. With the old name gone, Create makes a new file instead of
    // truncating one that may share its data with the source through a hard link, as DuplicateFile
    // makes.
    RemoveFile(destination);
    if (Faulted(FileOp::Copy))
        return false;
    ExclusiveFile out;
    if (!out.Create(destination))
        return false;
    if (!out.Write(bytes.data(), bytes.size()) || !out.Flush()) {
        out.Close();
        RemoveFile(destination);
        return false;
    }
    return true;
}

namespace {

bool WriteFlushed(const fs::path& path, std::span<const std::uint8_t> bytes, unsigned mode) {
    ExclusiveFile out;
    if (out.CreateNew(path, mode) && out.Write(bytes.data(), bytes.size()) && out.Flush())
        return true;
    const int error = errno;
    out.Close();
    RemoveFile(path);
    errno = error;
    return false;
}

}  // namespace

bool WriteFlushedCopy(const fs::path& path, std::span<const std::uint8_t> bytes, unsigned mode) {
    // The order matters: CreateNew fails on an existing name, so the stale entry has to go first.
    return !Faulted(FileOp::Copy) && RemoveFile(path) && WriteFlushed(path, bytes, mode);
}

namespace {

// True for a link's errors that say the file system makes no hard link here.
bool NoHardLinks(int error) {
    // EXDEV means two different file systems and EMLINK a file at its limit of links, neither of
    // which stops a copy. ENOENT is not listed, as a copy would meet it too.
    return error == EXDEV || error == EPERM || error == ENOTSUP || error == EMLINK || error == ENOSYS;
}

}  // namespace

// After a link both names share one file, so a later write in place through either shows under
// both, and `mode` is not applied.
bool DuplicateFile(const fs::path& from, const fs::path& to, unsigned mode) {
    if (Faulted(FileOp::Copy) || !RemoveFile(to))
        return false;
    // An injected Link fault sets errno and skips linkat, so the check below treats it like a real
    // failure: EXDEV goes on to the copy, while the default EIO returns false.
    if (!Faulted(FileOp::Link) && ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0)
        return true;
    if (!NoHardLinks(errno))
        return false;
    ExclusiveFile in;
    std::vector<std::uint8_t> bytes;
    if (!in.Open(from) || !in.ReadAll(bytes))
        return false;
    in.Close();
    return WriteFlushed(to, bytes, mode);
}

bool RenameFile(const fs::path& from, const fs::path& to) {
    if (Faulted(FileOp::Rename))
        return false;
    // rename cannot cross file systems (EXDEV), so both paths have to be on the same one.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveFile(const fs::path& path) {
    if (Faulted(FileOp::Remove))
        return false;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    // For a folder, unlink gives EISDIR on Linux and EPERM under POSIX, so either one leads on to
    // rmdir.
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int unlinkError = errno;
    if (::rmdir(path.c_str()) == 0)
        return true;
    // The entry was no folder after all, so the error from unlink is the real cause and is put
    // back.
    if (errno == ENOTDIR)
        errno = unlinkError;
    return false;
}

// ExclusiveFile::Flush covers a file's contents but not its name, so a rename needs this as well
// to outlast a power cut.
bool SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string SystemReason(int error) { return std::error_code(error, std::system_category()).message(); }

void InjectFileFault(FileOp op, int nth, int error, int times) {
    Fault& fault = g_faults[static_cast<int>(op)];
    fault.failing.store(0);
    fault.followers.store(times - 1);
    fault.error.store(error);
    fault.crash.store(false);
    // Stored last because a countdown above 0 arms the fault, and the error and follower count
    // have to be in place by then. An nth of 0 arms nothing.
    fault.countdown.store(nth);
}

void InjectFileCrash(FileOp op, int nth) {
    // InjectFileFault clears the crash flag, so it has to run before the flag is set.
    InjectFileFault(op, nth);
    g_faults[static_cast<int>(op)].crash.store(true);
}

void ClearFileFaults() {
    for (Fault& fault : g_faults) {
        fault.countdown.store(0);
        fault.failing.store(0);
        fault.crash.store(false);
    }
}

}  // namespace platform
