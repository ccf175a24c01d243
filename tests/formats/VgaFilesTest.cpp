// SPDX-License-Identifier: GPL-3.0-or-later
// VGAHEAD and VGAGRAPH layouts: stored chunks of damaged tables, the picture table, the kinds of
// chunks, both chunk orders and the rebuilt file.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/Damage.h"
#include "formats/VgaFiles.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t Node(int n) { return static_cast<std::uint16_t>(4000 + n); }

// Root: bit 0 leaf 0, bit 1 leaf 1 (one bit per byte).
HuffmanDict OneBitDict() {
    HuffmanDict d{};
    // Each node has two neighbouring slots, 2 * n for bit 0 and 2 * n + 1 for bit 1. Decoding
    // starts at node 254, so both branches of the root end in a leaf and the zeroed slots of other
    // nodes are not reached.
    d[2 * 254] = 0;
    d[2 * 254 + 1] = 1;
    return d;
}

// Goes through the unsigned type so that a negative length keeps its bit pattern: -5 becomes FB FF
// FF FF.
Bytes Le32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
            static_cast<std::uint8_t>(u >> 24)};
}

// Width and then height, low byte first, so 320 gives 40 01. A -1 fills both bytes of its field
// with FF, which makes Entry(-1, -1) the terminator.
Bytes Entry(int width, int height) {
    return {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(height >> 8)};
}

// Braced values in the list turn into byte vectors of their own: {9} is one byte of value 9, not
// nine bytes.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(VgaHead, ReadAndBuild) {
    // An offset takes three bytes, low byte first: 8B 01 00 is 139 + 256 = 395. FF FF FF comes
    // back as 0xFFFFFF, not as -1.
    const Bytes head = {0x00, 0x00, 0x00, 0x8B, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0x12};
    const std::vector<std::int32_t> offsets = ReadVgaHead(head);
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 395, 0xFFFFFF})) << "the partial entry is ignored";
    EXPECT_EQ(BuildVgaHead(offsets), Bytes(head.begin(), head.begin() + 9));
}

