// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/ImageConversion.h"

#include <QImageReader>
#include <algorithm>
#include <array>
#include <cmath>

#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "resources/PaletteMatch.h"
#include "resources/VgaPicture.h"

namespace {

// Nearest palette index per exact colour, remembered: drawn images repeat their colours.
class CachedNearest {
public:
    explicit CachedNearest(const NearestColour& nearest) : nearest_(nearest), keys_(kSize, kEmpty), values_(kSize) {}
    std::uint8_t Find(std::uint32_t rgb) {
        // The product wraps at 32 bits and its top 17 bits select the slot, which is therefore
        // always below kSize. Colour 1 gives 2654435761 >> 15 = 81006.
        std::size_t slot = (rgb * 2654435761u) >> (32 - kBits);
        while (keys_[slot] != kEmpty) {
            if (keys_[slot] == rgb)
                return values_[slot];
            slot = (slot + 1) & (kSize - 1);
        }
        // At most 65536 colours are stored, half of the table; later new ones are looked up
        // directly each time. The free half also guarantees that the probing loop above meets an
        // empty slot and ends.
        if (++used_ > kSize / 2)  // keep probes short
            return nearest_.Find(rgb);
        keys_[slot] = rgb;
        return values_[slot] = nearest_.Find(rgb);
    }

private:
    static constexpr int kBits = 17;
    static constexpr std::size_t kSize = std::size_t{1} << kBits;
    // No key can equal this mark, since Opaque() returns colours of 24 bits.
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    // Held by reference, so the NearestColour must outlive the cache.
    const NearestColour& nearest_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint8_t> values_;
    std::size_t used_ = 0;
};

// Returns the image at a size the target accepts, or a null image with `problem` set. Pictures are
// never scaled, so `scale` matters only for walls and sprites.
QImage Sized(const QImage& argb, ImageTarget target, ScaleMode scale, std::string& problem) {
    if (target == ImageTarget::Picture) {
        if (argb.width() > kMaxPictureWidth || argb.height() > kMaxPictureHeight) {
            problem = kPictureSizeText;
            return {};
        }
        return argb;
    }
    if (argb.width() == 64 && argb.height() == 64)
        return argb;
    if (scale == ScaleMode::Refuse) {
        problem = kChunkSizeText;
        return {};
    }
    return argb.scaled(64, 64, Qt::IgnoreAspectRatio,
                       scale == ScaleMode::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
}

// The source pixels as 0xAARRGGBB rows of the result's width; the padding is opaque.
std::vector<std::uint32_t> Pixels(const QImage& argb, int width, std::uint32_t pad) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(argb.height()),
                                      0xFF000000u | pad);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
        // Only the source's own width is copied, so the columns to its right keep the padding
        // colour: a picture 318 wide in rows of 320 keeps two padded pixels per row.
        std::copy_n(row, argb.width(), pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    return pixels;
}

// Over black: what a translucent pixel looks like where nothing is behind it.
std::uint32_t Opaque(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb & 0xFFFFFFu;
    // Adding 127 rounds to the nearest value: a part of 101 at alpha 128 gives (12928 + 127) / 255
    // = 51, where plain division would give 50.
    auto part = [&](int shift) { return (((argb >> shift) & 0xFF) * a + 127) / 255; };
    return (part(16) << 16) | (part(8) << 8) | part(0);
}

void MapNearest(const std::vector<std::uint32_t>& pixels, const std::vector<bool>& clear, const NearestColour& nearest,
                QImage& out) {
    CachedNearest cache(nearest);
    const int width = out.width();
    for (int y = 0; y < out.height(); ++y) {
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            if (clear[at]) {
                row[x] = kTransparent;
                continue;
            }
            row[x] = cache.Find(Opaque(pixels[at]));
        }
    }
}

