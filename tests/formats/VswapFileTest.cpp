// SPDX-License-Identifier: GPL-3.0-or-later
// The VSWAP byte image: layout as written, and reading files that are cut or point outside.
#include <gtest/gtest.h>

#include "formats/Damage.h"
#include "formats/VswapFile.h"
#include "support/TestData.h"
#include "support/VswapBytes.h"

namespace {

TEST(VswapBuilder, OffsetsAreTheRunningSumAfterTheTables) {
    VswapBuilder b;
    const Bytes a(10, 1), c(3, 2);
    b.AddPage(a.data(), 10);
    b.AddEmptyPage();
    b.AddPage(c.data(), 3);
    b.AddEmptyPage();
    Bytes file;
    ASSERT_TRUE(b.Finish(1, 2, file));
    const ParsedVswap v = ParseVswap(file);
    EXPECT_EQ(v.n, 4);
    EXPECT_EQ(v.s, 1);
    EXPECT_EQ(v.d, 2);
    const std::uint32_t header = 6 + 6 * 4;
    EXPECT_EQ(v.offsets, (std::vector<std::uint32_t>{header, header + 10, header + 10, header + 13}));
    EXPECT_EQ(v.lengths, (std::vector<std::uint16_t>{10, 0, 3, 0}));
    EXPECT_EQ(file.size(), header + 13u);
    EXPECT_EQ(v.pages[2], c);
}

TEST(VswapBuilder, RefusesMoreThan65535Pages) {
    VswapBuilder b;
    for (int i = 0; i < 65536; ++i)
        b.AddEmptyPage();
    Bytes file{7};
    EXPECT_FALSE(b.Finish(0, 0, file));
    EXPECT_EQ(file, Bytes{7});
}

TEST(VswapImage, CutAndOutsideFilesKeepOnlyTheBytesInside) {
    const Bytes whole = MakeVswap(1, 2, {Bytes(8, 0xA1), Bytes(4, 0xB2), Bytes(5, 0xC3)});
    const std::size_t data = 6 + 6 * 3;
    struct Case {
        const char* name;
        Bytes file;
        std::vector<std::size_t> sizes;  // bytes kept per page
        std::uint16_t chunks;
    } cases[] = {
        {"whole", whole, {8, 4, 5}, 3},
        {"empty file", {}, {}, 0},
        {"cut in the header", Bytes(whole.begin(), whole.begin() + 3), {0, 0, 0}, 3},
        {"cut in the offsets", Bytes(whole.begin(), whole.begin() + 12), {0, 0, 0}, 3},
        {"cut in the lengths", Bytes(whole.begin(), whole.begin() + 20), {0, 0, 0}, 3},
        {"cut in the second page", Bytes(whole.begin(), whole.begin() + data + 10), {8, 2, 0}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const VswapImage image = ReadVswapImage(k.file);
        EXPECT_EQ(image.Chunks, k.chunks);
        ASSERT_EQ(image.Pages.size(), k.chunks);
        for (std::size_t p = 0; p < image.Pages.size() && p < k.sizes.size(); ++p)
            EXPECT_EQ(image.Pages[p].Data.size(), k.sizes[p]) << "page " << p;
    }

    Bytes outside = whole;
    outside[6 + 4] = 0xF0;  // page 1 starts far past the end
    outside[6 + 4 + 3] = 0x7F;
    outside[6 + 12 + 4] = 0xFF;  // page 2 claims more bytes than the file has
    outside[6 + 12 + 5] = 0xFF;
    const VswapImage image = ReadVswapImage(outside);
    EXPECT_TRUE(image.Pages[1].Data.empty());
    EXPECT_EQ(image.Pages[2].Data, Bytes(5, 0xC3));
}

// The reader takes pages in file order through a window of the file: pages far apart, listed
// against file order and sharing bytes each get the bytes at their offset; a failed read fails.
TEST(VswapImage, PagesAreReadInPiecesWhereverTheyLie) {
    const std::uint32_t tables = 6 + 6 * 4;
    const std::uint32_t far = 3u << 20;  // beyond one piece of the reader
    Bytes file;
    Put16(file, 4);
    Put16(file, 4);
    Put16(file, 4);
    for (std::uint32_t offset : {far, tables, far - 10, tables + 5})
        Put32(file, offset);
    for (std::uint16_t length : {100, 20, 30, 20})
        Put16(file, length);
    file.resize(far + 100);
    for (std::size_t i = tables; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    std::size_t reads = 0;
    auto source = [&](std::uint64_t offset, std::span<std::uint8_t> to) {
        ++reads;
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(offset), to.size(), to.begin());
        return true;
    };
    VswapImage image;
    ASSERT_TRUE(ReadVswapImage(file.size(), source, image));
    ASSERT_EQ(image.Pages.size(), 4u);
    for (const VswapPage& page : image.Pages) {
        const auto from = file.begin() + page.Offset;
        EXPECT_EQ(page.Data, Bytes(from, from + page.StoredLength)) << "page at " << page.Offset;
    }
    EXPECT_EQ(reads, 4u) << "the header, the tables and one piece for each of the two regions";

    int left = 2;
    auto failing = [&](std::uint64_t offset, std::span<std::uint8_t> to) { return --left >= 0 && source(offset, to); };
    EXPECT_FALSE(ReadVswapImage(file.size(), failing, image)) << "the first page's read fails";
}

// Tables that claim more than the file holds: every page keeps at most its bytes inside the
// file after the tables, and the pages together at most four times the file's size.
TEST(VswapImage, DamagedTablesAreCutAndSaidSo) {
    struct Case {
        const char* name;
        Bytes file;
        std::size_t heldBytes;  // all pages together
        VswapDamage damage;
        std::string line;
    };
    // The reproducer: 65535 pages, each at offset 0 with length 65535, and nothing but tables.
    Bytes claims;
    Put16(claims, 0xFFFF);
    Put16(claims, 106);
    Put16(claims, 542);
    claims.resize(6 + 4 * 65535, 0);
    claims.resize(6 + 6 * 65535, 0xFF);
    // Three pages after the tables: one whole, one past the end, one cut by the end of the file.
    Bytes ends = MakeVswap(3, 3, {Bytes(10, 1), Bytes(10, 2), Bytes(10, 3)});
    ends[6 + 4] = 0x00, ends[6 + 5] = 0x10;  // page 1 at 4096
    ends.resize(ends.size() - 4);
    // 100 pages that all name the same 1000 bytes after the tables.
    Bytes shared;
    Put16(shared, 100);
    Put16(shared, 100);
    Put16(shared, 100);
    for (int k = 0; k < 100; ++k)
        Put32(shared, 6 + 6 * 100);
    for (int k = 0; k < 100; ++k)
        Put16(shared, 1000);
    shared.resize(shared.size() + 1000, 7);
    const std::size_t sharedLimit = 4 * shared.size();

    const Case cases[] = {
        {"whole", MakeVswap(1, 2, {Bytes(8, 1), {}, Bytes(5, 3)}), 13, {}, ""},
        {"65535 pages at offset 0",
         claims,
         0,
         {false, 65535, 0, 0, 0},
         "VSWAP.WL1 is damaged: 65535 pages start at offset 0 or inside the page tables and were left empty."},
        {"cut in the lengths",
         Bytes(claims.begin(), claims.begin() + 1000),
         0,
         {true, 0, 0, 0, 0},
         "VSWAP.WL1 is damaged: the file ends inside its page tables."},
        {"past and at the end",
         ends,
         16,
         {false, 0, 1, 1, 0},
         "VSWAP.WL1 is damaged: 1 page starts past the end of the file and was left empty; 1 page reaches "
         "past the end of the file and was cut to it."},
        {"shared bytes",
         shared,
         sharedLimit / 1000 * 1000,
         {false, 0, 0, 0, static_cast<int>(100 - sharedLimit / 1000)},
         "VSWAP.WL1 is damaged: 94 pages repeat bytes of other pages beyond 4 times the file's size and were left "
         "empty."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const VswapImage image = ReadVswapImage(k.file);
        std::size_t held = 0;
        for (const VswapPage& page : image.Pages)
            held += page.Data.size();
        EXPECT_EQ(held, k.heldBytes);
        EXPECT_EQ(image.Damage.TablesCut, k.damage.TablesCut);
        EXPECT_EQ(image.Damage.InsideTables, k.damage.InsideTables);
        EXPECT_EQ(image.Damage.PastEnd, k.damage.PastEnd);
        EXPECT_EQ(image.Damage.CutAtEnd, k.damage.CutAtEnd);
        EXPECT_EQ(image.Damage.OverBudget, k.damage.OverBudget);
        EXPECT_EQ(DamageLine("VSWAP.WL1", DescribeVswapDamage(image.Damage)), k.line);
    }
}

}  // namespace
