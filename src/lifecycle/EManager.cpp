// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/EManager.h"

#include <QImage>
#include <cerrno>

#include "lifecycle/ConnectSteps.h"
#include "lifecycle/DisplayPalette.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Host.h"
#include "lifecycle/Threads.h"
#include "platform/Commit.h"
#include "platform/MessageBox.h"

// Connects the program to a game folder and saves back to it, leading the file families through
// each step together. Connect locks the folder, deals with an interrupted commit, opens the
// families and has their workers read everything. SaveAll and WriteAllTo drive the writers through
// the same RunJobs, which returns once the busy flags in G are down. CheckConnect tries a folder
// on a temporary manager and leaves the open connection alone. ConnectFailure collects the reason
// for a failure, while G->ConnectErrorShown says that the user has already been told.
std::unique_ptr<EManager> Manager;

namespace {

constexpr const char* kOutOfMemoryText = QT_TRANSLATE_NOOP("Quorvik",
                                                           "There is not enough memory to read the game files.");

std::string FolderInUseText(const std::string& folder) {
    return "The game folder '" + folder + "' is in use: another Quorvik window or command is connected to it.";
}

std::unique_ptr<QImage> NewPageBitmap(int width, int height, const platform::LogicalPalette& palette) {
    auto image = std::make_unique<QImage>(width, height, QImage::Format_Indexed8);
    const std::vector<std::uint32_t> rgb = palette.Rgb();
    image->setColorTable(QList<QRgb>(rgb.begin(), rgb.end()));
    // QImage leaves the pixels of a new image uninitialised, so they are set to palette index 0.
    image->fill(0);
    return image;
}

}  // namespace

EManager::EManager() {
    std::vector<std::vector<std::string>> names;
    for (const IFileFamily* family : families_)
        names.push_back(family->FileNames());
    Folder.SetFamilyNames(std::move(names));
}

EManager::~EManager() {
    // An unconnected manager (a connect check's) leaves the shared state alone.
    if (Connected)
        Disconnect();
}

platform::GameFamilies EManager::RecordFamilies() const {
    // With auto-detection the extension is not known until the levels are open, yet the first
    // recovery runs before that. The list therefore covers the files of every known extension.
    if (!G->AutoDetectGame)
        return Folder.FamilyFiles();
    platform::GameFamilies families;
    for (const std::string& extension : KnownGameExtensions())
        for (auto& family : Folder.FamilyFiles(extension))
            families.push_back(std::move(family));
    return families;
}

std::string EManager::ConnectFailureMessage() const {
    const std::string text = Folder.ReadOnly ? kReadOnlyConnectFailureText : kConnectFailureText;
    return ConnectFailure.empty() ? text : text + "\n\n" + ConnectFailure;
}

bool EManager::Refused(const std::string& reason) {
    std::error_code ec;
    // A missing folder outranks every other reason. Otherwise a reason already stored stays, then
    // the caller's counts, and last the failure GameFolder noted.
    if (!platform::fs::is_directory(Folder.Directory, ec))
        ConnectFailure = "The folder " + Folder.Directory + " does not exist.";
    else if (ConnectFailure.empty())
        ConnectFailure = reason.empty() ? GameFolder::LastOpenFailure() : reason;
    return false;
}

bool EManager::OpenLevels() {
    if (Levels.Open())
        return true;
    // What Levels found out about a game it does not know is kept past the failure; CheckConnect
    // copies it from its temporary manager.
    FoundExtension = Levels.UnknownGame.extension;
    FoundLevelCount = Levels.UnknownGame.levelCount;
    return Refused(Levels.OpenFailure());
}

bool EManager::OpenOtherFamilies() {
    // Starts at 1 because OpenLevels has already opened the first family. If family 2 fails, the
    // inner loop closes 1 and then 0; `i` wraps below zero at its end, which is harmless as the
    // method returns at once.
    for (std::size_t i = 1; i < families_.size(); ++i) {
        if (!families_[i]->Open()) {
            // The families before it close in reverse order.
            while (i-- > 0)
                families_[i]->Close();
            return Refused();
        }
    }
    return true;
}

void EManager::CloseFamilies() {
    for (IFileFamily* family : families_)
        family->Close();
}

