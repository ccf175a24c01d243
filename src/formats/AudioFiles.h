// SPDX-License-Identifier: GPL-3.0-or-later
// AUDIOHED and AUDIOT as byte images: the offset table, the chunks it bounds, and both files
// built from chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

using AudioBytes = std::vector<std::uint8_t>;

// The offsets of AUDIOHED, one per whole 4-byte entry; a trailing partial entry is ignored.
std::vector<std::uint32_t> ReadAudiohed(const AudioBytes& audiohed);

// What the reader left out because of a damaged AUDIOHED; all zero for a whole one.
struct AudiotDamage {
    int Backwards = 0;   // chunks whose end entry lies before their start: empty
    int PastEnd = 0;     // chunks starting past the end of AUDIOT: empty
    int CutAtEnd = 0;    // chunks reaching past the end of AUDIOT: cut to it
    int OverBudget = 0;  // chunks past four times AUDIOT's size in all: empty
};

// The chunks that `offsets` bound in `audiot`: n entries give n - 1 chunks (none for fewer than
// two). Chunk i is the bytes from entry i up to entry i + 1, cut to the end of the file; a
// chunk whose end lies before its start is empty, and so is every chunk once the chunks hold
// four times the file's bytes (which only entries that go back and forth can make). `damage`,
// when given, says what was cut or left empty.
std::vector<AudioBytes> ReadAudiotChunks(const std::vector<std::uint32_t>& offsets,
                                         std::span<const std::uint8_t> audiot, AudiotDamage* damage = nullptr);

// The clauses of the connect's damage line for AUDIOHED (formats/Damage.h), naming AUDIOT as
// `audiotName`; none for a whole table.
std::vector<std::string> DescribeAudiotDamage(const AudiotDamage& damage, const std::string& audiotName);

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
