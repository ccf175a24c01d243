// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/SoundFiles.h"

#include <algorithm>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "resources/WavFiles.h"

// Moves 8-bit samples between a WAV file and the current sound chunk of Manager's VSWAP data. An
// import is read into local buffers and checked first, so a refused file never touches the chunk.
bool ImportWav(const std::string& path) {
    EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    if (!sound)
        return false;
    WavFormat format;
    std::vector<std::uint8_t> samples;
    if (ReadWavFile(path, format, samples) != kWavOk || !AcceptableSound(format, samples.size())) {
        platform::ShowMessage(kWavImportRefusedText, "Error", platform::MsgIcon::Error);
        return false;
    }
    // The chunk size is 16 bits wide, so the cast relies on AcceptableSound having refused longer
    // data. The copy below needs the room made here.
    sound->AllocSize(static_cast<std::uint16_t>(samples.size()));
    std::copy(samples.begin(), samples.end(), sound->data.begin());
    G->SetVswapChanged(true);
    return true;
}

bool ExportWav(const std::string& path) {
    const EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    // A missing sound takes the same message as a failed write.
    if (!sound || WriteWavFile(path, SoundFormat(), sound->data.data(), sound->data.size(),
                               static_cast<std::uint32_t>(sound->data.size())) != kWavOk) {
        platform::ShowMessage(kWavExportFailedText, "Error", platform::MsgIcon::Error);
        return false;
    }
    return true;
}
