// SPDX-License-Identifier: GPL-3.0-or-later
// AUDIOHED and AUDIOT (input: AUDIOHED's length, AUDIOHED, AUDIOT): the chunks the table bounds,
// the kinds from their tags and each chunk's layout; then both files written and read back.
#include "FuzzSupport.h"
#include "formats/AudioChunks.h"
#include "formats/AudioFiles.h"
#include "resources/EImf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Bytes> files = SplitFiles(data, size, 2);
    const std::vector<AudioBytes> chunks = ReadAudiotChunks(ReadAudiohed(files[0]), files[1]);
    std::size_t held = 0;
    std::vector<bool> tagged;
    for (const AudioBytes& chunk : chunks) {
        held += chunk.size();
        tagged.push_back(EndsWithIdTag(chunk));
        ParsePcSpeakerSound(chunk);
        ParseAdLibSound(chunk);
        ParseImfMusic(chunk);
    }
    Check(held <= 4 * files[1].size(), "the chunks hold at most four times AUDIOT");
    KindsFromTags(tagged);

    AudiotBuilder builder;
    for (const AudioBytes& chunk : chunks) {
        EImf imf;
        imf.LoadChunk(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
        Check(builder.AddChunk(imf.Data().data(), imf.Length()), "the chunks read fit AUDIOT again");
    }
    AudioBytes audiohed, audiot;
    builder.Finish(audiohed, audiot);
    Check(ReadAudiotChunks(ReadAudiohed(audiohed), audiot) == chunks, "written chunks read back");
    return 0;
}
