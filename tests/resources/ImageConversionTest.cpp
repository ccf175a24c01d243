// SPDX-License-Identifier: GPL-3.0-or-later
// Images of any kind converted to the game palette: exact colours, sprite transparency from
// alpha, sizes, padding, dithering, and the nearest-colour search.
#include <gtest/gtest.h>

#include <QImage>
#include <random>
#include <set>

#include "lifecycle/DisplayPalette.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "resources/ImageConversion.h"
#include "resources/PaletteMatch.h"
#include "resources/PngExport.h"
#include "resources/VgaPicture.h"
#include "support/TestData.h"

namespace {

std::vector<std::uint32_t> GamePalette() {
    std::vector<std::uint32_t> p;
    for (std::uint32_t c : kDisplayColors)
        p.push_back(0xFF000000u | c);
    return p;
}

const char* Name(ImageTarget t) {
    return t == ImageTarget::Picture ? "picture" : t == ImageTarget::Wall ? "wall" : "sprite";
}

// Saves and reads back through the image plugins, as a drawn file comes in.
QImage ThroughPng(const QImage& image, const TempDir& dir, const char* name) {
    // Going through a file means the converter sees the format the PNG reader picks, not the one
    // the test drew in.
    const QString path = QString::fromStdString((dir.path() / name).string());
    EXPECT_TRUE(image.save(path, "PNG"));
    return ReadAnyImage(path.toStdString());
}

TEST(ImageConversion, AnRgbPngOfTheGameColoursMapsBackToItsIndexes) {
    TempDir dir;
    const std::vector<std::uint32_t> palette = GamePalette();
    // Sprites: an opaque pixel cannot be the transparent index, so their file leaves its colour out.
    for (int colours : {256, 255}) {
        // Every index in range occurs. With 256 colours, x * 7 takes 64 different remainders
        // modulo 64 along a row, and y * 64 shifts them through the four quarters of the palette.
        // Pixel (1, 1) is index 71.
        auto original = [colours](int x, int y) { return (x * 7 + y * 64) % colours; };
        QImage rgb(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                rgb.setPixel(x, y, palette[static_cast<std::size_t>(original(x, y))]);
        const QImage read = ThroughPng(rgb, dir, "colours.png");
        ASSERT_FALSE(read.isNull());
        // An alpha channel would bring the transparency rules into play, and this test is about
        // colours alone.
        ASSERT_FALSE(read.hasAlphaChannel());
        const auto targets = colours == 256 ? std::vector<ImageTarget>{ImageTarget::Picture, ImageTarget::Wall}
                                            : std::vector<ImageTarget>{ImageTarget::Sprite};
        // Dithering must give the exact colours too: a pixel that matches a palette entry leaves
        // no error to spread to its neighbours.
        for (ImageTarget target : targets)
            for (ColourMethod method : {ColourMethod::Nearest, ColourMethod::Dither}) {
                SCOPED_TRACE(std::string(Name(target)) + (method == ColourMethod::Dither ? " dithered" : " nearest"));
                ImageConversionOptions options;
                options.method = method;
                const ImageConversion c = ConvertImage(read, target, palette, options);
                ASSERT_TRUE(c.problem.empty()) << c.problem;
                // The format is checked before the pixels, because pixelIndex below works only on
                // indexed images.
                ASSERT_EQ(c.result.format(), QImage::Format_Indexed8);
                ASSERT_EQ(c.result.size(), QSize(64, 64));
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x) {
                        const int want = original(x, y), got = c.result.pixelIndex(x, y);
                        // Where the palette holds the colour twice, either index will do.
                        ASSERT_EQ(palette[static_cast<std::size_t>(got)], palette[static_cast<std::size_t>(want)])
                            << x << "," << y;
                    }
            }
    }
}

TEST(ImageConversion, SpritePixelsAreTransparentExactlyWhereAlphaIsBelowHalf) {
    TempDir dir;
    const std::vector<std::uint32_t> palette = GamePalette();
    QImage argb(64, 64, QImage::Format_ARGB32);
    // The values run through the whole range in steps that fall on both sides of the limit: (31,
    // 0) has alpha 124 and must be transparent, (32, 0) has 128 and must stay opaque.
    auto alpha = [](int x, int y) { return (x * 4 + y * 9) % 256; };
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The transparent index's own colour among them: opaque, it must stay opaque.
            const QRgb colour = x % 3 == 0 ? palette[kTransparent] : palette[static_cast<std::size_t>((x + y) % 255)];
            // The palette entry's own alpha of 255 is masked off first. Left in, it would swallow
            // the value combined with it and make every pixel opaque.
            argb.setPixel(x, y, (colour & 0xFFFFFFu) | (static_cast<QRgb>(alpha(x, y)) << 24));
        }
    const QImage read = ThroughPng(argb, dir, "alpha.png");
    ASSERT_TRUE(read.hasAlphaChannel());
    for (ColourMethod method : {ColourMethod::Nearest, ColourMethod::Dither}) {
        ImageConversionOptions options;
        options.method = method;
        const ImageConversion c = ConvertImage(read, ImageTarget::Sprite, palette, options);
        ASSERT_TRUE(c.problem.empty()) << c.problem;
        int transparent = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool clear = alpha(x, y) < 128;
                transparent += clear;
                // The comparison works in both directions: a clear pixel must get the transparent
                // index, and an opaque one must not, even where its colour is that index's own.
                ASSERT_EQ(c.result.pixelIndex(x, y) == kTransparent, clear)
                    << x << "," << y << " alpha " << alpha(x, y);
            }
        // Of 4096 pixels about half should be clear. The wide bounds only make sure that both
        // kinds really occur, so the loop above has tested something.
        EXPECT_GT(transparent, 1000);
        EXPECT_LT(transparent, 3000);
    }
}

