// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "mapeditor/MapImage.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks that a map image is written as a 4-bit BMP with a 16-entry colour table. One test reads
// the header fields, table and pixels back, one compares whole files byte for byte with what Qt
// writes, and one covers refused input. U32 and U16 join little-endian bytes and do not check the
// length, so the buffer size is asserted before the fields are read. The top byte is widened to
// unsigned before its shift, since a value of 128 or more would not fit a signed int there.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }

// The standard 16 colours, in the order of the map image's table.
QList<QRgb> SixteenColours() {
    // The position is the pixel value in the file: black is 0 and white 15. Entries 7 (grey) and 8
    // (silver) are the pair a later test swaps.
    const int rgb[16][3] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
                            {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
                            {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    QList<QRgb> table;
    for (const auto& c : rgb)
        table.append(qRgb(c[0], c[1], c[2]));
    return table;
}

// A map-like image: 7 by 7 cells, cell (x, y) in colour (x + 3y) mod 16, one pixel slightly off.
QImage MapLike(const QList<QRgb>& table) {
    QImage image(448, 448, QImage::Format_RGB32);
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 448; ++x)
            image.setPixel(x, y, table[(x / 7 + 3 * (y / 7)) % 16]);
    // Both pixels lie in cell (0, 0), which is black, and neither colour is in the table. The
    // white result at (1, 0) therefore shows that matching is done per pixel.
    image.setPixel(0, 0, qRgb(10, 5, 3));       // nearest: black
    image.setPixel(1, 0, qRgb(250, 250, 240));  // nearest: white
    return image;
}

TEST(MapImage, SavedAsFourBitBmpWithSixteenColours) {
    TempDir dir;
    const QList<QRgb> table = SixteenColours();
    const QImage image = MapLike(table);
    const fs::path file = dir.path() / "map.bmp";
    ASSERT_TRUE(WriteMapImageBmp(image, table, file.string()));

    Bytes b;
    ASSERT_TRUE(platform::ReadFileBytes(file, b));
    // 14 + 40 + 64 = 118 bytes cover both headers and the table, so the fixed offsets below stay
    // within the buffer.
    ASSERT_GE(b.size(), 54u + 64u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 10), 14u + 40u + 16u * 4u) << "pixels follow the 16-entry table";
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 448u);
    // A positive height means that the rows are stored from the bottom up.
    EXPECT_EQ(U32(b, 22), 448u);
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 4) << "bits per pixel";
    EXPECT_EQ(U32(b, 30), 0u) << "uncompressed";
    // In a BMP header, 0 stands for the full table of the bit depth, here 2^4 = 16, so both values
    // mean the same.
    EXPECT_TRUE(U32(b, 46) == 16u || U32(b, 46) == 0u) << "colours used";
    // Two pixels share a byte: 448 / 2 = 224 bytes per row, already a multiple of 4, so no padding
    // is added.
    EXPECT_EQ(b.size(), 14u + 40u + 64u + 448u * 224u);
    for (int i = 0; i < 16; ++i) {
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        // Table entries are stored as blue, green, red and a reserved byte, hence the reversed
        // offsets.
        EXPECT_EQ(qRgb(b[at + 2], b[at + 1], b[at]), table[i]) << "entry " << i;
    }

    QImage back(QString::fromStdString(file.string()));
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(back.size(), QSize(448, 448));
    for (int y = 0; y < 448; ++y)
        for (int x = 0; x < 448; ++x) {
            QRgb expected = image.pixel(x, y);
            if (y == 0 && x == 0)
                expected = table[0];
            if (y == 0 && x == 1)
                expected = table[15];
            ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF, expected & 0xFFFFFF) << x << "," << y;
        }
}

// The map image as the GUI library converts and writes it: nearest colours, then its BMP writer.
Bytes GuiLibraryFile(const QImage& image, const QList<QRgb>& table, const fs::path& file) {
    // Going through RGB32 first drops any index values of the input, so colours alone decide the
    // match. Qt's BMP writer packs an 8-bit image with at most 16 colours into 4 bits per pixel.
    const QImage indexed = image.convertToFormat(QImage::Format_RGB32)
                               .convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(indexed.save(QString::fromStdString(file.string()), "BMP"));
    Bytes b;
    EXPECT_TRUE(platform::ReadFileBytes(file, b));
    return b;
}

TEST(MapImage, TheFileIsTheGuiLibrarysWhateverFormTheImageComesIn) {
    TempDir dir;
    const QList<QRgb> table = SixteenColours();
    // The map view's own colour order: grey and silver the other way round.
    QList<QRgb> viewOrder = table;
    // The same colour now has another index: 7 is silver here but grey in the file's table.
    // Copying indexes unchanged would swap the two in the output.
    viewOrder.swapItemsAt(7, 8);
    struct Case {
        const char* what;
        QSize size;
    };
    // The small sizes test row padding: 13 pixels take 7 bytes, padded to 8, and one pixel takes 1
    // byte, padded to 4.
    const Case cases[] = {{"the map", {448, 448}}, {"an odd width", {13, 5}}, {"one pixel", {1, 1}}};
    for (const Case& c : cases) {
        const QImage rgb = MapLike(table).copy(QRect(QPoint(0, 0), c.size));
        const Bytes want = GuiLibraryFile(rgb, table, dir.path() / "want.bmp");
        QImage inViewOrder = MapImageIndexed(rgb, viewOrder);
        inViewOrder.setColorTable(viewOrder);
        const QImage inputs[] = {rgb, MapImageIndexed(rgb, table), inViewOrder};
        for (const QImage& input : inputs) {
            // The name is reused from the largest image to the smallest, so bytes left over from
            // an earlier file would break the comparison.
            const fs::path file = dir.path() / "got.bmp";
            ASSERT_TRUE(WriteMapImageBmp(input, table, file.string())) << c.what;
            Bytes got;
            ASSERT_TRUE(platform::ReadFileBytes(file, got));
            EXPECT_EQ(got, want) << c.what << ", format " << input.format();
        }
    }
}

TEST(MapImage, RefusesWhatCannotBeAFourBitImage) {
    TempDir dir;
    QList<QRgb> seventeen = SixteenColours();
    // A 4-bit pixel can only hold the indexes 0 to 15, so a 17th colour has no place.
    seventeen.append(qRgb(1, 2, 3));
    const QImage image = MapLike(SixteenColours());
    EXPECT_FALSE(WriteMapImageBmp(image, seventeen, (dir.path() / "a.bmp").string()));
    EXPECT_FALSE(WriteMapImageBmp(QImage(), SixteenColours(), (dir.path() / "b.bmp").string()));
    // The folder "no" does not exist, and the writer is expected to fail rather than create it.
    EXPECT_FALSE(WriteMapImageBmp(image, SixteenColours(), (dir.path() / "no" / "c.bmp").string()));
    // A refusal must come before the file is created, so that no empty or partial image is left
    // behind.
    EXPECT_FALSE(fs::exists(dir.path() / "a.bmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "b.bmp"));
}

}  // namespace
