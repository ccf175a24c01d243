// SPDX-License-Identifier: GPL-3.0-or-later
// The VGAGRAPH Huffman codec with the game's fixed tree from VGADICT.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// 255 nodes of two children, node 0 first; the file form refers to node n as 256 + n.
using HuffmanDict = std::array<std::uint16_t, 510>;

inline constexpr std::size_t kHuffmanDictBytes = 1020;
inline constexpr int kHuffmanRoot = 254;
inline constexpr int kHuffmanMaxCodeBits = 24;

// The file form from the first 1020 bytes of VGADICT; missing bytes read as 0.
HuffmanDict ReadHuffmanDict(const std::uint8_t* bytes, std::size_t length);

class Huffman {
public:
    // File form to internal form: node references (256 and up) get 3744 added.
    static void CookDict(HuffmanDict& dict);
    // The reverse: every value of 3744 or more loses 3744.
    static void UnCookDict(HuffmanDict& dict);

    // Fills codeLength and code from `nodes` (file form), starting at `node` with `depth` bits
    // taken and their `prefix` (first bit in bit 0). Codes are at most 24 bits; subtrees below
    // are not visited. Every node is entered at most once, and a reference to the node itself
    // or outside the 255 nodes is not followed, so any dictionary ends.
    void BuildCodes(int node, int depth, std::uint32_t prefix);

    // Encodes `length` bytes of `source` with `dict` (internal form). `output` becomes the
    // compressed bytes followed by 4 zero bytes of slack; returns the number of compressed
    // bytes: bits / 8 + 1 (a spare byte when the code ends on a byte boundary), 0 for no
    // source bytes. A byte value without a code adds no bits; `uncoded`, when given, counts them.
    std::size_t Compress(const std::uint8_t* source, std::size_t length, std::vector<std::uint8_t>& output,
                         const HuffmanDict& dict, std::size_t* uncoded = nullptr);

    // Decodes `count` bytes into `output` (room for `count`). Returns how many were decoded:
    // fewer when the input ends first or the walk meets a child that refers to its own node or
    // to no node, which ends the decode.
    std::size_t Expand(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output, std::size_t count,
                       const HuffmanDict& dict);
    // Decodes every bit of the input, stopping early only when `capacity` bytes are written or
    // the walk ends as above; the zero bits after the last code decode like any others.
    std::size_t ExpandAll(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                          std::size_t capacity, const HuffmanDict& dict);

    // The same two decodes walking the tree one bit at a time, without tables.
    static std::size_t ExpandBitwise(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                                     std::size_t count, const HuffmanDict& dict);
    static std::size_t ExpandAllBitwise(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                                        std::size_t capacity, const HuffmanDict& dict);

    HuffmanDict nodes{};                          // working copy in file form
    std::array<std::uint16_t, 256> codeLength{};  // 0 = no code
    std::array<std::uint32_t, 256> code{};        // first bit in bit 0

private:
    struct TableEntry {
        std::uint8_t value;  // the byte decoded, or the node reached after all table bits
        std::uint8_t bits;   // bits taken by a leaf
        std::uint8_t kind;   // see Huffman.cpp
        std::uint8_t unused;
    };
    void VisitCodes(int node, int depth, std::uint32_t prefix);
    void FillTable(int node, int depth, std::uint32_t prefix);
    void PrepareTable(const HuffmanDict& dict);
    std::size_t Decode(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output, std::size_t limit,
                       const HuffmanDict& dict);

    std::array<bool, 255> entered_{};
    std::vector<TableEntry> table_;
    HuffmanDict tableDict_{};
};

// The code length of every byte value under `dict` (internal form), 0 for a value without a code,
// when the decoder reaches each value by one code only: no value at two leaves, no node reached
// twice and no code past 24 bits. A chunk that then expands whole was stored with exactly these
// codes, which Compress gives too. Nullopt for any other tree.
std::optional<std::array<std::uint8_t, 256>> UniqueCodeLengths(const HuffmanDict& dict);

// The compressed bytes Compress gives for `length` bytes with these code lengths (bits / 8 + 1,
// 0 for none); nullopt when one of the bytes has no code.
std::optional<std::size_t> CompressedBytes(const std::array<std::uint8_t, 256>& lengths, const std::uint8_t* data,
                                           std::size_t length);
