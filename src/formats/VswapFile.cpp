// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/VswapFile.h"

#include <algorithm>
#include <limits>

#include "formats/Damage.h"

namespace {

// Turns the bytes of a VSWAP file into a VswapImage and lays out a new file from a list of pages,
// with every number little-endian. Reading takes two passes: the first walks the page tables in
// page order, settles how many bytes each page keeps and counts the damage, and the second fetches
// those bytes in file order. The span overload wraps its memory in a read callback, so both entry
// points share one parser. The builder holds only pointers and lengths until Finish writes the
// tables and then the page bytes.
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

bool ReadVswapImage(std::uint64_t fileSize, const VswapSource& read, VswapImage& image) {
    image = {};
    const std::size_t size = static_cast<std::size_t>(fileSize);
    // Only bytes the file has are requested, so `read` never gets a range past the end; Get
    // supplies 0 for header words that are missing.
    std::vector<std::uint8_t> tables(std::min<std::size_t>(size, 6));
    if (!read(0, tables))
        return false;
    const std::size_t n = Get(tables, 0, 2);
    // The count is 16 bits wide, so even a damaged header asks for no more than 6 + 6 · 65535 =
    // 393216 bytes here.
    tables.resize(std::min(size, 6 + 6 * n));
    if (tables.size() > 6 && !read(6, std::span(tables).subspan(6)))
        return false;

    VswapDamage& damage = image.Damage;
    image.Chunks = static_cast<std::uint16_t>(n);
    image.SpriteStart = static_cast<std::uint16_t>(Get(tables, 2, 2));
    image.SoundStart = static_cast<std::uint16_t>(Get(tables, 4, 2));
    const std::size_t tablesEnd = 6 + 6 * n;
    damage.TablesCut = size < tablesEnd;
    std::size_t budget = kVswapByteLimitFactor * size;
    image.Pages.resize(n);
    std::vector<std::size_t> kept(n, 0);  // bytes each page keeps, from its offset
    for (std::size_t k = 0; k < n; ++k) {
        VswapPage& page = image.Pages[k];
        // All offsets come first, then all lengths: with n = 2 the offsets stand at 6 and 10, the
        // lengths at 14 and 16, and page data may start at 18.
        page.Offset = Get(tables, 6 + 4 * k, 4);
        page.StoredLength = static_cast<std::uint16_t>(Get(tables, 6 + 4 * n + 2 * k, 2));
        // An empty page needs no bytes, so its offset is not judged and never counts as damage.
        if (page.StoredLength == 0)
            continue;
        if (page.Offset < tablesEnd) {
            ++damage.InsideTables;
            continue;
        }
        if (page.Offset >= size) {
            ++damage.PastEnd;
            continue;
        }
        const std::size_t end = std::min<std::size_t>(size, std::size_t{page.Offset} + page.StoredLength);
        if (end < std::size_t{page.Offset} + page.StoredLength)
            ++damage.CutAtEnd;
        // Overlapping pages could otherwise claim far more memory than the file's size. A refused
        // page leaves the budget as it was, so a later, smaller page can still fit.
        if (end - page.Offset > budget) {
            ++damage.OverBudget;
            continue;
        }
        budget -= end - page.Offset;
        kept[k] = end - page.Offset;
    }

    // Pages in file order through a window of the file, so each byte is read about once.
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < n; ++k)
        if (kept[k] > 0)
            order.push_back(k);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return image.Pages[a].Offset < image.Pages[b].Offset; });
    constexpr std::size_t kWindow = std::size_t{1} << 20;
    std::vector<std::uint8_t> window;
    std::size_t windowStart = 0;
    for (const std::size_t k : order) {
        VswapPage& page = image.Pages[k];
        const std::size_t begin = page.Offset, end = begin + kept[k];
        // The order is sorted by offset, so the window only moves forward. It restarts at a page
        // that is not wholly inside it and is at least as long as that page, which the copy below
        // relies on.
        if (window.empty() || begin < windowStart || end > windowStart + window.size()) {
            windowStart = begin;
            window.resize(std::min(size - begin, std::max(kWindow, kept[k])));
            if (!read(begin, window))
                return false;
        }
        const std::uint8_t* from = window.data() + (begin - windowStart);
        page.Data.assign(from, from + kept[k]);
    }
    return true;
}

VswapImage ReadVswapImage(std::span<const std::uint8_t> file) {
    VswapImage image;
    ReadVswapImage(
        file.size(),
        [file](std::uint64_t offset, std::span<std::uint8_t> to) {
            // Copies without a bounds check, relying on the parser to ask only for ranges inside
            // the file.
            std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), to.size(), to.begin());
            return true;
        },
        image);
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
    pages_.push_back(data);
    dataBytes_ += length;
}

bool VswapBuilder::Finish(std::uint16_t spriteStart, std::uint16_t soundStart, std::vector<std::uint8_t>& file) const {
    const std::size_t n = lengths_.size();
    if (n > std::numeric_limits<std::uint16_t>::max())
        return false;
    const std::uint64_t header = 6 + 6 * std::uint64_t{n};
    // Checked before anything is allocated; it also guarantees that each running offset below fits
    // its 32-bit field.
    if (header + dataBytes_ > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Built apart from `file`, so a failure leaves that untouched and the pages may even point
    // into its old contents.
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(header + dataBytes_));
    Put(out, static_cast<std::uint32_t>(n), 2);
    Put(out, spriteStart, 2);
    Put(out, soundStart, 2);
    std::uint64_t offset = header;
    // For lengths 100, 0 and 50 the header takes 24 bytes and the offsets are 24, 124 and 124: the
    // empty page shares the offset of the next one.
    for (std::uint16_t length : lengths_) {
        Put(out, static_cast<std::uint32_t>(offset), 4);
        offset += length;
    }
    for (std::uint16_t length : lengths_)
        Put(out, length, 2);
    // Empty pages are skipped because their pointer may be null.
    for (std::size_t k = 0; k < n; ++k)
        if (lengths_[k])
            out.insert(out.end(), pages_[k], pages_[k] + lengths_[k]);
    file = std::move(out);
    return true;
}
