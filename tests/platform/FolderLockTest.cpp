// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/FolderLock.h"
#include "support/TestData.h"

using platform::FolderLock;
using Mode = FolderLock::Mode;

namespace {

// Checks that a folder lock lets shared holders in together and keeps an exclusive one alone,
// between objects in one process and across a fork. Each test locks a fresh TempDir, so nothing
// carries over from one to the next. A refused FolderLock stays usable: once the holder releases,
// the same object can acquire.
TEST(FolderLock, ExclusiveShutsOutEveryOtherHolderAndSharedOnlyExclusiveOnes) {
    struct Case {
        Mode first, second;
        bool together;
    } cases[] = {
        {Mode::Exclusive, Mode::Exclusive, false},
        {Mode::Exclusive, Mode::Shared, false},
        {Mode::Shared, Mode::Exclusive, false},
        {Mode::Shared, Mode::Shared, true},
    };
    TempDir dir;
    for (const Case& c : cases) {
        FolderLock first, second;
        ASSERT_TRUE(first.Acquire(dir.path(), c.first));
        EXPECT_EQ(second.Acquire(dir.path(), c.second), c.together);
        EXPECT_EQ(second.Held(), c.together);
        if (!c.together) {
            // errno must still hold the value from the refused Acquire, so nothing in between may
            // overwrite it.
            EXPECT_EQ(errno, EWOULDBLOCK);
        }
        first.Release();
        // In the shared pair second already holds its lock, so this also checks that acquiring
        // again succeeds.
        EXPECT_TRUE(second.Acquire(dir.path(), c.second)) << "released with its holder";
    }
    FolderLock missing;
    EXPECT_FALSE(missing.Acquire(dir.path() / "missing", Mode::Shared));
}

TEST(FolderLock, AnotherProcessIsShutOutToo) {
    TempDir dir;
    FolderLock lock;
    ASSERT_TRUE(lock.Acquire(dir.path(), Mode::Exclusive));
    const pid_t pid = fork();
    if (pid == 0) {
        FolderLock other;
        // _exit skips the destructors and exit handlers the child copied from the test process;
        // status 0 means the lock was refused.
        _exit(other.Acquire(dir.path(), Mode::Shared) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(FolderLock, AFailedChangeKeepsTheOldMode) {
    TempDir dir;
    FolderLock reader, other;
    ASSERT_TRUE(reader.Acquire(dir.path(), Mode::Shared));
    ASSERT_TRUE(other.Acquire(dir.path(), Mode::Shared));
    EXPECT_FALSE(reader.Change(Mode::Exclusive));
    other.Release();
    FolderLock writer;
    EXPECT_FALSE(writer.Acquire(dir.path(), Mode::Exclusive)) << "the reader still holds its shared lock";
    // This succeeds because reader is now the only holder.
    EXPECT_TRUE(reader.Change(Mode::Exclusive));
    EXPECT_FALSE(other.Acquire(dir.path(), Mode::Shared));
}

}  // namespace
