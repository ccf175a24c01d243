// SPDX-License-Identifier: GPL-3.0-or-later
// Walls and sprites: both stored forms, the compiler's layout and limits, and bad pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "resources/EChunk.h"
#include "support/TestData.h"
#include "support/VswapBytes.h"

namespace {

// Only the pixels are set; data stays empty until a test compiles the sprite. A pixel function
// returns 255 for transparent.
EChunk Sprite(const std::function<std::uint8_t(int x, int y)>& pixel) {
    EChunk c;
    c.kind = kChunkSprite;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            c.Pixels()[static_cast<std::size_t>(y * 64 + x)] = pixel(x, y);
    return c;
}

// The words are read byte-wise from any offset, since a post list may start at an odd one. The
// caller keeps from + 2 * count within d.
std::vector<std::uint16_t> Words(const Bytes& d, std::size_t from, std::size_t count) {
    std::vector<std::uint16_t> w;
    for (std::size_t i = 0; i < count; ++i)
        w.push_back(U16(d, from + 2 * i));
    return w;
}

// The length is a 16-bit field, so 70000 bytes are cut to the first 65535 rather than wrapped
// around to 4464.
TEST(EChunkData, TakenBytesSetTheLengthAndTheEmptyMarkAsAllocSizeDoes) {
    const struct {
        std::size_t size;
        std::uint16_t length;
    } cases[] = {{0, 0}, {1, 1}, {4096, 4096}, {65535, 65535}, {70000, 65535}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes");
        Bytes bytes(c.size);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        EChunk chunk;
        // Starts from a chunk that already holds nine bytes, so the zero-byte case has to bring
        // back the empty mark and not merely leave it alone.
        chunk.AllocSize(9);
        chunk.TakeData(Bytes(bytes));
        EXPECT_EQ(chunk.length, c.length);
        EXPECT_EQ(chunk.isEmpty, c.length == 0);
        ASSERT_EQ(chunk.data.size(), c.length);
        EXPECT_TRUE(std::equal(chunk.data.begin(), chunk.data.end(), bytes.begin()));
    }
}

// Layout of a compiled sprite: first and last column, one word per column with the offset of its
// post list, the pool of opaque pixels, then the post lists. The header here takes 6 bytes, the
// pool sits at 6 and the list at 7.
TEST(Sprite, SinglePixelCompilesToTheDocumentedBytes) {
    EChunk c = Sprite([](int x, int y) { return x == 10 && y == 20 ? 77 : 255; });
    ASSERT_TRUE(CompileSprite(c));
    EXPECT_EQ(c.length, 512);
    ASSERT_EQ(c.data.size(), 512u);
    EXPECT_EQ(c.firstColumn, 10);
    EXPECT_EQ(c.lastColumn, 10);
    EXPECT_EQ(Words(c.data, 0, 3), (std::vector<std::uint16_t>{10, 10, 7}));
    EXPECT_EQ(c.data[6], 77) << "the pool holds the one pixel";
    // A post is the row after its end times 2, a pool offset less the start row, and the start row
    // times 2; a zero word ends the list. Here that is 21 * 2 = 42, 6 - 20 = -14 stored as 0xFFF2,
    // and 20 * 2 = 40.
    EXPECT_EQ(Words(c.data, 7, 4), (std::vector<std::uint16_t>{42, 0xFFF2, 40, 0}));
    // The list ends at byte 15; the rest is zero padding up to the next multiple of 512.
    EXPECT_TRUE(std::all_of(c.data.begin() + 15, c.data.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(DecodeSpritePage(c.data), c.Pixels()) << "the game finds the pixel through word 1";
}

// The run lower on the screen comes first in both the pool and the post list, while the pixels
// inside a run go from top to bottom. The colour differs per row, so a swapped or reversed run
// would show.
TEST(Sprite, TwoRunsAreListedBottomFirstWithPoolInRowOrder) {
    auto colour = [](int y) { return static_cast<std::uint8_t>(y + 100); };
    EChunk c = Sprite(
        [&](int x, int y) { return x == 3 && ((y >= 5 && y <= 9) || (y >= 30 && y <= 40)) ? colour(y) : 255; });
    ASSERT_TRUE(CompileSprite(c));
    const std::size_t pool = 4 + 2;
    Bytes expectedPool;
    for (int y = 30; y <= 40; ++y)
        expectedPool.push_back(colour(y));
    for (int y = 5; y <= 9; ++y)
        expectedPool.push_back(colour(y));
    EXPECT_EQ(Bytes(c.data.begin() + pool, c.data.begin() + pool + 16), expectedPool);
    const std::size_t posts = pool + 16;
    EXPECT_EQ(U16(c.data, 4), posts);
    // The middle word plus a row gives that row's pool position: row 30 reads 6 - 30 + 30 = 6, and
    // row 5 reads 17 - 5 + 5 = 17, just after the 11 pixels of the first run.
    EXPECT_EQ(Words(c.data, posts, 7),
              (std::vector<std::uint16_t>{41 * 2, static_cast<std::uint16_t>(pool - 30), 30 * 2, 10 * 2,
                                          static_cast<std::uint16_t>(pool + 11 - 5), 5 * 2, 0}));
    EXPECT_EQ(DecodeSpritePage(c.data), c.Pixels());
}

// A full column costs 2 + 64 + 8 bytes; 55 of them plus a 12-row run make exactly 4096.
TEST(Sprite, CompiledSizeLimit) {
    // The size is 4 bytes, plus for each column 2 for its offset, its opaque pixels, 6 per run and
    // 2 for the end mark. Fully opaque gives 4 + 64 * 74 = 4740. Twenty columns of 32 single
    // pixels give 4 + 20 * (2 + 32 + 192 + 2) = 4564, so short runs cost more than their pixels.
    // The limit applies to this exact size; the stored length is then rounded up to 512.
    struct Case {
        const char* name;
        std::function<std::uint8_t(int, int)> pixel;
        bool fits;
        std::uint16_t length;
        const char* problem;
    } cases[] = {
        {"fully opaque", [](int, int) { return 1; }, false, 0, "needs 4740 bytes compiled, more than 4096"},
        {"fully transparent", [](int, int) { return 255; }, false, 0, "has no opaque pixel"},
        {"exactly 4096 bytes", [](int x, int y) { return x < 55 || (x == 55 && y < 12) ? 9 : 255; }, true, 4096, ""},
        {"4097 bytes", [](int x, int y) { return x < 55 || (x == 55 && y < 13) ? 9 : 255; }, false, 0,
         "needs 4097 bytes compiled, more than 4096"},
        {"one full column", [](int x, int) { return x == 63 ? 9 : 255; }, true, 512, ""},
        {"520 bytes round to 1024", [](int x, int y) { return x < 7 || (x == 7 && y < 2) ? 9 : 255; }, true, 1024, ""},
        {"many short posts", [](int x, int y) { return x < 20 && y % 2 ? 9 : 255; }, false, 0,
         "needs 4564 bytes compiled, more than 4096"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EChunk c = Sprite(k.pixel);
        // Gives the sprite old data and a matching length, so a refusal can be seen to touch
        // neither.
        c.AllocSize(3);
        c.data = {1, 2, 3};
        EXPECT_EQ(SpriteCompileProblem(c), k.problem);
        EXPECT_EQ(CompileSprite(c), k.fits);
        if (k.fits) {
            EXPECT_EQ(c.length, k.length);
            EXPECT_EQ(DecodeSpritePage(c.data), c.Pixels());
        } else {
            EXPECT_EQ(c.data, (Bytes{1, 2, 3})) << "a refused sprite keeps its data";
            EXPECT_EQ(c.length, 3);
        }
    }
}

// The patterns vary the runs: scattered single pixels, one run per column, runs touching the top
// and bottom rows, and broken runs in inner columns only. The colours 254 and 0 check that 255
// alone is taken as transparent.
TEST(Sprite, DecodingACompiledSpriteAndCompilingAgainGivesTheSameBytes) {
    const std::function<std::uint8_t(int, int)> patterns[] = {
        [](int x, int y) { return (x * 7 + y * 3) % 11 == 0 ? static_cast<std::uint8_t>(x + y) : 255; },
        [](int x, int y) {
            // A disc of radius about 17 around (32, 40), which lies wholly inside the picture and
            // gives each column it crosses a single run.
            return (x - 32) * (x - 32) + (y - 40) * (y - 40) < 300 ? static_cast<std::uint8_t>(y) : 255;
        },
        [](int x, int y) { return y == 0 || y == 63 || x == 0 ? 254 : 255; },
        [](int x, int y) { return (y / 4 + x) % 2 && x > 20 && x < 40 ? 0 : 255; },
    };
    for (const auto& pattern : patterns) {
        EChunk c = Sprite(pattern);
        ASSERT_TRUE(CompileSprite(c));
        const Bytes first = c.data;
        const Image original = c.Pixels();
        // Wipes the picture so that UpdateBitmap has to rebuild it from data; otherwise the
        // comparison would pass with no decoding at all.
        c.Pixels().fill(3);
        c.UpdateBitmap();
        EXPECT_EQ(c.Pixels(), original);
        ASSERT_TRUE(c.UpdateInternal());
        EXPECT_EQ(c.data, first);
    }
}

// Saving compiles only what was edited: stored bytes in another layout, and pages that cannot
// be compiled at all, are written back as they are until their pixels change.
TEST(Sprite, AnUneditedSpriteKeepsItsStoredBytes) {
    // Four pixels in one column need 4 + 2 + 4 + 8 = 18 bytes. Dropping the zero padding and
    // adding one byte gives a page that decodes to the same pixels but differs from what the
    // compiler writes.
    EChunk compiled = Sprite([](int x, int y) { return x == 4 && y >= 8 && y < 12 ? 30 : 255; });
    ASSERT_TRUE(CompileSprite(compiled));
    Bytes unrounded(compiled.data.begin(),
                    compiled.data.begin() + static_cast<std::ptrdiff_t>(CompiledSpriteSize(compiled)));
    unrounded.push_back(0xEE);  // another tool's trailing byte
    // compiles is the result expected from UpdateInternal, and keeps tells whether the page's own
    // bytes must survive. A page with left after right decodes to nothing and could not be
    // compiled, yet unedited it succeeds and is kept. With no stored bytes there is nothing to
    // keep, so the update fails.
    struct Case {
        const char* name;
        Bytes page;
        bool edit;
        bool compiles;
        bool keeps;
    } cases[] = {
        {"another layout, not edited", unrounded, false, true, true},
        {"another layout, edited", unrounded, true, true, false},
        {"left after right, not edited", Bytes{9, 0, 3, 0, 0, 0}, false, true, true},
        {"left after right, edited", Bytes{9, 0, 3, 0, 0, 0}, true, true, false},
        {"no stored bytes", Bytes{}, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EChunk c;
        c.kind = kChunkSprite;
        c.data = k.page;
        c.length = static_cast<std::uint16_t>(k.page.size());
        // Decoding comes before the edit, so the one changed pixel is the only difference between
        // the picture and the stored page.
        c.UpdateBitmap();
        // The edit sets an opaque pixel at column 50, row 40, which also gives the blank page
        // something to compile.
        if (k.edit)
            c.Pixels()[64 * 40 + 50] = 7;
        EXPECT_EQ(c.UpdateInternal(), k.compiles);
        // A failed update must leave the data alone too, so the page is expected to change only in
        // the edited cases.
        EXPECT_EQ(c.data == k.page, !k.compiles || k.keeps);
        EXPECT_EQ(c.length, c.data.size());
        if (k.compiles && !k.keeps) {
            EXPECT_EQ(DecodeSpritePage(c.data), c.Pixels());
        }
    }
}

// Pixels are stored row by row but a wall page column by column, so pixel (x, y) lies at data[x *
// 64 + y]. The two marked pixels mirror each other across the diagonal and would trade places if
// the axes were mixed up.
TEST(Wall, PixelPositionsAndBothDirections) {
    EChunk wall;
    wall.kind = kChunkWall;
    for (std::size_t i = 0; i < 4096; ++i)
        wall.Pixels()[i] = static_cast<std::uint8_t>(i * 13 + i / 64);
    wall.Pixels()[0 * 64 + 1] = 201;  // x 1, y 0
    wall.Pixels()[1 * 64 + 0] = 202;  // x 0, y 1
    wall.AllocSize(4096);
    ASSERT_TRUE(wall.UpdateInternal());
    EXPECT_EQ(wall.data[64], 201);
    EXPECT_EQ(wall.data[1], 202);
    EXPECT_EQ(DecodeWallPage(wall.data), wall.Pixels());
    const Image before = wall.Pixels();
    wall.Pixels().fill(0);
    wall.UpdateBitmap();
    EXPECT_EQ(wall.Pixels(), before);
}

// The 100 bytes fill column 0 and rows 0..35 of column 1: byte 99 is 64 + 35. Pixels beyond the
// data read as 0, and saving extends the page to 4096 bytes without moving the ones it had.
TEST(Wall, ShortPageShowsWhatItHasAndSavesAsAFullPage) {
    EChunk wall;
    wall.kind = kChunkWall;
    wall.AllocSize(100);
    for (std::size_t i = 0; i < 100; ++i)
        wall.data[i] = static_cast<std::uint8_t>(i + 1);
    wall.UpdateBitmap();
    EXPECT_EQ(wall.Pixel(0, 63), 64);
    EXPECT_EQ(wall.Pixel(1, 35), 100);
    EXPECT_EQ(wall.Pixel(1, 36), 0);
    ASSERT_TRUE(wall.UpdateInternal());
    EXPECT_EQ(wall.length, 4096);
    EXPECT_EQ(wall.data[99], 100);
}

// Pages that no compiler writes: decoding stays inside the data and shows what lies there.
TEST(Sprite, MalformedPagesShowOnlyWhatIsInside) {
    EChunk valid = Sprite([](int x, int y) { return x >= 10 && x <= 12 && y >= 2 && y <= 60 ? 50 : 255; });
    ASSERT_TRUE(CompileSprite(valid));
    const Bytes good = valid.data;

    // Cases without a check rely on the general bound in the loop below. Cutting good to 7 bytes
    // leaves column 10's offset whole and column 11's split in half.
    struct Case {
        const char* name;
        std::function<Bytes()> page;
        std::function<void(const EChunk&)> check;
    } cases[] = {
        {"empty page", [] { return Bytes{}; }, nullptr},
        {"three bytes",
         [] {
             return Bytes{1, 0, 2};
         },
         nullptr},
        {"left after right", [] { return Bytes{9, 0, 3, 0, 0, 0}; }, nullptr},
        {"right beyond 63", [] { return Bytes{60, 0, 70, 0, 0, 0, 0, 0}; }, nullptr},
        {"column offsets cut", [&] { return Bytes(good.begin(), good.begin() + 7); }, nullptr},
        {"column offset past the end",
         [&] {
             // Bytes 4 and 5 are the list offset of column 10, the first one. Only that column may
             // go blank; column 11 has its own offset and must still be drawn.
             Bytes b = good;
             b[4] = 0xFF;
             b[5] = 0xFF;
             return b;
         },
         [](const EChunk& c) {
             EXPECT_EQ(c.Pixel(10, 30), 255);
             EXPECT_EQ(c.Pixel(11, 30), 50);
         }},
        {"post list cut in the middle",
         [&] {
             // The word at byte 8 is the list offset of column 12. Three bytes of that list remain
             // while a post needs six, so the column stays transparent and the earlier ones are
             // unharmed.
             Bytes b = good;
             b.resize(U16(good, 8) + 3);
             return b;
         },
         [](const EChunk& c) {
             EXPECT_EQ(c.Pixel(11, 30), 50);
             EXPECT_EQ(c.Pixel(12, 30), 255);
         }},
        {"posts claim more pixels than the page holds",
         [] {
             Bytes b;
             for (std::uint16_t w : {0, 0, 6, 0xFFFE, 0, 0, 0})
                 Put16(b, w);
             b.push_back(9);
             return b;
         },
         [](const EChunk& c) {
             EXPECT_EQ(c.Pixel(0, 8), 9);
             EXPECT_EQ(c.Pixel(0, 9), 255);
         }},
        {"post list pointing into itself",
         [] {
             // The offset 4 points at its own word, so the same 4 would be read again as the end
             // of a post, and the page stops before that post's third word.
             Bytes b;
             for (std::uint16_t w : {5, 5, 4, 0})
                 Put16(b, w);
             return b;
         },
         nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EChunk c;
        c.kind = kChunkSprite;
        c.data = k.page();
        // data is assigned directly, which leaves length as it was, so it has to be set to match
        // before decoding.
        c.length = static_cast<std::uint16_t>(c.data.size());
        c.UpdateBitmap();
        if (k.check)
            k.check(c);
        else
            EXPECT_LE(std::count_if(c.Pixels().begin(), c.Pixels().end(), [](auto p) { return p != 255; }),
                      static_cast<long>(c.data.size()))
                << "never more pixels than bytes";
    }
}

}  // namespace
