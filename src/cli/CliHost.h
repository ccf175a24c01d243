// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's lifecycle host and its progress line on standard error (a terminal only).
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "lifecycle/Host.h"
#include "lifecycle/WakeSignal.h"

// One status line, rewritten in place.
class TerminalProgress {
public:
    TerminalProgress();
    ~TerminalProgress() { Clear(); }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    bool Enabled() const { return enabled_; }
    // Replaces the line with `text` (nothing when standard error is no terminal).
    void Show(const std::string& text);
    // Removes the line.
    void Clear();

private:
    bool enabled_;
    bool shown_ = false;
};

// The command-line tool's side of the lifecycle: while the workers read or write, the status line
// shows the gauge of each busy family, at most ten times a second.
class CliHost : public ILifecycleHost {
public:
    explicit CliHost(TerminalProgress& progress) : progress_(progress) {}
    void ShowProgress() override { last_ = {}; }
    void HideProgress() override { progress_.Clear(); }
    // Sleeps until a worker clears its busy flag, with a status line to keep up at most 100 ms.
    void WaitStep() override;
    void WakeWaitStep() override;
    void ShowInactivePage() override {}
    void PostMapRefresh(std::function<void()> ran) override { ran(); }  // no map view here
    void ShowStatusLine(const std::string&) override {}                 // the tool prints ConnectNote itself

private:
    TerminalProgress& progress_;
    std::chrono::steady_clock::time_point last_{};
    WakeSignal wake_;
    std::atomic<bool> woken_{false};
};

// Installs `host` as the lifecycle's Host for the lifetime of the object.
class ScopedHost {
public:
    explicit ScopedHost(ILifecycleHost& host) { Host = &host; }
    ~ScopedHost() { Host = nullptr; }
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;
};
