// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/WakeSignal.h"

void WakeSignal::Notify() {
    {
        // A waiter is either before its check (and sees the new state) or blocked (and is woken).
        std::lock_guard lock(mutex_);
    }
    changed_.notify_all();
    std::lock_guard lock(listenerMutex_);
    if (listener_)
        listener_();
}

void WakeSignal::SetListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex_);
    listener_ = std::move(listener);
}
