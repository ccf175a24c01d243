// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ChunkBitmaps.h"

#include <QImage>
#include <array>

#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "resources/EChunk.h"
#include "resources/PaletteMatch.h"
#include "resources/VgaPicture.h"

namespace {

// The pixels of the returned image are uninitialised, as QImage leaves them, so a caller has to
// write each one before it is read.
QImage IndexedBitmap(int width, int height, const std::vector<std::uint32_t>& palette) {
    QImage bitmap(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours(palette.begin(), palette.end());
    // Pads a short palette with opaque black and cuts a long one, so that every byte value a pixel
    // can hold has a colour.
    colours.resize(256, 0xFF000000u);
    bitmap.setColorTable(colours);
    return bitmap;
}

// The result is false in every case, which lets a check show its message and fail in one return
// statement.
bool Refuse(const char* text, const char* title = kBmpErrorTitle) {
    platform::ShowMessage(text, title, platform::MsgIcon::Error);
    return false;
}

// Loadable, 8 bits per pixel, then the size checks of the caller, each refused with its message.
template <typename SizeProblem>
bool LoadIndexedBmp(const std::vector<std::uint8_t>& bytes, QImage& bitmap, SizeProblem problem) {
    int bits = 0;
    if (!ReadBmpBytes(bytes, bitmap, bits))
        return Refuse(kBmpUnreadableText);
    // The header depth is tested as well as the format because Qt also unpacks 4-bit BMPs to
    // Indexed8. Later steps read one byte per pixel and rely on this check.
    if (bits != 8 || bitmap.format() != QImage::Format_Indexed8)
        return Refuse(kNot256ColorText);
    const char* text = problem(bitmap.width(), bitmap.height());
    // A null text from `problem` means the size is accepted.
    return !text || Refuse(text);
}

// Maps an accepted bitmap to the game palette when its table is out of order and the choice
// (or the user) says so.
void TakeColourTable(QImage& bitmap, const GameColours& colours, bool sprite) {
    // Keep is tested first, so the pixels are not scanned when the answer cannot matter.
    if (colours.choice == TableChoice::Keep || UsesPaletteOrder(bitmap, colours.palette))
        return;
    // Map skips the question. With Ask, any answer but Yes leaves the file's indexes as they are.
    if (colours.choice == TableChoice::Ask &&
        platform::ShowMessage(kColourTableQuestion, kColourTableTitle, platform::MsgIcon::Question,
                              platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    bitmap = MapToPalette(bitmap, colours.palette, sprite);
}

// The result of the read is not passed on: LoadIndexedBmp judges the bytes and shows the message,
// whereas ReadBmpFile fails silently.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    platform::ReadFileBytes(path, bytes);
    return bytes;
}

}  // namespace

bool ReadBmpFile(const std::string& path, QImage& bitmap, int& bitsPerPixel) {
    std::vector<std::uint8_t> bytes;
    return platform::ReadFileBytes(path, bytes) && ReadBmpBytes(bytes, bitmap, bitsPerPixel);
}

bool ReadBmpBytes(const std::vector<std::uint8_t>& bytes, QImage& bitmap, int& bitsPerPixel) {
    bitsPerPixel = BmpBitsPerPixel(bytes);
    if (bitsPerPixel == 0)
        return false;
    // Decoded into a local image, so `bitmap` keeps its old content when loading fails;
    // `bitsPerPixel` is overwritten either way.
    QImage loaded;
    if (!loaded.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"))
        return false;
    bitmap = std::move(loaded);
    return true;
}

// Marks the indexes in use first, then compares only those. A file whose pixels are all 0 or 5
// passes even if its entry 9 differs from the palette. The image must have one byte per pixel.
bool UsesPaletteOrder(const QImage& bitmap, const std::vector<std::uint32_t>& palette) {
    std::array<bool, 256> used{};
    for (int y = 0; y < bitmap.height(); ++y) {
        const uchar* row = bitmap.constScanLine(y);
        for (int x = 0; x < bitmap.width(); ++x)
            used[row[x]] = true;
    }
    const QList<QRgb> table = bitmap.colorTable();
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        // The two range tests must come before the comparison, which indexes both tables.
        if (i >= static_cast<std::size_t>(table.size()) || i >= palette.size() ||
            (table[static_cast<qsizetype>(i)] & 0xFFFFFFu) != (palette[i] & 0xFFFFFFu))
            return false;
    }
    return true;
}

// Finds the new index once for each of the 256 possible values, then translates the pixels through
// that table, so the cost of the colour search does not grow with the image.
QImage MapToPalette(const QImage& bitmap, const std::vector<std::uint32_t>& palette, bool sprite) {
    const NearestColour nearest(palette, sprite ? kTransparent : -1);
    const std::uint32_t transparent = palette.size() > kTransparent ? palette[kTransparent] & 0xFFFFFFu : 0;
    const QList<QRgb> table = bitmap.colorTable();
    std::array<std::uint8_t, 256> remap{};
    for (std::size_t i = 0; i < remap.size(); ++i) {
        // An index beyond the file's colour table counts as black.
        const std::uint32_t rgb = i < static_cast<std::size_t>(table.size())
                                      ? table[static_cast<qsizetype>(i)] & 0xFFFFFFu
                                      : 0;
        // The exact match is decided here because a sprite's search is set up to leave
        // kTransparent out; without it, see-through pixels would turn into a solid neighbouring
        // colour.
        remap[i] = sprite && rgb == transparent ? kTransparent : nearest.Find(rgb);
    }
    QImage mapped = IndexedBitmap(bitmap.width(), bitmap.height(), palette);
    for (int y = 0; y < bitmap.height(); ++y) {
        // Rows are fetched one by one because QImage pads each to a multiple of four bytes.
        const uchar* from = bitmap.constScanLine(y);
        uchar* to = mapped.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x)
            to[x] = remap[from[x]];
    }
    return mapped;
}

bool LoadChunkBmp(const std::string& path, QImage& bitmap, const GameColours& colours, bool sprite) {
    return LoadChunkBmpBytes(FileBytes(path), bitmap, colours, sprite);
}

bool LoadChunkBmpBytes(const std::vector<std::uint8_t>& bytes, QImage& bitmap, const GameColours& colours,
                       bool sprite) {
    auto problem = [](int w, int h) { return w == 64 && h == 64 ? nullptr : kChunkSizeText; };
    if (!LoadIndexedBmp(bytes, bitmap, problem))
        return false;
    // Comes after the checks, so the user is not asked about the colours of a file that is then
    // refused.
    TakeColourTable(bitmap, colours, sprite);
    return true;
}

bool ImportWallBmp(const std::string& path, EChunk& wall, const GameColours& colours) {
    QImage bitmap;
    return LoadChunkBmp(path, bitmap, colours, false) && wall.FromBitmap(bitmap);
}

bool ImportSpriteBmp(const std::string& path, EChunk& sprite, const GameColours& colours) {
    QImage bitmap;
    return LoadChunkBmp(path, bitmap, colours, true) && ImportSpriteBitmap(bitmap, sprite);
}

// Builds the sprite twice: a trial in `scratch`, then the same steps on `sprite`. The target is
// therefore not touched until the bitmap is known to compile.
bool ImportSpriteBitmap(const QImage& bitmap, EChunk& sprite) {
    EChunk scratch;
    scratch.kind = kChunkSprite;
    if (!scratch.FromBitmap(bitmap) || !CompileSprite(scratch))
        return Refuse(kSpriteBuildText, kSpriteBuildTitle);
    sprite.FromBitmap(bitmap);
    CompileSprite(sprite);
    // Must follow CompileSprite, since it decodes the compiled data back into pixels.
    sprite.UpdateBitmap();
    return true;
}

PaletteImage PaletteImageOf(const QImage& image) {
    PaletteImage bitmap;
    bitmap.width = image.width();
    bitmap.height = image.height();
    // Borrowed, not copied: `image` has to stay alive and unmodified while the result is in use.
    bitmap.pixels = image.constBits();
    // The padded row length, not the width: a 5 pixel wide image has rows of 8 bytes.
    bitmap.stride = static_cast<std::size_t>(image.bytesPerLine());
    const QList<QRgb> colours = image.colorTable();
    bitmap.colours.assign(colours.begin(), colours.end());
    return bitmap;
}

// `bitmap` is taken by value, so filling in the resolution does not reach the caller's copy. One
// missing value replaces both.
bool SaveIndexedBmp(const std::string& path, PaletteImage bitmap, const std::uint8_t* remap) {
    if (bitmap.pixelsPerMetreX == 0 || bitmap.pixelsPerMetreY == 0) {
        const QImage fresh(1, 1, QImage::Format_Indexed8);
        bitmap.pixelsPerMetreX = fresh.dotsPerMeterX();
        bitmap.pixelsPerMetreY = fresh.dotsPerMeterY();
    }
    // Kept from call to call: exports write hundreds of files of the same few sizes.
    thread_local std::vector<std::uint8_t> bytes;
    // Nothing is written to `path` when encoding fails.
    return EncodeIndexedBmp(bitmap, bytes, remap) && platform::WriteFileBytes(path, bytes);
}

bool ExportChunkBmp(const EChunk& chunk, const std::string& path, const std::vector<std::uint32_t>& palette) {
    PaletteImage bitmap;
    bitmap.width = bitmap.height = 64;
    bitmap.pixels = chunk.Pixels().data();
    // The chunk's rows follow each other without padding, so the stride equals the width.
    bitmap.stride = 64;
    bitmap.colours.assign(palette.begin(), palette.end());
    bitmap.colours.resize(256, 0xFF000000u);
    return SaveIndexedBmp(path, bitmap);
}

bool LoadTemplateBmp(const std::string& path, EChunk& chunk) {
    QImage bitmap;
    int bits = 0;
    // Unlike the imports, a template is refused without a message.
    return ReadBmpFile(path, bitmap, bits) && bits == 8 && chunk.FromBitmap(bitmap);
}

bool LoadPictureBmp(const std::string& path, QImage& bitmap, const GameColours& colours) {
    return LoadPictureBmpBytes(FileBytes(path), bitmap, colours);
}

bool LoadPictureBmpBytes(const std::vector<std::uint8_t>& bytes, QImage& bitmap, const GameColours& colours) {
    auto problem = [](int w, int h) -> const char* {
        // The range is tested before the divisibility: 324x200 gets the size message although 324
        // divides by 4, while 318x200 is in range and gets the width message, as 318 leaves 2.
        if (w < 1 || w > kMaxPictureWidth || h < 1 || h > kMaxPictureHeight)
            return kPictureSizeText;
        return w % 4 == 0 ? nullptr : kPictureWidthText;
    };
    if (!LoadIndexedBmp(bytes, bitmap, problem))
        return false;
    // Pictures are mapped as non-sprites, so no palette index is held back for transparency.
    TakeColourTable(bitmap, colours, false);
    return true;
}

bool ExportPictureBmp(const EVGABmp& picture, const std::string& path, const std::vector<std::uint32_t>& palette) {
    // The 1x1 size is only a start: the image brings the palette to ToBitmap, which gives it the
    // picture's size and pixels.
    QImage bitmap = IndexedBitmap(1, 1, palette);
    picture.ToBitmap(bitmap);
    return !bitmap.isNull() && SaveIndexedBmp(path, PaletteImageOf(bitmap));
}

bool LoadPictureTemplate(const std::string& path, EVGABmp& picture) {
    QImage bitmap;
    int bits = 0;
    return ReadBmpFile(path, bitmap, bits) && bits == 8 && picture.PushBitmapData(bitmap);
}
