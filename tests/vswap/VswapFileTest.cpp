// The VSWAP byte image: layout as written, and reading files that are cut or point outside.
#include <gtest/gtest.h>

#include "formats/VswapFile.h"
#include "vswap/VswapFixture.h"

namespace {

// Checks the VSWAP writer against an independent parse, then the reader against damaged input. The
// builder tests add pages, call Finish and look at the tables or the refusal. The reader test
// takes one good three-page file, cuts or patches copies of it, and expects lost bytes to shorten
// or empty pages.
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
    // Three 16-bit counts, then four offset bytes and two length bytes per page: 30 for four
    // pages, so the offsets are 30, 40, 40 and 43.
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
    // The 7 is a marker: a refused Finish must leave the output untouched.
    Bytes file{7};
    EXPECT_FALSE(b.Finish(0, 0, file));
    EXPECT_EQ(file, Bytes{7});
}

TEST(VswapImage, CutAndOutsideFilesKeepOnlyTheBytesInside) {
    const Bytes whole = MakeVswap(1, 2, {Bytes(8, 0xA1), Bytes(4, 0xB2), Bytes(5, 0xC3)});
    // Page data starts at 24, so the last cut keeps 34 bytes: 8 of page 0 and 2 of page 1.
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
    // Offsets start at byte 6, so page 1 has bytes 10 to 13; its start becomes 0x7F0000F0.
    outside[6 + 4] = 0xF0;  // page 1 starts far past the end
    outside[6 + 4 + 3] = 0x7F;
    outside[6 + 12 + 4] = 0xFF;  // page 2 claims more bytes than the file has
    outside[6 + 12 + 5] = 0xFF;
    const VswapImage image = ReadVswapImage(outside);
    EXPECT_TRUE(image.Pages[1].Data.empty());
    EXPECT_EQ(image.Pages[2].Data, Bytes(5, 0xC3));
}

}  // namespace
