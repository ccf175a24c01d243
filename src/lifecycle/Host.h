// SPDX-License-Identifier: GPL-3.0-or-later
// What the lifecycle needs from the windows; the editor implements it, headless runs use none.
#pragma once

#include <atomic>
#include <functional>
#include <string>

class ILifecycleHost {
public:
    virtual ~ILifecycleHost() = default;
    // Shows the progress window with its gauges and paints it at once.
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
    // Called over and over while the main thread waits for the workers: processes paint and
    // timer events only, never user input, and blocks until one arrives or WakeWaitStep is called.
    virtual void WaitStep() = 0;
    // Ends the current or the next WaitStep; any thread may call it.
    virtual void WakeWaitStep() = 0;
    // Shows the "Inactive" page and selects the first tab of the main page control.
    virtual void ShowInactivePage() = 0;
    // Has the main thread run the map view's refresh step; `ran` is called once the step has run,
    // or when it is dropped because the window is gone.
    virtual void PostMapRefresh(std::function<void()> ran) = 0;
    // Shows one line of news about the connection, such as a completed interrupted save.
    virtual void ShowStatusLine(const std::string& line) = 0;
};

// A host pointer that the map window thread may read while the main thread sets it.
class HostPointer {
public:
    HostPointer& operator=(ILifecycleHost* host) {
        host_.store(host);
        return *this;
    }
    ILifecycleHost* operator->() const { return host_.load(); }
    operator ILifecycleHost*() const { return host_.load(); }

private:
    std::atomic<ILifecycleHost*> host_{nullptr};
};

// The installed host, or null; it outlives the threads it was installed for.
extern HostPointer Host;
