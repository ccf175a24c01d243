// SPDX-License-Identifier: GPL-3.0-or-later
// The VGAGRAPH codec (input: 1020 bytes of VGADICT, then compressed bits): the table decoder
// against the one that walks the tree bit by bit, and compressing what was decoded.
#include <algorithm>

#include "FuzzSupport.h"
#include "formats/Huffman.h"

// Takes the dictionary from the front of the input and decodes the rest with both decoders, which
// must agree on the count and the bytes. The result is then compressed with the same dictionary
// and expanded again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t dictBytes = std::min(size, kHuffmanDictBytes);
    HuffmanDict dict = ReadHuffmanDict(data, dictBytes);
    Huffman::CookDict(dict);
    const std::uint8_t* bits = data + dictBytes;
    const std::size_t length = size - dictBytes;
    // Ten bytes of bits give room for 56, fewer than the 80 one-bit codes they could hold, so a
    // full output buffer is tried too.
    const std::size_t count = 4 * length + 16;

    Huffman huffman;
    Bytes table(count), walked(count);
    const std::size_t n = huffman.Expand(bits, length, table.data(), count, dict);
    Check(n == Huffman::ExpandBitwise(bits, length, walked.data(), count, dict), "both decoders decode as much");
    Check(std::equal(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(n), walked.begin()),
          "both decoders decode the same bytes");
    // This writes into table again, so the n bytes compressed below are the ones it leaves there.
    const std::size_t all = huffman.ExpandAll(bits, length, table.data(), count, dict);
    Check(all == Huffman::ExpandAllBitwise(bits, length, walked.data(), count, dict) &&
              std::equal(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(all), walked.begin()),
          "both decoders decode every bit the same");

    Bytes compressed;
    std::size_t uncoded = 0;
    const std::size_t packed = huffman.Compress(table.data(), n, compressed, dict, &uncoded);
    // A byte without a code in this dictionary cannot survive the round trip.
    if (uncoded != 0)
        return 0;
    Bytes again(n);
    Check(huffman.Expand(compressed.data(), packed, again.data(), n, dict) == n &&
              std::equal(again.begin(), again.end(), table.begin()),
          "compressed bytes expand to themselves");
    return 0;
}
