// SPDX-License-Identifier: GPL-3.0-or-later
// Raw screen dumps of end screens: imported (and rendered), exported and compared.
#include "FuzzSupport.h"
#include "platform/GameFile.h"
#include "resources/EndScreen.h"

// Writes the input to a scratch file, imports it as a screen, exports that and compares the bytes.
// A refusal ends the run early.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes dump(data, data + size);
    EEndScreen screen;
    try {
        screen.ImportFile(ScratchFile("screen.rsd", dump));
    } catch (const ScreenDumpError&) {
        // Refusal is allowed for any size except the exact one.
        Check(size != kScreenDumpBytes, "a dump of 4000 bytes is taken");
        return 0;
    }
    const std::string out = ScratchFile("export.rsd", {});
    screen.ExportFile(out);
    Bytes exported;
    Check(platform::ReadFileBytes(out, exported) && exported == dump, "an imported dump exports as it was");
    return 0;
}
