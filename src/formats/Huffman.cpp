#include "formats/Huffman.h"

namespace {
constexpr std::uint16_t kCookOffset = 3744;
}

void Huffman::CookDict(HuffmanDict& dict) {
    for (std::uint16_t& v : dict)
        if (v >= 256)
            v = static_cast<std::uint16_t>(v + kCookOffset);
}

void Huffman::UnCookDict(HuffmanDict& dict) {
    for (std::uint16_t& v : dict)
        if (v >= kCookOffset)
            v = static_cast<std::uint16_t>(v - kCookOffset);
}