TEST(ImageConversion, AKeyColourIsTransparentInSprites) {
    const std::vector<std::uint32_t> palette = GamePalette();
    QImage rgb(64, 64, QImage::Format_RGB32);
    rgb.fill(qRgb(0, 255, 0));
    rgb.setPixel(10, 20, qRgb(200, 10, 10));
    ImageConversionOptions options;
    options.useKeyColour = true;
    // The key is given as plain RGB without an alpha byte, and must match the fill colour, whose
    // QRgb value does carry one.
    options.keyColour = 0x00FF00;
    const ImageConversion c = ConvertImage(rgb, ImageTarget::Sprite, palette, options);
    EXPECT_EQ(c.result.pixelIndex(0, 0), kTransparent);
    EXPECT_NE(c.result.pixelIndex(10, 20), kTransparent);
    // The same image and options are used again, so the target alone decides whether the key
    // colour counts.
    const ImageConversion wall = ConvertImage(rgb, ImageTarget::Wall, palette, options);
    EXPECT_NE(wall.result.pixelIndex(0, 0), kTransparent) << "walls have no transparency";
}

TEST(ImageConversion, SizesAreScaledPaddedOrRefused) {
    const std::vector<std::uint32_t> palette = GamePalette();
    // Index 40 pads and index 7 fills the source, so the result tells by index which pixels were
    // added.
    const QRgb pad = palette[40];
    struct Case {
        const char* name;
        ImageTarget target;
        QSize size;
        ScaleMode scale;
        QSize result;  // empty: refused
    } cases[] = {
        {"wall 32x48 refused", ImageTarget::Wall, {32, 48}, ScaleMode::Refuse, {}},
        {"sprite 128x128 refused", ImageTarget::Sprite, {128, 128}, ScaleMode::Refuse, {}},
        {"wall 32x48 scaled", ImageTarget::Wall, {32, 48}, ScaleMode::Nearest, {64, 64}},
        {"sprite 128x128 smooth", ImageTarget::Sprite, {128, 128}, ScaleMode::Smooth, {64, 64}},
        {"picture 318x200 padded", ImageTarget::Picture, {318, 200}, ScaleMode::Refuse, {320, 200}},
        {"picture 5x3 padded", ImageTarget::Picture, {5, 3}, ScaleMode::Refuse, {8, 3}},
        {"picture 321x200 refused", ImageTarget::Picture, {321, 200}, ScaleMode::Smooth, {}},
        {"picture 320x201 refused", ImageTarget::Picture, {320, 201}, ScaleMode::Smooth, {}},
    };
    // Walls and sprites must come out 64 x 64, and ScaleMode decides whether another size is
    // scaled or refused. Pictures are padded on the right to a multiple of 4 (318 to 320, 5 to 8)
    // even under Refuse, and above 320 x 200 they are refused even under Smooth.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        QImage source(k.size, QImage::Format_RGB32);
        source.fill(palette[7]);
        ImageConversionOptions options;
        options.scale = k.scale;
        // The pad colour is passed without alpha, like the key colour.
        options.padColour = pad & 0xFFFFFF;
        const ImageConversion c = ConvertImage(source, k.target, palette, options);
        // A default QSize counts as empty, which is how the table marks a refusal. The result must
        // then be null and the problem text must suit the target.
        if (k.result.isEmpty()) {
            EXPECT_TRUE(c.result.isNull());
            EXPECT_EQ(c.problem, k.target == ImageTarget::Picture ? kPictureSizeText : kChunkSizeText);
            continue;
        }
        ASSERT_TRUE(c.problem.empty()) << c.problem;
        ASSERT_EQ(c.result.size(), k.result);
        EXPECT_EQ(c.result.pixelIndex(0, 0), 7);
        // The bottom right corner lies in the padding only for a picture whose width is not a
        // multiple of 4. Scaled walls and sprites still have the source colour there.
        EXPECT_EQ(c.result.pixelIndex(k.result.width() - 1, k.result.height() - 1),
                  k.target == ImageTarget::Picture && k.size.width() % 4 ? 40 : 7)
            << "the padding has the chosen colour";
        if (k.target == ImageTarget::Picture && k.size.width() % 4) {
            // The two pixels on either side of the seam: for a width of 318, x 317 is the last of
            // the source and x 318 the first of the padding.
            EXPECT_EQ(c.result.pixelIndex(k.size.width() - 1, 0), 7);
            EXPECT_EQ(c.result.pixelIndex(k.size.width(), 0), 40);
        }
    }
}