TEST(VgaStoredChunk, DamagedOffsetsStayInsideTheFile) {
    // The first chunk takes bytes 0 to 6, its length 3 and three data bytes. The second starts at
    // 7 with the length -5 and ends at 12.
    const Bytes graph = Cat({Le32(3), {1, 2, 3}, Le32(-5), {9}});  // 12 bytes
    const std::string cut = "1 chunk reaches past the end of VGAGRAPH.WL1 and was cut to it";
    struct Case {
        const char* name;
        std::vector<std::int32_t> offsets;
        std::size_t chunk;
        // Where the span must start in graph, compared only if size is above 0.
        std::size_t from, size;
        std::int32_t storedLength;
        std::string damage;  // what connecting says of VGAHEAD
    } cases[] = {
        {"whole chunk", {0, 7, 12}, 0, 0, 7, 3, ""},
        {"next offset beyond the file", {0, 7, 5000}, 1, 7, 5, -5, cut},
        {"decreasing offsets", {7, 3, 12}, 0, 0, 0, 0, "1 chunk ends before it starts and was left empty"},
        {"equal offsets", {7, 7, 12}, 0, 0, 0, 0, ""},
        {"start beyond the file",
         {0, 20, 30},
         1,
         0,
         0,
         0,
         "1 chunk starts past the end of VGAGRAPH.WL1 and was left empty; " + cut},
        {"absent chunk", {0, 0xFFFFFF, 7, 12}, 1, 0, 0, 0, ""},
        {"the chunk before an absent one ends at the next offset", {0, 0xFFFFFF, 7, 12}, 0, 0, 7, 3, ""},
        {"fewer than four bytes", {0, 2, 12}, 0, 0, 2, 0, ""},
        {"no next entry", {0}, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VgaStoredChunk s = StoredChunk(graph, c.offsets, c.chunk);
        ASSERT_EQ(s.size, c.size);
        if (c.size > 0) {
            EXPECT_EQ(s.bytes, graph.data() + c.from);
        }
        EXPECT_EQ(s.storedLength, c.storedLength);
        // Two stored bytes cannot hold the four-byte length. storedLength is then 0, as for a true
        // length of zero, and HasLength tells the two apart.
        EXPECT_EQ(s.HasLength(), c.size >= 4);
        // Damage is counted over the whole table, not just the chunk under test. With offsets 0,
        // 20, 30 and a file of 12 bytes, chunk 0 is the one cut to the file and chunk 1 the one
        // that starts past its end.
        EXPECT_EQ(DamageLine("VGAHEAD.WL1", DescribeVgaDamage(VgaHeadDamage(c.offsets, graph.size()), "VGAGRAPH.WL1")),
                  c.damage.empty() ? "" : "VGAHEAD.WL1 is damaged: " + c.damage + ".");
    }
}

TEST(VgaStoredChunk, ExpandOnlyWhatTheLengthAndBitsAllow) {
    Huffman h;
    const HuffmanDict d = OneBitDict();
    struct Case {
        const char* name;
        Bytes stored;
        bool ok;
        // What out must hold after failures too: bits that end early leave the bytes decoded so
        // far, while a refused length leaves nothing.
        Bytes expanded;
    } cases[] = {
        {"eight bytes from one", Cat({Le32(8), {0b10100101}}), true, {1, 0, 1, 0, 0, 1, 0, 1}},
        {"length zero", Le32(0), true, {}},
        {"the bits end early", Cat({Le32(9), {0xFF}}), false, Bytes(8, 1)},
        {"negative length", Cat({Le32(-1), {0xFF}}), false, {}},
        {"length above 65536", Cat({Le32(65537), {0xFF}}), false, {}},
        {"no length", {0xFF, 0xFF}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::int32_t> offsets = {0, static_cast<std::int32_t>(c.stored.size())};
        // Starts with a byte in it, so that a length of zero or a refusal has to clear the buffer.
        Bytes out = {7};
        EXPECT_EQ(ExpandChunk(StoredChunk(c.stored, offsets, 0), h, d, out), c.ok);
        EXPECT_EQ(out, c.expanded);
    }
}

// The first entry that is not valid ends the table, so in the width 0 case the good entry behind
// it is not counted. Widths up to 320 and heights up to 200 are valid.
TEST(PictureTable, CountsValidEntriesInsideTheTable) {
    struct Case {
        const char* name;
        Bytes table;
        std::size_t max;
        std::size_t pictures;
    } cases[] = {
        {"all valid to the end", Cat({Entry(320, 200), Entry(1, 1), Entry(64, 8)}), 10, 3},
        {"padding after the last entry adds nothing", Cat({Entry(8, 8), {8, 0}}), 10, 1},
        {"width 0", Cat({Entry(8, 8), Entry(0, 8), Entry(8, 8)}), 10, 1},
        {"width 321", Cat({Entry(321, 8)}), 10, 0},
        {"height 201", Cat({Entry(8, 8), Entry(8, 201)}), 10, 1},
        {"the terminator", Cat({Entry(8, 8), Entry(-1, -1), Entry(8, 8)}), 10, 1},
        {"capped", Cat({Entry(8, 8), Entry(8, 8), Entry(8, 8)}), 2, 2},
        {"empty", {}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadPictureTable(c.table, c.max).size(), c.pictures);
    }
    const std::vector<PictureSize> read = ReadPictureTable(Cat({Entry(320, 200), Entry(4, 1)}), 10);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].width, 320);
    EXPECT_EQ(read[1].height, 1);
    // Building adds the terminator that reading leaves out: two pictures make twelve bytes, and an
    // empty list still makes four.
    EXPECT_EQ(BuildPictureTable(read), Cat({Entry(320, 200), Entry(4, 1), Entry(-1, -1)}));
    EXPECT_EQ(BuildPictureTable({}), Entry(-1, -1));
}

// Several rules can fit the same bytes, so their order decides. 768 bytes are a palette even if
// they are all text or start with a caret, and a caret goes before the demo rule. A demo may have
// 8192 bytes at most, while text of 9000 bytes is still text.
TEST(ChunkKinds, FirstRuleThatApplies) {
    // The head overwrites the first of the n bytes and does not lengthen the result, so it must
    // not be longer than n.
    auto with = [](std::size_t n, std::uint8_t fill, std::initializer_list<std::uint8_t> head = {}) {
        Bytes b(n, fill);
        std::copy(head.begin(), head.end(), b.begin());
        return b;
    };
    // The seventh byte has to be 0x0F. With 0x0E there, the same 4008 bytes fall through to the
    // demo rule.
    const Bytes screen = with(4008, 0x20, {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0F});
    struct Case {
        const char* name;
        Bytes data;
        int kind;
    } cases[] = {
        {"empty", {}, kVgaEmpty},
        {"one byte", {'^'}, kVgaRaw},
        {"end screen", screen, kVgaEndScreen},
        {"4008 bytes, wrong seventh byte", with(4008, 0x20, {0xFD, 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0E}), kVgaDemo},
        {"4008 bytes, wrong seventh byte, caret", with(4008, 0, {'^', 0x00, 0xB8, 0x00, 0x00, 0xA0, 0x0E}), kVgaEndArt},
        {"768 bytes of text", with(768, 'A'), kVgaPalette},
        {"768 bytes starting with a caret", with(768, 0, {'^'}), kVgaPalette},
        {"end-art with a zero", with(100, 0, {'^', 'P'}), kVgaEndArt},
        {"text", with(100, 'x'), kVgaText},
        {"long text", with(9000, 'x'), kVgaText},
        {"demo", with(100, 0, {3}), kVgaDemo},
        {"demo of 8192 bytes", with(8192, 0), kVgaDemo},
        {"binary of 8193 bytes", with(8193, 0), kVgaRaw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyChunk(c.data.data(), c.data.size()), c.kind);
    }
}

