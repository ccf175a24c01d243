// SPDX-License-Identifier: GPL-3.0-or-later
// VSWAP as a byte image: reading the header, tables and pages, and building a file from pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// One page as found in the file.
struct VswapPage {
    std::uint32_t Offset = 0;        // as stored
    std::uint16_t StoredLength = 0;  // as stored
    std::vector<std::uint8_t> Data;  // the bytes of the page that lie inside the file
};

// What the reader left out of a damaged file; all zero for a whole one.
struct VswapDamage {
    bool TablesCut = false;  // the file ends inside its header or page tables
    int InsideTables = 0;    // pages at offset 0 or inside the header and tables: no data
    int PastEnd = 0;         // pages starting past the end of the file: no data
    int CutAtEnd = 0;        // pages reaching past the end of the file: cut to it
    int OverBudget = 0;      // pages past the reader's limit of bytes: no data
};

struct VswapImage {
    std::uint16_t Chunks = 0;       // N
    std::uint16_t SpriteStart = 0;  // S
    std::uint16_t SoundStart = 0;   // D
    std::vector<VswapPage> Pages;   // N pages
    VswapDamage Damage;
};

// The pages together never hold more than this many times the file's size, however much
// their tables claim (pages of a whole file hold less than its size).
inline constexpr std::size_t kVswapByteLimitFactor = 4;

// Reads a VSWAP image. Nothing is refused: header words, offsets and lengths missing from a
// short file read as 0. A page keeps only the bytes that lie inside the file after its tables;
// a page at offset 0 or inside the tables, or past the reader's limit, has no data. `Damage`
// says what was left out.
VswapImage ReadVswapImage(std::span<const std::uint8_t> file);

// Fills `to` with the file's bytes from `offset` on (the range lies inside the file); false on a
// read error.
using VswapSource = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> to)>;

// The same from a file of `size` bytes read through `read` in pieces, the pages in file order,
// so that only the pages' bytes are held; false (`image` unspecified) when a read fails.
bool ReadVswapImage(std::uint64_t size, const VswapSource& read, VswapImage& image);

// The clauses of the connect's damage line for VSWAP (formats/Damage.h); none for a whole file.
std::vector<std::string> DescribeVswapDamage(const VswapDamage& damage);

// Collects pages in page order and lays them out as this system writes VSWAP: the data follows
// the length table without gaps, each offset the running sum after the 6 + 6·N header. The
// pages' bytes are copied once, by Finish.
class VswapBuilder {
public:
    // Appends a page of `length` bytes (0 gives an empty page, which carries the next offset);
    // the bytes must stay as they are until Finish.
    void AddPage(const std::uint8_t* data, std::uint16_t length);
    void AddEmptyPage() { AddPage(nullptr, 0); }
    std::size_t PageCount() const { return lengths_.size(); }

    // The whole file with the given S and D; false (and `file` untouched) when it cannot be
    // expressed: more than 65535 pages or page data past the 32-bit offsets.
    bool Finish(std::uint16_t spriteStart, std::uint16_t soundStart, std::vector<std::uint8_t>& file) const;

private:
    std::vector<std::uint16_t> lengths_;
    std::vector<const std::uint8_t*> pages_;
    std::uint64_t dataBytes_ = 0;
};
