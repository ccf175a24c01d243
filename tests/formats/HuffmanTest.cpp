// SPDX-License-Identifier: GPL-3.0-or-later
// The Huffman codec: codes, the bit order, the 24-bit limit, malformed trees, and the table
// decoder against the bit-by-bit walk.
#include <gtest/gtest.h>

#include <random>

#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Exercises the Huffman codec in both directions and holds the table decoder to the results of the
// plain bit-by-bit walk. A dictionary has 255 nodes with two children each, and node 254 is the
// root. A child below 256 is a leaf; a reference to node n is 256 + n in the file form and 4000 +
// n in the cooked form that the decoders take, which is the number Node gives. The helpers build
// dictionaries ranging from small trees to random garbage, and ExpandBoth and ExpandAllBoth feed
// one input to both decoders.
constexpr std::uint16_t Node(int n) { return static_cast<std::uint16_t>(4000 + n); }

// A dictionary in internal form whose unused nodes all hold leaf 0.
HuffmanDict Dict(std::initializer_list<std::pair<int, std::pair<std::uint16_t, std::uint16_t>>> nodes) {
    HuffmanDict d{};
    for (const auto& [n, children] : nodes) {
        // Entry 2n is the child taken on bit 0 and entry 2n + 1 the child taken on bit 1.
        d[static_cast<std::size_t>(2 * n)] = children.first;
        d[static_cast<std::size_t>(2 * n + 1)] = children.second;
    }
    return d;
}

// The smallest useful tree: 65 is the single bit 0 and 66 the single bit 1, so expected bytes can
// be worked out by hand.
const HuffmanDict kTwoLeaves = Dict({{254, {65, 66}}});

// A chain from the root: the node at depth k has leaf k + 1 on bit 1 and the next node on bit 0;
// the node at depth 24 has leaves 100 (bit 0) and 25 (bit 1) at depth 25.
HuffmanDict DeepChain() {
    HuffmanDict d{};
    for (int depth = 0; depth < 24; ++depth) {
        const int node = 254 - depth;
        d[static_cast<std::size_t>(2 * node)] = Node(node - 1);
        // Leaf depth + 1 is reached by depth zero bits and then a one, so each of the values 1 to
        // 24 equals the length of its own code.
        d[static_cast<std::size_t>(2 * node + 1)] = static_cast<std::uint16_t>(depth + 1);
    }
    d[2 * 230] = 100;
    d[2 * 230 + 1] = 25;
    return d;
}

// A random full tree over all 256 byte values, node 254 the root.
HuffmanDict RandomTree(std::mt19937& rng) {
    std::vector<std::uint16_t> items(256);
    for (int v = 0; v < 256; ++v)
        items[static_cast<std::size_t>(v)] = static_cast<std::uint16_t>(v);
    HuffmanDict d{};
    // Each round takes two items out of the pool and puts one back. After 255 rounds 256 - 255 = 1
    // item is left, node 254, so every leaf and every other node has exactly one parent.
    for (int node = 0; node < 255; ++node) {
        for (int child = 0; child < 2; ++child) {
            // The range is set up anew for each pick because the pool has just become smaller.
            std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
            const std::size_t at = pick(rng);
            d[static_cast<std::size_t>(2 * node + child)] = items[at];
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
        }
        // The node enters the pool only after its children are drawn, so it cannot contain itself,
        // and references point only to nodes with lower numbers.
        items.push_back(Node(node));
    }
    return d;
}

// Anything at all: leaves, references, references to the node itself and values that refer to
// no node.
HuffmanDict RandomGarbage(std::mt19937& rng) {
    HuffmanDict d{};
    std::uniform_int_distribution<int> kind(0, 9), leaf(0, 255), node(0, 254), any(0, 65535);
    for (std::size_t i = 0; i < d.size(); ++i) {
        // Of ten equally likely kinds, 0 to 3 give a leaf, 4 to 7 a reference to some node, 8 a
        // reference to the node that owns this entry, which is i / 2, and 9 any 16-bit value.
        const int k = kind(rng);
        d[i] = static_cast<std::uint16_t>(k < 4    ? leaf(rng)
                                          : k < 8  ? Node(node(rng))
                                          : k == 8 ? Node(static_cast<int>(i / 2))
                                                   : any(rng));
    }
    return d;
}

