// SPDX-License-Identifier: GPL-3.0-or-later
// WAV files: read, and when the sound is one the game can play, written and read again.
#include "FuzzSupport.h"
#include "formats/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WavFormat format;
    Bytes samples;
    if (ParseWav(Bytes(data, data + size), format, samples) != kWavOk || !AcceptableSound(format, samples.size()))
        return 0;
    const Bytes written = WavBytes(SoundFormat(), samples.data(), samples.size(),
                                   static_cast<std::uint32_t>(samples.size()));
    WavFormat again;
    Bytes read;
    Check(ParseWav(written, again, read) == kWavOk && read == samples, "a written sound reads back");
    Check(AcceptableSound(again, read.size()), "a written sound is one the game can play");
    return 0;
}