TEST(ImageConversion, DitheringMixesColoursToTheSourceWhereNearestGivesOne) {
    const std::vector<std::uint32_t> palette = GamePalette();
    // A grey between two of the palette's greys.
    QImage flat(64, 64, QImage::Format_RGB32);
    flat.fill(qRgb(0x84, 0x84, 0x84));
    // Returns how many different indexes the result uses and puts its mean green value in `mean`.
    // The source has 0x84 in all three channels, so the green mean can be compared with it
    // directly.
    auto stats = [&](ColourMethod method, double& mean) {
        ImageConversionOptions options;
        options.method = method;
        const QImage out = ConvertImage(flat, ImageTarget::Wall, palette, options).result;
        std::set<int> used;
        double sum = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                used.insert(out.pixelIndex(x, y));
                sum += qGreen(palette[static_cast<std::size_t>(out.pixelIndex(x, y))]);
            }
        // 4096 is 64 x 64, the number of pixels in a wall.
        mean = sum / 4096;
        return used.size();
    };
    double nearestMean = 0, ditherMean = 0;
    EXPECT_EQ(stats(ColourMethod::Nearest, nearestMean), 1u);
    EXPECT_GE(stats(ColourMethod::Dither, ditherMean), 2u);
    // The single colour chosen by the nearest method must be at least 3 levels off. Without that
    // gap, a dithered mean within 1 level would prove nothing.
    EXPECT_GE(std::abs(nearestMean - 0x84), 3.0);
    EXPECT_LT(std::abs(ditherMean - 0x84), 1.0) << "the mix averages to the source";
}

TEST(NearestColourSearch, FindsWhatAFullSearchFinds) {
    const std::vector<std::uint32_t> palette = GamePalette();
    // -1 matches no index, so the first round searches the whole palette and the second leaves out
    // the transparent entry.
    for (int excluded : {-1, static_cast<int>(kTransparent)}) {
        const NearestColour nearest(palette, excluded);
        // The fixed seed gives the same 3000 colours in every run, so a failure can be repeated.
        std::mt19937 random(7);
        for (int n = 0; n < 3000; ++n) {
            const std::uint32_t rgb = random() & 0xFFFFFFu;
            const LabColour lab = ToLab(rgb);
            // The reference answer comes from trying each allowed entry and keeping the smallest
            // squared distance in Lab. Leaving out the square root does not change which entry is
            // nearest.
            float best = 1e30f;
            for (int i = 0; i < 256; ++i) {
                if (i == excluded)
                    continue;
                const LabColour p = ToLab(palette[static_cast<std::size_t>(i)]);
                best = std::min(best, (p.l - lab.l) * (p.l - lab.l) + (p.a - lab.a) * (p.a - lab.a) +
                                          (p.b - lab.b) * (p.b - lab.b));
            }
            const std::uint8_t found = nearest.Find(rgb);
            ASSERT_NE(found, excluded);
            const LabColour f = ToLab(palette[found]);
            const float d = (f.l - lab.l) * (f.l - lab.l) + (f.a - lab.a) * (f.a - lab.a) +
                            (f.b - lab.b) * (f.b - lab.b);
            // Distances are compared rather than indexes, because two entries may be equally near.
            // The factor allows for float rounding, and the added constant covers exact hits,
            // where `best` is 0 and a factor alone allows nothing.
            ASSERT_LE(d, best * 1.0001f + 1e-6f) << std::hex << rgb;
        }
    }
}

