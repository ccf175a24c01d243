// SPDX-License-Identifier: GPL-3.0-or-later
// One sprite page: decoded, then compiled and decoded again.
#include <algorithm>

#include "FuzzSupport.h"
#include "resources/EChunk.h"

// Decodes the input as a sprite page, then compiles its pixels in a fresh chunk and decodes that
// result into a third one. The pixels must match, and the size computed beforehand must predict
// whether compiling succeeds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // AllocSize takes 16 bits; 65536 would be cut to 0 and the copy would overrun.
    if (size > 65535)
        return 0;
    EChunk page;
    page.kind = kChunkSprite;
    page.AllocSize(static_cast<std::uint16_t>(size));
    std::copy(data, data + size, page.data.begin());
    page.UpdateBitmap();
    Check(page.UpdateInternal() == !page.data.empty(), "a stored sprite that was not edited is written back");

    EChunk compiled;
    compiled.kind = kChunkSprite;
    compiled.Pixels() = page.Pixels();
    const std::size_t needed = CompiledSpriteSize(compiled);
    const bool fits = CompileSprite(compiled);
    Check(fits == (needed > 0 && needed <= kMaxSpriteBytes), "the compiler refuses exactly what does not fit");
    Check(SpriteCompileProblem(compiled).empty() == fits, "a refused sprite is said why");
    if (!fits)
        return 0;
    // 513 bytes round up to 1024, while 512 stay 512.
    Check(compiled.length == (needed + 511) / 512 * 512, "the stored length is the size rounded to 512");
    EChunk decoded;
    decoded.kind = kChunkSprite;
    decoded.data = compiled.data;
    decoded.UpdateBitmap();
    Check(decoded.Pixels() == page.Pixels(), "a compiled sprite decodes to its pixels");
    return 0;
}
