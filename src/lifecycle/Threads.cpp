// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/Threads.h"

#include <chrono>

#include "lifecycle/FileFamily.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Host.h"

// Runs file jobs and map refreshes in the background, each worker sleeping on a WakeSignal until a
// flag it watches is set. A FileThread turns request flags into ReadJob and WriteJob calls and
// keeps failures for another thread to collect. The map worker posts its step to the host and
// waits for it to finish. StartThreads needs G to exist already, because the constructors bind to
// its flags and signals.
std::unique_ptr<ThreadMapWindow> MapWindowThread;
std::unique_ptr<ThreadWolf> WolfThread;
std::unique_ptr<ThreadVSWAP> VSWAPThread;
std::unique_ptr<ThreadVGA> VGAThread;
std::unique_ptr<ThreadAUDIOT> AUDIOTThread;

// FileThread and ThreadMapWindow have already terminated in their own destructors, while their
// Execute could still be called; this then finds nothing to join.
WorkerThread::~WorkerThread() { Terminate(); }

bool WorkerThread::Start() {
    try {
        thread_ = std::thread([this] { Execute(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// The flag is set before the notification, so the woken loop sees it. Calling this again is
// harmless, as a joined thread is no longer joinable, but the worker must not call it on itself.
// The flag is never reset, so a stopped worker cannot be reused.
void WorkerThread::Terminate() {
    terminated_ = true;
    wake_->Notify();
    if (thread_.joinable())
        thread_.join();
}

void WorkerThread::Pause(int ms) {
    wake_->WaitFor(std::chrono::milliseconds(ms), [this] { return terminated_.load(); });
}

FileThread::FileThread(IFileFamily& family, SignalFlag& readRequest, SignalFlag& writeRequest, SignalFlag& busy)
    : WorkerThread(readRequest.Signal()), family_(family), readRequest_(readRequest), writeRequest_(writeRequest),
      busy_(busy) {
    family_.AttachThread(this);
}

// The loop must end first, since a running job may still use the family and this object's members.
FileThread::~FileThread() {
    Terminate();
    family_.AttachThread(nullptr);
}

void FileThread::Execute() {
    for (;;) {
        wake_->Wait([this] { return terminated_ || ReadPending() || WritePending(); });
        // Termination wins over pending requests: a running job is finished, a waiting one is not
        // begun.
        if (terminated_)
            return;
        if (ReadPending())
            RunJob(readRequest_, false);
        else
            RunJob(writeRequest_, true);
    }
}

void FileThread::RunJob(SignalFlag& request, bool isWrite) {
    // Cleared before the job, so that a request raised while it runs stays set and causes another
    // run.
    request = false;
    if (!isWrite) {
        try {
            family_.ReadJob();
        } catch (const std::bad_alloc&) {
            readOutOfMemory_ = true;
        }
    } else {
        try {
            family_.WriteJob();
        } catch (const WriteFailure& failure) {
            std::lock_guard lock(failureMutex_);
            failure_ = failure;
        }
    }
    // With the other request still pending the family stays busy until that job has run too.
    if (!ReadPending() && !WritePending())
        busy_ = false;
}

std::optional<WriteFailure> FileThread::TakeWriteFailure() {
    std::lock_guard lock(failureMutex_);
    std::optional<WriteFailure> taken = std::move(failure_);
    // Moving from an optional leaves it engaged, so without the reset the same failure would be
    // reported again.
    failure_.reset();
    return taken;
}

ThreadWolf::ThreadWolf(IFileFamily& family)
    : FileThread(family, G->ReadMapsRequest, G->WriteMapsRequest, G->MapsBusy) {}

ThreadVSWAP::ThreadVSWAP(IFileFamily& family)
    : FileThread(family, G->ReadVswapRequest, G->WriteVswapRequest, G->VswapBusy) {}

ThreadVGA::ThreadVGA(IFileFamily& family) : FileThread(family, G->ReadVgaRequest, G->WriteVgaRequest, G->VgaBusy) {}

ThreadAUDIOT::ThreadAUDIOT(IFileFamily& family)
    : FileThread(family, G->ReadAudiotRequest, G->WriteAudiotRequest, G->AudiotBusy) {}

ThreadMapWindow::ThreadMapWindow() : WorkerThread(G->RedrawSignal) {}

void ThreadMapWindow::Execute() {
    // Only a store made after the last step counts: a redraw the step could not show (another
    // page, no lists yet) waits for the next request instead of being retried.
    std::uint64_t seen = 0;
    for (;;) {
        wake_->Wait([&] { return terminated_ || (G->RedrawMap && G->RedrawMap.Raised() != seen); });
        if (terminated_)
            return;
        // Noted before the step: if the count is 5 here and a store during the step makes it 6,
        // the loop runs once more after the pause.
        seen = G->RedrawMap.Raised();
        RunRefreshStep();
        Pause(100);
    }
}

void ThreadMapWindow::RunRefreshStep() {
    ILifecycleHost* const host = Host;  // read once: the host may be cleared meanwhile
    if (!host)
        return;
    // The posted step may run after this method has returned on termination, so it shares
    // ownership of the flag and holds the signal weakly instead of capturing this object or its
    // locals.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<WakeSignal> wake = wake_;
    host->PostMapRefresh([ran, wake] {
        *ran = true;
        if (const auto signal = wake.lock())
            signal->Notify();
    });
    // Termination must end this wait too, or a main thread joining this worker would wait for a
    // step that it alone can run.
    wake_->Wait([&] { return terminated_ || *ran; });
}

namespace {

template <typename T, typename... Args>
void StartOne(std::unique_ptr<T>& thread, int code, const std::string& context, Args&... args) {
    try {
        thread = std::make_unique<T>(args...);
    } catch (const std::bad_alloc&) {
        ReportFatal(code, context);
    }
    // A thread that cannot be created and an object that cannot be allocated share one code.
    if (!thread->Start())
        ReportFatal(code, context);
}

template <typename T>
void StopOne(std::unique_ptr<T>& thread) {
    // Ended before it is destroyed: its loop calls into the most derived class to the last.
    if (thread)
        thread->Terminate();
    thread.reset();
}

}  // namespace

void StartThreads(const std::string& context, const ThreadFamilies& families) {
    StartOne(MapWindowThread, 11, context);
    StartOne(WolfThread, 13, context, families.levels);
    StartOne(VSWAPThread, 14, context, families.vswap);
    StartOne(VGAThread, 15, context, families.vga);
    StartOne(AUDIOTThread, 16, context, families.audiot);
}

// Each call waits for that worker's current job before the next is stopped. Empty pointers are
// skipped, so a partial start can be stopped as well.
void StopThreads() {
    StopOne(MapWindowThread);
    StopOne(WolfThread);
    StopOne(VSWAPThread);
    StopOne(VGAThread);
    StopOne(AUDIOTThread);
}
