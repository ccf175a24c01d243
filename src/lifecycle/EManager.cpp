#include "lifecycle/EManager.h"

#include <QImage>
#include <cctype>
#include <chrono>
#include <thread>

#include "lifecycle/DisplayPalette.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Host.h"
#include "lifecycle/Progress.h"
#include "lifecycle/Threads.h"
#include "mapeditor/TypesManager.h"
#include "mapeditor/Undo.h"
#include "platform/MessageBox.h"

std::unique_ptr<EManager> Manager;

namespace {

struct KnownGame {
    const char* mapheadFile;
    int levelCount;
    const char* extension;
};

constexpr KnownGame kKnownGames[] = {
    {"MAPHEAD.WL1", 10, "WL1"},
    {"MAPHEAD.WL6", 60, "WL6"},
    {"MAPHEAD.SOD", 21, "SOD"},
};

bool IsKnownLevelCount(int count) { return count == 10 || count == 60 || count == 21; }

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

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | bytes[at + static_cast<std::size_t>(i)];
    return v;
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

bool EManager::OpenGameFile(platform::ExclusiveFile& file, const std::string& baseName) {
    return file.Open(GameFile(baseName));
}

bool EManager::Connect(const std::string& folder) {
    if (UndoManager)
        UndoManager->Clear();
    G->PageUpdating = true;
    G->ConnectErrorShown = false;
    Directory = folder;

    if (!G->AutoDetectGame && !CheckUserDefined())
        return false;
    if (!ConnectWolf())
        return false;
    if (!OpenVSWAP()) {
        CloseWolf();
        return false;
    }
    if (!OpenVGA()) {
        CloseVSWAP();
        CloseWolf();
        return false;
    }
    if (!OpenAUDIOT()) {
        CloseVGA();
        CloseVSWAP();
        CloseWolf();
        return false;
    }

    Maps = std::make_unique<EMaps>(G->LevelCount);
    G->Palette = std::make_unique<platform::LogicalPalette>(BuildDisplayPalette());
    G->PictureBitmap = NewPageBitmap(1, 1, *G->Palette);
    G->WallBitmap = NewPageBitmap(64, 64, *G->Palette);
    G->SpriteBitmap = NewPageBitmap(64, 64, *G->Palette);

    Gauges.ResetAll();
    if (Host)
        Host->ShowProgress();
    RequestReadWolf();
    RequestReadVswap();
    WaitForWorkers();
    if (Host)
        Host->HideProgress();

    if (!ConnectObjectType()) {
        CloseWolf();
        CloseVSWAP();
        CloseVGA();
        CloseAUDIOT();
        Disconnect();
        G->ConnectErrorShown = true;
        return false;
    }

    CurrentLevel = 0;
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

bool EManager::ConnectWolf() {
    if (!DetectGame() || !OpenWolfFiles())
        return false;
    CloseWolfFiles();
    LevelBlocks.assign(static_cast<std::size_t>(G->LevelCount), LevelBlock{});
    return true;
}

bool EManager::DetectGame() {
    if (!G->AutoDetectGame)
        return true;
    for (const KnownGame& game : kKnownGames) {
        if (platform::FindFile(Directory, game.mapheadFile)) {
            G->LevelCount = game.levelCount;
            G->Extension = game.extension;
            return true;
        }
    }
    return false;
}

bool EManager::OpenWolfFiles() {
    if (!OpenGameFile(MapheadHandle, MapheadName))
        return false;
    if (!IsKnownLevelCount(G->LevelCount) && MapheadHandle.Size() != 4 * G->LevelCount + 2) {
        platform::ShowMessage("The number of levels in the wolfenstein files is not correct!\n\n"
                              "Please check your user-defined settings and try again!",
                              "File size error", platform::MsgIcon::Exclamation);
        MapheadHandle.Close();
        G->ConnectErrorShown = true;
        return false;
    }
    if (!OpenGameFile(GamemapsHandle, GamemapsName)) {
        MapheadHandle.Close();
        return false;
    }
    return true;
}

void EManager::CloseWolfFiles() {
    MapheadHandle.Close();
    GamemapsHandle.Close();
}

void EManager::CloseWolf() {
    CloseWolfFiles();
    LevelBlocks.clear();
}

void EManager::Disconnect() {
    if (Host)
        Host->ShowInactivePage();
    if (G)
        G->Palette.reset();
    if (Connected) {
        CloseWolf();
        CloseVSWAP();
        CloseVGA();
        CloseAUDIOT();
        Connected = false;
    }
    Maps.reset();
    if (G) {
        G->ConnectState = 0;
        G->PictureBitmap.reset();
        G->WallBitmap.reset();
        G->SpriteBitmap.reset();
    }
}

bool EManager::OpenVSWAP() {
    if (!OpenVswapFile())
        return false;
    CloseVswapFile();
    PageList.clear();
    return true;
}

bool EManager::OpenVswapFile() { return OpenGameFile(VswapHandle, VswapName); }

void EManager::CloseVswapFile() { VswapHandle.Close(); }

void EManager::CloseVSWAP() {
    CloseVswapFile();
    PageList.clear();
    WallList.clear();
    SpriteList.clear();
    DigiList.clear();
    Raw_SOUND.clear();
}

bool EManager::OpenVGA() {
    if (!OpenVgaFiles()) {
        CloseVgaFiles();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    VgadictHandle.ReadAll(bytes);
    VgaDict.fill(0);
    for (std::size_t i = 0; i < VgaDict.size() && 2 * i + 1 < bytes.size(); ++i)
        VgaDict[i] = static_cast<std::uint16_t>(LittleEndian(bytes, 2 * i, 2));
    Huffman::CookDict(VgaDict);

    VgaheadHandle.ReadAll(bytes);
    VgaheadSize = static_cast<std::int64_t>(bytes.size());
    VgaChunkCount = static_cast<int>(VgaheadSize / 3);
    VgaOffsets.fill(0);
    for (std::size_t i = 0; i < VgaOffsets.size() && i < static_cast<std::size_t>(VgaChunkCount); ++i)
        VgaOffsets[i] = static_cast<std::int32_t>(LittleEndian(bytes, 3 * i, 3));
    CloseVgaFiles();
    return true;
}

bool EManager::OpenVgaFiles() {
    return OpenGameFile(VgadictHandle, VgadictName) && OpenGameFile(VgaheadHandle, VgaheadName) &&
           OpenGameFile(VgagraphHandle, VgagraphName);
}

void EManager::CloseVgaFiles() {
    VgagraphHandle.Close();
    VgadictHandle.Close();
    VgaheadHandle.Close();
}

void EManager::CloseVGA() { CloseVgaFiles(); }

bool EManager::OpenAUDIOT() {
    if (!OpenAudiotFiles()) {
        CloseAudiotFiles();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    AudiohedHandle.ReadAll(bytes);
    AudiotChunkCount = static_cast<int>(bytes.size() / 4) - 1;
    AudiotOffsets.fill(0);
    for (std::size_t i = 0; i < AudiotOffsets.size() && i < bytes.size() / 4; ++i)
        AudiotOffsets[i] = LittleEndian(bytes, 4 * i, 4);
    CloseAudiotFiles();
    return true;
}

bool EManager::OpenAudiotFiles() {
    return OpenGameFile(AudiohedHandle, AudiohedName) && OpenGameFile(AudiotHandle, AudiotName);
}

void EManager::CloseAudiotFiles() {
    AudiohedHandle.Close();
    AudiotHandle.Close();
}

void EManager::CloseAUDIOT() { CloseAudiotFiles(); }

void EManager::RequestReadWolf() {
    G->MapsBusy = true;
    G->ReadMapsRequest = true;
}

void EManager::RequestWriteWolf() {
    G->MapsBusy = true;
    G->WriteMapsRequest = true;
}

void EManager::WaitForWorkers() {
    while (G->MapsBusy || G->VswapBusy || G->VgaBusy || G->AudiotBusy) {
        if (Host)
            Host->WaitStep();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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
        RequestWriteWolf();
    if (families[1].requested)
        RequestWriteVswap();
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

std::vector<std::uint8_t> EManager::Compress(const Plane& plane) const { return CompressPlane(plane); }
