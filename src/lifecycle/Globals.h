// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's whole working state, reached through the process-wide pointer G.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lifecycle/WakeSignal.h"
#include "platform/Palette.h"

class QImage;
class EClipboardObject;
class EVgaItem;

// What Globals needs from the main window; the window implements it, headless runs leave it null.
class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual void UpdateActionStates() = 0;
    // Hides (on) or shows the edit mode and tool buttons, disables Paste and ClpMan, re-reads the tool.
    virtual void ApplyPasteMode(bool on) = 0;
    // The undo manager's verdict for the actions Undo and Redo, after every change of its history.
    virtual void SetUndoRedoEnabled(bool /*undo*/, bool /*redo*/) {}
};

// One chunk of VGAGRAPH, as read and as written: its kind and its object (owned by its list;
// none for an empty chunk).
struct VCT {
    std::int32_t kind = 0;
    EVgaItem* object = nullptr;
};

class Globals {
public:
    Globals();
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    bool Changed() const { return changed_; }
    bool MapsChanged() const { return mapsChanged_; }
    bool VgaChanged() const { return vgaChanged_; }
    bool VswapChanged() const { return vswapChanged_; }
    bool AudiotChanged() const { return audiotChanged_; }
    bool HasSelection() const { return hasSelection_; }
    bool PasteMode() const { return pasteMode_; }
    bool ClipboardFilled() const { return clipboardFilled_; }

    // true sets the family flag and Changed; false clears only the family flag.
    void SetMapsChanged(bool v);
    void SetVgaChanged(bool v);
    void SetVswapChanged(bool v);
    void SetAudiotChanged(bool v);
    // false first clears the four family flags; the window is refreshed only when Changed flips.
    void SetChanged(bool v);
    void SetHasSelection(bool v);
    void SetClipboardFilled(bool v);
    void SetPasteMode(bool v);
    // Ends the map selection and the paste state: they belong to the level shown, and end on
    // connect, disconnect and level change.
    void EndSelection();

    // Replaces `destination` with a copy of `source`; false when the copy failed.
    bool CopyFile(const std::string& destination, const std::string& source);
    // Copies the built-in resource `name`; false with length 0 when there is none.
    bool LoadResourceData(const std::string& name, std::size_t& length, std::vector<std::uint8_t>& data);

    IMainWindow* Window = nullptr;

    std::string ProgramDir;  // ends in the path separator
    std::unique_ptr<platform::LogicalPalette> Palette;

    int SymbolFgColor = 0;
    int SymbolBgColor = 0;
    int SymbolGraphicType = 0;

    int ConnectState = 0;
    int LevelCount = 0;
    int NewLevelCount = 0;
    int GameType = 0;

    bool ColorGridLock = false;
    bool ListsReady = false;
    // Wakes the map window thread when set.
    std::shared_ptr<WakeSignal> RedrawSignal = std::make_shared<WakeSignal>();
    SignalFlag RedrawMap{RedrawSignal};
    bool ConnectErrorShown = false;
    bool AutoDetectGame = true;
    bool ProfModeOpen = false;
    bool VgaRebuildConfirmed = false;
    // The expert warnings for adding to VSWAP and to AUDIOT, asked once per read of the family.
    bool VswapAddConfirmed = false;
    bool AudiotAddConfirmed = false;

    std::unique_ptr<QImage> PictureBitmap;
    std::unique_ptr<QImage> WallBitmap;
    std::unique_ptr<QImage> SpriteBitmap;

    int CursorMapCode = 0;
    int CursorObjectCode = 0;

    std::map<int, VCT> VgaChunkMap;

    // A family's requests wake its file thread; every busy flag wakes the main thread's wait.
    std::shared_ptr<WakeSignal> MapsSignal = std::make_shared<WakeSignal>();
    std::shared_ptr<WakeSignal> VswapSignal = std::make_shared<WakeSignal>();
    std::shared_ptr<WakeSignal> VgaSignal = std::make_shared<WakeSignal>();
    std::shared_ptr<WakeSignal> AudiotSignal = std::make_shared<WakeSignal>();
    std::shared_ptr<WakeSignal> BusySignal = std::make_shared<WakeSignal>();
    SignalFlag ReadMapsRequest{MapsSignal}, WriteMapsRequest{MapsSignal}, MapsBusy{BusySignal};
    SignalFlag ReadVswapRequest{VswapSignal}, WriteVswapRequest{VswapSignal}, VswapBusy{BusySignal};
    SignalFlag ReadVgaRequest{VgaSignal}, WriteVgaRequest{VgaSignal}, VgaBusy{BusySignal};
    SignalFlag ReadAudiotRequest{AudiotSignal}, WriteAudiotRequest{AudiotSignal}, AudiotBusy{BusySignal};

    bool PageUpdating = false;
    std::string TypeDescription;
    std::string Extension;
    std::string NewExtension;
    bool ShowStatics = true;
    bool ShowGuardsLevel1 = true;
    bool ShowGuardsLevel3 = true;
    bool ShowGuardsLevel4 = true;
    bool ShowFloor = true;
    bool ShowSuperGuards = true;
    int EditMode = 1;
    int Tool = 1;
    int SelLeft = 0, SelTop = 0, SelRight = 0, SelBottom = 0;
    EClipboardObject* PasteObject = nullptr;
    int WallLeft = 0, WallRight = 0;
    int ObjectLeft = 0, ObjectRight = 0;
    int FloorLeft = 0, FloorRight = 0;
    int PictureIndex = 0, PictureMax = 0;
    int WallIndex = 0, WallMax = 0;
    int SpriteIndex = 0, SpriteMax = 0;
    int SoundIndex = 0, SoundMax = 0;
    int EndScreenIndex = 0;
    int EndArtIndex = 0;
    std::string NewTypeName;

private:
    void RefreshWindow();

    std::atomic<bool> changed_{false};
    std::atomic<bool> mapsChanged_{false};
    std::atomic<bool> vgaChanged_{false};
    std::atomic<bool> vswapChanged_{false};
    std::atomic<bool> audiotChanged_{false};
    bool hasSelection_ = false;
    bool pasteMode_ = false;
    bool clipboardFilled_ = false;
};

// The process-wide state; null until the main window (or the command-line tool) creates it.
extern std::unique_ptr<Globals> G;

// The program's folder of shipped data (tables, templates, help), ending in the path separator:
// the executable's folder in a build, share/quorvik/ beside bin/ when installed.
std::string ProgramFolder();
