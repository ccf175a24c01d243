// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/EManager.h"

#include <QImage>
#include <algorithm>
#include <cctype>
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

std::unique_ptr<EManager> Manager;

namespace {

constexpr const char* kOutOfMemoryText = QT_TRANSLATE_NOOP("Quorvik", "There is not enough memory to read the game files.");

std::string FolderInUseText(const std::string& folder) {
    return "The game folder '" + folder + "' is in use: another Quorvik window or command is connected to it.";
}

std::unique_ptr<QImage> NewPageBitmap(int width, int height, const platform::LogicalPalette& palette) {
    auto image = std::make_unique<QImage>(width, height, QImage::Format_Indexed8);
    const std::vector<std::uint32_t> rgb = palette.Rgb();
    image->setColorTable(QList<QRgb>(rgb.begin(), rgb.end()));
    image->fill(0);
    return image;
}

}  // namespace

EManager::EManager() = default;

EManager::~EManager() {
    // An unconnected manager (a connect check's) leaves the shared state alone.
    if (Connected)
        Disconnect();
}

platform::fs::path EManager::GameFile(const std::string& baseName) const {
    return platform::GamePath(Directory, baseName + G->Extension);
}

namespace {

// What the last failed open of a game file on this thread found; Connect reads it on the main thread.
thread_local std::string tOpenFailure;

std::string OpenFailureText(const std::string& file, platform::OpenError error) {
    switch (error) {
    case platform::OpenError::Missing:
        return "The file " + file + " is missing.";
    case platform::OpenError::Folder:
        return "The file " + file + " is a folder, not a file.";
    case platform::OpenError::Pipe:
        return "The file " + file + " is a named pipe, not a file.";
    case platform::OpenError::NotRegular:
        return "The file " + file + " is not a regular file.";
    case platform::OpenError::WriteProtected:
        return "The file " + file + " is write-protected.";
    case platform::OpenError::Locked:
        return "The file " + file + " is locked by another process.";
    default:
        return "The file " + file + " cannot be opened.";
    }
}

}  // namespace

bool EManager::OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName) const {
    if (ReadOnly ? file.OpenShared(GameFile(baseName)) : file.Open(GameFile(baseName)))
        return true;
    tOpenFailure = OpenFailureText(baseName + G->Extension, file.LastOpenError());
    return false;
}

std::vector<platform::fs::path> EManager::AllGameFiles() const {
    std::vector<platform::fs::path> files;
    for (const std::string* base : {&Levels.MapheadName, &Levels.GamemapsName, &Vswap.VswapName, &Vga.VgaheadName,
                                    &Vga.VgagraphName, &Vga.VgadictName, &Audiot.AudiohedName, &Audiot.AudiotName})
        files.push_back(GameFile(*base));
    return files;
}

platform::GameFamilies EManager::FamilyFiles(const std::string& extension) const {
    const std::string ext = extension.empty() ? G->Extension : extension;
    auto files = [&](std::initializer_list<const std::string*> bases) {
        std::vector<platform::fs::path> paths;
        for (const std::string* base : bases)
            paths.push_back(platform::GamePath(Directory, *base + ext));
        return paths;
    };
    return {files({&Levels.MapheadName, &Levels.GamemapsName}), files({&Vswap.VswapName}),
            files({&Vga.VgaheadName, &Vga.VgagraphName, &Vga.VgadictName}),
            files({&Audiot.AudiohedName, &Audiot.AudiotName})};
}

platform::GameFamilies EManager::RecordFamilies() const {
    if (!G->AutoDetectGame)
        return FamilyFiles();
    platform::GameFamilies families;
    for (const std::string& extension : KnownGameExtensions())
        for (auto& family : FamilyFiles(extension))
            families.push_back(std::move(family));
    return families;
}

std::string EManager::ConnectFailureMessage() const {
    const std::string text = ReadOnly ? kReadOnlyConnectFailureText : kConnectFailureText;
    return ConnectFailure.empty() ? text : text + "\n\n" + ConnectFailure;
}

bool EManager::Refused() {
    std::error_code ec;
    if (!platform::fs::is_directory(Directory, ec))
        ConnectFailure = "The folder " + Directory + " does not exist.";
    else if (ConnectFailure.empty())
        ConnectFailure = tOpenFailure;
    return false;
}

