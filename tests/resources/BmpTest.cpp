// SPDX-License-Identifier: GPL-3.0-or-later
// BMP files of walls and sprites: the checks in their order, and export/import round trips.
#include <gtest/gtest.h>

#include <QImage>

#include "lifecycle/DisplayPalette.h"
#include "platform/MessageBox.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "support/TestData.h"
#include "support/VswapBytes.h"

namespace {

// Qt colour tables hold 0xAARRGGBB, so full alpha is added to each 0x00RRGGBB game colour; without
// it the entries would count as see-through.
std::vector<std::uint32_t> GamePalette() {
    std::vector<std::uint32_t> p;
    for (std::uint32_t c : kDisplayColors)
        p.push_back(0xFF000000u | c);
    return p;
}

// Builds an indexed test image whose table is deliberately not the game palette. The pattern is
// taken modulo colours, so every index has a table entry: with 16 colours, pixel (3, 2) is (15 +
// 6) % 16 = 5. colours must lie in 1..256, since an index is one byte.
QImage Indexed(int w, int h, int colours) {
    QImage img(w, h, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < colours; ++i)
        table.push_back(qRgb(i, 255 - i, i / 2));
    img.setColorTable(table);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.scanLine(y)[x] = static_cast<uchar>((x * 5 + y * 3) % colours);
    return img;
}

// An 8-bit 64x64 BMP stored top row first (negative height) holding pixel (x, y) = x + y.
Bytes TopDownBmp() {
    Bytes b = {'B', 'M'};
    Put32(b, 14 + 40 + 1024 + 4096);
    Put32(b, 0);
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 256 table
    // entries of 4 bytes, at offset 1078.
    Put32(b, 14 + 40 + 1024);
    Put32(b, 40);
    Put32(b, 64);
    // The negative height, stored as two's complement, is what marks the rows as top first.
    Put32(b, static_cast<std::uint32_t>(-64));
    Put16(b, 1);
    Put16(b, 8);
    // In order: no compression, 4096 bytes of pixels, two resolutions left at 0, 256 colours used,
    // and 0 for the important colours.
    for (std::uint32_t v : {0u, 4096u, 0u, 0u, 256u, 0u})
        Put32(b, v);
    for (int i = 0; i < 256; ++i)
        Put32(b, static_cast<std::uint32_t>(i * 0x010101));
    // A row is 64 bytes, already a multiple of four, so the BMP format needs no padding between
    // rows.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            b.push_back(static_cast<std::uint8_t>(x + y));
    return b;
}

class ChunkBmp : public ::testing::Test {
protected:
    std::string Save(const char* name, const QImage& img) {
        auto path = (dir.path() / name).string();
        EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    platform::ScopedMessageRecorder recorder;
    TempDir dir;
};

// Each file shows one message even when it fails several checks, which pins the order. rgb64x65 is
// wrong in depth and size but reports the depth; tall and wide have a foreign colour table but
// report the size, before any question about colours.
TEST_F(ChunkBmp, RefusalsInTheirOrder) {
    const auto rgb64x65 = Save("rgb64x65.bmp", QImage(64, 65, QImage::Format_RGB888));
    const auto rgb64 = Save("rgb64.bmp", QImage(64, 64, QImage::Format_RGB888));
    // Qt stores an indexed image of at most 16 colours with 4 bits per pixel, so this file has a
    // palette and the right size but still the wrong depth.
    const auto four = Save("four.bmp", Indexed(64, 64, 16));
    const auto tall = Save("tall.bmp", Indexed(64, 65, 256));
    const auto wide = Save("wide.bmp", Indexed(320, 64, 256));
    const auto text = (dir.path() / "text.bmp").string();
    WriteBytes(text, Bytes{'h', 'e', 'l', 'l', 'o'});
    struct Case {
        std::string path;
        const char* text;
    } cases[] = {
        {rgb64x65, kNot256ColorText},
        {rgb64, kNot256ColorText},
        {four, kNot256ColorText},
        {tall, kChunkSizeText},
        {wide, kChunkSizeText},
        {text, kBmpUnreadableText},
        {(dir.path() / "missing.bmp").string(), kBmpUnreadableText},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        for (int kind : {kChunkWall, kChunkSprite}) {
            // The recorder serves all the rounds, so it is emptied to let the count below cover
            // this import alone.
            recorder.sink.shown.clear();
            EChunk chunk;
            chunk.kind = kind;
            // The value 7 is a marker: a refused import must not have written a single pixel.
            chunk.Pixels().fill(7);
            const GameColours colours{GamePalette(), TableChoice::Ask};
            const bool ok = kind == kChunkWall ? ImportWallBmp(k.path, chunk, colours)
                                               : ImportSpriteBmp(k.path, chunk, colours);
            EXPECT_FALSE(ok);
            EXPECT_TRUE(std::all_of(chunk.Pixels().begin(), chunk.Pixels().end(), [](auto p) { return p == 7; }));
            // Stops here on a mismatch, because the lines below read entry 0.
            ASSERT_EQ(recorder.sink.shown.size(), 1u);
            EXPECT_EQ(recorder.sink.shown[0].text, k.text);
            EXPECT_EQ(recorder.sink.shown[0].title, kBmpErrorTitle);
            EXPECT_EQ(recorder.sink.shown[0].icon, platform::MsgIcon::Error);
        }
    }
}

TEST_F(ChunkBmp, ExportWritesAn8BitFileWithTheGamePaletteAndImportReadsTheSameIndexes) {
    EChunk wall;
    wall.kind = kChunkWall;
    // Adding the row number keeps the rows distinct: 31 * 64 is 192 modulo 256, so without it the
    // pattern would repeat every four rows and could hide a misplaced row.
    for (std::size_t i = 0; i < 4096; ++i)
        wall.Pixels()[i] = static_cast<std::uint8_t>(i * 31 + i / 64);
    const auto path = (dir.path() / "wall.bmp").string();
    ASSERT_TRUE(ExportChunkBmp(wall, path, GamePalette()));
    const Bytes file = ReadBytes(path);
    ASSERT_GE(file.size(), 54u + 1024 + 4096);
    EXPECT_EQ(U16(file, 28), 8) << "bits per pixel";
    EXPECT_EQ(U32(file, 18), 64u);
    // Table entries start at offset 54 as blue, green, red and a spare byte; read as a
    // little-endian word they give 0x00RRGGBB, and the mask drops the spare byte.
    for (int i : {0, 1, 100, 255})
        EXPECT_EQ(U32(file, 54 + 4 * static_cast<std::size_t>(i)) & 0xFFFFFF,
                  kDisplayColors[static_cast<std::size_t>(i)]);
    const std::vector<std::uint32_t> palette = GamePalette();
    QImage reference(64, 64, QImage::Format_Indexed8);
    reference.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    wall.ToBitmap(reference);
    EXPECT_EQ(file, ReadBytes(Save("reference.bmp", reference))) << "the bytes the GUI library writes";

    EChunk back;
    back.kind = kChunkWall;
    ASSERT_TRUE(ImportWallBmp(path, back, {GamePalette(), TableChoice::Ask}));
    EXPECT_EQ(back.Pixels(), wall.Pixels());

    // One column of 40 opaque pixels takes 4 + 2 + 40 + 8 = 54 bytes compiled, which rounds up to
    // the 512 expected below.
    EChunk sprite;
    sprite.kind = kChunkSprite;
    sprite.Pixels().fill(255);
    for (int y = 10; y < 50; ++y)
        sprite.Pixels()[static_cast<std::size_t>(y * 64 + 30)] = static_cast<std::uint8_t>(y);
    const auto spritePath = (dir.path() / "sprite.bmp").string();
    ASSERT_TRUE(ExportChunkBmp(sprite, spritePath, GamePalette()));
    EChunk imported;
    imported.kind = kChunkSprite;
    ASSERT_TRUE(ImportSpriteBmp(spritePath, imported, {GamePalette(), TableChoice::Ask}));
    EXPECT_EQ(imported.Pixels(), sprite.Pixels());
    EXPECT_EQ(imported.length, 512) << "imported sprites are compiled at once";
    EXPECT_EQ(DecodeSpritePage(imported.data), sprite.Pixels());
    EXPECT_TRUE(recorder.sink.shown.empty());
}

// The grey table is not the game palette, so Keep is passed to take the indexes without a
// question. If the rows came out flipped, pixel (0, 0) would be 63 and (0, 63) would be 0.
TEST_F(ChunkBmp, RowsAreTakenTopFirstWhateverTheFileOrder) {
    const auto path = (dir.path() / "topdown.bmp").string();
    WriteBytes(path, TopDownBmp());
    EChunk wall;
    wall.kind = kChunkWall;
    ASSERT_TRUE(ImportWallBmp(path, wall, {GamePalette(), TableChoice::Keep}));
    EXPECT_EQ(wall.Pixel(0, 0), 0);
    EXPECT_EQ(wall.Pixel(5, 0), 5);
    EXPECT_EQ(wall.Pixel(0, 63), 63);
}

// An import that passes the file checks can still fail in the compiler. Both the compiled bytes
// and the pixels must then be those from before the call, not a mix of old and new.
TEST_F(ChunkBmp, SpriteThatCannotBeCompiledLeavesTheSpriteAsItWas) {
    EChunk sprite;
    sprite.kind = kChunkSprite;
    sprite.Pixels().fill(255);
    sprite.Pixels()[100] = 4;
    ASSERT_TRUE(CompileSprite(sprite));
    const Bytes data = sprite.data;
    const auto pixels = sprite.Pixels();
    for (const char* name : {"opaque.bmp", "transparent.bmp"}) {
        SCOPED_TRACE(name);
        recorder.sink.shown.clear();
        // Only the size and the 256-entry table of this image matter, as fill overwrites the
        // pattern. All 1 is too large once compiled, and all 255 has no opaque pixel.
        QImage img = Indexed(64, 64, 256);
        img.fill(std::string(name) == "opaque.bmp" ? 1 : 255);
        const auto path = Save(name, img);
        EXPECT_FALSE(ImportSpriteBmp(path, sprite, {GamePalette(), TableChoice::Keep}));
        EXPECT_EQ(sprite.data, data);
        EXPECT_EQ(sprite.Pixels(), pixels);
        ASSERT_EQ(recorder.sink.shown.size(), 1u);
        EXPECT_EQ(recorder.sink.shown[0].text, kSpriteBuildText);
        EXPECT_EQ(recorder.sink.shown[0].title, kSpriteBuildTitle);
    }
}

}  // namespace
