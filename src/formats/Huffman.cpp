// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Huffman.h"

namespace {

// Moves node references from 256 + n in the file form to 4000 + n in the cooked form: node 0 goes
// from 256 to 4000, node 254 from 510 to 4254.
constexpr std::uint16_t kCookOffset = 3744;
constexpr std::uint16_t kCookedNode = 4000;
constexpr int kNodeCount = 255;

// Bits looked up at once; every decode step starts at the root, so one table from the root
// serves the whole stream.
constexpr int kTableBits = 12;
constexpr std::uint64_t kTableMask = (std::uint64_t{1} << kTableBits) - 1;

constexpr std::uint8_t kLeaf = 0;  // `value` decoded after `bits` bits
constexpr std::uint8_t kNode = 1;  // the walk goes on at node `value` after kTableBits bits
constexpr std::uint8_t kEnd = 2;   // the walk meets a child that refers to no usable node

// The node a cooked child refers to from `node`, or -1 when it ends the walk.
int CookedTarget(std::uint16_t child, int node) {
    if (child < kCookedNode)
        return -1;
    const int target = child - kCookedNode;
    // 4254 is the last usable reference, to node 254. A node that refers to itself is refused as
    // well.
    return target < kNodeCount && target != node ? target : -1;
}

// The file form the encoder walks: the reverse of the cooking, except that every cooked child
// that ends the decoder's walk (a value of 256 to 3999, which a VGADICT entry of 62048 and more
// cooks to, as the addition wraps at 16 bits) becomes a value that ends the encoder's walk too.
HuffmanDict EncoderNodes(const HuffmanDict& cooked) {
    HuffmanDict nodes = cooked;
    // This must come before UnCookDict, which would turn 3900 into the byte 156 and leave 300 to
    // be read as node 44. 0xFFFF becomes 61791, far beyond the last node, so FileTarget refuses
    // it.
    for (std::uint16_t& v : nodes)
        if (v >= 256 && v < kCookedNode)
            v = 0xFFFF;
    Huffman::UnCookDict(nodes);
    return nodes;
}

// The counterpart of CookedTarget for the file form, where 256 refers to node 0 and 510 to node
// 254.
int FileTarget(std::uint16_t child, int node) {
    const int target = child - 256;
    return target >= 0 && target < kNodeCount && target != node ? target : -1;
}

}  // namespace

HuffmanDict ReadHuffmanDict(const std::uint8_t* bytes, std::size_t length) {
    HuffmanDict dict{};
    // An entry is read only when both its bytes are present. Entries the input does not reach stay
    // 0, which decodes as the byte 0.
    for (std::size_t i = 0; i < dict.size() && 2 * i + 1 < length; ++i)
        dict[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return dict;
}

void Huffman::CookDict(HuffmanDict& dict) {
    for (std::uint16_t& v : dict)
        if (v >= 256)
            v = static_cast<std::uint16_t>(v + kCookOffset);
}

void Huffman::UnCookDict(HuffmanDict& dict) {
    // Values below 3744 are left alone, so the bytes under 256 survive the round trip.
    for (std::uint16_t& v : dict)
        if (v >= kCookOffset)
            v = static_cast<std::uint16_t>(v - kCookOffset);
}

void Huffman::BuildCodes(int node, int depth, std::uint32_t prefix) {
    // The marks belong to one walk and are cleared here. The codes are not, so Compress resets
    // them before calling.
    entered_.fill(false);
    if (node >= 0 && node < kNodeCount)
        VisitCodes(node, depth, prefix);
}

void Huffman::VisitCodes(int node, int depth, std::uint32_t prefix) {
    // The mark is not taken back on return, so a node is visited at most once per walk. That keeps
    // a dictionary with loops or shared nodes from recursing without end.
    entered_[static_cast<std::size_t>(node)] = true;
    for (int bit = 0; bit < 2; ++bit) {
        const std::uint16_t child = nodes[static_cast<std::size_t>(2 * node + bit)];
        // The bit chosen at `depth` goes to that bit position, so the path 1, 0, 1 gives the code
        // 5 with length 3.
        const std::uint32_t p = prefix | (static_cast<std::uint32_t>(bit) << depth);
        if (child < 256) {
            // A byte found at several leaves keeps the code of the leaf visited last.
            codeLength[child] = static_cast<std::uint16_t>(depth + 1);
            code[child] = p;
            continue;
        }
        const int target = FileTarget(child, node);
        if (target >= 0 && depth + 1 < kHuffmanMaxCodeBits && !entered_[static_cast<std::size_t>(target)])
            VisitCodes(target, depth + 1, p);
    }
}

std::size_t Huffman::Compress(const std::uint8_t* source, std::size_t length, std::vector<std::uint8_t>& output,
                              const HuffmanDict& dict, std::size_t* uncoded) {
    codeLength.fill(0);
    code.fill(0);
    nodes = EncoderNodes(dict);
    BuildCodes(kHuffmanRoot, 0, 0);

    std::uint64_t totalBits = 0;
    std::size_t missing = 0;
    for (std::size_t i = 0; i < length; ++i) {
        totalBits += codeLength[source[i]];
        missing += codeLength[source[i]] == 0;
    }
    if (uncoded)
        *uncoded = missing;
    // The game's decoder fetches the next byte as soon as it has used bit 7 of one, so a code
    // that ends on a byte boundary needs one byte more; nothing is stored for no source bytes.
    const std::size_t bytes = length == 0 ? 0 : static_cast<std::size_t>(totalBits / 8 + 1);
    // Each code is one 32-bit combine at its byte, hence the 4 bytes of slack.
    output.assign(bytes + 4, 0);
    std::size_t at = 0;
    unsigned bit = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned len = codeLength[source[i]];
        if (len == 0)
            continue;
        const std::uint32_t bits = code[source[i]] << bit;
        for (int k = 0; k < 4; ++k)
            output[at + static_cast<std::size_t>(k)] |= static_cast<std::uint8_t>(bits >> (8 * k));
        at += (bit + len) / 8;
        bit = (bit + len) % 8;
    }
    return bytes;
}

