// SPDX-License-Identifier: GPL-3.0-or-later
// 8-bit BMP imports whose colour table is not the game palette: the question, the mapping by
// colour, and files in the game palette's order that keep their indexes.
#include <gtest/gtest.h>

#include <QImage>

#include "lifecycle/DisplayPalette.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "resources/VgaPicture.h"
#include "support/VswapFixture.h"

namespace {

using platform::MsgResult;

// Entry i is the opaque colour of game index i, so the tests can turn an imported index back into
// a colour and compare it with the file's table.
std::vector<std::uint32_t> GamePalette() {
    std::vector<std::uint32_t> p;
    for (std::uint32_t c : kDisplayColors)
        p.push_back(0xFF000000u | c);
    return p;
}

// 64x64: columns 0..3 hold every index 0..255 once, the rest `background`.
int FileIndex(int x, int y, int background = 0) { return x < 4 ? x * 64 + y : background; }

// The first four columns use all 256 indexes, so table needs 256 entries. The background decides
// whether the picture can be a sprite: with kTransparent only those four columns are opaque, and
// it stays small enough to compile.
QImage Fixture(const QList<QRgb>& table, int background = 0) {
    QImage img(64, 64, QImage::Format_Indexed8);
    img.setColorTable(table);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.scanLine(y)[x] = static_cast<uchar>(FileIndex(x, y, background));
    return img;
}

enum class Kind { Wall, Sprite, Picture };

const char* Name(Kind k) { return k == Kind::Wall ? "wall" : k == Kind::Sprite ? "sprite" : "picture"; }

// Imports the file as `kind` and returns its 64x64 indexes; empty when refused.
std::vector<std::uint8_t> Import(Kind kind, const std::string& path) {
    // Ask makes the import put its question to the recorder, where the test has scripted the
    // answer beforehand.
    const GameColours colours{GamePalette(), TableChoice::Ask};
    // A picture goes through a bitmap first and takes its indexes from there in a second step, and
    // either step may refuse. Walls and sprites are read straight into the chunk.
    if (kind == Kind::Picture) {
        QImage bitmap;
        EVGABmp picture;
        if (!LoadPictureBmp(path, bitmap, colours) || !picture.PushBitmapData(bitmap))
            return {};
        return picture.pixels;
    }
    EChunk chunk;
    chunk.kind = kind == Kind::Wall ? kChunkWall : kChunkSprite;
    const bool ok = kind == Kind::Wall ? ImportWallBmp(path, chunk, colours) : ImportSpriteBmp(path, chunk, colours);
    if (!ok)
        return {};
    return {chunk.Pixels().begin(), chunk.Pixels().end()};
}

// Each test gets a fresh recorder and folder, so neither messages nor files carry over from one
// test to the next.
class ColourTable : public ::testing::Test {
protected:
    std::string Save(const char* name, const QImage& img) {
        auto path = (dir.path() / name).string();
        EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    platform::ScopedMessageRecorder recorder;
    TempDir dir;
};

TEST_F(ColourTable, AReorderedTableIsAskedAboutAndYesMapsByColourNoKeepsTheIndexes) {
    const std::vector<std::uint32_t> palette = GamePalette();
    // Reversed but for the transparent colour, which fills the background.
    QList<QRgb> reversed;
    // File index i gets the colour of game index 254 - i, so index 0 shows colour 254. The entry
    // added after the loop lands at 255 and keeps the transparent colour in its own place.
    for (int i = 0; i < 255; ++i)
        reversed.push_back(palette[static_cast<std::size_t>(254 - i)]);
    reversed.push_back(palette[kTransparent]);
    const std::string path = Save("reordered.bmp", Fixture(reversed, kTransparent));
    struct Case {
        Kind kind;
        MsgResult answer;
    } cases[] = {
        {Kind::Wall, MsgResult::Yes},  {Kind::Wall, MsgResult::No},     {Kind::Sprite, MsgResult::Yes},
        {Kind::Sprite, MsgResult::No}, {Kind::Picture, MsgResult::Yes}, {Kind::Picture, MsgResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.kind)) + (c.answer == MsgResult::Yes ? ", Yes" : ", No"));
        recorder.sink.shown.clear();
        // Exactly one answer is queued for the one question expected in this round.
        recorder.sink.Script({c.answer});
        const std::vector<std::uint8_t> pixels = Import(c.kind, path);
        // Import returns an empty vector on refusal, so this has to stop the test before the
        // pixels are indexed.
        ASSERT_EQ(pixels.size(), 4096u);
        ASSERT_EQ(recorder.sink.shown.size(), 1u);
        EXPECT_EQ(recorder.sink.shown[0].text, kColourTableQuestion);
        EXPECT_EQ(recorder.sink.shown[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(recorder.sink.shown[0].buttons, platform::MsgButtons::YesNo);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int file = FileIndex(x, y, kTransparent);
                const std::uint8_t got = pixels[static_cast<std::size_t>(y * 64 + x)];
                // No takes the file's indexes as they are, even though the game will show them in
                // other colours.
                if (c.answer == MsgResult::No) {
                    ASSERT_EQ(got, file) << x << "," << y;
                    continue;
                }
                // The game palette holds some colours twice: either index of the colour will do.
                ASSERT_EQ(palette[got] & 0xFFFFFF, reversed[file] & 0xFFFFFF) << x << "," << y;
                // Comparing colours is not enough for a sprite, where index 255 means a hole: an
                // opaque pixel must not turn into one, nor a hole into a colour.
                if (c.kind == Kind::Sprite) {
                    ASSERT_EQ(got == kTransparent, file == kTransparent) << "only the transparent colour is";
                }
            }
    }
}

TEST_F(ColourTable, AFileInTheGamePaletteOrderKeepsItsIndexesAndAsksNothing) {
    const std::vector<std::uint32_t> palette = GamePalette();
    QList<QRgb> table(palette.begin(), palette.end());
    // Entries no pixel uses may differ: they cannot change the picture.
    QImage img = Fixture(table, kTransparent);
    // Column 3 held 192..255 and now repeats 0..63. Index 255 is still used by the background,
    // which is why the loop below changes entries only up to 254.
    for (int y = 0; y < 64; ++y)
        img.scanLine(y)[3] = static_cast<uchar>(y);  // 192..254 are used by no pixel now
    for (int i = 192; i < 255; ++i)
        img.setColor(i, qRgb(1, 2, 3));
    const std::string path = Save("in-order.bmp", img);
    for (Kind kind : {Kind::Wall, Kind::Sprite, Kind::Picture}) {
        SCOPED_TRACE(Name(kind));
        recorder.sink.shown.clear();
        // A Yes is ready in case the question does come up, but the recorder must stay empty:
        // matching has to look only at the entries that pixels use.
        recorder.sink.Script({MsgResult::Yes});
        const std::vector<std::uint8_t> pixels = Import(kind, path);
        ASSERT_EQ(pixels.size(), 4096u);
        EXPECT_TRUE(recorder.sink.shown.empty());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(pixels[static_cast<std::size_t>(y * 64 + x)], img.pixelIndex(x, y)) << x << "," << y;
    }
    // Indexes 7 and 21 are the same grey, as are 8 and 27: each keeps its own index.
    EXPECT_EQ(palette[7], palette[21]);
    EXPECT_EQ(palette[8], palette[27]);
}

// The last case is one step from the transparent colour, so that colour is the nearest. A wall may
// take it, but in a sprite the opaque pixel would become a hole, so the next best index has to be
// chosen.
TEST_F(ColourTable, ColoursOutsideThePaletteGoToTheNearestAndOpaqueSpritePixelsNeverBecomeTransparent) {
    const std::uint32_t transparent = kDisplayColors[kTransparent];
    struct Case {
        QRgb colour;
        int wall;    // expected index in a wall or picture
        int sprite;  // expected in a sprite; -1: any index but the transparent one
    } cases[] = {
        {qRgb(2, 1, 2), 0, 0},
        {qRgb(250, 250, 250), 15, 15},
        {0xFF000000u | transparent, kTransparent, kTransparent},
        {0xFF000000u | (transparent + 1), kTransparent, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colour);
        // Only entry 0 is under test; the others share one dark colour. The fixture's background
        // is index 0 here, so every pixel from column 4 on shows the tested colour.
        QList<QRgb> table(256, qRgb(2, 1, 2));
        table[0] = c.colour;
        const std::string path = Save("odd.bmp", Fixture(table));
        for (Kind kind : {Kind::Wall, Kind::Sprite}) {
            recorder.sink.Script({MsgResult::Yes});
            recorder.sink.shown.clear();
            QImage bitmap;
            // The loader is called directly because it stops before compiling: a sprite with an
            // opaque background in all 64 columns would be refused for its size.
            ASSERT_TRUE(LoadChunkBmp(path, bitmap, {GamePalette(), TableChoice::Ask}, kind == Kind::Sprite));
            const int got = bitmap.pixelIndex(10, 10);  // a pixel of file index 0
            const int expected = kind == Kind::Wall ? c.wall : c.sprite;
            if (expected >= 0) {
                EXPECT_EQ(got, expected) << Name(kind);
            } else {
                EXPECT_NE(got, kTransparent) << Name(kind);
            }
            // The bitmap must also carry the game palette after the mapping, or its new indexes
            // would be shown in the file's old colours.
            EXPECT_EQ(bitmap.colorTable().size(), 256);
            EXPECT_EQ(bitmap.color(got) & 0xFFFFFF, kDisplayColors[static_cast<std::size_t>(got)]);
        }
    }
}

}  // namespace