bool EManager::Connect(const std::string& folder) {
    if (ConnectSteps)
        ConnectSteps->ClearHistory();
    G->EndSelection();
    G->PageUpdating = true;
    G->ConnectErrorShown = false;
    Folder.Directory = folder;
    ConnectNote.clear();
    ConnectFailure.clear();
    FoundExtension.clear();
    FoundLevelCount = 0;
    // Cleared so that Refused cannot report a failure left from an earlier attempt.
    GameFolder::ClearOpenFailure();
    recoveryLeft_ = false;

    if (!G->AutoDetectGame && !CheckUserDefined())
        return false;
    if (!LockFolder())
        return Refused();
    // A commit record names its files itself; the stale temporary files need the game's names.
    bool connected = false;
    try {
        // The first recovery gets no file names, since the game is still unknown; ConnectFamilies
        // runs a second one with the names.
        connected = Recover({}, RecordFamilies()) && ConnectFamilies();
    } catch (const std::bad_alloc&) {
        Disconnect();
        ConnectFailure = kOutOfMemoryText;
    }
    if (!connected)
        folderLock_.Release();
    return connected;
}

bool EManager::CheckConnect(const std::string& folder) {
    G->ConnectErrorShown = false;
    ConnectFailure.clear();
    GameFolder::ClearOpenFailure();
    std::error_code ec;
    // This manager may hold the folder's lock already, and a second attempt would collide with it,
    // so the check then skips locking. `equivalent` compares the folders themselves, so another
    // spelling of the same path still matches.
    const bool lockHeld = Connected && platform::fs::equivalent(folder, Folder.Directory, ec);
    EManager check;
    check.Folder.ReadOnly = Folder.ReadOnly;
    check.Folder.Directory = folder;
    const bool ok = check.CheckFamilies(lockHeld);
    ConnectFailure = check.ConnectFailure;
    FoundExtension = check.FoundExtension;
    FoundLevelCount = check.FoundLevelCount;
    return ok;
}

bool EManager::CheckFamilies(bool lockHeld) {
    if (!G->AutoDetectGame && !CheckUserDefined())
        return false;
    if (!lockHeld && !LockFolder())
        return Refused();
    // A check does not recover anything. It answers true at the first sign of an unfinished
    // commit, because the files can be judged only after Connect has dealt with it.
    if (platform::HasUnfinishedCommit(Folder.Directory, {}))
        return true;
    if (!OpenLevels())
        return false;
    // Asked again now that opening the levels has settled the game's file names, which the first
    // look lacked.
    if (platform::HasUnfinishedCommit(Folder.Directory, Folder.AllGameFiles()))
        return true;
    if (!OpenOtherFamilies())
        return false;
    CloseFamilies();
    if (ConnectSteps && !ConnectSteps->ConnectObjectType()) {
        G->ConnectErrorShown = true;
        return false;
    }
    return true;
}

bool EManager::LockFolder() {
    using Mode = platform::FolderLock::Mode;
    // Shared locks let several read-only connections use a folder together; a connection that
    // writes needs it alone.
    if (folderLock_.Acquire(Folder.Directory, Folder.ReadOnly ? Mode::Shared : Mode::Exclusive))
        return true;
    // errno is read before any other call can overwrite it. Only a lock held elsewhere gets its
    // own message here; other causes are left to Refused.
    if (errno != EWOULDBLOCK)
        return false;  // no folder: the general connect failure
    platform::ShowMessage(FolderInUseText(Folder.Directory), "Folder in use", platform::MsgIcon::Exclamation);
    G->ConnectErrorShown = true;
    return false;
}