Bytes RandomBytes(std::mt19937& rng, std::size_t n) {
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes b(n);
    for (auto& v : b)
        v = static_cast<std::uint8_t>(byte(rng));
    return b;
}

// Holds the output of the table decoder and of the bitwise walk for the same input; the tests
// expect the two to be equal.
struct Decoded {
    Bytes table, bitwise;
};

// Asks both decoders for count bytes. Each buffer starts at the full size and is then cut to the
// number of bytes reported, so a decode that ended early compares as shorter and not as padded
// with zeros.
Decoded ExpandBoth(Huffman& h, const Bytes& in, std::size_t count, const HuffmanDict& d) {
    Decoded r{Bytes(count), Bytes(count)};
    r.table.resize(h.Expand(in.data(), in.size(), r.table.data(), count, d));
    r.bitwise.resize(Huffman::ExpandBitwise(in.data(), in.size(), r.bitwise.data(), count, d));
    return r;
}

// Does the same for the calls that have no wanted length and go on until the input or the capacity
// runs out. Each decoded byte uses at least one bit, so a capacity of eight times the input size
// cannot be the limit.
Decoded ExpandAllBoth(Huffman& h, const Bytes& in, std::size_t capacity, const HuffmanDict& d) {
    Decoded r{Bytes(capacity), Bytes(capacity)};
    r.table.resize(h.ExpandAll(in.data(), in.size(), r.table.data(), capacity, d));
    r.bitwise.resize(Huffman::ExpandAllBitwise(in.data(), in.size(), r.bitwise.data(), capacity, d));
    return r;
}

TEST(Huffman, TwoLeafTree) {
    Huffman h;
    const Bytes source = {65, 66, 66, 65};
    Bytes out;
    // Codes fill a byte from bit 0 upward: 65, 66, 66, 65 are the bits 0, 1, 1, 0, which make
    // 0x06. The return value counts only the bytes that matter, while the vector also holds the
    // slack.
    ASSERT_EQ(h.Compress(source.data(), source.size(), out, kTwoLeaves), 1u);
    ASSERT_EQ(out.size(), 5u) << "one byte and the four bytes of slack";
    EXPECT_EQ(out, (Bytes{0x06, 0, 0, 0, 0}));

    const Bytes in = {0x06};
    const Decoded four = ExpandBoth(h, in, 4, kTwoLeaves);
    EXPECT_EQ(four.table, source);
    EXPECT_EQ(four.bitwise, source);
    // Without a wanted length all eight bits of the byte are decoded, four more than the source
    // had.
    const Decoded all = ExpandAllBoth(h, in, 64, kTwoLeaves);
    EXPECT_EQ(all.table, (Bytes{65, 66, 66, 65, 65, 65, 65, 65})) << "the zero bits of padding decode as 65";
    EXPECT_EQ(all.bitwise, all.table);
}

