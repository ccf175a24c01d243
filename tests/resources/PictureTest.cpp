// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures in both layouts, their bitmaps and BMP files, and the palette chunk.
#include <gtest/gtest.h>

#include <QImage>
#include <random>

#include "platform/MessageBox.h"
#include "resources/ChunkBitmaps.h"
#include "resources/VgaPicture.h"
#include "support/VgaTestData.h"

namespace {

EVGABmp Picture(int w, int h, const Bytes& planar) {
    EVGABmp p;
    // A picture chunk is pixels alone, so the size must be set before ImportBuffer can take it
    // apart.
    p.width = static_cast<std::int16_t>(w);
    p.height = static_cast<std::int16_t>(h);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    EXPECT_TRUE(p.ImportBuffer(planar.data(), planar.size()));
    return p;
}

QImage Indexed(int w, int h, QImage::Format format = QImage::Format_Indexed8) {
    QImage img(w, h, format);
    if (format == QImage::Format_Indexed8) {
        QList<QRgb> table;
        for (int i = 0; i < 256; ++i)
            table.push_back(qRgb(i, 255 - i, i / 2));
        img.setColorTable(table);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w && format == QImage::Format_Indexed8; ++x)
            img.scanLine(y)[x] = static_cast<uchar>((x * 7 + y * 3) % 256);
    return img;
}

std::vector<std::uint32_t> GreyPalette() {
    std::vector<std::uint32_t> p;
    for (std::uint32_t i = 0; i < 256; ++i)
        p.push_back(0xFF000000u | (i * 0x010101u));
    return p;
}

TEST(Planar, LayoutExamples) {
    struct Case {
        int w, h;
        Bytes linear, planar;
    } cases[] = {
        {8, 1, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 4, 1, 5, 2, 6, 3, 7}},
        {4, 2, {10, 11, 12, 13, 20, 21, 22, 23}, {10, 20, 11, 21, 12, 22, 13, 23}},
    };
    // The planar form stores four planes one after another, plane n holding the pixels whose x % 4
    // is n. At 8 x 1 each plane has 2 bytes, so pixel 6 (plane 2, second byte) goes to 2 x 2 + 1 =
    // 5.
    for (const Case& c : cases) {
        EVGABmp p = Picture(c.w, c.h, c.planar);
        EXPECT_EQ(p.pixels, c.linear);
        // Setting the linear pixels by hand tests packing on its own, whatever the import
        // produced.
        p.pixels = c.linear;
        EXPECT_EQ(p.PackChunk(), c.planar);
    }
}

TEST(Planar, ForwardThenBackKeepsEveryByte) {
    std::mt19937 rng(3);
    Bytes planar(320 * 200);
    for (auto& b : planar)
        b = static_cast<std::uint8_t>(rng());
    EVGABmp p = Picture(320, 200, planar);
    // InterleaveMapperREW maps the pixels back and leaves the result in `planar`. With random
    // bytes, two swapped positions would almost surely show.
    ASSERT_TRUE(p.InterleaveMapperREW());
    EXPECT_EQ(p.planar, planar);
}