TEST(NearestColourSearch, WeighsColoursAsTheEyeDoesNotAsPlainRgb) {
    // Two candidates equally far from the source in plain RGB (distance 40 each): the change in
    // green is seen far more than the same change in blue.
    const std::vector<std::uint32_t> candidates = {0xFF000000u | (0x606060u + 0x002800u),
                                                   0xFF000000u | (0x606060u + 0x28u)};
    const NearestColour nearest(candidates);
    EXPECT_EQ(nearest.Find(0x606060), 1) << "the blue step is the smaller one to the eye";
}

}  // namespace

namespace {

// A PNG export keeps the palette and the indexes; a sprite's transparency is alpha, and the
// import of the file gives the same pixels back.
TEST(PngExport, KeepsThePaletteAndIndexesAndSpriteTransparencyAsAlpha) {
    TempDir dir;
    const std::vector<std::uint32_t> palette = GamePalette();
    for (int kind : {kChunkWall, kChunkSprite}) {
        SCOPED_TRACE(kind == kChunkWall ? "wall" : "sprite");
        EChunk chunk;
        chunk.kind = kind;
        // Every seventh pixel is transparent. The remainder modulo 255 keeps the others between 0
        // and 254, so they never become transparent by accident.
        for (std::size_t i = 0; i < chunk.Pixels().size(); ++i)
            chunk.Pixels()[i] = static_cast<std::uint8_t>(i % 7 == 0 ? kTransparent : (i * 13) % 255);
        const std::string path = (dir.path() / "chunk.png").string();
        ASSERT_TRUE(ExportChunkPng(chunk, path, palette));
        // The file is opened with QImage itself to see the stored indexes and colour table.
        // ReadAnyImage is left for the way back below.
        const QImage read(QString::fromStdString(path));
        ASSERT_EQ(read.format(), QImage::Format_Indexed8);
        ASSERT_EQ(read.colorCount(), 256);
        // Entry 255 is left out of the loop because its alpha depends on the kind: 0 for a sprite
        // and 255 for a wall, so comparing it with the opaque palette would fail for sprites.
        for (int i = 0; i < 255; ++i)
            ASSERT_EQ(read.color(i), palette[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(qAlpha(read.color(kTransparent)), kind == kChunkSprite ? 0 : 255);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(read.pixelIndex(x, y), chunk.Pixels()[static_cast<std::size_t>(y * 64 + x)]);
        const ImageConversion back =
            ConvertImage(ReadAnyImage(path), kind == kChunkWall ? ImageTarget::Wall : ImageTarget::Sprite, palette, {});
        ASSERT_TRUE(back.problem.empty());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(palette[static_cast<std::size_t>(back.result.pixelIndex(x, y))],
                          palette[chunk.Pixels()[static_cast<std::size_t>(y * 64 + x)]])
                    << x << "," << y;
    }
    EVGABmp picture;
    QImage bitmap(12, 3, QImage::Format_Indexed8);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 12; ++x)
            bitmap.scanLine(y)[x] = static_cast<uchar>(x * 20 + y);
    ASSERT_TRUE(picture.PushBitmapData(bitmap));
    const std::string path = (dir.path() / "picture.png").string();
    ASSERT_TRUE(ExportPicturePng(picture, path, palette));
    const QImage read(QString::fromStdString(path));
    ASSERT_EQ(read.size(), QSize(12, 3));
    EXPECT_EQ(read.pixelIndex(11, 2), 11 * 20 + 2);
    EXPECT_EQ(qAlpha(read.color(kTransparent)), 255) << "pictures have no transparency";
}

}  // namespace