void Huffman::FillTable(int node, int depth, std::uint32_t prefix) {
    for (int bit = 0; bit < 2; ++bit) {
        const std::uint16_t child = tableDict_[static_cast<std::size_t>(2 * node + bit)];
        const std::uint32_t p = prefix | (static_cast<std::uint32_t>(bit) << depth);
        const int d = depth + 1;
        const int target = child < 256 ? -1 : CookedTarget(child, node);
        // Recursion stops at kTableBits levels, which also ends it for dictionaries with loops.
        if (target >= 0 && d < kTableBits) {
            FillTable(target, d, p);
            continue;
        }
        TableEntry e{};
        if (child < 256)
            e = {static_cast<std::uint8_t>(child), static_cast<std::uint8_t>(d), kLeaf, 0};
        else if (target >= 0)
            e = {static_cast<std::uint8_t>(target), static_cast<std::uint8_t>(d), kNode, 0};
        else
            e = {0, static_cast<std::uint8_t>(d), kEnd, 0};
        // The entry is repeated for every value of the bits the walk did not look at. A leaf with
        // the 3-bit code 5 fills 512 slots: 5, 13, 21 and so on.
        for (std::uint32_t rest = 0; rest < (1u << (kTableBits - d)); ++rest)
            table_[p | (rest << d)] = e;
    }
}

void Huffman::PrepareTable(const HuffmanDict& dict) {
    // The table is rebuilt only for a different dictionary. The test for an empty table covers the
    // first call, when the stored dictionary could match by chance.
    if (!table_.empty() && dict == tableDict_)
        return;
    // FillTable reads tableDict_, so the copy must be made before it runs.
    tableDict_ = dict;
    table_.assign(std::size_t{1} << kTableBits, TableEntry{});
    FillTable(kHuffmanRoot, 0, 0);
}

