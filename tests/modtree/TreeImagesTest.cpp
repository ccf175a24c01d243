// SPDX-License-Identifier: GPL-3.0-or-later
// PNG pages and pictures: indices survive, colours map exactly, anything else is refused.
#include <gtest/gtest.h>

#include "lifecycle/DisplayPalette.h"
#include "modtree/TreeImages.h"
#include "support/TestData.h"

namespace {

using modtree::GameImage;
using modtree::ReadGamePng;
using modtree::SavePng;

// Two indices of one colour, so that matching by colour alone would lose one of them.
std::pair<int, int> DuplicateColour() {
    // The inner index stops at 254, so 255, the index a transparent pixel is read as, is never
    // half of the pair. As i rises from 0, the i returned is the lowest index of its colour.
    for (int i = 0; i < 256; ++i)
        for (int j = i + 1; j < 255; ++j)
            if (kDisplayColors[static_cast<std::size_t>(i)] == kDisplayColors[static_cast<std::size_t>(j)])
                return {i, j};
    // No repeated colour was found; a caller must test for -1 before using either value as a
    // palette index.
    return {-1, -1};
}

TEST(TreeImages, IndexedFilesKeepEveryIndex) {
    // Two rows that each run from 0 to 255: pixel 300 lies in the second row and holds 300 % 256 =
    // 44. Both indices of a repeated colour are therefore written as well.
    std::vector<std::uint8_t> pixels(256 * 2);
    for (int i = 0; i < 512; ++i)
        pixels[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i % 256);
    TempDir dir;
    for (const bool transparent : {false, true}) {
        ASSERT_TRUE(SavePng(GameImage(pixels.data(), 256, 2, transparent), dir.path() / "a.png"));
        std::vector<std::uint8_t> back;
        int width = 0, height = 0;
        ASSERT_EQ(ReadGamePng(dir.path() / "a.png", transparent, back, width, height), "");
        EXPECT_EQ(width, 256);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(back, pixels);
    }
}

TEST(TreeImages, TrueColourFilesMapByExactColour) {
    const auto [first, second] = DuplicateColour();
    ASSERT_GE(first, 0) << "the game palette repeats a colour";
    QImage image(4, 1, QImage::Format_ARGB32);
    // The higher of the two equal indices supplies the colour, yet the lower one is expected back,
    // since a true-colour file carries no index to tell them apart.
    image.setPixel(0, 0, 0xFF000000u | kDisplayColors[static_cast<std::size_t>(second)]);
    image.setPixel(1, 0, 0xFF000000u | kDisplayColors[40]);
    // Alpha 0 makes the pixel fully transparent; with transparency allowed it must come back as
    // index 255.
    image.setPixel(2, 0, 0);
    image.setPixel(3, 0, 0xFF000000u | kDisplayColors[7]);
    TempDir dir;
    ASSERT_TRUE(image.save((dir.path() / "rgb.png").c_str()));
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_EQ(ReadGamePng(dir.path() / "rgb.png", true, pixels, width, height), "");
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(first), 40, 255, 7}));
    // The same file again, now with transparency not allowed: the message must give the pixel as
    // x, then y.
    const std::string opaqueOnly = ReadGamePng(dir.path() / "rgb.png", false, pixels, width, height);
    EXPECT_NE(opaqueOnly.find("pixel (2, 0) is transparent, which only sprites may be"), std::string::npos)
        << opaqueOnly;
}

TEST(TreeImages, RefusesColoursOutsideThePalette) {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(0xFF000000u | kDisplayColors[3]);
    image.setPixel(2, 1, qRgb(255, 254, 253));
    TempDir dir;
    ASSERT_TRUE(image.save((dir.path() / "off.png").c_str()));
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    EXPECT_EQ(ReadGamePng(dir.path() / "off.png", false, pixels, width, height),
              "pixel (2, 1) has the colour #FFFEFD, which is not in the game palette");
    QImage half(1, 1, QImage::Format_ARGB32);
    // Alpha 128 is neither 0 nor 255, so the pixel is refused even though this read allows
    // transparency.
    half.setPixel(0, 0, qRgba(0, 0, 0, 128));
    ASSERT_TRUE(half.save((dir.path() / "half.png").c_str()));
    EXPECT_NE(ReadGamePng(dir.path() / "half.png", true, pixels, width, height).find("partly transparent"),
              std::string::npos);
    EXPECT_NE(ReadGamePng(dir.path() / "missing.png", false, pixels, width, height).find("not a readable PNG"),
              std::string::npos);
}

}  // namespace
