// SPDX-License-Identifier: GPL-3.0-or-later
// Running independent jobs on a few threads.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// The number of hardware threads, at least 1.
unsigned HardwareWorkers();

// Runs job(i) once for every i in [0, count) on up to `workers` threads (at least one; the
// calling thread is one of them), taking the indices in ascending order, and returns when every
// job has ended. When jobs throw, the exception of the lowest index is rethrown here after all
// the others have run.
void ParallelFor(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& job);

}  // namespace platform