bool EManager::Connect(const std::string& folder) {
    if (ConnectSteps)
        ConnectSteps->ClearHistory();
    G->EndSelection();
    G->PageUpdating = true;
    G->ConnectErrorShown = false;
    Directory = folder;
    ConnectNote.clear();
    ConnectFailure.clear();
    FoundExtension.clear();
    FoundLevelCount = 0;
    tOpenFailure.clear();
    recoveryLeft_ = false;

    if (!G->AutoDetectGame && !CheckUserDefined())
        return false;
    if (!LockFolder())
        return Refused();
    // A commit record names its files itself; the stale temporary files need the game's names.
    bool connected = false;
    try {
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
    tOpenFailure.clear();
    std::error_code ec;
    const bool lockHeld = Connected && platform::fs::equivalent(folder, Directory, ec);
    EManager check;
    check.ReadOnly = ReadOnly;
    check.Directory = folder;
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
    if (platform::HasUnfinishedCommit(Directory, {}))
        return true;
    if (!Levels.ConnectWolf())
        return Refused();
    if (platform::HasUnfinishedCommit(Directory, AllGameFiles()))
        return true;
    const bool files = Vswap.OpenVSWAP() && Vga.OpenVGA() && Audiot.OpenAUDIOT();
    Levels.CloseWolf();
    Vswap.CloseVSWAP();
    Vga.CloseVGA();
    Audiot.CloseAUDIOT();
    if (!files)
        return Refused();
    if (ConnectSteps && !ConnectSteps->ConnectObjectType()) {
        G->ConnectErrorShown = true;
        return false;
    }
    return true;
}

bool EManager::LockFolder() {
    using Mode = platform::FolderLock::Mode;
    if (folderLock_.Acquire(Directory, ReadOnly ? Mode::Shared : Mode::Exclusive))
        return true;
    if (errno != EWOULDBLOCK)
        return false;  // no folder: the general connect failure
    platform::ShowMessage(FolderInUseText(Directory), "Folder in use", platform::MsgIcon::Exclamation);
    G->ConnectErrorShown = true;
    return false;
}

bool EManager::Recover(const std::vector<platform::fs::path>& files, const platform::GameFamilies& families) {
    using Mode = platform::FolderLock::Mode;
    using Outcome = platform::Recovery::Outcome;
    if (recoveryLeft_ || !platform::HasUnfinishedCommit(Directory, files))
        return true;
    if (ReadOnly && !folderLock_.Change(Mode::Exclusive)) {
        platform::ShowMessage(FolderInUseText(Directory), "Folder in use", platform::MsgIcon::Exclamation);
        G->ConnectErrorShown = true;
        return false;
    }
    const platform::Recovery recovery = platform::RecoverCommit(Directory, files, families);
    if (ReadOnly)
        folderLock_.Change(Mode::Shared);
    // Without a record to complete, the game files are whole: a connection that only reads
    // reads them as they are.
    const bool readable = recovery.outcome == Outcome::Unfinished && ReadOnly && !recovery.recordLeft;
    if (recovery.outcome == Outcome::NotFollowed || readable) {
        recoveryLeft_ = true;
        AddConnectNote(recovery.outcome == Outcome::NotFollowed
                           ? recovery.line
                           : "A stale temporary file of an unfinished save was left in this folder (" + recovery.reason +
                                 "); the game files were read as they are.");
        return true;
    }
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
    ConnectNote += (ConnectNote.empty() ? "" : " ") + line;
    if (Host)
        Host->ShowStatusLine(ConnectNote);
}

bool EManager::ConnectFamilies() {
    if (!Levels.ConnectWolf())
        return Refused();
    if (!Recover(AllGameFiles(), FamilyFiles())) {
        Levels.CloseWolf();
        return false;
    }
    if (!Vswap.OpenVSWAP()) {
        Levels.CloseWolf();
        return Refused();
    }
    if (!Vga.OpenVGA()) {
        Vswap.CloseVSWAP();
        Levels.CloseWolf();
        return Refused();
    }
    if (!Audiot.OpenAUDIOT()) {
        Vga.CloseVGA();
        Vswap.CloseVSWAP();
        Levels.CloseWolf();
        return Refused();
    }

    Levels.Maps = std::make_unique<EMaps>(G->LevelCount);
    G->Palette = std::make_unique<platform::LogicalPalette>(BuildDisplayPalette());
    G->PictureBitmap = NewPageBitmap(1, 1, *G->Palette);
    G->WallBitmap = NewPageBitmap(64, 64, *G->Palette);
    G->SpriteBitmap = NewPageBitmap(64, 64, *G->Palette);

    Gauges.ResetAll();
    if (Host)
        Host->ShowProgress();
    Levels.RequestReadWolf();
    Vga.RequestReadVga();
    Vswap.RequestReadVswap();
    Audiot.RequestReadAudiot();
    WaitForWorkers();
    if (Host)
        Host->HideProgress();
    bool outOfMemory = false;
    for (FileThread* thread : std::initializer_list<FileThread*>{WolfThread.get(), VSWAPThread.get(), VGAThread.get(),
                                                                 AUDIOTThread.get()})
        outOfMemory = (thread && thread->TakeReadOutOfMemory()) || outOfMemory;
    if (outOfMemory) {
        Connected = true;  // so that Disconnect closes every family
        Disconnect();
        ConnectFailure = kOutOfMemoryText;
        return false;
    }
    for (const auto& lines : {Levels.DamageLines(), Vswap.DamageLines(), Vga.DamageLines(), Audiot.DamageLines()})
        for (const std::string& line : lines)
            AddConnectNote(line);

    if (ConnectSteps && !ConnectSteps->ConnectObjectType()) {
        Levels.CloseWolf();
        Vswap.CloseVSWAP();
        Vga.CloseVGA();
        Audiot.CloseAUDIOT();
        Disconnect();
        G->ConnectErrorShown = true;
        return false;
    }

    Levels.CurrentLevel = 0;
    G->ConnectState = 1;
    G->PictureIndex = G->WallIndex = G->SpriteIndex = G->EndScreenIndex = G->EndArtIndex = 0;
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
        Levels.CloseWolf();
        Vswap.CloseVSWAP();
        Vga.CloseVGA();
        Audiot.CloseAUDIOT();
        Connected = false;
    }
    folderLock_.Release();
    Levels.Maps.reset();
    Vga.FreeVgaChunks();
    Audiot.AudiotList.clear();
    if (G) {
        G->ConnectState = 0;
        G->PictureBitmap.reset();
        G->WallBitmap.reset();
        G->SpriteBitmap.reset();
    }
}

