// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts: the VGA font chunk, WSF files and buffers, drawing, the per-character service, and the
// built-in text-mode font.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Resources.h"
#include "resources/VgaFont.h"
#include "resources/WsfFont.h"
#include "support/VgaTestData.h"

namespace {

// A font chunk: height, locations as given (0 for all), widths, pixels.
Bytes FontChunk(std::uint16_t height, const std::array<std::uint8_t, 256>& widths, std::uint8_t ink = 15) {
    // The height goes in low byte first. Growing to 514 bytes leaves 512 zero bytes for the 256
    // two-byte locations, so the widths land at 514 to 769 and the pixels start at 770.
    Bytes c = {static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8)};
    c.resize(514, 0);
    c.insert(c.end(), widths.begin(), widths.end());
    std::size_t n = 0;
    for (std::uint8_t w : widths)
        n += static_cast<std::size_t>(w) * height;
    // Every third byte is ink, counted across the whole pixel area. In a font 3 wide that is the
    // left column of each character.
    for (std::size_t i = 0; i < n; ++i)
        c.push_back(i % 3 == 0 ? ink : 0);
    return c;
}

std::array<std::uint8_t, 256> Widths(std::uint8_t w) {
    std::array<std::uint8_t, 256> a{};
    a.fill(w);
    return a;
}

std::uint16_t Location(const Bytes& chunk, int c) {
    // Entry c is two bytes, low byte first, after the two height bytes. For 'A' (65) they are
    // bytes 132 and 133.
    return static_cast<std::uint16_t>(chunk[2 + 2 * c] | (chunk[3 + 2 * c] << 8));
}

// A WSF file: magic, height, widths and `pixels` bytes of ink pattern.
Bytes WsfFile(std::uint8_t height, std::uint8_t width, std::ptrdiff_t extra = 0, const char* magic = "WSF1.0") {
    // Only the six characters are copied, without the terminating zero. With the height byte and
    // 256 widths the header is 6 + 1 + 256 = 263 bytes.
    Bytes f(magic, magic + 6);
    f.push_back(height);
    f.insert(f.end(), 256, width);
    // The count is signed so that a negative `extra` can cut the file short: height 4, width 2 and
    // extra -1 give 2047 pixel bytes where the header promises 2048.
    const std::ptrdiff_t n = 256 * height * width + extra;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        f.push_back(i % 2 ? 255 : 0);
    return f;
}

TEST(FontChunk, TenHighThreeWide) {
    const Bytes chunk = FontChunk(10, Widths(3));
    EFont font;
    ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
    // 256 characters of 10 x 3 pixels take 7680 bytes. The WSF file adds its 263-byte header
    // (7943) and the chunk its 770-byte one (8450).
    EXPECT_EQ(font.pixelBytes, 7680);
    EXPECT_EQ(font.Height(), 10);
    TempDir dir;
    ASSERT_TRUE(font.ExportWsf((dir.path() / "f.wsf").string()));
    EXPECT_EQ(fs::file_size(dir.path() / "f.wsf"), 7943u);
    const Bytes packed = font.PackChunk();
    EXPECT_EQ(packed.size(), 8450u);
    // Locations count from the start of the chunk, not of the pixel area, so character 0 is at 770
    // and each later one 10 x 3 = 30 bytes on.
    EXPECT_EQ(Location(packed, 0), 770);
    EXPECT_EQ(Location(packed, 1), 800);
    EXPECT_EQ(Location(packed, 255), 770 + 255 * 30);
}

TEST(FontChunk, InkPassesThroughTheWsfForm) {
    // Ink value 7 differs from both 255 and 15, so the test shows that the original value is not
    // kept: loading turns it into 255 and packing writes 15.
    Bytes chunk = FontChunk(2, Widths(1), 7);
    EFont font;
    ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
    EXPECT_EQ(font.Wsf().pixels[0], 255) << "ink is 255 in the WSF form";
    EXPECT_EQ(font.Wsf().pixels[1], 0);
    const Bytes packed = font.PackChunk();
    EXPECT_EQ(packed[770], 15) << "and 15 when written";
    EXPECT_EQ(packed[771], 0);
}

