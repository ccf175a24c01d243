// SPDX-License-Identifier: GPL-3.0-or-later
// VGAHEAD and VGAGRAPH as bytes: the chunk table, stored chunks, the picture table, the kinds of
// the chunks, the two chunk orders of a rebuilt file and its layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/Huffman.h"

// Chunk kinds as the chunk map keeps them; kVgaRaw marks a chunk kept as its stored bytes.
inline constexpr int kVgaEmpty = 0;
inline constexpr int kVgaFont = 1;
inline constexpr int kVgaPicture = 2;
inline constexpr int kVgaText = 3;
inline constexpr int kVgaDemo = 4;
inline constexpr int kVgaEndArt = 5;
inline constexpr int kVgaEndScreen = 6;
inline constexpr int kVgaPalette = 7;
inline constexpr int kVgaRaw = 8;
inline constexpr int kVgaKindCount = 9;

inline constexpr std::int32_t kMaxExpandedLength = 65536;
inline constexpr std::size_t kPaletteBytes = 768;
inline constexpr std::size_t kEndScreenChunkBytes = 4008;
inline constexpr std::size_t kMaxDemoBytes = 8192;
inline constexpr std::int32_t kAbsentChunk = 0xFFFFFF;
inline constexpr std::size_t kMax64KCompressed = 0xFFFF;

// The seven header bytes of an end screen chunk.
inline constexpr std::array<std::uint8_t, 7> kEndScreenHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F};

// The chunk lister's label of a kind: "<NULL>", "FONT", "PICTURE", "TEXT", "DEMO", "ENDART",
// "ENDSCREEN", "PALETTE", "RAW".
const char* VgaKindLabel(int kind);

// VGAHEAD's 3-byte offsets; a trailing partial entry is ignored.
std::vector<std::int32_t> ReadVgaHead(const std::vector<std::uint8_t>& bytes);
// The offsets as VGAHEAD stores them (the low three bytes of each).
std::vector<std::uint8_t> BuildVgaHead(const std::vector<std::int32_t>& offsets);

// Where chunk i lies: from its offset to the next offset that is not 0xFFFFFF (the game's mark
// of an absent chunk), cut at the end of a file of `fileSize` bytes; empty (begin = end) when
// that offset is not beyond this one, or the chunk is absent or starts past the file.
struct VgaChunkSpan {
    std::size_t begin = 0, end = 0;
};
VgaChunkSpan ChunkSpan(const std::vector<std::int32_t>& offsets, std::size_t fileSize, std::size_t i);

// What VGAHEAD claims that VGAGRAPH does not hold; all zero for a whole pair.
struct VgaDamage {
    int Backwards = 0;   // chunks whose next offset lies before their own: empty
    int PastEnd = 0;     // chunks starting past the end of VGAGRAPH: empty
    int CutAtEnd = 0;    // chunks reaching past the end of VGAGRAPH: cut to it
    int OverBudget = 0;  // chunks past four times VGAGRAPH's size in all: empty
};
// The damage of the spans of every chunk (ChunkSpan) in a VGAGRAPH of `fileSize` bytes.
VgaDamage VgaHeadDamage(const std::vector<std::int32_t>& offsets, std::size_t fileSize);
// The span of every chunk (ChunkSpan), except that once the spans hold four times the file's
// bytes in all (which only offsets that go back and forth can make) every further chunk is
// empty, counted in `damage.OverBudget`.
std::vector<VgaChunkSpan> BoundedChunkSpans(const std::vector<std::int32_t>& offsets, std::size_t fileSize,
                                            VgaDamage& damage);
// The clauses of the connect's damage line for VGAHEAD (formats/Damage.h), naming VGAGRAPH as
// `graphName`; none for a whole pair.
std::vector<std::string> DescribeVgaDamage(const VgaDamage& damage, const std::string& graphName);

// Chunk i as stored: the bytes of its span.
struct VgaStoredChunk {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    // The 4-byte expanded length as stored (signed); 0 when fewer than 4 bytes are stored.
    std::int32_t storedLength = 0;

