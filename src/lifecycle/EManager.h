// SPDX-License-Identifier: GPL-3.0-or-later
// The central object: the connected game folder and its four file families.
#pragma once

#include <array>
#include <memory>
#include <QtGlobal>
#include <string>
#include <vector>

#include "lifecycle/AudiotFamily.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/LevelFamily.h"
#include "lifecycle/VgaFamily.h"
#include "lifecycle/VswapFamily.h"
#include "platform/Commit.h"
#include "platform/FolderLock.h"
#include "platform/GameFile.h"

inline constexpr const char* kConnectFailureText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "Unable to connect to Wolfenstein! Check the following:\n"
                      "-The files MUST NOT be write-protected (CD-ROM ?\?\?)\n"
                      "-Don't put more than one version in a directory\n"
                      "-In a network, make sure you have access rights\n"
                      "-Some file(s) are missing");

// The same for a connect that only reads (ReadOnly), which write-protected files do not stop.
inline constexpr const char* kReadOnlyConnectFailureText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "Unable to connect to Wolfenstein! Check the following:\n"
                      "-Don't put more than one version in a directory\n"
                      "-In a network, make sure you have access rights\n"
                      "-Some file(s) are missing");

class EManager {
public:
    EManager();
    ~EManager();
    EManager(const EManager&) = delete;
    EManager& operator=(const EManager&) = delete;

    // Recognises the game in `folder`, checks every file family, reads them all on the worker
    // threads; false when it could not connect (the state is then disconnected). The folder is
    // locked until Disconnect: a folder another connection holds is refused, and what an
    // interrupted save left is completed or removed first (said in ConnectNote and through Host).
    bool Connect(const std::string& folder);
    void Disconnect();
    // The checks Connect makes before it reads (the game values, the folder lock, the game's
    // recognition, every family's files, the object type), run on files and state of their own
    // so that the connected game stays as it is; G's game values may change. False when Connect
    // would fail at them, after their own message (G->ConnectErrorShown) or with the reason in
    // ConnectFailure. True without looking further when the folder holds an unfinished save,
    // which Connect completes first.
    bool CheckConnect(const std::string& folder);
    // The connect failure text (without the write protection when ReadOnly), followed by the
    // line of ConnectFailure when there is one.
    std::string ConnectFailureMessage() const;

    // Writes every changed family on its thread and waits; false when a writer failed (its
    // failure has been shown, its files and change flag are as before).
    bool SaveAll();

    // Writes what Save all would leave in the game folder into the existing folder `folder`:
    // every changed family through its writer, every other game file copied. The game folder,
    // its backups and the change flags stay as they are. False, with `error` set, when a writer
    // or a copy failed (`folder` may then hold some files).
    bool WriteAllTo(const platform::fs::path& folder, bool lowerCase, std::string& error);

    // Refuses, each with its message, a level count outside 1..999, an extension that is
    // reserved or no file name can hold, "WL1", "WL6" or "SOD" with another count than that
    // game's, and, when the extension changes, one under which any game file's new name is taken
    // in the folder. True when the change may be made.
    bool CheckLevelChange(int count, const std::string& extension) const;
    // Professional mode's apply: the checks, "Save all", then UpdateLevels with `count` and
    // `extension`. False (still connected, nothing renamed) when refused or when saving failed.
    bool ApplyLevelChange(int count, const std::string& extension);
    // Renames the eight game files to G->NewExtension and writes G->NewLevelCount levels, then
    // tells the user to reconnect and disconnects. False, after its message, when refused or
    // when a step failed; every file then has its old name and contents and the game stays
    // connected.
    bool UpdateLevels();

    // The game folder the families read and write (its Directory is the connected folder;
    // ReadOnly, set before Connect, takes a shared lock on it and opens the files for reading).
    GameFolder Folder;
    bool Connected = false;
    // What the last connect has to tell beyond success, one line, or empty: what it completed or
    // removed of an interrupted save, which game files it found damaged and what it cut. The
    // editor shows it in its status bar, quorvik-cli on standard error.
    std::string ConnectNote;
    // What the last failed connect found (a missing, write-protected or locked file, a missing
    // folder, no game recognised); empty when it failed with a message of its own or succeeded.
    std::string ConnectFailure;
    // When the last automatic connect found no known game: the extension of a MAPHEAD of
    // another game in the folder (the first by name, not a temporary file or backup) and the
    // levels it holds; else empty and 0.
    std::string FoundExtension;
    int FoundLevelCount = 0;

    ELevelFamily Levels{Folder};
    EVswapFamily Vswap{Folder};
    EVgaFamily Vga{Folder};
    EAudiotFamily Audiot{Folder};

private:
    // Refuses a user-defined extension that is reserved or that no file name can hold, and
    // level counts outside 1..999, each with its message.
    bool CheckUserDefined();
    // Locks the folder for this connection; false (after its message) when another holds it.
    bool LockFolder();
    // Completes or removes what an interrupted save left among `files`, following a commit
    // record only for `families`; false (after its message) when the folder cannot be changed
    // and the game files may be part old, part new. A record that is not followed, and stale
    // temporary files a read-only connection cannot remove, are told in ConnectNote; after
    // that, nothing more is recovered in this connect.
    bool Recover(const std::vector<platform::fs::path>& files, const platform::GameFamilies& families);
    // The families a commit record may name before the game is recognised: those of every known
    // game with auto-detection, else those of the user-defined extension.
    platform::GameFamilies RecordFamilies() const;
    bool ConnectFamilies();
    // Opens the level family, the first to connect; false after recording why (and what
    // other game's files the folder holds).
    bool OpenLevels();
    // Opens the families after the levels in connect order; false when one fails, the families
    // before it then closed again in reverse order and the refusal recorded.
    bool OpenOtherFamilies();
    // Closes every family in connect order.
    void CloseFamilies();
    // With the progress window shown, raises the read request of every family, or the write
    // request of every changed one, in job order and waits for the threads; returns, in job
    // order, which families were asked.
    std::array<bool, 4> RunJobs(bool write);
    // CheckConnect's checks in this unconnected manager; `lockHeld` when the folder is the
    // connected one, whose lock this process holds.
    bool CheckFamilies(bool lockHeld);
    // Adds a line to ConnectNote and shows the whole note on the host's status line.
    void AddConnectNote(const std::string& line);
    // Records what made a check fail: a missing folder, else `reason` (a family's own), else the
    // last game file that did not open; returns false.
    bool Refused(const std::string& reason = {});
    // Renames the game files to `extension` and writes the level files for `count` levels;
    // throws WriteFailure with every file as before when a step fails.
    void ChangeLevelFiles(int count, const std::string& extension);
    // Renames the eight game files to `extension`; throws WriteFailure with every file under its
    // old name (or, when even that failed, with the folder's commit record completing it).
    void RenameGameFiles(const std::string& extension, const std::string& context);
    // Renames the eight game files from `extension` back to G->Extension; says so when it cannot.
    void RenameGameFilesBack(const std::string& extension);
    void WaitForWorkers();

    // The families in the order they connect, are checked and closed; their jobs run in the
    // order levels, VGA, VSWAP, AUDIOT, which is also the order of their failures.
    const std::array<IFileFamily*, 4> families_{&Levels, &Vswap, &Vga, &Audiot};
    const std::array<IFileFamily*, 4> jobOrder_{&Levels, &Vga, &Vswap, &Audiot};
    platform::FolderLock folderLock_;
    bool recoveryLeft_ = false;  // this connect left what an interrupted save left
};

extern std::unique_ptr<EManager> Manager;
