// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Hands out indices from one shared atomic counter, so a thread with short jobs takes more of
// them. A mutex guards the stored exception while jobs run; the jthreads join at the end of their
// block, before it is read and rethrown.
unsigned HardwareWorkers() { return std::max(1u, std::thread::hardware_concurrency()); }

void ParallelFor(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::mutex failureMutex;
    std::exception_ptr failure;
    std::size_t failedAt = count;
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (i < failedAt) {
                    failedAt = i;
                    failure = std::current_exception();
                }
            }
        }
    };
    // The calling thread takes a share: 4 workers start 3 threads for 10 jobs and 1 for 2 jobs. A
    // count of 0 subtracts nothing, which avoids wrapping below zero.
    const std::size_t extra = std::min<std::size_t>(std::max(1u, workers), count) - (count > 0 ? 1 : 0);
    {
        std::vector<std::jthread> threads;
        threads.reserve(extra);
        for (std::size_t t = 0; t < extra; ++t)
            threads.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace platform