TEST(ChunkOrder, RebuiltByKind) {
    VgaKindCounts counts{};
    counts[kVgaFont] = 2;
    counts[kVgaPicture] = 2;
    counts[kVgaRaw] = 1;
    counts[kVgaPalette] = 2;
    counts[kVgaDemo] = 1;
    counts[kVgaEndScreen] = 1;
    counts[kVgaText] = 1;
    counts[kVgaEndArt] = 1;
    // Empty chunks get no place in the rebuilt order: the other counts add up to the eleven
    // references expected below.
    counts[kVgaEmpty] = 5;
    // The second number counts within its kind from 0, so chunks of one kind keep their order
    // while the kinds are regrouped.
    const std::vector<VgaChunkRef> expectedRebuilt = {{kVgaFont, 0},    {kVgaFont, 1},      {kVgaPicture, 0},
                                                      {kVgaPicture, 1}, {kVgaRaw, 0},       {kVgaDemo, 0},
                                                      {kVgaEndArt, 0},  {kVgaEndScreen, 0}, {kVgaPalette, 0},
                                                      {kVgaPalette, 1}, {kVgaText, 0}};
    EXPECT_EQ(RebuiltChunkOrder(counts), expectedRebuilt) << "palettes read before the demos are written after them";
}

TEST(VgaGraphBuilder, LaysOutChunksAndTheirHead) {
    Huffman h;
    const HuffmanDict d = OneBitDict();
    const Bytes expanded = {1, 0, 1, 1, 0, 0, 0, 0, 1};
    const Bytes raw = {0x11, 0x22, 0x33};
    VgaGraphBuilder b;
    EXPECT_EQ(b.AddExpanded(expanded.data(), expanded.size(), h, d), 0u);
    // An empty chunk still has a real offset and takes four bytes, its length of zero. AddStored
    // without bytes takes no room and is marked absent with 0xFFFFFF.
    b.AddEmpty();
    b.AddStored(raw);
    b.AddStored({});
    const Bytes three = {2, 1, 0};
    // The result counts the bytes without a code. The chunk is added all the same and takes bytes
    // 13 to 17, four of length and one of bits.
    EXPECT_EQ(b.AddExpanded(three.data(), three.size(), h, d), 1u) << "2 has no code";
    EXPECT_EQ(b.ChunkCount(), 5u);

    Bytes graph, head;
    ASSERT_TRUE(b.Finish(graph, head));
    // Five chunks and the closing offset, three bytes each. Without the closing one the last chunk
    // would have no end.
    ASSERT_EQ(head.size(), 3u * 6);
    const std::vector<std::int32_t> offsets = ReadVgaHead(head);
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 6, 10, 0xFFFFFF, 13, 18}));
    EXPECT_EQ(offsets.back(), static_cast<std::int32_t>(graph.size()));
    // Bits fill each byte from the lowest up: 1, 0, 1, 1, 0, 0, 0, 0 gives 0b00001101, and the
    // ninth bit opens a second byte.
    EXPECT_EQ(Bytes(graph.begin(), graph.begin() + 6), Cat({Le32(9), {0b00001101, 0b1}}));
    EXPECT_EQ(Bytes(graph.begin() + 6, graph.begin() + 10), Le32(0));
    EXPECT_EQ(StoredChunk(graph, offsets, 2).Bytes(), raw) << "stored bytes are kept, up to the next real offset";
    EXPECT_EQ(StoredChunk(graph, offsets, 3).size, 0u);
    Bytes back;
    EXPECT_TRUE(ExpandChunk(StoredChunk(graph, offsets, 0), h, d, back));
    EXPECT_EQ(back, expanded);
}

TEST(VgaGraphBuilder, RefusesFilesPastTheOffsetRange) {
    VgaGraphBuilder b;
    // Ends at 0xFFFFFE, the largest offset below the absent marker.
    b.AddStored(Bytes(0xFFFFFE, 1));
    Bytes graph, head = {5};
    EXPECT_TRUE(b.Finish(graph, head));
    // The builder can be added to after Finish. This one byte moves the end to 0xFFFFFF.
    b.AddStored({1});
    graph.clear();
    // Set again to show that a refused Finish leaves head as it was.
    head = {5};
    EXPECT_FALSE(b.Finish(graph, head)) << "an end offset of 0xFFFFFF reads as an absent chunk";
    EXPECT_EQ(head, Bytes{5});
}

