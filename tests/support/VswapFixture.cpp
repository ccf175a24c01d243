// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/VswapFixture.h"

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"

// Writes a minimal WL1 game folder around a given VSWAP, and runs a headless session that connects
// to such a folder. The session's core lives between the recorder's creation and its destruction,
// so messages from startup and shutdown find a recorder present.
void MakeGameFolder(const fs::path& dir, const Bytes& vswap) {
    Bytes maphead = {0xCD, 0xAB};
    maphead.resize(2 + 4 * 10, 0);  // every level offset 0: empty levels
    WriteBytes(dir / "MAPHEAD.WL1", maphead);
    WriteBytes(dir / "GAMEMAPS.WL1", Bytes{'T', 'E', 'D', '5', 'v', '1', '.', '0'});
    WriteMinimalVgaFiles(dir, "WL1");
    WriteBytes(dir / "AUDIOHED.WL1", Bytes(8, 0));
    WriteBytes(dir / "AUDIOT.WL1", Bytes(4, 0));
    WriteBytes(dir / "VSWAP.WL1", vswap);
}

struct VswapSession::Core {
    HeadlessSession session;
};

VswapSession::VswapSession()
    : recorder_(std::make_unique<platform::ScopedMessageRecorder>()), core_(std::make_unique<Core>()) {}

VswapSession::~VswapSession() {
    core_.reset();
    recorder_.reset();
}

bool VswapSession::Connect(const fs::path& dir) {
    // Set before Connect so that it is in force for the connection.
    G->AutoDetectGame = true;
    return Manager->Connect(dir.string());
}
