// SPDX-License-Identifier: GPL-3.0-or-later
// A child process that holds an exclusive lock on a file, as another program would.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TestData.h"

// Holds an exclusive lock on `path` in a child process until the returned pipe is closed.
struct LockingChild {
    explicit LockingChild(const fs::path& path) {
        int ready[2], release[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(release), 0);
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(release[1]);
            int fd = ::open(path.c_str(), O_RDONLY);
            flock(fd, LOCK_EX);
            char c = 1;
            (void)!write(ready[1], &c, 1);
            (void)!read(release[0], &c, 1);
            _exit(0);
        }
        char c;
        EXPECT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        close(ready[1]);
        close(release[0]);
        releaseFd = release[1];
    }
    ~LockingChild() {
        close(releaseFd);
        waitpid(pid, nullptr, 0);
    }
    pid_t pid;
    int releaseFd;
};
