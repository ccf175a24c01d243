// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/ParallelFor.h"

// Checks that ParallelFor runs each index once, overlaps jobs within the worker limit, and
// rethrows one exception after the other jobs have run. The counters are atomic because jobs share
// them across threads, and they are read only after the call returns.
TEST(ParallelFor, RunsEveryIndexOnceWhateverTheWorkerCount) {
    // Includes no jobs, more workers than jobs, and zero workers, where all five jobs must still
    // run.
    const struct {
        std::size_t count;
        unsigned workers;
    } cases[] = {{0, 4}, {1, 8}, {5, 0}, {5, 1}, {7, 16}, {1000, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " jobs on " + std::to_string(c.workers) + " workers");
        std::vector<std::atomic<int>> runs(c.count);
        platform::ParallelFor(c.count, c.workers, [&](std::size_t i) { ++runs.at(i); });
        for (std::size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "index " << i;
    }
}

TEST(ParallelFor, UsesSeveralThreadsAndNoMoreThanAsked) {
    std::atomic<int> running{0}, most{0};
    platform::ParallelFor(64, 4, [&](std::size_t) {
        const int now = ++running;
        // Raises most to now unless another thread got higher; a failed exchange reloads seen, so
        // the loop ends once seen reaches now.
        for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
        }
        // Hold the job until a second one runs beside it (or long enough to say none will).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (most < 2 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        --running;
    });
    EXPECT_GT(most.load(), 1);
    EXPECT_LE(most.load(), 4);
}

TEST(ParallelFor, RethrowsTheLowestFailingIndexAfterTheOthersRan) {
    std::atomic<int> ran{0};
    try {
        platform::ParallelFor(50, 6, [&](std::size_t i) {
            ++ran;
            // Index 7 must be reported even if 31 or 40 throws earlier in time.
            if (i == 31 || i == 7 || i == 40)
                throw std::runtime_error("job " + std::to_string(i));
        });
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "job 7");
    }
    EXPECT_EQ(ran.load(), 50);
}