// The game fetches the next byte right after using bit 7, so a code that ends on a byte
// boundary is followed by one spare zero byte; every other length keeps its last partial byte.
TEST(Huffman, ACodeEndingOnAByteBoundaryGetsASpareByte) {
    const struct {
        std::size_t bits;
        std::size_t bytes;
    } cases[] = {{1, 1}, {7, 1}, {8, 2}, {9, 2}, {15, 2}, {16, 3}, {17, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        Huffman h;
        const Bytes source(c.bits, 66);  // one bit each, all ones
        Bytes out;
        ASSERT_EQ(h.Compress(source.data(), source.size(), out, kTwoLeaves), c.bytes);
        for (std::size_t i = 0; i < c.bytes; ++i) {
            // Gives the number of one bits due in byte i. For 9 bits, byte 0 has eight (0xFF) and
            // byte 1 has one (0x01). The inner min stops the unsigned subtraction from wrapping
            // when the byte lies past the last bit.
            const std::size_t ones = std::min<std::size_t>(8, c.bits - std::min(c.bits, 8 * i));
            EXPECT_EQ(out[i], static_cast<std::uint8_t>((1u << ones) - 1)) << "byte " << i;
        }
        // Only the counted bytes are passed on, without the slack, so the decoders have to manage
        // with exactly the length that Compress returned.
        const Decoded back = ExpandBoth(h, Bytes(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(c.bytes)),
                                        c.bits, kTwoLeaves);
        EXPECT_EQ(back.table, source);
        EXPECT_EQ(back.bitwise, source);
    }
}

TEST(Huffman, CodesStopAt24Bits) {
    Huffman h;
    h.nodes = DeepChain();
    // BuildCodes is run on the file form of the tree, starting at the root, so the cooked chain
    // has to be converted back first. Compress below takes the cooked form.
    Huffman::UnCookDict(h.nodes);
    h.BuildCodes(254, 0, 0);
    EXPECT_EQ(h.codeLength[1], 1);
    EXPECT_EQ(h.code[1], 1u);
    EXPECT_EQ(h.codeLength[3], 3);
    EXPECT_EQ(h.code[3], 0b100u) << "two zero bits, then a one, first bit in bit 0";
    EXPECT_EQ(h.codeLength[24], 24);
    // The code is 23 zero bits and then a one, and since the first bit is bit 0, the one lands in
    // bit 23.
    EXPECT_EQ(h.code[24], 1u << 23);
    EXPECT_EQ(h.codeLength[25], 0) << "a leaf at depth 25 gets no code";
    EXPECT_EQ(h.codeLength[100], 0);

    Bytes out;
    std::size_t uncoded = 0;
    // Byte 25 has no code, so it is counted in uncoded and skipped, and the bytes around it are
    // still written: 25 bits, which take 4 bytes.
    const Bytes source = {24, 25, 1};
    EXPECT_EQ(h.Compress(source.data(), source.size(), out, DeepChain(), &uncoded), 4u) << "24 + 1 bits";
    EXPECT_EQ(uncoded, 1u);
    Bytes back(2);
    back.resize(h.Expand(out.data(), 4, back.data(), 2, DeepChain()));
    EXPECT_EQ(back, (Bytes{24, 1})) << "the byte without a code is lost";
}

TEST(Huffman, CompressingNothing) {
    Huffman h;
    // The vector starts with old content to show that Compress replaces it and does not append.
    // With no source only the four slack bytes are left.
    Bytes out = {9, 9, 9};
    EXPECT_EQ(h.Compress(nullptr, 0, out, kTwoLeaves), 0u);
    EXPECT_EQ(out, (Bytes{0, 0, 0, 0}));
}

TEST(Huffman, CookingRoundTrip) {
    HuffmanDict file{};
    // The values stand at the borders of the conversion: 255 is the last leaf, 256 the first
    // reference, and 510 the root, which cooks to 4254. 61791 is the largest that does not wrap,
    // since 61791 + 3744 = 65535.
    const std::uint16_t values[] = {0, 65, 255, 256, 300, 509, 510, 3743, 3744, 61791};
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = values[i % std::size(values)];
    HuffmanDict d = file;
    Huffman::CookDict(d);
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (file[i] < 256)
            EXPECT_EQ(d[i], file[i]) << "leaves never change";
        else
            EXPECT_EQ(d[i], file[i] + 3744);
    }
    Huffman::UnCookDict(d);
    EXPECT_EQ(d, file);
}

