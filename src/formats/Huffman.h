// The VGAGRAPH Huffman codec with the game's fixed tree from VGADICT.
#pragma once

#include <array>
#include <cstdint>

// 255 nodes of two children, node 0 first; the file form refers to node n as 256 + n.
using HuffmanDict = std::array<std::uint16_t, 510>;

class Huffman {
public:
    // File form to internal form: node references (256 and up) get 3744 added.
    static void CookDict(HuffmanDict& dict);
    // The reverse: every value of 3744 or more loses 3744.
    static void UnCookDict(HuffmanDict& dict);
};