TEST(Planar, ChunksThatCannotBeMappedAreRefused) {
    struct Case {
        const char* name;
        int w, h;
        std::size_t length;
        // The first case has the right length (6 x 2 = 12), but 6 does not divide into four
        // planes. The second is one byte short of 16, yet its width can be mapped, so only the
        // import fails there.
        bool mappable;
    } cases[] = {{"width not a multiple of 4", 6, 2, 12, false}, {"chunk shorter than the picture", 8, 2, 15, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EVGABmp p;
        p.width = static_cast<std::int16_t>(c.w);
        p.height = static_cast<std::int16_t>(c.h);
        const Bytes data(c.length, 9);
        EXPECT_FALSE(p.ImportBuffer(data.data(), data.size()));
        // A refused import still leaves a picture of the full size, filled with zeros, and
        // PackChunk gives that many zeros as well.
        EXPECT_EQ(p.pixels, Bytes(static_cast<std::size_t>(c.w * c.h), 0));
        EXPECT_EQ(p.InterleaveMapperREW(), c.mappable);
        EXPECT_EQ(p.PackChunk(), Bytes(static_cast<std::size_t>(c.w * c.h), 0));
    }
}

TEST(PictureBitmap, RoundTripKeepsIndexesAndColourTable) {
    EVGABmp p;
    const QImage source = Indexed(320, 200);
    ASSERT_TRUE(p.PushBitmapData(source));
    EXPECT_EQ(p.width, 320);
    EXPECT_EQ(p.height, 200);
    EXPECT_EQ(p.pixels[199 * 320 + 5], source.constScanLine(199)[5]) << "row 0 is the top row";
    // The 1 x 1 image is there to be replaced: ToBitmap must bring its own size and colour table.
    QImage shown = Indexed(1, 1);
    p.ToBitmap(shown);
    ASSERT_EQ(shown.size(), source.size());
    EXPECT_EQ(shown.colorTable(), source.colorTable());
    for (int y = 0; y < 200; ++y)
        ASSERT_EQ(std::memcmp(shown.constScanLine(y), source.constScanLine(y), 320), 0);

    const Bytes planar = p.PackChunk();
    EVGABmp back = Picture(320, 200, planar);
    EXPECT_EQ(back.pixels, p.pixels);
}

TEST(PictureBitmap, PushRefusesWhatThePictureTableCannotHold) {
    struct Case {
        const char* name;
        QImage image;
    } cases[] = {
        {"321 wide", Indexed(324, 200)},
        {"201 high", Indexed(320, 201)},
        {"width not a multiple of 4", Indexed(318, 10)},
        {"24 bits", Indexed(8, 8, QImage::Format_RGB888)},
        {"empty", QImage()},
    };
    EVGABmp p;
    // An accepted picture comes first, so that the loop can check that a refusal changes neither
    // size nor pixels.
    ASSERT_TRUE(p.PushBitmapData(Indexed(8, 4)));
    const Bytes before = p.pixels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(p.PushBitmapData(c.image));
        EXPECT_EQ(p.width, 8);
        EXPECT_EQ(p.pixels, before);
    }
}

TEST(PictureBitmap, PushedImageReplacesAStoredChunk) {
    EVGABmp p;
    p.KeepStored({1, 2, 3});
    ASSERT_TRUE(p.IsStored());
    ASSERT_TRUE(p.PushBitmapData(Indexed(4, 4)));
    EXPECT_FALSE(p.IsStored());
}

class PictureBmpFile : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
    TempDir dir;
    // Collects the messages that would otherwise appear as boxes, so tests can count them and read
    // their text, title and icon.
    platform::ScopedMessageRecorder recorder;
};

TEST_F(PictureBmpFile, ExportAndImportKeepTheIndexes) {
    EVGABmp p;
    ASSERT_TRUE(p.PushBitmapData(Indexed(12, 7)));
    ASSERT_TRUE(ExportPictureBmp(p, Path("p.bmp"), GreyPalette()));
    const Bytes file = ReadBytes(Path("p.bmp"));
    ASSERT_GT(file.size(), 30u);
    // Byte 28 of a BMP is the low byte of its bit depth: 14 bytes of file header, then offset 14
    // in the info header. The size check above keeps the index in range.
    EXPECT_EQ(file[28], 8) << "8 bits per pixel";
    QImage loaded;
    ASSERT_TRUE(LoadPictureBmp(Path("p.bmp"), loaded, {GreyPalette(), TableChoice::Ask}));
    EXPECT_EQ(loaded.colorTable().size(), 256);
    // Entry 200 of the grey palette is 0xC8 in each channel, where the table of Indexed would give
    // red 200 and green 55.
    EXPECT_EQ(loaded.color(200), 0xFFC8C8C8u) << "the game palette, not the source's";
    EVGABmp back;
    ASSERT_TRUE(back.PushBitmapData(loaded));
    EXPECT_EQ(back.pixels, p.pixels);
    // The file's table equals the palette handed to the import, and even with TableChoice::Ask no
    // question is shown.
    EXPECT_TRUE(recorder.sink.shown.empty());
}

