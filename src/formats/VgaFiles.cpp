// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/VgaFiles.h"

#include <algorithm>

#include "formats/Damage.h"

namespace {

// Offsets may go back and name the same bytes again, so the chunks together can claim far more
// than the file holds; BoundedChunkSpans stops at this multiple of its size.
constexpr std::size_t kVgaByteLimitFactor = 4;

// Indexed by kind, so the order must match the kind constants; entry 0 also serves kinds out of
// range.
constexpr const char* kLabels[kVgaKindCount] = {"<NULL>", "FONT",      "PICTURE", "TEXT", "DEMO",
                                                "ENDART", "ENDSCREEN", "PALETTE", "RAW"};

// Writes the low bytes of value, least significant first: 0x012345 in 3 bytes is 45 23 01.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The result is signed, so the bytes FF FF read as -1; ReadPictureTable relies on this to stop at
// the end mark.
std::int16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

bool ValidPicture(const PictureSize& p) { return p.width >= 1 && p.width <= 320 && p.height >= 1 && p.height <= 200; }

// Chunk i from its offset to the next offset that is not 0xFFFFFF, before the end of the file
// cuts it; begin = end = 0 for an absent chunk or the last entry.
VgaChunkSpan ClaimedSpan(const std::vector<std::int32_t>& offsets, std::size_t i) {
    if (i + 1 >= offsets.size() || offsets[i] == kAbsentChunk)
        return {};
    // Absent entries are skipped to find the end: with offsets 10, absent, 50, 90, chunk 0 is [10,
    // 50) and chunk 2 is [50, 90). The search stops at the last entry even if that one is absent.
    std::size_t next = i + 1;
    while (next + 1 < offsets.size() && offsets[next] == kAbsentChunk)
        ++next;
    return {static_cast<std::size_t>(offsets[i]), static_cast<std::size_t>(offsets[next])};
}

}  // namespace

const char* VgaKindLabel(int kind) { return kind >= 0 && kind < kVgaKindCount ? kLabels[kind] : kLabels[0]; }

// One or two bytes left over after the last whole entry are ignored. Three bytes give 0 to
// 0xFFFFFF, so an offset read here is not negative.
std::vector<std::int32_t> ReadVgaHead(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int32_t> offsets(bytes.size() / 3);
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = bytes[3 * i] | (bytes[3 * i + 1] << 8) | (bytes[3 * i + 2] << 16);
    return offsets;
}

std::vector<std::uint8_t> BuildVgaHead(const std::vector<std::int32_t>& offsets) {
    std::vector<std::uint8_t> head;
    head.reserve(3 * offsets.size());
    for (std::int32_t offset : offsets)
        PutLe(head, static_cast<std::uint32_t>(offset), 3);
    return head;
}

// A span that runs backwards or starts at or past the end of the file becomes 0, 0, so callers can
// subtract begin from end without wrapping. In a file of 100 bytes, [90, 120) becomes [90, 100).
VgaChunkSpan ChunkSpan(const std::vector<std::int32_t>& offsets, std::size_t fileSize, std::size_t i) {
    const VgaChunkSpan claimed = ClaimedSpan(offsets, i);
    const std::size_t end = std::min(claimed.end, fileSize);
    return end > claimed.begin ? VgaChunkSpan{claimed.begin, end} : VgaChunkSpan{};
}

// Looks at the spans before they are cut, and counts a chunk at most once. With a file of 100
// bytes, [80, 60) is Backwards, [100, 120) is PastEnd and [90, 120) is CutAtEnd. PastEnd must be
// tested before CutAtEnd, whose condition it also meets. Absent chunks have the span 0, 0 and
// match none.
VgaDamage VgaHeadDamage(const std::vector<std::int32_t>& offsets, std::size_t fileSize) {
    VgaDamage damage;
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        const VgaChunkSpan claimed = ClaimedSpan(offsets, i);
        if (claimed.end < claimed.begin)
            ++damage.Backwards;
        else if (claimed.end > claimed.begin && claimed.begin >= fileSize)
            ++damage.PastEnd;
        else if (claimed.end > fileSize)
            ++damage.CutAtEnd;
    }
    return damage;
}