TEST(FontChunk, MissingCharactersTakeNoRoom) {
    std::array<std::uint8_t, 256> widths = Widths(0);
    widths['A'] = 5;
    widths['B'] = 2;
    const Bytes chunk = FontChunk(4, widths);
    EFont font;
    ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
    // Only 'A' (5 x 4 = 20 bytes) and 'B' (2 x 4 = 8 bytes) have pixels, which also puts 'B' at
    // 770 + 20 = 790.
    EXPECT_EQ(font.pixelBytes, 28);
    EXPECT_EQ(font.Preview().width(), 256 + 5 + 2) << "each character of width 0 leaves its 1-pixel gap";
    const Bytes packed = font.PackChunk();
    EXPECT_EQ(Location(packed, 'A'), 770);
    EXPECT_EQ(Location(packed, 'B'), 790);
    EXPECT_EQ(Location(packed, 'C'), 0) << "characters of width 0 store location 0, as the games do";
    EXPECT_EQ(Location(packed, 0), 0);
    // The source chunk has zero for all locations, and its ink is already 15. Packing may
    // therefore change nothing but the location entries of 'A' and 'B'.
    Bytes expected = chunk;
    expected[2 + 2 * 'A'] = 770 & 0xFF;
    expected[3 + 2 * 'A'] = 770 >> 8;
    expected[2 + 2 * 'B'] = 790 & 0xFF;
    expected[3 + 2 * 'B'] = 790 >> 8;
    EXPECT_EQ(packed, expected);
}

