// The five worker threads: four file families polled through request and busy flags, and the
// map window's 100 ms refresh.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "lifecycle/Fatal.h"

// A thread that runs Execute until asked to terminate; sleeps wake early on termination.
class WorkerThread {
public:
    virtual ~WorkerThread();
    // Starts the loop; false when the thread cannot be created.
    bool Start();
    // Asks the loop to end and waits for it (the current job, then at most one sleep).
    void Terminate();
    bool Terminated() const { return terminated_; }

protected:
    virtual void Execute() = 0;
    void Sleep100();

    std::atomic<bool> terminated_{false};

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
};

// A file family's thread: runs the read job when its read request is set, else the write job.
// Each job clears its request first and the busy flag last.
class FileThread : public WorkerThread {
public:
    FileThread(std::atomic<bool>& readRequest, std::atomic<bool>& writeRequest, std::atomic<bool>& busy);
    ~FileThread() override { Terminate(); }

    bool HasReadJob() const { return static_cast<bool>(readJob_); }
    bool HasWriteJob() const { return static_cast<bool>(writeJob_); }
    // The failure of the last write job, taken once (empty when it succeeded).
    std::optional<WriteFailure> TakeWriteFailure();

protected:
    void Execute() override;
    std::function<void()> readJob_;
    std::function<void()> writeJob_;

private:
    void RunJob(std::atomic<bool>& request, const std::function<void()>& job, bool isWrite);

    std::atomic<bool>& readRequest_;
    std::atomic<bool>& writeRequest_;
    std::atomic<bool>& busy_;
    std::mutex failureMutex_;
    std::optional<WriteFailure> failure_;
};

// Runs the level family's jobs (ELevelFamily::TH_ReadWolf, TH_WriteWolf).
class ThreadWolf : public FileThread {
public:
    ThreadWolf();
};

// Runs the VSWAP family's jobs (EVswapFamily::TH_ReadVSWAP, TH_WriteVSWAP).
class ThreadVSWAP : public FileThread {
public:
    ThreadVSWAP();
};

// Runs the VGA family's jobs (EVgaFamily::TH_ReadVGA, TH_WriteVGA).
class ThreadVGA : public FileThread {
public:
    ThreadVGA();
};

// Runs the AUDIOT family's jobs (EAudiotFamily::TH_ReadAUDIOT, TH_WriteAUDIOT).
class ThreadAUDIOT : public FileThread {
public:
    ThreadAUDIOT();
};

class ThreadMapWindow : public WorkerThread {
public:
    ~ThreadMapWindow() override { Terminate(); }

protected:
    void Execute() override;
};

extern std::unique_ptr<ThreadMapWindow> MapWindowThread;
extern std::unique_ptr<ThreadWolf> WolfThread;
extern std::unique_ptr<ThreadVSWAP> VSWAPThread;
extern std::unique_ptr<ThreadVGA> VGAThread;
extern std::unique_ptr<ThreadAUDIOT> AUDIOTThread;

// Creates and starts the five threads in their order; a failure is fatal with its code.
void StartThreads(const std::string& context);
// Terminates and destroys the five threads in the same order.
void StopThreads();
