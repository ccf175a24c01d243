// SPDX-License-Identifier: GPL-3.0-or-later
// The five worker threads: four file families woken by their request flags, and the map
// window's refresh, woken by RedrawMap.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lifecycle/Fatal.h"
#include "lifecycle/WakeSignal.h"

class IFileFamily;

// A thread that runs Execute until asked to terminate; it blocks on its signal, which
// termination notifies.
class WorkerThread {
public:
    explicit WorkerThread(std::shared_ptr<WakeSignal> wake) : wake_(std::move(wake)) {}
    virtual ~WorkerThread();
    // Starts the loop; false when the thread cannot be created.
    bool Start();
    // Asks the loop to end and waits for it (the current job, if one runs).
    void Terminate();
    bool Terminated() const { return terminated_; }

protected:
    virtual void Execute() = 0;
    // Waits `ms` milliseconds, or less when asked to terminate.
    void Pause(int ms);

    std::atomic<bool> terminated_{false};
    std::shared_ptr<WakeSignal> wake_;

private:
    std::thread thread_;
};

// A file family's thread: sleeps until a request is raised, then runs the family's read job when
// its read request is set, else its write job. Each job clears its request first and the busy
// flag last. Both requests must share one signal; the family must outlive the thread.
class FileThread : public WorkerThread {
public:
    // Attaches itself to `family` until destroyed.
    FileThread(IFileFamily& family, SignalFlag& readRequest, SignalFlag& writeRequest, SignalFlag& busy);
    ~FileThread() override;

    // The failure of the last write job, taken once (empty when it succeeded).
    std::optional<WriteFailure> TakeWriteFailure();
    // True, once, when the last read job ran out of memory (and so read only part).
    bool TakeReadOutOfMemory() { return readOutOfMemory_.exchange(false); }

protected:
    void Execute() override;

private:
    bool ReadPending() const { return readRequest_; }
    bool WritePending() const { return writeRequest_; }
    void RunJob(SignalFlag& request, bool isWrite);

    IFileFamily& family_;
    SignalFlag& readRequest_;
    SignalFlag& writeRequest_;
    SignalFlag& busy_;
    std::mutex failureMutex_;
    std::optional<WriteFailure> failure_;
    std::atomic<bool> readOutOfMemory_{false};
};

// Runs the level family's jobs (ELevelFamily::TH_ReadWolf, TH_WriteWolf).
class ThreadWolf : public FileThread {
public:
    explicit ThreadWolf(IFileFamily& family);
};

// Runs the VSWAP family's jobs (EVswapFamily::TH_ReadVSWAP, TH_WriteVSWAP).
class ThreadVSWAP : public FileThread {
public:
    explicit ThreadVSWAP(IFileFamily& family);
};

// Runs the VGA family's jobs (EVgaFamily::TH_ReadVGA, TH_WriteVGA).
class ThreadVGA : public FileThread {
public:
    explicit ThreadVGA(IFileFamily& family);
};

// Runs the AUDIOT family's jobs (EAudiotFamily::TH_ReadAUDIOT, TH_WriteAUDIOT).
class ThreadAUDIOT : public FileThread {
public:
    explicit ThreadAUDIOT(IFileFamily& family);
};

// Sleeps until RedrawMap is set, has the main thread run the map refresh step, then rests
// 100 ms, so the view is refreshed at most ten times a second and only when asked.
class ThreadMapWindow : public WorkerThread {
public:
    ThreadMapWindow();
    ~ThreadMapWindow() override { Terminate(); }

protected:
    void Execute() override;

private:
    // Returns once the main thread has run the step, or on termination.
    void RunRefreshStep();
};

extern std::unique_ptr<ThreadMapWindow> MapWindowThread;
extern std::unique_ptr<ThreadWolf> WolfThread;
extern std::unique_ptr<ThreadVSWAP> VSWAPThread;
extern std::unique_ptr<ThreadVGA> VGAThread;
extern std::unique_ptr<ThreadAUDIOT> AUDIOTThread;

// The families whose jobs the four file threads run.
struct ThreadFamilies {
    IFileFamily& levels;
    IFileFamily& vswap;
    IFileFamily& vga;
    IFileFamily& audiot;
};

// Creates and starts the five threads in their order; a failure is fatal with its code.
void StartThreads(const std::string& context, const ThreadFamilies& families);
// Terminates and destroys the five threads in the same order.
void StopThreads();
