// SPDX-License-Identifier: GPL-3.0-or-later
// End screens: the chunk form, rendering through the built-in font, raw screen dumps.
#include <gtest/gtest.h>

#include "formats/VgaFiles.h"
#include "platform/Resources.h"
#include "resources/EndScreen.h"
#include "resources/WsfFont.h"
#include "support/VgaTestData.h"

namespace {

// A full screen of 80 * 25 = 2000 cells, each a character byte followed by its attribute. The
// characters cycle through seven values, so a shifted cell or row shows: the first cell of row 1
// is cell 80, and 80 % 7 is 3.
Bytes Dump(std::uint8_t character, std::uint8_t attribute) {
    Bytes d;
    for (int i = 0; i < 2000; ++i) {
        d.push_back(static_cast<std::uint8_t>(character + i % 7));
        d.push_back(attribute);
    }
    return d;
}

// Returns the message of a ScreenDumpError, or an empty string if f succeeds. Other exceptions
// pass through and fail the test.
std::string ScreenError(const std::function<void()>& f) {
    try {
        f();
    } catch (const ScreenDumpError& e) {
        return e.what();
    }
    return "";
}

TEST(EndScreen, NewScreenPacksBlank) {
    EEndScreen s;
    Bytes expected(kEndScreenHeader.begin(), kEndScreenHeader.end());
    for (int i = 0; i < 2000; ++i) {
        expected.push_back(0x20);
        expected.push_back(0x07);
    }
    expected.push_back(0x1A);
    EXPECT_EQ(s.PackChunk(), expected);
    EXPECT_EQ(s.Image().size(), QSize(640, 400));
    // The last pixel of the picture: 80 columns of 8 and 25 rows of 16.
    EXPECT_EQ(s.Image().pixel(639, 399), qRgb(0, 0, 0));
}

TEST(EndScreen, ChunkRoundTripAndCells) {
    Bytes chunk(kEndScreenHeader.begin(), kEndScreenHeader.end());
    const Bytes cells = Dump('A', 0x4E);
    chunk.insert(chunk.end(), cells.begin(), cells.end());
    chunk.push_back(0x1A);
    EEndScreen s;
    ASSERT_TRUE(s.LoadChunk(chunk.data(), chunk.size()));
    EXPECT_EQ(s.PackChunk(), chunk);
    EXPECT_EQ(s.Character(1, 0), 'B');
    EXPECT_EQ(s.Character(0, 1), 'A' + 80 % 7);
    EXPECT_EQ(s.Attribute(79, 24), 0x4E);
    // The shortened chunk is refused, and the cells from the earlier load must still be there.
    EXPECT_FALSE(s.LoadChunk(chunk.data(), 4006));
    EXPECT_EQ(s.Character(1, 0), 'B');
}

// Each cell is the text-mode glyph in its attribute's colours, at 16 * row, 8 * column.
TEST(EndScreen, RendersThroughTheTextModeFont) {
    Bytes font;
    ASSERT_TRUE(platform::LoadBuiltInResource("VGAFONT", font));
    const EWSF glyphs(font.data(), font.size());
    EEndScreen s;
    // A cell keeps its attribute in the high byte, background in the upper four bits: 0x1E is
    // colour 14 on colour 1. Writing to cells does not redraw, so Render has to follow.
    s.cells[3 * 80 + 5] = 0x1E00 | 'Q';  // yellow on blue
    s.cells[24 * 80 + 79] = 0xC7DB;      // full block, grey on bright red
    s.Render(5, 3, 1, 1);
    // The area of 5 by 5 cells starts at the last cell and reaches past both edges, so it has to
    // be clipped to the screen.
    s.Render(79, 24, 5, 5);
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            // A glyph takes 8 * 16 = 128 pixels in the font, one after another by character code.
            const bool on = glyphs.pixels[static_cast<std::size_t>(128 * 'Q' + 8 * y + x)] != 0;
            ink += on;
            ASSERT_EQ(s.Image().pixel(40 + x, 48 + y), on ? qRgb(255, 255, 0) : qRgb(0, 0, 128)) << x << "," << y;
        }
    // Guards against an empty glyph, with which the loop would have compared nothing but
    // background.
    EXPECT_GT(ink, 10);
    EXPECT_EQ(s.Image().pixel(639, 399), qRgb(192, 192, 192));
    EXPECT_EQ(s.Image().pixel(39, 48), qRgb(0, 0, 0)) << "the neighbour stays blank";
}

// A dump is the bare 4000 bytes of cells without the chunk's header and end byte. One byte more or
// less is refused, and each kind of failure has its own text.
TEST(EndScreen, ScreenDumps) {
    TempDir dir;
    const fs::path file = dir.path() / "s.rsd";
    EEndScreen s;
    const Bytes cells = Dump('0', 0x17);
    WriteBytes(file, cells);
    s.ImportFile(file.string());
    EXPECT_EQ(s.Character(2, 0), '2');
    const fs::path out = dir.path() / "out.rsd";
    s.ExportFile(out.string());
    EXPECT_EQ(ReadBytes(out), cells);

    WriteBytes(file, Bytes(4001, 0x41));
    EXPECT_EQ(ScreenError([&] { s.ImportFile(file.string()); }), kScreenFormatErrorText);
    WriteBytes(file, Bytes(3999, 0x41));
    EXPECT_EQ(ScreenError([&] { s.ImportFile(file.string()); }), kScreenFormatErrorText);
    EXPECT_EQ(ScreenError([&] { s.ImportFile((dir.path() / "none.rsd").string()); }), kScreenOpenErrorText);
    EXPECT_EQ(s.Character(2, 0), '2') << "a failed import changes nothing";
    EXPECT_EQ(ScreenError([&] { s.ExportFile((file / "x.rsd").string()); }), kScreenCreateErrorText);
}

}  // namespace
