// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/VgaPicture.h"

#include <QImage>
#include <algorithm>
#include <cstring>

#include "formats/ChunkLayouts.h"
#include "platform/GameFile.h"

// A size that is zero or negative counts as no area. Widening before the product keeps it out of
// the range of the narrow fields.
std::size_t EVGABmp::Area() const {
    return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) : 0;
}

// width and height must be set beforehand, as they fix how many bytes are taken; 64 x 64 needs
// 4096 and further bytes are ignored. Both buffers are cleared before the test, so refused data
// leaves a blank picture.
bool EVGABmp::ImportBuffer(const std::uint8_t* data, std::size_t length) {
    const std::size_t area = Area();
    planar.assign(area, 0);
    pixels.assign(area, 0);
    if (width % 4 != 0 || length < area)
        return false;
    std::copy_n(data, area, planar.begin());
    return InterleaveMapperFWD();
}

// Fills pixels from planar. The helper gets bare pointers without lengths, so both buffers must
// have exactly the picture's area.
bool EVGABmp::InterleaveMapperFWD() {
    const std::size_t area = Area();
    if (width % 4 != 0 || planar.size() != area || pixels.size() != area)
        return false;
    if (area > 0)
        PlanarToPixels(planar.data(), width, height, pixels.data());
    return true;
}

// The way back, planar from pixels, under the same conditions; when they fail planar stays as it
// is.
bool EVGABmp::InterleaveMapperREW() {
    const std::size_t area = Area();
    if (width % 4 != 0 || planar.size() != area || pixels.size() != area)
        return false;
    if (area > 0)
        PixelsToPlanar(pixels.data(), width, height, planar.data());
    return true;
}

// The destination needs room for Area() bytes, and exactly that many are written: planar is
// brought up to date from pixels first, and zeros stand in where it is shorter.
void EVGABmp::ExportBuffer(std::uint8_t* destination) {
    InterleaveMapperREW();
    const std::size_t area = Area();
    const std::size_t have = std::min(area, planar.size());
    std::copy_n(planar.begin(), have, destination);
    std::fill(destination + have, destination + area, 0);
}

std::vector<std::uint8_t> EVGABmp::PackChunk() {
    std::vector<std::uint8_t> chunk(Area());
    ExportBuffer(chunk.data());
    return chunk;
}

void EVGABmp::ToBitmap(QImage& bitmap) const {
    QImage image(width, height, QImage::Format_Indexed8);
    // QImage is null for a width or height that is not positive; the caller's bitmap then becomes
    // null too.
    if (image.isNull()) {
        bitmap = QImage();
        return;
    }
    // The caller's bitmap passes its colours on to the new image, so the table has to be taken
    // before the bitmap is replaced.
    if (bitmap.format() == QImage::Format_Indexed8)
        image.setColorTable(bitmap.colorTable());
    image.fill(0);
    const std::size_t row = static_cast<std::size_t>(width);
    // Copies only whole rows that pixels really holds: with width 64 and 200 pixels, 3 rows. The
    // rest keep index 0 from the fill.
    for (std::size_t y = 0; y < static_cast<std::size_t>(height) && (y + 1) * row <= pixels.size(); ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), pixels.data() + y * row, row);
    bitmap = std::move(image);
}

// All tests come before the first assignment, so a refused bitmap leaves the picture unchanged.
bool EVGABmp::PushBitmapData(const QImage& bitmap) {
    const int w = bitmap.width(), h = bitmap.height();
    if (bitmap.format() != QImage::Format_Indexed8 || w < 1 || w > kMaxPictureWidth || h < 1 || h > kMaxPictureHeight ||
        w % 4 != 0)
        return false;
    width = static_cast<std::int16_t>(w);
    height = static_cast<std::int16_t>(h);
    // Area() reads width and height, so they are set first. planar is only cleared here;
    // ExportBuffer fills it from pixels.
    pixels.resize(Area());
    planar.assign(Area(), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y * w), bitmap.constScanLine(y),
                    static_cast<std::size_t>(w));
    DropStored();
    return true;
}

// Shorter data replaces just the first colours and leaves the others as they were; bytes past the
// table are ignored.
bool EPalette::LoadChunk(const std::uint8_t* data, std::size_t length) {
    std::copy_n(data, std::min(length, colours.size()), colours.begin());
    return true;
}

std::vector<std::uint8_t> EPalette::PackChunk() { return {colours.begin(), colours.end()}; }

bool EPalette::ImportFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(path, bytes, colours.size()))
        return false;
    // Cleared only once the read has succeeded, so a short file leaves zeros after its bytes. The
    // copy has no bound of its own and relies on the limit given to the read.
    colours.fill(0);
    std::copy(bytes.begin(), bytes.end(), colours.begin());
    return true;
}

bool EPalette::ExportFile(const std::string& path) const {
    return platform::WriteFileBytes(path, std::vector<std::uint8_t>(colours.begin(), colours.end()));
}
