// The central object: the connected game folder and its four file families.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lifecycle/AudiotFamily.h"
#include "lifecycle/LevelFamily.h"
#include "lifecycle/VgaFamily.h"
#include "lifecycle/VswapFamily.h"
#include "platform/GameFile.h"

inline constexpr const char* kQvkRefusedText =
    "The extension 'QVK' is not allowed, since Quorvik uses this extension for temporary files!";

inline constexpr const char* kConnectFailureText =
    "Unable to connect to Wolfenstein! Check the following:\n"
    "-The files MUST NOT be write-protected (CD-ROM ?\?\?)\n"
    "-Don't put more than one version in a directory\n"
    "-In a network, make sure you have access rights\n"
    "-Some file(s) are missing";

class EManager {
public:
    EManager();
    ~EManager();
    EManager(const EManager&) = delete;
    EManager& operator=(const EManager&) = delete;

    // Recognises the game in `folder`, checks every file family, reads them all on the worker
    // threads; false when it could not connect (the state is then disconnected).
    bool Connect(const std::string& folder);
    void Disconnect();

    // Writes every changed family on its thread and waits; false when a writer failed (its
    // failure has been shown, its files and change flag are as before).
    bool SaveAll();

    // Paths in the game folder: the game file (found ignoring case), its temporary and backup.
    platform::fs::path GameFile(const std::string& baseName) const;
    platform::fs::path TempFile(const std::string& baseName) const;
    platform::fs::path BackupFile(const std::string& baseName) const;
    // Opens the game file of `baseName`; false when it is missing, not writable or locked.
    bool OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName) const;

    std::string Directory;
    bool Connected = false;
    // What the last connect has to tell beyond success, one line each (e.g. that a file is
    // damaged and what was cut); the editor shows them in its status bar, quorvik-cli on
    // standard error.
    std::vector<std::string> ConnectNotices;

    ELevelFamily Levels{*this};
    EVswapFamily Vswap{*this};
    EVgaFamily Vga{*this};
    EAudiotFamily Audiot{*this};

private:
    // Refuses a user-defined extension of "QVK" or one no file name can hold, and level counts
    // outside 1..999, each with its message.
    bool CheckUserDefined();
    void WaitForWorkers();
};

extern std::unique_ptr<EManager> Manager;