void EManager::WaitForWorkers() {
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
    G->BusySignal->SetListener(nullptr);
}

platform::fs::path EManager::FolderTarget::FileFor(const platform::fs::path& gameFile) const {
    std::string name = gameFile.filename().string();
    if (lowerCase)
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return folder / name;
}

bool EManager::WriteAllTo(const platform::fs::path& folder, bool lowerCase, std::string& error) {
    writeTarget_ = FolderTarget{folder, lowerCase};
    Gauges.ResetAll();
    if (Host)
        Host->ShowProgress();
    FileThread* threads[] = {WolfThread.get(), VGAThread.get(), VSWAPThread.get(), AUDIOTThread.get()};
    if (G->MapsChanged())
        Levels.RequestWriteWolf();
    if (G->VgaChanged())
        Vga.RequestWriteVga();
    if (G->VswapChanged())
        Vswap.RequestWriteVswap();
    if (G->AudiotChanged())
        Audiot.RequestWriteAudiot();
    WaitForWorkers();
    if (Host)
        Host->HideProgress();
    writeTarget_.reset();
    error.clear();
    for (FileThread* thread : threads)
        if (auto failure = thread->TakeWriteFailure(); failure && error.empty())
            error = failure->what();
    if (!error.empty())
        return false;
    // The files no writer wrote are the game folder's own, as Save all leaves them.
    const FolderTarget target{folder, lowerCase};
    for (const platform::fs::path& file : AllGameFiles()) {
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
    struct Family {
        bool requested;
        FileThread* thread;
        void (Globals::*clear)(bool);
    };
    Gauges.ResetAll();
    if (Host)
        Host->ShowProgress();
    Family families[] = {
        {G->MapsChanged(), WolfThread.get(), &Globals::SetMapsChanged},
        {G->VgaChanged(), VGAThread.get(), &Globals::SetVgaChanged},
        {G->VswapChanged(), VSWAPThread.get(), &Globals::SetVswapChanged},
        {G->AudiotChanged(), AUDIOTThread.get(), &Globals::SetAudiotChanged},
    };
    // The writers write and flush their files at the same time; one commit then replaces them.
    saveBatch_ = std::make_unique<CommitBatch>();
    if (families[0].requested)
        Levels.RequestWriteWolf();
    if (families[1].requested)
        Vga.RequestWriteVga();
    if (families[2].requested)
        Vswap.RequestWriteVswap();
    if (families[3].requested)
        Audiot.RequestWriteAudiot();
    WaitForWorkers();
    const std::unique_ptr<CommitBatch> batch = std::move(saveBatch_);
    std::optional<WriteFailure> commitFailure;
    try {
        batch->Commit(*this);
    } catch (const WriteFailure& failure) {
        commitFailure = failure;
    }
    if (Host)
        Host->HideProgress();

    // A family that was written no longer counts as changed, so that saving again after another
    // family failed writes (and backs up) only what is still unsaved.
    bool ok = !commitFailure;
    for (const Family& family : families) {
        if (auto failure = family.thread->TakeWriteFailure()) {
            ShowWriteFailure(*failure);
            ok = false;
        } else if (family.requested && !commitFailure) {
            (G.get()->*family.clear)(false);
        }
    }
    if (commitFailure)
        ShowWriteFailure(*commitFailure);
    return ok;
}