bool EManager::Recover(const std::vector<platform::fs::path>& files, const platform::GameFamilies& families) {
    using Mode = platform::FolderLock::Mode;
    using Outcome = platform::Recovery::Outcome;
    // Once the first recovery has left something behind and noted it, the second call passes
    // straight through, so the user is not told twice.
    if (recoveryLeft_ || !platform::HasUnfinishedCommit(Folder.Directory, files))
        return true;
    const bool readOnly = Folder.ReadOnly;
    // Recovery changes files, so a read-only connection trades its shared lock for an exclusive
    // one meanwhile. This fails while another reader is connected.
    if (readOnly && !folderLock_.Change(Mode::Exclusive)) {
        platform::ShowMessage(FolderInUseText(Folder.Directory), "Folder in use", platform::MsgIcon::Exclamation);
        G->ConnectErrorShown = true;
        return false;
    }
    const platform::Recovery recovery = platform::RecoverCommit(Folder.Directory, files, families);
    if (readOnly)
        folderLock_.Change(Mode::Shared);
    // Without a record to complete, the game files are whole: a connection that only reads
    // reads them as they are.
    const bool readable = recovery.outcome == Outcome::Unfinished && readOnly && !recovery.recordLeft;
    if (recovery.outcome == Outcome::NotFollowed || readable) {
        recoveryLeft_ = true;
        AddConnectNote(recovery.outcome == Outcome::NotFollowed
                           ? recovery.line
                           : "A stale temporary file of an unfinished save was left in this folder (" +
                                 recovery.reason + "); the game files were read as they are.");
        return true;
    }
    // Reached by a connection that writes, or by a read-only one with a record still left. The
    // game files may then be incomplete, so connecting stops.
    if (recovery.outcome == Outcome::Unfinished) {
        platform::ShowMessage(recovery.line, "Unfinished save", platform::MsgIcon::Exclamation);
        G->ConnectErrorShown = true;
        return false;
    }
    AddConnectNote(recovery.line);
    return true;
}

void EManager::AddConnectNote(const std::string& line) {
    if (line.empty())
        return;
    // Notes pile up in one line, separated by spaces, and the host is given the whole line each
    // time.
    ConnectNote += (ConnectNote.empty() ? "" : " ") + line;
    if (Host)
        Host->ShowStatusLine(ConnectNote);
}

bool EManager::ConnectFamilies() {
    if (!OpenLevels())
        return false;
    if (!Recover(Folder.AllGameFiles(), Folder.FamilyFiles())) {
        // Only Levels is open at this point. OpenOtherFamilies, by contrast, closes it itself when
        // it fails.
        Levels.Close();
        return false;
    }
    if (!OpenOtherFamilies())
        return false;

    Levels.Maps = std::make_unique<EMaps>(G->LevelCount);
    // The palette comes first because the page bitmaps take their colour tables from it.
    G->Palette = std::make_unique<platform::LogicalPalette>(BuildDisplayPalette());
    G->PictureBitmap = NewPageBitmap(1, 1, *G->Palette);
    G->WallBitmap = NewPageBitmap(64, 64, *G->Palette);
    G->SpriteBitmap = NewPageBitmap(64, 64, *G->Palette);

    RunJobs(false);
    bool outOfMemory = false;
    for (const IFileFamily* family : families_) {
        FileThread* thread = family->Thread();
        // The call stands left of the `||` so that it runs for every thread. With the operands
        // swapped, the first true result would leave later threads' flags untaken, to show up at
        // the next connect.
        outOfMemory = (thread && thread->TakeReadOutOfMemory()) || outOfMemory;
    }
    if (outOfMemory) {
        Connected = true;  // so that Disconnect closes every family
        Disconnect();
        ConnectFailure = kOutOfMemoryText;
        return false;
    }
    // Damage is known only after the read jobs have run, so these notes cannot be gathered when
    // the files are opened.
    for (const IFileFamily* family : families_)
        for (const std::string& line : family->DamageLines())
            AddConnectNote(line);

    if (ConnectSteps && !ConnectSteps->ConnectObjectType()) {
        // Connected is still false here, so Disconnect would not close the families by itself.
        CloseFamilies();
        Disconnect();
        G->ConnectErrorShown = true;
        return false;
    }

    Levels.CurrentLevel = 0;
    G->ConnectState = 1;
    G->PictureIndex = G->WallIndex = G->SpriteIndex = G->EndScreenIndex = G->EndArtIndex = 0;
    // Set last: from here on Disconnect closes the families, and the destructor disconnects.
    Connected = true;
    return true;
}

bool EManager::CheckUserDefined() {
    if (CheckGameValues(G->LevelCount, G->Extension))
        return true;
    G->ConnectErrorShown = true;
    return false;
}

void EManager::Disconnect() {
    if (Host)
        Host->ShowInactivePage();
    if (G) {
        G->Palette.reset();
        G->EndSelection();
    }
    if (Connected) {
        CloseFamilies();
        Connected = false;
    }
    // Released after the families are closed, so nobody else gets the folder while this connection
    // still has its files open.
    folderLock_.Release();
    for (IFileFamily* family : families_)
        family->Free();
    if (G) {
        G->ConnectState = 0;
        G->PictureBitmap.reset();
        G->WallBitmap.reset();
        G->SpriteBitmap.reset();
    }
}

