// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/MapCodec.h"

namespace {

// A code word whose high byte is one of these tags is a back reference, with the number of words
// to copy in its low byte. After 0xA7 comes one byte, the distance back from the write position;
// after 0xA8 comes a 16-bit word index from the start of the output.
constexpr std::uint8_t kNearTag = 0xA7;
constexpr std::uint8_t kFarTag = 0xA8;

class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t length) : data_(data), length_(length) {}
    // Byte and Word do no check of their own, so callers test Has first; that also keeps pos_ at
    // or below length_, without which this unsigned subtraction would wrap.
    bool Has(std::size_t n) const { return length_ - pos_ >= n; }
    std::uint8_t Byte() { return data_[pos_++]; }
    std::uint16_t Word() {
        std::uint16_t w = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return w;
    }

private:
    const std::uint8_t* data_;
    std::size_t length_;
    std::size_t pos_ = 0;
};

// Outer layer: returns the RLEW data as words (its byte length rounded down to whole words).
std::vector<std::uint16_t> CarmackExpand(const std::uint8_t* data, std::size_t length) {
    ByteReader in(data, length);
    if (!in.Has(2))
        return {};
    std::vector<std::uint16_t> out(in.Word() / 2, 0);
    std::size_t q = 0;
    while (in.Has(2) && q < out.size()) {
        const std::uint16_t w = in.Word();
        const std::uint8_t high = w >> 8;
        const std::uint8_t count = w & 0xFF;
        if (high != kNearTag && high != kFarTag) {
            out[q++] = w;
            continue;
        }
        // Count 0 is the escape for a plain word with a tag as its high byte: the bytes 00 A7 34
        // give the word 0xA734.
        if (count == 0) {
            if (!in.Has(1))
                break;
            out[q++] = static_cast<std::uint16_t>((high << 8) | in.Byte());
            continue;
        }
        std::size_t from;
        if (high == kNearTag) {
            if (!in.Has(1))
                break;
            const std::size_t distance = in.Byte();
            if (distance > q)
                break;  // before the start of the output
            from = q - distance;
        } else {
            if (!in.Has(2))
                break;
            // An index at or past q copies words that are still 0; one past the end of the output
            // copies nothing.
            from = in.Word();
        }
        // One word at a time, so that a reference overlapping its own output repeats it.
        for (int i = 0; i < count && q < out.size() && from < out.size(); ++i)
            out[q++] = out[from++];
    }
    return out;
}

}  // namespace

Plane ExpandPlane(const std::uint8_t* data, std::size_t length) {
    const std::vector<std::uint16_t> rlew = CarmackExpand(data, length);
    Plane plane{};
    std::size_t n = 0;
    std::size_t i = 1;  // the first word is the expanded plane length, not used
    while (n < plane.size() && i < rlew.size()) {
        const std::uint16_t w = rlew[i++];
        if (w != kRlewTag) {
            plane[n++] = w;
            continue;
        }
        // i stands at the run's count and i + 1 at its value; a run missing either one is dropped.
        if (i + 1 >= rlew.size())
            break;
        const std::size_t count = rlew[i];
        const std::uint16_t value = rlew[i + 1];
        i += 2;
        for (std::size_t k = 0; k < count && n < plane.size(); ++k)
            plane[n++] = value;
    }
    return plane;
}

std::vector<std::uint8_t> CompressPlane(const Plane& plane) {
    std::vector<std::uint16_t> rlew;
    rlew.reserve(3 * plane.size() + 1);
    rlew.push_back(2 * kPlaneWords);
    for (std::size_t i = 0; i < plane.size();) {
        const std::uint16_t v = plane[i];
        std::size_t k = 1;
        while (i + k < plane.size() && plane[i + k] == v)
            ++k;
        // A run takes three words, so it saves space from four equal words on. The tag value goes
        // out as a run even when alone, because ExpandPlane would read a bare tag as the start of
        // a run.
        if (k > 3 || v == kRlewTag)
            rlew.insert(rlew.end(), {kRlewTag, static_cast<std::uint16_t>(k), v});
        else
            rlew.insert(rlew.end(), k, v);
        i += k;
    }

    const std::size_t rlewBytes = 2 * rlew.size();
    std::vector<std::uint8_t> out;
    out.reserve(2 + rlewBytes + rlew.size());
    // Two bytes are enough for this length: at most 3 * 4096 + 1 words, or 24578 bytes.
    out.push_back(rlewBytes & 0xFF);
    out.push_back(rlewBytes >> 8);
    for (std::uint16_t w : rlew) {
        const std::uint8_t high = w >> 8;
        if (high == kNearTag || high == kFarTag) {
            out.insert(out.end(), {0x00, high, static_cast<std::uint8_t>(w & 0xFF)});
        } else {
            out.push_back(w & 0xFF);
            out.push_back(high);
        }
    }
    return out;
}
