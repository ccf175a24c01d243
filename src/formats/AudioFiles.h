// AUDIOHED and AUDIOT as byte images: the offset table, the chunks it bounds, and both files
// built from chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

using AudioBytes = std::vector<std::uint8_t>;

// The offsets of AUDIOHED, one per whole 4-byte entry; a trailing partial entry is ignored.
std::vector<std::uint32_t> ReadAudiohed(const AudioBytes& audiohed);

// The chunks that `offsets` bound in `audiot`: n entries give n - 1 chunks (none for fewer than
// two). Chunk i is the bytes from entry i up to entry i + 1, both clamped to the end of the
// file, so a chunk keeps only the bytes that lie inside it; a chunk whose end lies before its
// start is empty.
std::vector<AudioBytes> ReadAudiotChunks(const std::vector<std::uint32_t>& offsets, const AudioBytes& audiot);

// Lays chunks out as this system writes the two files: the chunks follow each other from offset
// 0 without gaps, and AUDIOHED holds one entry more than there are chunks, each the running sum.
class AudiotBuilder {
public:
    // Appends a chunk; false (nothing appended) when AUDIOT would pass 32-bit offsets.
    bool AddChunk(const std::uint8_t* data, std::size_t length);
    std::size_t ChunkCount() const { return offsets_.size() - 1; }
    // Hands over both files; the builder is empty again afterwards.
    void Finish(AudioBytes& audiohed, AudioBytes& audiot);

private:
    std::vector<std::uint32_t> offsets_{0};
    AudioBytes audiot_;
};