// Each walk ends at a child that refers to its own node or outside the nodes, with what it
// decoded before.
TEST(Huffman, MalformedTreesEndTheDecode) {
    // Inputs are read from bit 0 up. In the first case 0b00000100 gives 0, 0, 1: two leaves 7, and
    // then the root's reference to itself ends the walk. In the loop case the first four zeros
    // circle between the two nodes without output, then 1, 1 and 0 1 give 1, 1, 2, the next byte
    // gives 1, and its remaining zeros circle until the input ends.
    struct Case {
        const char* name;
        HuffmanDict dict;
        Bytes input;
        Bytes expected;
    } cases[] = {
        {"root refers to itself", Dict({{254, {7, Node(254)}}}), {0b00000100}, {7, 7}},
        {"child past the nodes", Dict({{254, {7, Node(255)}}}), {0b11111010}, {7}},
        {"value between leaves and nodes", Dict({{254, {7, 3999}}}), {0b00000010}, {7}},
        {"a loop of two nodes only takes bits",
         Dict({{254, {Node(3), 1}}, {3, {Node(254), 2}}}),
         {0b10110000, 0b00000001},
         {1, 1, 2, 1}},
    };
    Huffman h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fifty bytes are asked for, far more than expected, so it is the tree or the end of the
        // input that stops the decode and not the count.
        const Decoded r = ExpandBoth(h, c.input, 50, c.dict);
        EXPECT_EQ(r.table, c.expected);
        EXPECT_EQ(r.bitwise, c.expected);
    }
}

// The encoder gives no code to a byte the decoder cannot reach: a cooked child of 256..3999
// (a VGADICT entry of 62048 or more wraps to one when cooked) ends both walks.
TEST(Huffman, ChildrenThatEndTheDecodeGiveNoCodes) {
    HuffmanDict wrapped{};
    wrapped[2 * 254] = 7;
    // 65536 - 3744 + 300 is 62092, and cooking adds 3744 and wraps it to 300, which is neither a
    // leaf nor a cooked reference.
    wrapped[2 * 254 + 1] = static_cast<std::uint16_t>(65536 - 3744 + 300);
    // In file form 300 would mean node 44, as 256 + 44 = 300. The leaves placed there catch an
    // encoder that follows the wrapped value, because 9 would then get a code.
    wrapped[2 * 44] = 9;
    wrapped[2 * 44 + 1] = 10;
    Huffman::CookDict(wrapped);
    ASSERT_EQ(wrapped[2 * 254 + 1], 300);
    const HuffmanDict cases[] = {wrapped, Dict({{254, {7, 3999}}})};
    Huffman h;
    for (const HuffmanDict& dict : cases) {
        const Bytes source = {7, 9, 255, 7};
        Bytes out;
        std::size_t uncoded = 0;
        const std::size_t n = h.Compress(source.data(), source.size(), out, dict, &uncoded);
        // The bytes 9 and 255 have no code, so only the two 7s are written and come back.
        EXPECT_EQ(uncoded, 2u);
        Bytes back(2);
        EXPECT_EQ(h.Expand(out.data(), n, back.data(), back.size(), dict), 2u);
        EXPECT_EQ(back, (Bytes{7, 7}));
    }
}

TEST(Huffman, ExpandStopsAtTheEndOfItsInput) {
    Huffman h;
    const Bytes in = {0xFF, 0xFF};
    // Two bytes hold 16 one-bit codes, so the input ends long before the 1000 bytes asked for, and
    // the result has 16 entries.
    const Decoded r = ExpandBoth(h, in, 1000, kTwoLeaves);
    EXPECT_EQ(r.table, Bytes(16, 66));
    EXPECT_EQ(r.bitwise, r.table);
    // Here the capacity is the limit: 5 of the 16 possible bytes are written.
    const Decoded capped = ExpandAllBoth(h, in, 5, kTwoLeaves);
    EXPECT_EQ(capped.table, Bytes(5, 66));
    EXPECT_EQ(capped.bitwise, capped.table);
}

