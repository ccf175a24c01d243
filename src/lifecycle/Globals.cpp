// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/Globals.h"

#include <QImage>
#include <filesystem>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "platform/GameFile.h"
#include "platform/Resources.h"

// Holds the process-wide state object and the setters that keep its flags and the main window in
// step. The family setters store their own flag and pass a true value on to SetChanged, which
// refreshes the window only when the overall flag flips. The selection, clipboard and paste
// setters likewise skip repeated values, and window calls are left out while Window is null.
std::unique_ptr<Globals> G;

std::string ProgramFolder() { return platform::DataFolderFor(platform::ExecutableFolder()); }

Globals::Globals() : ProgramDir(ProgramFolder()) {}

Globals::~Globals() = default;

void Globals::RefreshWindow() {
    if (Window)
        Window->UpdateActionStates();
}

void Globals::SetMapsChanged(bool v) {
    mapsChanged_ = v;
    // Clearing one family leaves Changed as it is, since another family may still have its flag
    // set.
    if (v)
        SetChanged(true);
}

void Globals::SetVgaChanged(bool v) {
    vgaChanged_ = v;
    if (v)
        SetChanged(true);
}

void Globals::SetVswapChanged(bool v) {
    vswapChanged_ = v;
    if (v)
        SetChanged(true);
}

void Globals::SetAudiotChanged(bool v) {
    audiotChanged_ = v;
    if (v)
        SetChanged(true);
}

void Globals::SetChanged(bool v) {
    // This comes before the flip test, so the family flags are cleared even when Changed is
    // already false, and a refresh finds them cleared.
    if (!v) {
        mapsChanged_ = false;
        vgaChanged_ = false;
        vswapChanged_ = false;
        audiotChanged_ = false;
    }
    if (changed_ != v) {
        changed_ = v;
        RefreshWindow();
    }
}

void Globals::SetHasSelection(bool v) {
    if (hasSelection_ != v) {
        hasSelection_ = v;
        RefreshWindow();
    }
}

void Globals::SetClipboardFilled(bool v) {
    if (clipboardFilled_ != v) {
        clipboardFilled_ = v;
        RefreshWindow();
    }
}

void Globals::SetPasteMode(bool v) {
    if (pasteMode_ == v)
        return;
    pasteMode_ = v;
    if (Window)
        Window->ApplyPasteMode(v);
}

void Globals::EndSelection() {
    SetPasteMode(false);
    PasteObject = nullptr;
    SetHasSelection(false);
    SelLeft = SelTop = SelRight = SelBottom = 0;
    RedrawMap = true;
}

bool Globals::CopyFile(const std::string& destination, const std::string& source) {
    return platform::CopyWholeFile(destination, source);
}

bool Globals::LoadResourceData(const std::string& name, std::size_t& length, std::vector<std::uint8_t>& data) {
    const bool found = platform::LoadBuiltInResource(name, data);
    length = data.size();
    return found;
}