TEST_F(PictureBmpFile, ImportChecksInTheirOrder) {
    ASSERT_TRUE(Indexed(8, 8, QImage::Format_RGB888).save(QString::fromStdString(Path("rgb.bmp")), "BMP"));
    // This file breaks both the depth and the size rule, and the depth text must win. Likewise
    // odd-wide.bmp, at 322, is too wide and no multiple of 4, and the size text must win.
    ASSERT_TRUE(Indexed(324, 201, QImage::Format_RGB888).save(QString::fromStdString(Path("big-rgb.bmp")), "BMP"));
    ASSERT_TRUE(Indexed(324, 8).save(QString::fromStdString(Path("wide.bmp")), "BMP"));
    ASSERT_TRUE(Indexed(320, 201).save(QString::fromStdString(Path("high.bmp")), "BMP"));
    ASSERT_TRUE(Indexed(318, 200).save(QString::fromStdString(Path("odd.bmp")), "BMP"));
    ASSERT_TRUE(Indexed(322, 200).save(QString::fromStdString(Path("odd-wide.bmp")), "BMP"));
    WriteBytes(Path("junk.bmp"), {'B', 'M', 1, 2});
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"rgb.bmp", kNot256ColorText},    {"big-rgb.bmp", kNot256ColorText},   {"wide.bmp", kPictureSizeText},
        {"high.bmp", kPictureSizeText},   {"odd.bmp", kPictureWidthText},      {"odd-wide.bmp", kPictureSizeText},
        {"junk.bmp", kBmpUnreadableText}, {"missing.bmp", kBmpUnreadableText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Messages pile up in the recorder, so it is emptied for each file. Exactly one may then
        // appear, which is checked before entry 0 is read.
        recorder.sink.shown.clear();
        QImage img;
        EXPECT_FALSE(LoadPictureBmp(Path(c.file), img, {GreyPalette(), TableChoice::Ask}));
        ASSERT_EQ(recorder.sink.shown.size(), 1u);
        EXPECT_EQ(recorder.sink.shown[0].text, c.text);
        EXPECT_EQ(recorder.sink.shown[0].title, kBmpErrorTitle);
        EXPECT_EQ(recorder.sink.shown[0].icon, platform::MsgIcon::Error);
    }
}

TEST_F(PictureBmpFile, TemplateOfANewPicture) {
    EVGABmp p;
    ASSERT_TRUE(LoadPictureTemplate((ExecutableDir() / "empty_image.bmp").string(), p));
    // The template must satisfy the same limits as an imported picture: a width that divides into
    // four planes and at most 320 x 200.
    EXPECT_EQ(p.width % 4, 0);
    EXPECT_LE(p.width, 320);
    EXPECT_LE(p.height, 200);
    EXPECT_EQ(p.pixels.size(), static_cast<std::size_t>(p.width * p.height));
    EXPECT_FALSE(LoadPictureTemplate(Path("none.bmp"), p));
}

TEST(Palette, ChunkAndFiles) {
    TempDir dir;
    // 1000 bytes are more than the 256 x 3 = 768 of a palette. Both the chunk and the file import
    // must take the first 768 and ignore the rest.
    Bytes big(1000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7 + 1);
    EPalette p;
    EXPECT_EQ(p.PackChunk(), Bytes(768, 0)) << "a new palette is all zero";
    p.LoadChunk(big.data(), big.size());
    EXPECT_EQ(p.PackChunk(), Bytes(big.begin(), big.begin() + 768));

    const std::string exported = (dir.path() / "pal.raw").string();
    ASSERT_TRUE(p.ExportFile(exported));
    EXPECT_EQ(ReadBytes(exported), p.PackChunk());

    const std::string shortFile = (dir.path() / "short.raw").string();
    // The palette holds the earlier pattern at this point, so a short import must clear the other
    // 758 bytes instead of leaving old colours behind.
    WriteBytes(shortFile, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    ASSERT_TRUE(p.ImportFile(shortFile));
    Bytes expected(768, 0);
    std::fill_n(expected.begin(), 10, 9);
    EXPECT_EQ(p.PackChunk(), expected) << "the missing colours are zero";
    const std::string bigFile = (dir.path() / "big.raw").string();
    WriteBytes(bigFile, big);
    ASSERT_TRUE(p.ImportFile(bigFile));
    EXPECT_EQ(p.PackChunk(), Bytes(big.begin(), big.begin() + 768));
    // A file that cannot be read leaves the last imported palette in place, unlike a short one,
    // which replaces it.
    EXPECT_FALSE(p.ImportFile((dir.path() / "missing").string()));
    EXPECT_EQ(p.PackChunk(), Bytes(big.begin(), big.begin() + 768));
    EXPECT_FALSE(p.ExportFile((dir.path() / "missing" / "x").string()));
}

}  // namespace