TEST(Huffman, TableDecoderMatchesTheBitwiseWalkOnRandomDictionaries) {
    // The fixed seed repeats the same sequence with a given standard library, so a round number in
    // a failure points to the same case on the next run.
    std::mt19937 rng(11);
    Huffman h;
    for (int round = 0; round < 300; ++round) {
        // Even rounds use a proper full tree and odd ones a garbage dictionary, so agreement is
        // tested on ordinary decodes and on those that stop at a bad child.
        const bool garbage = round % 2 == 1;
        const HuffmanDict d = garbage ? RandomGarbage(rng) : RandomTree(rng);
        const Bytes in = RandomBytes(rng, 1 + static_cast<std::size_t>(rng() % 700));
        // The count runs from 0 to 2999 and does not depend on the input size, so a decode may end
        // at either limit, and asking for nothing is possible too.
        const std::size_t count = rng() % 3000;
        const Decoded some = ExpandBoth(h, in, count, d);
        ASSERT_EQ(some.table, some.bitwise) << "round " << round;
        const Decoded all = ExpandAllBoth(h, in, 8 * in.size(), d);
        ASSERT_EQ(all.table, all.bitwise) << "round " << round;
    }
}

TEST(Huffman, RandomTreesRoundTrip) {
    std::mt19937 rng(5);
    Huffman h;
    for (int round = 0; round < 50; ++round) {
        const HuffmanDict d = RandomTree(rng);
        const Bytes source = RandomBytes(rng, static_cast<std::size_t>(rng() % 5000));
        Bytes packed;
        std::size_t uncoded = 0;
        const std::size_t n = h.Compress(source.data(), source.size(), packed, d, &uncoded);
        // A random tree can be deeper than 24 levels, and values below that depth get no code. The
        // expected result is therefore the source without them, judged by the code lengths that
        // Compress has just left in h.
        Bytes expected;
        for (std::uint8_t v : source)
            if (h.codeLength[v] != 0)
                expected.push_back(v);
        EXPECT_EQ(uncoded, source.size() - expected.size());
        Bytes back(expected.size());
        back.resize(h.Expand(packed.data(), n, back.data(), back.size(), d));
        ASSERT_EQ(back, expected) << "round " << round;
    }
}

Bytes ReadBytes(const fs::path& file) {
    const std::string text = ReadText(file);
    return Bytes(text.begin(), text.end());
}

// Every shareware chunk decodes the same both ways, and compresses back to the same bytes.
TEST(HuffmanShareware, EveryChunkDecodesAndRoundTrips) {
    REQUIRE_SHAREWARE();
    const Bytes dictFile = ReadBytes(SharewareDir() / "VGADICT.WL1");
    HuffmanDict dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    // The dictionary is read in its file form, so it has to be cooked once before it can be used
    // to expand or compress.
    Huffman::CookDict(dict);
    const Bytes graph = ReadBytes(SharewareDir() / "VGAGRAPH.WL1");
    const std::vector<std::int32_t> offsets = ReadVgaHead(ReadBytes(SharewareDir() / "VGAHEAD.WL1"));
    ASSERT_EQ(offsets.size(), 157u);

    Huffman h;
    int decoded = 0;
    // The last offset only marks the end of the file, so 157 offsets give 156 chunks. Adding to i
    // instead of subtracting from the size also avoids a wrap on an empty list.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        SCOPED_TRACE("chunk " + std::to_string(i));
        const VgaStoredChunk c = StoredChunk(graph, offsets, i);
        const Bytes in = c.Bytes();
        // When the stored length is not usable as a size, 20000 is the number of bytes to ask for.
        // Such a chunk is checked only for agreement of the two decoders, not for its size or its
        // round trip.
        const std::size_t count = c.LengthInRange() ? static_cast<std::size_t>(c.storedLength) : 20000;
        // The first four bytes of a chunk are its stored length, and the compressed bits start
        // after them.
        const Bytes compressed(in.begin() + 4, in.end());
        const Decoded r = ExpandBoth(h, compressed, count, dict);
        ASSERT_EQ(r.table, r.bitwise);
        const Decoded all = ExpandAllBoth(h, compressed, 8 * compressed.size(), dict);
        ASSERT_EQ(all.table, all.bitwise);
        if (!c.LengthInRange())
            continue;
        ASSERT_EQ(r.table.size(), count);
        ++decoded;
        Bytes packed;
        std::size_t uncoded = 0;
        const std::size_t n = h.Compress(r.table.data(), r.table.size(), packed, dict, &uncoded);
        // Each of these bytes was reached through this tree, so each one must have a code on the
        // way back.
        EXPECT_EQ(uncoded, 0u);
        Bytes back(count);
        ASSERT_EQ(h.Expand(packed.data(), n, back.data(), count, dict), count);
        EXPECT_EQ(back, r.table);
    }
    EXPECT_EQ(decoded, 155) << "all but the 8x8 tile chunk";
}

