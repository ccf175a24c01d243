// SPDX-License-Identifier: GPL-3.0-or-later
// WSF font files: loaded as a file and as a VGAGRAPH font's import, drawn, saved and loaded again.
#include <algorithm>
#include <array>

#include "FuzzSupport.h"
#include "resources/VgaFont.h"
#include "resources/WsfFont.h"

// Feeds arbitrary bytes to both font classes and checks that whatever loads also saves back the
// same. The bytes go in from memory first, then through one scratch file that EWSF::LoadFile and
// EFont::ImportWsf both read. A loader that refuses the input skips its own checks, and the later
// ones still run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EWSF font;
    if (font.LoadBuffer(data, size))
        Check(font.SaveBuffer() == Bytes(data, data + size), "a WSF image saves as it was loaded");

    const std::string path = ScratchFile("font.wsf", Bytes(data, data + size));
    EWSF file;
    if (file.LoadFile(path)) {
        std::array<std::uint8_t, 3 * 96 * 40> surface{};
        file.SetTargetSize(96, 40);
        file.SetTarget(surface.data());
        // The negative coordinate starts the text outside the target, so drawing has to clip; at
        // most 24 input bytes become text.
        file.DrawText(-3, 2, std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 24)));
        const std::string saved = ScratchFile("saved.wsf", {});
        Check(file.SaveFile(saved), "a loaded font can be saved");
        EWSF again;
        Check(again.LoadFile(saved) && again.SaveBuffer() == file.SaveBuffer(), "a saved font loads as it was");
    }

    EFont vgaFont;
    if (vgaFont.ImportWsf(path)) {
        const Bytes chunk = vgaFont.PackChunk();
        EFont again;
        Check(again.LoadChunk(chunk.data(), chunk.size()) && again.PackChunk() == chunk,
              "an imported font's chunk loads and packs unchanged");
    }
    return 0;
}
