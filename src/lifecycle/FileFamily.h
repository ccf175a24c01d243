// SPDX-License-Identifier: GPL-3.0-or-later
// What every file family offers the manager: the files it owns, opening and closing them, its
// read and write jobs on its worker thread, and its change flag.
#pragma once

#include <functional>
#include <string>
#include <vector>

class FileThread;
class GameFolder;

class IFileFamily {
public:
    explicit IFileFamily(GameFolder& folder) : folder_(folder) {}
    virtual ~IFileFamily() = default;
    IFileFamily(const IFileFamily&) = delete;
    IFileFamily& operator=(const IFileFamily&) = delete;

    // The base names of the game files the family owns ("MAPHEAD." ...), in the order one
    // commit lists them.
    virtual std::vector<std::string> FileNames() const = 0;
    // Checks that every file of the family opens and reads what connecting needs, then closes
    // them; false (all closed) when one cannot be opened or holds what the family refuses.
    virtual bool Open() = 0;
    // Why the last Open failed when no file's open failure says it; empty by default.
    virtual std::string OpenFailure() const { return {}; }
    // Closes the family's files and forgets what Open found.
    virtual void Close() = 0;
    // Frees what the family's read job loaded (disconnecting).
    virtual void Free() {}

    // Mark the family busy and raise its read or write request; its thread then runs ReadJob
    // or WriteJob and clears the busy flag when no request is left.
    virtual void RequestRead() = 0;
    virtual void RequestWrite() = 0;
    // The jobs, run on the family's thread: ReadJob loads every item (fatal when the files
    // cannot be read), WriteJob writes the files when the family changed and throws
    // WriteFailure, the files then as before, when they cannot be written.
    virtual void ReadJob() = 0;
    virtual void WriteJob() = 0;
    // The thread that runs the jobs; null while none is attached.
    FileThread* Thread() const { return thread_; }
    // Called by the family's thread when it is created (`thread`) and destroyed (null).
    void AttachThread(FileThread* thread) { thread_ = thread; }
    // The lines that say what the last read found damaged, naming the files (none when whole).
    virtual std::vector<std::string> DamageLines() const = 0;

    virtual bool Changed() const = 0;
    // true also sets the project's change flag; false clears only the family's.
    virtual void SetChanged(bool changed) = 0;
    // Runs `step` on the family's items and marks the family changed when it returns true;
    // returns what the step returned. An exception leaves the flag as it was.
    bool Edit(const std::function<bool()>& step);

protected:
    GameFolder& folder_;

private:
    FileThread* thread_ = nullptr;
};