// A chain of eight nodes gives bytes 0 and 1 nine bits each: 58253 of them compress to 65535
// bytes, 58254 to 65536.
TEST(Check64K, LimitIsInclusive) {
    HuffmanDict d{};
    // Nodes 254 down to 247 send bit 0 to the next node and bit 1 to a leaf, 200 to 207, that the
    // data does not use. Node 246 is reached after eight bits, so its two leaves have nine.
    for (int depth = 0; depth < 8; ++depth) {
        d[static_cast<std::size_t>(2 * (254 - depth))] = Node(253 - depth);
        d[static_cast<std::size_t>(2 * (254 - depth) + 1)] = static_cast<std::uint16_t>(200 + depth);
    }
    d[2 * 246] = 1;  // nine bits
    d[2 * 246 + 1] = 0;
    Huffman h;
    // 58253 * 9 = 524277 bits, which round up to 65535 bytes. One more byte makes 524286 bits,
    // which round up to 65536.
    const Bytes fits(58253, 1), over(58254, 0);
    EXPECT_TRUE(FitsIn64K(fits.data(), fits.size(), h, d));
    EXPECT_FALSE(FitsIn64K(over.data(), over.size(), h, d));
    const Bytes uncodable = {1, 1, 5};
    EXPECT_FALSE(FitsIn64K(uncodable.data(), uncodable.size(), h, d)) << "byte 5 has no code";
}

}  // namespace

namespace {

// A claimed length far beyond what one stored byte decodes reserves no more than that byte can
// give: a table of such chunks took a gigabyte.
TEST(VgaStoredChunk, AnExpansionTakesNoMoreRoomThanItsBitsDecode) {
    Huffman h;
    const HuffmanDict d = OneBitDict();
    // Eight bits of one-bit codes give eight bytes, so the expansion fails far short of the 65536
    // claimed and keeps those eight.
    const Bytes stored = Cat({Le32(65536), {0xFF}});
    Bytes out;
    EXPECT_FALSE(ExpandChunk(StoredChunk(stored, {0, static_cast<std::int32_t>(stored.size())}, 0), h, d, out));
    EXPECT_EQ(out, Bytes(8, 1));
    // Checks the capacity because room reserved for the claimed length would not show in the size.
    EXPECT_LE(out.capacity(), 8u);
}

TEST(VgaChunkBudget, ChunksPastFourTimesTheFileAreEmpty) {
    // A file of 10 bytes; the budget is 40.
    struct Case {
        const char* name;
        // The last offset only closes the span before it, so there is one span fewer than offsets.
        // Where the offsets step back, as from 10 to 0, the span is empty and costs nothing.
        std::vector<std::int32_t> offsets;
        std::vector<std::size_t> sizes;  // of each bounded span
        int overBudget;
    } cases[] = {
        {"apart", {0, 4, 10}, {4, 6}, 0},
        {"the same bytes four times", {0, 10, 0, 10, 0, 10, 0, 10}, {10, 0, 10, 0, 10, 0, 10}, 0},
        {"the same bytes five times", {0, 10, 0, 10, 0, 10, 0, 10, 0, 10}, {10, 0, 10, 0, 10, 0, 10, 0, 0}, 1},
        {"a small one after one past the budget",
         {0, 9, 0, 9, 0, 9, 0, 9, 5, 10, 9, 10},
         {9, 0, 9, 0, 9, 0, 9, 0, 0, 0, 1},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VgaDamage damage;
        // The budget is spent in chunk order, and a chunk that would pass it is left empty without
        // using any. In the last case four spans of 9 use 36, the span from 5 to 10 would make 41
        // and is dropped, and the single byte after it still fits at 37.
        const std::vector<VgaChunkSpan> spans = BoundedChunkSpans(c.offsets, 10, damage);
        std::vector<std::size_t> sizes;
        for (const VgaChunkSpan& s : spans)
            sizes.push_back(s.end - s.begin);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(damage.OverBudget, c.overBudget);
    }
    VgaDamage damage;
    damage.OverBudget = 3;
    EXPECT_EQ(DescribeVgaDamage(damage, "VGAGRAPH.WL1"),
              std::vector<std::string>{
                  "3 chunks repeat bytes of other chunks beyond 4 times the size of VGAGRAPH.WL1 and were left empty"});
}

}  // namespace