std::vector<VgaChunkSpan> BoundedChunkSpans(const std::vector<std::int32_t>& offsets, std::size_t fileSize,
                                            VgaDamage& damage) {
    // The last offset just ends the chunk before it, so there is one span fewer than offsets; the
    // test keeps an empty table from wrapping the size.
    std::vector<VgaChunkSpan> spans(offsets.size() > 1 ? offsets.size() - 1 : 0);
    std::size_t budget = kVgaByteLimitFactor * fileSize;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const VgaChunkSpan span = ChunkSpan(offsets, fileSize, i);
        const std::size_t size = span.end - span.begin;
        // A chunk that does not fit keeps the empty span 0, 0 and its place in the list, so later
        // chunk numbers do not shift. It takes nothing from the budget, and smaller chunks after
        // it may still fit.
        if (size > budget) {
            ++damage.OverBudget;
            continue;
        }
        budget -= size;
        spans[i] = span;
    }
    return spans;
}

std::vector<std::string> DescribeVgaDamage(const VgaDamage& d, const std::string& graphName) {
    std::vector<std::string> clauses;
    AddSpanClauses(clauses, "chunk", "chunks", d.Backwards, d.PastEnd, d.CutAtEnd, graphName);
    const std::string limit = std::to_string(kVgaByteLimitFactor) + " times the size of " + graphName;
    AddCounted(clauses, d.OverBudget, "chunk repeats bytes of other chunks beyond " + limit + " and was left empty",
               "chunks repeat bytes of other chunks beyond " + limit + " and were left empty");
    return clauses;
}

VgaStoredChunk StoredChunk(std::span<const std::uint8_t> graph, const std::vector<std::int32_t>& offsets,
                           std::size_t i) {
    return StoredChunk(graph, ChunkSpan(offsets, graph.size(), i));
}

// The chunk points into graph and owns nothing, so the graph bytes must outlive it. The end is cut
// to the graph again because this overload takes spans that need not come from ChunkSpan. With
// fewer than 4 bytes there is no length field to read, and storedLength keeps its default.
VgaStoredChunk StoredChunk(std::span<const std::uint8_t> graph, VgaChunkSpan span) {
    VgaStoredChunk chunk;
    span.end = std::min(span.end, graph.size());
    if (span.end <= span.begin)
        return chunk;
    chunk.bytes = graph.data() + span.begin;
    chunk.size = span.end - span.begin;
    if (chunk.size >= 4)
        chunk.storedLength = StoredLength(chunk.bytes);
    return chunk;
}