// Floyd-Steinberg error diffusion in sRGB, rows in alternating directions; transparent pixels
// neither take nor pass on error.
void MapDithered(const std::vector<std::uint32_t>& pixels, const std::vector<bool>& clear, const NearestColour& nearest,
                 QImage& out) {
    const int width = out.width(), height = out.height();
    // The error rows have one spare cell at each end, and pixel x uses cell x + 1. The first and
    // last pixels can then pass error sideways without a bounds check.
    std::vector<std::array<float, 3>> current(static_cast<std::size_t>(width) + 2), next(current.size());
    for (int y = 0; y < height; ++y) {
        // After the swap `next` still holds the errors of the row just drawn, so it must be
        // cleared before it collects new ones.
        std::fill(next.begin(), next.end(), std::array<float, 3>{});
        const bool leftToRight = y % 2 == 0;
        uchar* row = out.scanLine(y);
        for (int i = 0; i < width; ++i) {
            const int x = leftToRight ? i : width - 1 - i;
            const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x);
            const std::size_t e = static_cast<std::size_t>(x) + 1;
            // Error that neighbours have left in this cell is dropped, so it does not cross a
            // transparent area.
            if (clear[at]) {
                row[x] = kTransparent;
                continue;
            }
            const std::uint32_t rgb = Opaque(pixels[at]);
            std::array<int, 3> wanted{};
            for (int c = 0; c < 3; ++c) {
                const float v = static_cast<float>((rgb >> (16 - 8 * c)) & 0xFF) +
                                current[e][static_cast<std::size_t>(c)];
                // The error below is measured from this clamped value, so the part of a sum
                // outside 0 to 255 is not carried on to further pixels.
                wanted[static_cast<std::size_t>(c)] = std::clamp(static_cast<int>(std::lround(v)), 0, 255);
            }
            const std::uint32_t target = (static_cast<std::uint32_t>(wanted[0]) << 16) |
                                         (static_cast<std::uint32_t>(wanted[1]) << 8) |
                                         static_cast<std::uint32_t>(wanted[2]);
            const std::uint8_t index = nearest.Find(target);
            row[x] = index;
            const std::uint32_t got = nearest.Colour(index);
            // Ahead and behind follow the drawing direction, so the weights are mirrored on odd
            // rows, which run from right to left.
            const std::size_t ahead = leftToRight ? e + 1 : e - 1, behind = leftToRight ? e - 1 : e + 1;
            for (int c = 0; c < 3; ++c) {
                const auto k = static_cast<std::size_t>(c);
                const float error = static_cast<float>(wanted[k]) - static_cast<float>((got >> (16 - 8 * c)) & 0xFF);
                // The four shares add up to the whole error. An error of 16 gives 7 to the next
                // pixel and 3, 5 and 1 to the row below.
                current[ahead][k] += error * 7.0f / 16.0f;
                next[behind][k] += error * 3.0f / 16.0f;
                next[e][k] += error * 5.0f / 16.0f;
                next[ahead][k] += error * 1.0f / 16.0f;
            }
        }
        std::swap(current, next);
    }
}

}  // namespace

QImage ReadAnyImage(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    // Applies the orientation stored in the image's metadata, so a rotated photo is read upright.
    reader.setAutoTransform(true);
    return reader.read();
}

ImageConversion ConvertImage(const QImage& source, ImageTarget target, const std::vector<std::uint32_t>& palette,
                             const ImageConversionOptions& options) {
    ImageConversion conversion;
    if (source.isNull()) {
        conversion.problem = kBmpUnreadableText;
        return conversion;
    }
    // The conversion to 32 bits per pixel comes first because Pixels() reads the rows as
    // 0xAARRGGBB values.
    const QImage argb = Sized(source.convertToFormat(QImage::Format_ARGB32), target, options.scale, conversion.problem);
    if (argb.isNull())
        return conversion;
    const bool sprite = target == ImageTarget::Sprite;
    // Rounds a picture's width up to a multiple of 4: 317 gives 320 / 4 * 4 = 320, and 320 gives
    // 323 / 4 * 4 = 320.
    const int width = target == ImageTarget::Picture ? (argb.width() + 3) / 4 * 4 : argb.width();
    if (width > kMaxPictureWidth) {
        conversion.problem = kPictureSizeText;
        return conversion;
    }
    const std::vector<std::uint32_t> pixels = Pixels(argb, width, options.padColour & 0xFFFFFFu);
    std::vector<bool> clear(pixels.size(), false);
    // For other targets `clear` stays false throughout, so their translucent pixels are blended
    // over black. With a threshold of 128, alpha 127 becomes transparent and 128 stays. The key
    // colour is compared without alpha.
    if (sprite)
        for (std::size_t i = 0; i < pixels.size(); ++i)
            clear[i] = static_cast<int>(pixels[i] >> 24) < options.alphaThreshold ||
                       (options.useKeyColour && (pixels[i] & 0xFFFFFFu) == (options.keyColour & 0xFFFFFFu));
    // For sprites the transparent index is left out of the search, so that an opaque pixel cannot
    // turn into a hole.
    const NearestColour nearest(palette, sprite ? kTransparent : -1);
    QImage out(width, argb.height(), QImage::Format_Indexed8);
    QList<QRgb> table(palette.begin(), palette.end());
    // A palette of fewer than 256 colours is filled up with opaque black, so every 8-bit index has
    // a table entry.
    table.resize(256, 0xFF000000u);
    out.setColorTable(table);
    if (options.method == ColourMethod::Dither)
        MapDithered(pixels, clear, nearest, out);
    else
        MapNearest(pixels, clear, nearest, out);
    conversion.result = std::move(out);
    return conversion;
}

bool FitsBmpRules(const std::string& path, ImageTarget target) {
    QImage bitmap;
    int bits = 0;
    if (!ReadBmpFile(path, bitmap, bits) || bits != 8 || bitmap.format() != QImage::Format_Indexed8)
        return false;
    if (target != ImageTarget::Picture)
        return bitmap.width() == 64 && bitmap.height() == 64;
    // A width such as 318 fails here although ConvertImage would accept it, because only the
    // conversion adds the padding.
    return bitmap.width() >= 1 && bitmap.width() <= kMaxPictureWidth && bitmap.height() >= 1 &&
           bitmap.height() <= kMaxPictureHeight && bitmap.width() % 4 == 0;
}
