// SPDX-License-Identifier: GPL-3.0-or-later
// The VSWAP family's connect check, its file and requests.
#include "lifecycle/VswapFamily.h"

#include "lifecycle/GameFolder.h"
#include "lifecycle/Globals.h"

// Checks that VSWAP can be opened and passes read and write wishes on as flags in G. The check
// leaves the file closed; the read job opens it again itself, and the request methods do no file
// work.
bool EVswapFamily::OpenVSWAP() {
    if (!OpenVswapFile())
        return false;
    CloseVswapFile();
    PageList.clear();
    return true;
}

bool EVswapFamily::OpenVswapFile() { return folder_.OpenGameFile(VswapHandle, VswapName); }

void EVswapFamily::CloseVswapFile() { VswapHandle.Close(); }

// Destroys the chunks too, so pointers from CurrentChunk must not be used afterwards.
void EVswapFamily::CloseVSWAP() {
    CloseVswapFile();
    PageList.clear();
    WallList.clear();
    SpriteList.clear();
    DigiList.clear();
    Raw_SOUND.clear();
}

void EVswapFamily::RequestReadVswap() {
    G->VswapBusy = true;
    G->ReadVswapRequest = true;
}

void EVswapFamily::RequestWriteVswap() {
    G->VswapBusy = true;
    G->WriteVswapRequest = true;
}

bool EVswapFamily::Changed() const { return G->VswapChanged(); }

void EVswapFamily::SetChanged(bool changed) { G->SetVswapChanged(changed); }
