#include "lifecycle/EManager.h"

#include <QImage>
#include <cctype>

#include "lifecycle/ConnectSteps.h"
#include "lifecycle/DisplayPalette.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Host.h"
#include "lifecycle/Progress.h"
#include "lifecycle/Threads.h"
#include "platform/MessageBox.h"

std::unique_ptr<EManager> Manager;

namespace {

bool IsTemporaryExtension(const std::string& ext) {
    return ext.size() == 3 && std::toupper(ext[0]) == 'Q' && std::toupper(ext[1]) == 'V' &&
           std::toupper(ext[2]) == 'K';
}

// A user-defined extension must name a file in the game folder and nothing else.
bool IsUsableExtension(const std::string& ext) {
    if (ext.empty() || ext.size() > 64)
        return false;
    for (unsigned char c : ext)
        if (c < 0x20 || c == '/' || c == '\\' || c == 0x7F)
            return false;
    return ext != "." && ext != "..";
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

EManager::~EManager() { Disconnect(); }

platform::fs::path EManager::GameFile(const std::string& baseName) const {
    return platform::GamePath(Directory, baseName + G->Extension);
}

platform::fs::path EManager::TempFile(const std::string& baseName) const {
    return platform::GamePath(Directory, baseName + "QVK");
}

platform::fs::path EManager::BackupFile(const std::string& baseName) const {
    return platform::GamePath(Directory, baseName + "BAK");
}

bool EManager::OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName) const {
    return file.Open(GameFile(baseName));
}

bool EManager::Connect(const std::string& folder) {
    if (ConnectSteps)
        ConnectSteps->ClearHistory();
    G->PageUpdating = true;
    G->ConnectErrorShown = false;
    Directory = folder;

    if (!G->AutoDetectGame && !CheckUserDefined())
        return false;
    if (!Levels.ConnectWolf())
        return false;
    if (!Vswap.OpenVSWAP()) {
        Levels.CloseWolf();
        return false;
    }
    if (!Vga.OpenVGA()) {
        Vswap.CloseVSWAP();
        Levels.CloseWolf();
        return false;
    }
    if (!Audiot.OpenAUDIOT()) {
        Vga.CloseVGA();
        Vswap.CloseVSWAP();
        Levels.CloseWolf();
        return false;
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
    Vswap.RequestReadVswap();
    WaitForWorkers();
    if (Host)
        Host->HideProgress();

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
    if (IsTemporaryExtension(G->Extension)) {
        platform::ShowMessage(kQvkRefusedText, "Sorry", platform::MsgIcon::Error);
    } else if (!IsUsableExtension(G->Extension)) {
        platform::ShowMessage("The file extension '" + G->Extension + "' cannot be used in a file name.",
                              "Sorry", platform::MsgIcon::Error);
    } else if (G->LevelCount < 1 || G->LevelCount > 999) {
        platform::ShowMessage("The number of levels must be between 1 and 999.", "Sorry",
                              platform::MsgIcon::Error);
    } else {
        return true;
    }
    G->ConnectErrorShown = true;
    return false;
}

void EManager::Disconnect() {
    if (Host)
        Host->ShowInactivePage();
    if (G)
        G->Palette.reset();
    if (Connected) {
        Levels.CloseWolf();
        Vswap.CloseVSWAP();
        Vga.CloseVGA();
        Audiot.CloseAUDIOT();
        Connected = false;
    }
    Levels.Maps.reset();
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
        {G->VswapChanged(), VSWAPThread.get(), &Globals::SetVswapChanged},
    };
    if (families[0].requested)
        Levels.RequestWriteWolf();
    if (families[1].requested)
        Vswap.RequestWriteVswap();
    WaitForWorkers();
    if (Host)
        Host->HideProgress();

    // A family that was written no longer counts as changed, so that saving again after another
    // family failed writes (and backs up) only what is still unsaved.
    bool ok = true;
    for (const Family& family : families) {
        if (auto failure = family.thread->TakeWriteFailure()) {
            ShowWriteFailure(*failure);
            ok = false;
        } else if (family.requested) {
            (G.get()->*family.clear)(false);
        }
    }
    return ok;
}
