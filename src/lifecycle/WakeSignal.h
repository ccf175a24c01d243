// SPDX-License-Identifier: GPL-3.0-or-later
// Flags shared between threads whose every store wakes the threads waiting on them.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// Wakes the threads blocked in Wait or WaitFor whenever something they wait for may have changed.
class WakeSignal {
public:
    // Wakes every waiter, then runs the listener; any thread may call it.
    void Notify();

    // Blocks until `ready()` holds. `ready` runs with the signal's lock held, so a Notify made
    // after the state it reads has changed is never missed.
    template <typename Ready>
    void Wait(Ready ready) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, ready);
    }
    // As Wait, but gives up after `timeout`; returns ready().
    template <typename Ready>
    bool WaitFor(std::chrono::milliseconds timeout, Ready ready) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, ready);
    }

    // `listener` runs on every Notify, on the notifying thread, until replaced; empty removes it.
    void SetListener(std::function<void()> listener);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::mutex listenerMutex_;
    std::function<void()> listener_;
};

// A flag that notifies its signal on every store and counts how often it was set; reads are
// plain atomic loads.
class SignalFlag {
public:
    explicit SignalFlag(std::shared_ptr<WakeSignal> signal) : signal_(std::move(signal)) {}
    SignalFlag(const SignalFlag&) = delete;
    SignalFlag& operator=(const SignalFlag&) = delete;

    SignalFlag& operator=(bool value) {
        store(value);
        return *this;
    }
    void store(bool value) {
        value_.store(value);
        if (value)
            ++raised_;
        signal_->Notify();
    }
    bool load() const { return value_.load(); }
    operator bool() const { return value_.load(); }
    // How many times true was stored.
    std::uint64_t Raised() const { return raised_.load(); }

    const std::shared_ptr<WakeSignal>& Signal() const { return signal_; }

private:
    std::atomic<bool> value_{false};
    std::atomic<std::uint64_t> raised_{0};
    std::shared_ptr<WakeSignal> signal_;
};
