// BMP imports: as a wall, as a sprite (compiled at once) and as a picture.
#include <QImage>

#include "FuzzSupport.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "resources/VgaPicture.h"

// Offers each input to two BMP loaders and carries what they accept into chunk objects. A bitmap
// from the first must make a wall and may make a sprite; one from the second may make a picture,
// which is packed and read back. A refused input is no failure. Messages are silenced once, before
// the first input runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SilenceMessages();
    return 0;
}

namespace {

// A grey ramp: most fuzzed colour tables differ from it, so the colour mapping runs.
GameColours GreyColours() {
    GameColours colours;
    colours.choice = TableChoice::Map;
    // The multiplication copies i into all three colour bytes: 0x80 gives 0xFF808080.
    for (std::uint32_t i = 0; i < 256; ++i)
        colours.palette.push_back(0xFF000000u | (i * 0x010101u));
    return colours;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const GameColours colours = GreyColours();
    const Bytes file(data, data + size);
    QImage bitmap;
    if (LoadChunkBmpBytes(file, bitmap, colours, true)) {
        EChunk wall;
        wall.kind = kChunkWall;
        Check(wall.FromBitmap(bitmap) && wall.UpdateInternal(), "an accepted bitmap makes a wall");
        EChunk sprite;
        sprite.kind = kChunkSprite;
        if (ImportSpriteBitmap(bitmap, sprite))
            Check(!sprite.data.empty() && sprite.length <= kMaxSpriteBytes, "an imported sprite is compiled");
    }
    QImage picture;
    if (LoadPictureBmpBytes(file, picture, colours)) {
        EVGABmp pic;
        if (pic.PushBitmapData(picture)) {
            const std::vector<std::uint8_t> packed = pic.PackChunk();
            EVGABmp again;
            // ImportBuffer receives only the bytes, so the size must be set before it.
            again.width = pic.width;
            again.height = pic.height;
            Check(again.ImportBuffer(packed.data(), packed.size()) && again.pixels == pic.pixels,
                  "an imported picture reads back from its chunk");
        }
    }
    return 0;
}