void EManager::WaitForWorkers() {
    // All four flags must be down. Without a host the thread simply blocks on the signal; with
    // one, WaitStep keeps returning here and the flags are looked at again after every step.
    auto idle = [] { return !(G->MapsBusy || G->VswapBusy || G->VgaBusy || G->AudiotBusy); };
    if (!Host) {
        G->BusySignal->Wait(idle);
        return;
    }
    // Installed before the first look at the flags, so that no clearing is missed.
    ILifecycleHost* host = Host;
    G->BusySignal->SetListener([host] { host->WakeWaitStep(); });
    while (!idle())
        host->WaitStep();
    // Removed again so that later flag changes do not wake a host that has stopped waiting.
    G->BusySignal->SetListener(nullptr);
}

std::array<bool, 4> EManager::RunJobs(bool write) {
    Gauges.ResetAll();
    if (Host)
        Host->ShowProgress();
    std::array<bool, 4> requested{};
    for (std::size_t i = 0; i < jobOrder_.size(); ++i) {
        IFileFamily& family = *jobOrder_[i];
        // A read asks every family, a write only the changed ones. The result follows jobOrder_:
        // if just the third family changed, it is {false, false, true, false}, and SaveAll uses it
        // to know which families were written.
        requested[i] = !write || family.Changed();
        if (!requested[i])
            continue;
        if (write)
            family.RequestWrite();
        else
            family.RequestRead();
    }
    WaitForWorkers();
    if (Host)
        Host->HideProgress();
    return requested;
}

bool EManager::WriteAllTo(const platform::fs::path& folder, bool lowerCase, std::string& error) {
    Folder.SetWriteTarget(FolderTarget{folder, lowerCase});
    RunJobs(true);
    // The target is taken back before the failures are looked at, so an early return cannot leave
    // later saves pointed at the copy. The changed flags stay up, since the game folder itself was
    // not saved.
    Folder.SetWriteTarget(std::nullopt);
    error.clear();
    // Each thread's failure is taken even after the first, so none lingers until the next save;
    // only the first is reported.
    for (const IFileFamily* family : jobOrder_)
        if (auto failure = family->Thread()->TakeWriteFailure(); failure && error.empty())
            error = failure->what();
    if (!error.empty())
        return false;
    // The files no writer wrote are the game folder's own, as Save all leaves them.
    const FolderTarget target{folder, lowerCase};
    for (const platform::fs::path& file : Folder.AllGameFiles()) {
        const platform::fs::path copy = target.FileFor(file);
        std::error_code ec;
        if (platform::fs::exists(copy, ec))
            continue;
        if (!platform::fs::copy_file(file, copy, ec)) {
            error = "Cannot copy " + file.string() + " to " + copy.string() + ": " + ec.message() + ".";
            return false;
        }
    }
    return true;
}

bool EManager::SaveAll() {
    // The writers write and flush their files at the same time; one commit then replaces them.
    CommitBatch batch;
    Folder.SetSaveBatch(&batch);
    const std::array<bool, 4> requested = RunJobs(true);
    // The batch is a local object, so the folder must let go of its address before this method
    // ends.
    Folder.SetSaveBatch(nullptr);
    // The commit's failure is held back so that the writers' own failures are shown first.
    std::optional<WriteFailure> commitFailure;
    try {
        batch.Commit(Folder);
    } catch (const WriteFailure& failure) {
        commitFailure = failure;
    }
    // A family that was written no longer counts as changed, so that saving again after another
    // family failed writes (and backs up) only what is still unsaved.
    bool ok = !commitFailure;
    for (std::size_t i = 0; i < jobOrder_.size(); ++i) {
        IFileFamily& family = *jobOrder_[i];
        if (auto failure = family.Thread()->TakeWriteFailure()) {
            ShowWriteFailure(*failure);
            // If one writer fails and the commit succeeds, that family stays changed, the others
            // written are cleared, and the result is false. If the commit fails, no family is
            // cleared.
            ok = false;
        } else if (requested[i] && !commitFailure) {
            family.SetChanged(false);
        }
    }
    if (commitFailure)
        ShowWriteFailure(*commitFailure);
    return ok;
}