    bool HasLength() const { return size >= 4; }
    // The stored length lies in 0..65536.
    bool LengthInRange() const { return HasLength() && storedLength >= 0 && storedLength <= kMaxExpandedLength; }
    const std::uint8_t* Compressed() const { return size >= 4 ? bytes + 4 : nullptr; }
    std::size_t CompressedSize() const { return size >= 4 ? size - 4 : 0; }
    std::vector<std::uint8_t> Bytes() const { return {bytes, bytes + size}; }
};
// Chunk i of `offsets.size() - 1` chunks; an empty chunk for i outside them.
VgaStoredChunk StoredChunk(std::span<const std::uint8_t> graph, const std::vector<std::int32_t>& offsets,
                           std::size_t i);
// The chunk of `span` inside `graph`.
VgaStoredChunk StoredChunk(std::span<const std::uint8_t> graph, VgaChunkSpan span);
// The expanded length (signed, little-endian) in the 4 bytes a stored chunk starts with.
std::int32_t StoredLength(const std::uint8_t* bytes);

// Expands a stored chunk whose length is in range; false when it is not, or when the stored bits
// end (or the tree walk ends) before the whole length is decoded. `expanded` holds the bytes
// decoded; it never takes more room than the stored bits can decode (eight bytes a byte).
bool ExpandChunk(const VgaStoredChunk& chunk, Huffman& huffman, const HuffmanDict& dict,
                 std::vector<std::uint8_t>& expanded);

struct PictureSize {
    std::int16_t width = 0;
    std::int16_t height = 0;
};
// The pictures of an expanded picture table: its entries up to the first one outside 1..320 by
// 1..200, only whole entries inside `expanded`, at most `maxPictures`.
std::vector<PictureSize> ReadPictureTable(const std::vector<std::uint8_t>& expanded, std::size_t maxPictures);
// One entry per picture, then (-1, -1).
std::vector<std::uint8_t> BuildPictureTable(const std::vector<PictureSize>& pictures);

// The kind of a chunk after the pictures from its expanded bytes, the first rule that applies:
// empty (0 bytes); raw (1 byte); end screen (4008 bytes with the header); palette (768 bytes);
// end-art ("^" first); text (no zero byte); demo (up to 8192 bytes); raw.
int ClassifyChunk(const std::uint8_t* data, std::size_t length);

// One chunk of a file being written: its kind and its position in the list of that kind.
struct VgaChunkRef {
    int kind = kVgaEmpty;
    std::size_t index = 0;
    bool operator==(const VgaChunkRef&) const = default;
};
using VgaKindCounts = std::array<std::size_t, kVgaKindCount>;
// Chunks 1.. rebuilt by kind: fonts, pictures, raw chunks, demos, end-art, end screens,
// palettes, texts, each list in its order.
std::vector<VgaChunkRef> RebuiltChunkOrder(const VgaKindCounts& counts);

// Lays out VGAGRAPH chunk by chunk and its VGAHEAD.
class VgaGraphBuilder {
public:
    // Compresses `length` expanded bytes after their 4-byte length. Returns the number of bytes
    // that have no code in the dictionary (and so are not stored).
    std::size_t AddExpanded(const std::uint8_t* data, std::size_t length, Huffman& huffman, const HuffmanDict& dict);
    // An empty chunk: the length 0 and no compressed bytes.
    void AddEmpty();
    // Bytes stored exactly as given; no bytes give an absent chunk (offset 0xFFFFFF), which is
    // how the game marks a chunk it cannot load.
    void AddStored(const std::vector<std::uint8_t>& bytes);
    std::size_t ChunkCount() const { return offsets_.size(); }
    // The file and its VGAHEAD (ChunkCount() + 1 entries); false when the file does not fit
    // offsets below 0xFFFFFF.
    bool Finish(std::vector<std::uint8_t>& graph, std::vector<std::uint8_t>& head) const;
    // The size of the file so far.
    std::size_t Size() const { return graph_.size(); }
    // The bytes of the chunk added last (none for an absent one).
    std::vector<std::uint8_t> LastChunk() const;

private:
    std::vector<std::int32_t> offsets_;
    std::vector<std::uint8_t> graph_;
    std::vector<std::uint8_t> scratch_;
};

// True when `length` planar bytes compress with `dict` to at most 65535 bytes and every byte
// value among them has a code.
bool FitsIn64K(const std::uint8_t* planar, std::size_t length, Huffman& huffman, const HuffmanDict& dict);