// Needs four readable bytes. They are widened to unsigned before shifting, because a top byte of
// 0x80 or more shifted by 24 would not fit a signed int.
std::int32_t StoredLength(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
        (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
}

// True means that exactly the stored length was decoded. When the data gives fewer bytes, the
// result is false but expanded keeps what was decoded; with a length out of range it is empty.
bool ExpandChunk(const VgaStoredChunk& chunk, Huffman& huffman, const HuffmanDict& dict,
                 std::vector<std::uint8_t>& expanded) {
    expanded.clear();
    if (!chunk.LengthInRange())
        return false;
    // The stored length is just a claim, so the buffer is also limited by the data: 10 compressed
    // bytes get room for 80 bytes at most, even if the length says 60000.
    const std::size_t length = static_cast<std::size_t>(chunk.storedLength);
    // Every decoded byte takes at least one bit.
    expanded.resize(std::min(length, 8 * chunk.CompressedSize()));
    const std::size_t decoded = huffman.Expand(chunk.Compressed(), chunk.CompressedSize(), expanded.data(),
                                               expanded.size(), dict);
    expanded.resize(decoded);
    return decoded == length;
}

std::vector<PictureSize> ReadPictureTable(const std::vector<std::uint8_t>& expanded, std::size_t maxPictures) {
    std::vector<PictureSize> pictures;
    for (std::size_t at = 0; at + 4 <= expanded.size() && pictures.size() < maxPictures; at += 4) {
        const PictureSize p{Le16(expanded, at), Le16(expanded, at + 2)};
        // The end mark from BuildPictureTable, four bytes FF, reads as -1 by -1 and ends the table
        // here, as does any other size out of range.
        if (!ValidPicture(p))
            break;
        pictures.push_back(p);
    }
    return pictures;
}

// Four bytes per picture, width first: 320 by 200 is 40 01 C8 00. The extra entry in the reserve
// is the end mark.
std::vector<std::uint8_t> BuildPictureTable(const std::vector<PictureSize>& pictures) {
    std::vector<std::uint8_t> table;
    table.reserve(4 * (pictures.size() + 1));
    for (const PictureSize& p : pictures) {
        PutLe(table, static_cast<std::uint16_t>(p.width), 2);
        PutLe(table, static_cast<std::uint16_t>(p.height), 2);
    }
    PutLe(table, 0xFFFFFFFFu, 4);
    return table;
}

// The order of the tests decides: the tests by length come before those by content, so a chunk of
// palette size is a palette even if it starts with '^' or has no zero byte. Length 0 returns
// before data is read.
int ClassifyChunk(const std::uint8_t* data, std::size_t length) {
    if (length == 0)
        return kVgaEmpty;
    if (length == 1)
        return kVgaRaw;
    if (length == kEndScreenChunkBytes && std::equal(kEndScreenHeader.begin(), kEndScreenHeader.end(), data))
        return kVgaEndScreen;
    if (length == kPaletteBytes)
        return kVgaPalette;
    if (data[0] == '^')
        return kVgaEndArt;
    // A chunk without a zero byte is text; '^' was tested first, since such a chunk may have no
    // zero byte either.
    if (std::find(data, data + length, 0) == data + length)
        return kVgaText;
    // A demo is recorded into 8192 bytes; a longer chunk is something else and kept as it is.
    return length <= kMaxDemoBytes ? kVgaDemo : kVgaRaw;
}

// The kinds come in the fixed order of kOrder, and within a kind the indexes ascend: 2 fonts and 1
// picture give font 0, font 1, picture 0. Empty chunks are not in kOrder and get no place.
std::vector<VgaChunkRef> RebuiltChunkOrder(const VgaKindCounts& counts) {
    static constexpr int kOrder[] = {kVgaFont,   kVgaPicture,   kVgaRaw,     kVgaDemo,
                                     kVgaEndArt, kVgaEndScreen, kVgaPalette, kVgaText};
    std::vector<VgaChunkRef> order;
    for (int kind : kOrder)
        for (std::size_t i = 0; i < counts[static_cast<std::size_t>(kind)]; ++i)
            order.push_back({kind, i});
    return order;
}

std::size_t VgaGraphBuilder::AddExpanded(const std::uint8_t* data, std::size_t length, Huffman& huffman,
                                         const HuffmanDict& dict) {
    std::size_t uncoded = 0;
    const std::size_t compressed = huffman.Compress(data, length, scratch_, dict, &uncoded);
    // The offset must be taken before the chunk's bytes are appended. The limit keeps it within
    // three bytes; a graph that large is refused by Finish.
    offsets_.push_back(static_cast<std::int32_t>(std::min<std::size_t>(graph_.size(), kAbsentChunk)));
    PutLe(graph_, static_cast<std::uint32_t>(length), 4);
    graph_.insert(graph_.end(), scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(compressed));
    return uncoded;
}

// Stores a length field of 0 without data, so the chunk is present and 4 bytes long, while
// AddStored with no bytes records an absent chunk.
void VgaGraphBuilder::AddEmpty() {
    offsets_.push_back(static_cast<std::int32_t>(std::min<std::size_t>(graph_.size(), kAbsentChunk)));
    PutLe(graph_, 0, 4);
}

// The bytes go in unchanged, without a length field being added, so they must already be in stored
// form.
void VgaGraphBuilder::AddStored(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        offsets_.push_back(kAbsentChunk);
        return;
    }
    offsets_.push_back(static_cast<std::int32_t>(std::min<std::size_t>(graph_.size(), kAbsentChunk)));
    graph_.insert(graph_.end(), bytes.begin(), bytes.end());
}

bool VgaGraphBuilder::Finish(std::vector<std::uint8_t>& graph, std::vector<std::uint8_t>& head) const {
    // An offset of 0xFFFFFF would read back as an absent chunk, so the graph must stay below it.
    // On failure graph and head are left as they were.
    if (graph_.size() >= static_cast<std::size_t>(kAbsentChunk))
        return false;
    std::vector<std::int32_t> offsets = offsets_;
    // The closing offset gives the last chunk its end, so n chunks make n + 1 entries. It goes
    // into a copy, so the builder itself is unchanged and can take more chunks.
    offsets.push_back(static_cast<std::int32_t>(graph_.size()));
    graph = graph_;
    head = BuildVgaHead(offsets);
    return true;
}

// Compresses into a buffer that is thrown away, just to learn the size; the data must also leave
// the uncoded count at 0.
bool FitsIn64K(const std::uint8_t* planar, std::size_t length, Huffman& huffman, const HuffmanDict& dict) {
    std::vector<std::uint8_t> output;
    std::size_t uncoded = 0;
    return huffman.Compress(planar, length, output, dict, &uncoded) <= kMax64KCompressed && uncoded == 0;
}

// The newest chunk ends where the graph ends, so its offset is enough to copy it out. The result
// is empty when nothing was added or the last chunk is absent.
std::vector<std::uint8_t> VgaGraphBuilder::LastChunk() const {
    if (offsets_.empty() || offsets_.back() == kAbsentChunk)
        return {};
    return {graph_.begin() + offsets_.back(), graph_.end()};
}