TEST(FontChunk, ChunksTheWsfFormCannotHoldAreRefused) {
    Bytes mismatched = FontChunk(3, Widths(2));
    // The widths and height call for 3 x 2 x 256 = 1536 pixel bytes. One more byte is enough for a
    // refusal, so the length must match exactly.
    mismatched.push_back(1);
    Bytes tall = FontChunk(2, Widths(1));
    // Byte 1 is the high byte of the height, which makes it 256 + 2. The WSF form has a single
    // byte for it.
    tall[1] = 1;  // height 258
    struct Case {
        const char* name;
        Bytes chunk;
    } cases[] = {
        {"shorter than the header", Bytes(769, 0)},
        {"pixel area larger than the characters", mismatched},
        {"height above 255", tall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EFont font;
        // A valid font is loaded before each bad chunk, so that a refusal which had already
        // overwritten the height or pixels would show.
        const Bytes good = FontChunk(2, Widths(2));
        ASSERT_TRUE(font.LoadChunk(good.data(), good.size()));
        EXPECT_FALSE(font.LoadChunk(c.chunk.data(), c.chunk.size()));
        EXPECT_EQ(font.Wsf().height, 2) << "the WSF form stays as it was";
        EXPECT_EQ(font.Wsf().pixels.size(), 2u * 2 * 256);
    }
}

TEST(FontPreview, AllEightWide) {
    const Bytes chunk = FontChunk(9, Widths(8));
    EFont font;
    ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
    // Each character takes its 8 pixels and a gap of 1, so 256 x 9 = 2304. Column 0 is ink, column
    // 1 is not, and column 8 is the first gap.
    ASSERT_EQ(font.Preview().width(), 2304);
    EXPECT_EQ(font.Preview().height(), 9);
    EXPECT_EQ(font.Preview().pixel(0, 0), qRgb(0, 0, 0)) << "ink in black";
    EXPECT_EQ(font.Preview().pixel(1, 0), qRgb(240, 0, 0)) << "on red";
    EXPECT_EQ(font.Preview().pixel(8, 0), qRgb(240, 0, 0)) << "the gap";
}

class WsfFiles : public ::testing::Test {
protected:
    // Returns the path as a string, ready for the loaders. Writing under the same name again
    // replaces the earlier file, which the loops over cases rely on. The directory belongs to the
    // fixture, so each test gets its own.
    std::string Write(const char* name, const Bytes& bytes) {
        const fs::path p = dir.path() / name;
        WriteBytes(p, bytes);
        return p.string();
    }
    TempDir dir;
};

TEST_F(WsfFiles, LoadFileRefusesBadFiles) {
    // With height and width 0 the file is the bare 263-byte header, the shortest that loads. The
    // 262-byte case is this one less its last width.
    const Bytes empty = WsfFile(0, 0);
    struct Case {
        const char* name;
        Bytes file;
        bool ok;
    } cases[] = {
        {"a whole font", WsfFile(4, 2), true},
        {"longer than its header says", WsfFile(4, 2, 5), true},
        {"shorter than its header says", WsfFile(4, 2, -1), false},
        {"262 bytes", Bytes(empty.begin(), empty.end() - 1), false},
        {"263 bytes of an empty font", WsfFile(0, 0), true},
        {"lower-case magic", WsfFile(4, 2, 0, "wsf1.0"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EWSF f;
        EXPECT_EQ(f.LoadFile(Write("f.wsf", c.file)), c.ok);
        // The pixels are empty after a refusal, and also after the 263-byte font, which loads but
        // has none.
        EXPECT_EQ(f.pixels.empty(), !c.ok || c.file.size() == 263u);
        if (c.ok) {
            // The magic is read as a C string here, so the field must hold a zero after its six
            // characters.
            EXPECT_EQ(std::string(f.magic.data()), "WSF1.0");
        }
    }
    EWSF f;
    EXPECT_FALSE(f.LoadFile((dir.path() / "missing.wsf").string()));
}

TEST_F(WsfFiles, BuffersMustHoldExactlyTheirLayout) {
    const Bytes file = WsfFile(3, 4);
    EWSF f;
    EXPECT_TRUE(f.LoadBuffer(file.data(), file.size()));
    EXPECT_EQ(f.SaveBuffer(), file);
    // One extra byte is refused in a buffer, while LoadFile accepts a file longer than its header
    // says. The refusal also drops the pixels loaded before.
    Bytes longer = file;
    longer.push_back(0);
    EXPECT_FALSE(f.LoadBuffer(longer.data(), longer.size()));
    EXPECT_TRUE(f.pixels.empty());
    EXPECT_FALSE(f.LoadBuffer(file.data(), file.size() - 1));
    EXPECT_FALSE(f.LoadBuffer(nullptr, 0));

    // The raw form is the same layout without the six magic bytes: height, 256 widths, pixels. Its
    // header is 257 bytes, so a length of 256 cannot even hold that.
    const Bytes raw(file.begin() + 6, file.end());
    EXPECT_TRUE(f.LoadRawBuffer(raw.data(), raw.size()));
    EXPECT_EQ(f.SaveRawBuffer(), raw);
    EXPECT_FALSE(f.LoadRawBuffer(raw.data(), 256));
    // A constructor has no result to return, so a buffer that LoadBuffer would refuse raises an
    // exception here.
    EXPECT_THROW(EWSF(longer.data(), longer.size()), std::runtime_error);
    try {
        EWSF bad(raw.data(), raw.size());
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "EWSF::EWSF: Buffer invalid!");
    }
}

TEST_F(WsfFiles, SaveLoadRoundTripThroughTheFont) {
    const Bytes chunk = FontChunk(7, Widths(5));
    EFont font;
    ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
    const std::string path = (dir.path() / "out.wsf").string();
    ASSERT_TRUE(font.ExportWsf(path));
    EFont other;
    ASSERT_TRUE(other.ImportWsf(path));
    EXPECT_EQ(other.PackChunk(), font.PackChunk());
}

TEST_F(WsfFiles, AFailedImportLeavesTheFontAsItWas) {
    const Bytes chunk = FontChunk(7, Widths(5));
    EFont font;
    ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
    const Bytes before = font.PackChunk();
    const int previewWidth = font.Preview().width();
    // The first two files are too short. The third is well formed, but its 256 x 300 pixel bytes
    // would put the last character at 770 + 255 x 300 = 77270, beyond what a two-byte location can
    // hold.
    for (const Bytes& bad : {WsfFile(4, 2, -1), Bytes(100, 0), WsfFile(100, 3)}) {
        EXPECT_FALSE(font.ImportWsf(Write("bad.wsf", bad)));
        EXPECT_EQ(font.PackChunk(), before);
        EXPECT_EQ(font.Preview().width(), previewWidth);
    }
    EXPECT_FALSE(font.ImportWsf((dir.path() / "missing.wsf").string()));
    EXPECT_EQ(font.PackChunk(), before);
}

TEST_F(WsfFiles, AnImportReplacesAFontKeptAsStored) {
    EFont font;
    // A font kept as stored has no WSF form to export. A successful import gives it one and ends
    // the stored state, so PackChunk then builds a new chunk instead of returning the four kept
    // bytes.
    font.KeepStored({0, 0, 0, 0});
    EXPECT_FALSE(font.ExportWsf((dir.path() / "none.wsf").string()));
    ASSERT_TRUE(font.ImportWsf(Write("f.wsf", WsfFile(3, 2))));
    EXPECT_FALSE(font.IsStored());
    EXPECT_EQ(font.PackChunk().size(), 770u + 3 * 2 * 256);
}

// A 3 x 2 target of 3-byte pixels.
struct Canvas {
    std::array<std::uint8_t, 3 * 2 * 3> bytes{};
    std::array<std::uint8_t, 3> At(int x, int y) const {
        // Rows follow each other without padding, 9 bytes each. Pixel (2, 1) starts at byte (2 +
        // 3) x 3 = 15, the last of the 18-byte canvas.
        const std::size_t i = static_cast<std::size_t>((x + 3 * y) * 3);
        return {bytes[i], bytes[i + 1], bytes[i + 2]};
    }
};

void TwoByTwo(EWSF& f) {
    f.height = 2;
    f.widths['a'] = 2;
    // Height and widths must be set first, since the offsets are worked out from them. The call
    // also returns the pixel bytes needed, 2 x 2 = 4 here, which sizes the pixel area.
    f.ComputeLayout();
    f.pixels.assign(static_cast<std::size_t>(f.ComputeLayout()), 0);
    f.pixels[static_cast<std::size_t>(f.offsets['a'])] = 255;  // top left ink
}

// An opaque two-by-two font drawing into a canvas.
struct OpaqueOnCanvas {
    OpaqueOnCanvas() {
        TwoByTwo(f);
        f.SetTargetSize(3, 2);
        // The font is given a bare pointer into `canvas`, so the two must live together. The
        // constructor body runs after both members exist, although `canvas` is declared second.
        f.SetTarget(canvas.bytes.data());
        f.SetOpaque(true);
    }
    EWSF f;
    Canvas canvas;
};

TEST(WsfDrawing, OpaqueCellAndColours) {
    OpaqueOnCanvas drawing;
    EWSF& f = drawing.f;
    const Canvas& canvas = drawing.canvas;
    // The low four bits are the foreground (14) and the high four the background (1). The cell
    // drawn at (1, 0) covers x 1 to 2 and y 0 to 1, with ink only at its top left.
    f.SetAttribute(0x1E);  // yellow on blue
    EXPECT_EQ(f.background, 1);
    EXPECT_EQ(f.foreground, 14);
    f.DrawChar(1, 0, 'a');
    EXPECT_EQ(canvas.At(1, 0), (std::array<std::uint8_t, 3>{255, 255, 0}));
    EXPECT_EQ(canvas.At(2, 1), (std::array<std::uint8_t, 3>{0, 0, 128}));
    EXPECT_EQ(canvas.At(0, 0), (std::array<std::uint8_t, 3>{0, 0, 0})) << "outside the cell";
    // The swap affects later drawing only, so the character is drawn again before the pixel is
    // read.
    f.SwapPaletteOrder();
    f.DrawChar(1, 0, 'a');
    EXPECT_EQ(canvas.At(2, 1), (std::array<std::uint8_t, 3>{128, 0, 0})) << "blue, green, red";
}

TEST(WsfDrawing, StaysInsideTargetAndPixels) {
    OpaqueOnCanvas drawing;
    EWSF& f = drawing.f;
    const Canvas& canvas = drawing.canvas;
    f.SetAttribute(0xFF);
    // Only the top left pixel of this cell lies in the 3 x 2 target, and only the bottom right one
    // of the cell at (-1, -1). Foreground and background are both 15, so each is white.
    f.DrawChar(2, 1, 'a');
    f.DrawChar(-1, -1, 'a');
    EXPECT_EQ(canvas.At(2, 1), (std::array<std::uint8_t, 3>{255, 255, 255}));
    // The font still has 4 pixel bytes while 200 x 2 are now asked for. This call, character 300
    // and the null target have no result to compare: they must simply return without touching
    // memory outside the arrays.
    f.widths['a'] = 200;  // widths changed without a new layout
    f.DrawChar(0, 0, 'a');
    f.DrawChar(0, 0, 300);
    f.SetTarget(nullptr);
    f.DrawChar(0, 0, 'a');
}

// Records where DrawTextCells puts its characters.
struct CellRecorder : EWSF {
    // DrawTextCells reaches this override through the virtual call, so positions can be checked
    // without a target or any font pixels.
    void DrawChar(int x, int y, int c) override { calls.push_back({x, y, c}); }
    std::vector<std::array<int, 3>> calls;
};

TEST(WsfDrawing, TextCellsWrapAndStop) {
    CellRecorder f;
    f.DrawTextCells(80, 0, 0x0F, "x");
    f.DrawTextCells(0, 25, 0x0F, "x");
    EXPECT_TRUE(f.calls.empty()) << "column 80 and row 25 draw nothing";
    // Cells are 8 x 16 pixels whatever font is loaded: column 79 starts at x 632, row 1 at y 16
    // and row 24 at y 384.
    f.DrawTextCells(79, 0, 0x1F, "ab");
    EXPECT_EQ(f.calls, (std::vector<std::array<int, 3>>{{632, 0, 'a'}, {0, 16, 'b'}}))
        << "after column 79 the next row";
    EXPECT_EQ(f.attribute, 0x1F);
    f.calls.clear();
    f.DrawTextCells(79, 24, 0x0F, "cd");
    EXPECT_EQ(f.calls, (std::vector<std::array<int, 3>>{{632, 384, 'c'}})) << "output stops after cell (79, 24)";
}

TEST(WsfDrawing, TextAndItsMeasure) {
    EWSF f;
    TwoByTwo(f);
    f.widths['b'] = 1;
    f.ComputeLayout();
    // Every pixel is ink, so the extent of the drawn text can be read directly from the row.
    f.pixels.assign(static_cast<std::size_t>(f.ComputeLayout()), 255);
    int w = 0, h = 0;
    f.MeasureText("aba", w, h);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 2);
    std::vector<std::uint8_t> row(9 * 2 * 3, 0);
    f.SetTargetSize(9, 2);
    f.SetTarget(row.data());
    f.SetAttribute(0x0F);
    // The text is 2 + 1 + 2 = 5 wide in a target of 9, so it starts at (9 - 5) / 2 = 2 and its
    // last pixel is x 6.
    f.DrawTextCentred(0, "aba");
    EXPECT_EQ(row[1 * 3], 0) << "x 2 is where the text starts";
    EXPECT_EQ(row[2 * 3], 255);
    EXPECT_EQ(row[6 * 3], 255);
    EXPECT_EQ(row[7 * 3], 0);
}

TEST(WsfFont, ResetCopyAndAssign) {
    EWSF f;
    TwoByTwo(f);
    f.SetOpaque(true);
    f.SwapPaletteOrder();
    EWSF g;
    g.Assign(f);
    EXPECT_EQ(g.pixels, f.pixels);
    EXPECT_EQ(g.palette, f.palette);
    EXPECT_TRUE(g.opaque);
    // Reset undoes the swapped palette order and the opaque flag taken over by Assign, and drops
    // the pixels.
    g.Reset();
    EXPECT_TRUE(g.pixels.empty());
    EXPECT_FALSE(g.opaque);
    EXPECT_EQ(g.palette[1], (std::array<std::uint8_t, 3>{0, 0, 128}));
    EXPECT_EQ(g.widths['a'], 2) << "height and widths stay";
    EWSF empty;
    g.CopyFrom(empty);
    EXPECT_TRUE(g.pixels.empty());
}

TEST(FontService, CharactersAndTheirLimits) {
    EWSF f;
    TwoByTwo(f);
    f.widths['b'] = 1;
    f.pixels.assign(static_cast<std::size_t>(f.ComputeLayout()), 0);
    f.pixels.back() = 9;  // the last byte of 'b'
    // The service edits `f` through the pointer and keeps no glyphs of its own, which is why the
    // checks below can read `f` directly.
    EFontBaseService s(&f);
    // A height of 101 is ignored, and the font keeps its 2.
    s.SetHeight(101);
    EXPECT_EQ(s.GetHeight(), 2);
    const std::uint8_t glyph[] = {1, 2, 3, 4};
    s.PutChar('a', glyph);
    EXPECT_EQ(std::memcmp(s.CharPixels('a'), glyph, 4), 0);
    // Pixel (1, 1) is byte 1 x 2 + 1 = 3 of 'a'. The two calls after it lie just outside the 2 x 2
    // cell. Unchecked, they would hit bytes 2 and 4, the second of which belongs to 'b'.
    s.SetPixel('a', 1, 1, 0, 7);
    s.SetPixel('a', 2, 0, 0, 8);
    s.SetPixel('a', 0, 2, 0, 8);
    EXPECT_EQ(s.CharPixels('a')[3], 7);
    EXPECT_EQ(f.pixels, (Bytes{1, 2, 3, 7, 0, 9}));
    // With no new pixels given, 'a' becomes 3 x 2 = 6 zero bytes. The two bytes of 'b' keep their
    // values and move from offset 4 to 6.
    s.ResizeChar('a', 3, nullptr);
    EXPECT_EQ(f.pixels, (Bytes{0, 0, 0, 0, 0, 0, 0, 9})) << "the characters after 'a' move";
    EXPECT_EQ(f.offsets['b'], 6);
    EXPECT_EQ(s.GetWidth('a'), 3);
    s.ClearChar('b');
    EXPECT_EQ(f.pixels.back(), 0);
    // SetWidth changes the width alone. PutChar must notice that the 50 x 2 bytes are not there,
    // since `glyph` has only 4 to copy from.
    s.SetWidth('c', 50);  // no pixels behind it
    s.PutChar('c', glyph);
    s.ClearChar('c');
    EXPECT_EQ(s.CharPixels('c'), nullptr);
    EXPECT_EQ(f.pixels.size(), 8u);
}

// The built-in font of the end screens.
TEST(VgaFont, IsAnEightBySixteenTextModeFont) {
    Bytes data;
    ASSERT_TRUE(platform::LoadBuiltInResource("VGAFONT", data));
    // 263 header bytes and 256 x 128 pixel bytes make 33031.
    ASSERT_EQ(data.size(), 33031u);
    EWSF f(data.data(), data.size());
    EXPECT_EQ(f.height, 16);
    EXPECT_TRUE(std::all_of(f.widths.begin(), f.widths.end(), [](auto w) { return w == 8; }));
    EXPECT_TRUE(std::all_of(f.pixels.begin(), f.pixels.end(), [](auto p) { return p == 0 || p == 255; }));
    // Character c can be found at 128 x c only because all widths were just checked to be 8 and
    // the height 16.
    auto ink = [&](int c) { return std::count(f.pixels.begin() + 128 * c, f.pixels.begin() + 128 * (c + 1), 255); };
    EXPECT_EQ(ink(0), 0);
    EXPECT_EQ(ink(' '), 0);
    EXPECT_GT(ink('A'), 10);
    EXPECT_EQ(ink(0xDB), 128) << "code page 437's full block";
    EXPECT_EQ(f.pixels[128 * 0xDC], 0) << "its lower half block";
    // Row 15, column 7 is the last pixel of the cell: ink here and none at the first pixel fit a
    // block filling the lower half.
    EXPECT_EQ(f.pixels[128 * 0xDC + 8 * 15 + 7], 255);
}

}  // namespace