std::size_t Huffman::Decode(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output, std::size_t limit,
                            const HuffmanDict& dict) {
    PrepareTable(dict);
    std::uint64_t buffer = 0;
    unsigned available = 0;
    std::size_t at = 0, n = 0;
    auto refill = [&] {
        while (available <= 56 && at < inputLength) {
            buffer |= static_cast<std::uint64_t>(input[at++]) << available;
            available += 8;
        }
    };
    // Walks on bit by bit from `node` until a leaf is written; false when the walk ends.
    auto walk = [&](int node, bool moreInput) {
        for (;;) {
            if (available == 0 && moreInput)
                refill();
            if (available == 0)
                return false;
            const std::uint16_t child = dict[static_cast<std::size_t>(2 * node) + (buffer & 1)];
            buffer >>= 1;
            --available;
            if (child < 256) {
                output[n++] = static_cast<std::uint8_t>(child);
                return true;
            }
            node = CookedTarget(child, node);
            if (node < 0)
                return false;
        }
    };
    while (n < limit) {
        refill();
        if (available < static_cast<unsigned>(kTableBits))
            break;
        const TableEntry e = table_[buffer & kTableMask];
        if (e.kind == kLeaf) {
            output[n++] = e.value;
            buffer >>= e.bits;
            available -= e.bits;
            continue;
        }
        if (e.kind == kEnd)
            return n;
        buffer >>= kTableBits;
        available -= kTableBits;
        if (!walk(e.value, true))
            return n;
    }
    // Fewer bits than a table step remain and the input is spent.
    while (n < limit && available > 0)
        if (!walk(kHuffmanRoot, false))
            break;
    return n;
}

std::size_t Huffman::Expand(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output, std::size_t count,
                            const HuffmanDict& dict) {
    return Decode(input, inputLength, output, count, dict);
}

// The stream has no end mark here, so the zero bits that pad the last byte can decode to extra
// bytes if `capacity` leaves room.
std::size_t Huffman::ExpandAll(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                               std::size_t capacity, const HuffmanDict& dict) {
    return Decode(input, inputLength, output, capacity, dict);
}

std::size_t Huffman::ExpandBitwise(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                                   std::size_t count, const HuffmanDict& dict) {
    std::size_t n = 0;
    int node = kHuffmanRoot;
    for (std::size_t i = 0; i < inputLength && n < count; ++i) {
        // Bits are taken from the lowest up, as Compress writes them. `node` carries over to the
        // next input byte, since codes cross byte borders.
        for (unsigned mask = 1; mask < 256 && n < count; mask <<= 1) {
            const std::uint16_t child = dict[static_cast<std::size_t>(2 * node) + ((input[i] & mask) ? 1 : 0)];
            if (child < 256) {
                output[n++] = static_cast<std::uint8_t>(child);
                // Each finished byte sends the walk back to the root for the next code.
                node = kHuffmanRoot;
            } else if ((node = CookedTarget(child, node)) < 0) {
                return n;
            }
        }
    }
    // A code cut off by the end of the input writes nothing, so the result can be below `count`.
    return n;
}

std::size_t Huffman::ExpandAllBitwise(const std::uint8_t* input, std::size_t inputLength, std::uint8_t* output,
                                      std::size_t capacity, const HuffmanDict& dict) {
    return ExpandBitwise(input, inputLength, output, capacity, dict);
}

std::optional<std::array<std::uint8_t, 256>> UniqueCodeLengths(const HuffmanDict& dict) {
    std::array<std::uint8_t, 256> lengths{};
    std::array<bool, kNodeCount> entered{};
    struct Node {
        int node, depth;
    };
    std::vector<Node> todo{{kHuffmanRoot, 0}};
    entered[kHuffmanRoot] = true;
    while (!todo.empty()) {
        const Node at = todo.back();
        todo.pop_back();
        for (int bit = 0; bit < 2; ++bit) {
            const std::uint16_t child = dict[static_cast<std::size_t>(2 * at.node + bit)];
            if (child < 256) {
                if (lengths[child] != 0)
                    return std::nullopt;
                lengths[child] = static_cast<std::uint8_t>(at.depth + 1);
                continue;
            }
            const int target = CookedTarget(child, at.node);
            if (target < 0)
                continue;  // ends the decoder's walk: no chunk that expands whole goes there
            if (entered[static_cast<std::size_t>(target)] || at.depth + 1 >= kHuffmanMaxCodeBits)
                return std::nullopt;
            entered[static_cast<std::size_t>(target)] = true;
            todo.push_back({target, at.depth + 1});
        }
    }
    return lengths;
}

std::optional<std::size_t> CompressedBytes(const std::array<std::uint8_t, 256>& lengths, const std::uint8_t* data,
                                           std::size_t length) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (lengths[data[i]] == 0)
            return std::nullopt;
        bits += lengths[data[i]];
    }
    return length == 0 ? 0 : static_cast<std::size_t>(bits / 8 + 1);
}
