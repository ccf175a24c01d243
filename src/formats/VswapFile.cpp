// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/VswapFile.h"

#include <algorithm>
#include <limits>

#include "formats/Damage.h"

namespace {

std::uint32_t Get(std::span<const std::uint8_t> b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        const std::size_t p = at + static_cast<std::size_t>(i);
        v = (v << 8) | (p < b.size() ? b[p] : 0u);
    }
    return v;
}

void Put(std::vector<std::uint8_t>& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

VswapImage ReadVswapImage(std::span<const std::uint8_t> file) {
    VswapImage image;
    VswapDamage& damage = image.Damage;
    image.Chunks = static_cast<std::uint16_t>(Get(file, 0, 2));
    image.SpriteStart = static_cast<std::uint16_t>(Get(file, 2, 2));
    image.SoundStart = static_cast<std::uint16_t>(Get(file, 4, 2));
    const std::size_t n = image.Chunks;
    const std::size_t tables = 6 + 6 * n;
    damage.TablesCut = file.size() < tables;
    std::size_t budget = kVswapByteLimitFactor * file.size();
    image.Pages.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        VswapPage& page = image.Pages[k];
        page.Offset = Get(file, 6 + 4 * k, 4);
        page.StoredLength = static_cast<std::uint16_t>(Get(file, 6 + 4 * n + 2 * k, 2));
        if (page.StoredLength == 0)
            continue;
        if (page.Offset < tables) {
            ++damage.InsideTables;
            continue;
        }
        if (page.Offset >= file.size()) {
            ++damage.PastEnd;
            continue;
        }
        const std::size_t end = std::min<std::size_t>(file.size(), std::size_t{page.Offset} + page.StoredLength);
        if (end < std::size_t{page.Offset} + page.StoredLength)
            ++damage.CutAtEnd;
        const std::size_t size = end - page.Offset;
        if (size > budget) {
            ++damage.OverBudget;
            continue;
        }
        budget -= size;
        page.Data.assign(file.begin() + page.Offset, file.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return image;
}

std::vector<std::string> DescribeVswapDamage(const VswapDamage& d) {
    std::vector<std::string> clauses;
    if (d.TablesCut)
        clauses.emplace_back("the file ends inside its page tables");
    AddCounted(clauses, d.InsideTables, "page starts at offset 0 or inside the page tables and was left empty",
               "pages start at offset 0 or inside the page tables and were left empty");
    AddSpanClauses(clauses, "page", "pages", 0, d.PastEnd, d.CutAtEnd, "the file");
    const std::string limit = std::to_string(kVswapByteLimitFactor) + " times the file's size";
    AddCounted(clauses, d.OverBudget, "page repeats bytes of other pages beyond " + limit + " and was left empty",
               "pages repeat bytes of other pages beyond " + limit + " and were left empty");
    return clauses;
}

void VswapBuilder::AddPage(const std::uint8_t* data, std::uint16_t length) {
    lengths_.push_back(length);
    if (length)
        data_.insert(data_.end(), data, data + length);
}

bool VswapBuilder::Finish(std::uint16_t spriteStart, std::uint16_t soundStart,
                          std::vector<std::uint8_t>& file) const {
    const std::size_t n = lengths_.size();
    if (n > std::numeric_limits<std::uint16_t>::max())
        return false;
    const std::uint64_t header = 6 + 6 * std::uint64_t{n};
    if (header + data_.size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(header) + data_.size());
    Put(out, static_cast<std::uint32_t>(n), 2);
    Put(out, spriteStart, 2);
    Put(out, soundStart, 2);
    std::uint64_t offset = header;
    for (std::uint16_t length : lengths_) {
        Put(out, static_cast<std::uint32_t>(offset), 4);
        offset += length;
    }
    for (std::uint16_t length : lengths_)
        Put(out, length, 2);
    out.insert(out.end(), data_.begin(), data_.end());
    file = std::move(out);
    return true;
}