// Stored chunks are kept only under a tree whose every byte value has one code: then the bits
// of a chunk that expands whole are exactly the codes Compress gives.
TEST(HuffmanCodes, UniqueCodeLengthsOnlyForATreeOfOneCodePerValue) {
    // Node 254 (the root): 'a' and node 253; node 253: 'b' and 'c'.
    HuffmanDict plain{};
    // Bit 0 at the root is the whole code of 'a', while 'b' and 'c' lie one node further down and
    // take two bits each.
    plain[2 * 254] = 'a';
    // This is a reference in file form, 256 + n for node n; the loop below cooks a copy of each
    // dictionary before it is used.
    plain[2 * 254 + 1] = 256 + 253;
    plain[2 * 253] = 'b';
    plain[2 * 253 + 1] = 'c';
    HuffmanDict twoLeaves = plain;
    // The value 'a' now has two codes, the single bit 0 and the pair 1, 1, so its code length is
    // no longer unique.
    twoLeaves[2 * 253 + 1] = 'a';
    HuffmanDict twoPaths = plain;
    // Both bits at the root lead to node 253, which gives its leaves two codes each although each
    // leaf is stored once.
    twoPaths[2 * 254] = 256 + 253;
    HuffmanDict deadEnd = plain;
    // 0xFFFF + 3744 wraps to 3743, between the leaves and the nodes. The value 'c' then has no
    // code, which is allowed: only a second code for a value or a second way to a node rules a
    // tree out.
    deadEnd[2 * 253 + 1] = 0xFFFF;  // cooks to a value that ends the walk
    const struct {
        const char* name;
        HuffmanDict dict;
        bool unique;
    } cases[] = {{"plain", plain, true},
                 {"a value at two leaves", twoLeaves, false},
                 {"a node reached twice", twoPaths, false},
                 {"a child that ends the walk", deadEnd, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HuffmanDict cooked = c.dict;
        Huffman::CookDict(cooked);
        const auto lengths = UniqueCodeLengths(cooked);
        ASSERT_EQ(lengths.has_value(), c.unique);
        if (!lengths)
            continue;
        EXPECT_EQ((*lengths)['a'], 1);
        EXPECT_EQ((*lengths)['b'], 2);
        const std::uint8_t text[] = {'a', 'b', 'b', 'a', 'b', 'a'};  // 9 bits: 2 bytes
        Huffman codec;
        std::vector<std::uint8_t> out;
        // The size worked out from the code lengths alone must equal what Compress really writes.
        EXPECT_EQ(CompressedBytes(*lengths, text, 6), codec.Compress(text, 6, out, cooked));
        EXPECT_EQ(CompressedBytes(*lengths, text, 4), std::optional<std::size_t>(1)) << "6 bits";
        EXPECT_EQ(CompressedBytes(*lengths, text, 0), std::optional<std::size_t>(0));
        // The value 'z' is not in the tree. Where Compress skips and counts such a byte,
        // CompressedBytes gives no size at all.
        const std::uint8_t uncoded[] = {'a', 'z'};
        EXPECT_EQ(CompressedBytes(*lengths, uncoded, 2), std::nullopt);
    }
}

}  // namespace
