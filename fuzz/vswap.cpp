// SPDX-License-Identifier: GPL-3.0-or-later
// VSWAP as the family reads it: the page tables, every wall and sprite decoded, the sound table
// over the sound pages; then the pages written again and read back.
#include <algorithm>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "formats/SoundTable.h"
#include "formats/VswapFile.h"
#include "resources/EChunk.h"

namespace {

EChunk PageChunk(const VswapPage& page, int kind) {
    EChunk chunk;
    chunk.kind = kind;
    chunk.AllocSize(static_cast<std::uint16_t>(page.Data.size()));
    std::copy(page.Data.begin(), page.Data.end(), chunk.data.begin());
    chunk.UpdateBitmap();
    return chunk;
}

}  // namespace

// Tables far larger than the input only repeat the case of missing entries, slowly: inputs whose
// tables run more than 1024 entries past their end are skipped (the unit tests keep the case
// of 65535 pages without data).
constexpr std::size_t kMissingEntries = 1024;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t claimed = size >= 2 ? data[0] | (data[1] << 8) : 0;
    if (6 + 6 * claimed > size + 6 * kMissingEntries)
        return 0;
    const Bytes file(data, data + size);
    const VswapImage image = ReadVswapImage(file);
    std::size_t held = 0;
    for (const VswapPage& page : image.Pages) {
        held += page.Data.size();
        Check(page.Data.size() <= page.StoredLength, "a page holds at most its stored length");
    }
    Check(held <= kVswapByteLimitFactor * size, "the pages hold at most four times the file");
    DescribeVswapDamage(image.Damage);

    VswapBuilder builder;
    std::vector<Bytes> written;  // the builder reads the pages' bytes only at Finish
    written.reserve(image.Pages.size());
    std::vector<const Bytes*> soundPages;
    for (std::size_t k = 0; k < image.Pages.size(); ++k) {
        const VswapPage& page = image.Pages[k];
        const int kind = k < image.SpriteStart ? kChunkWall : k < image.SoundStart ? kChunkSprite : kChunkSound;
        if (kind == kChunkSound) {
            soundPages.push_back(page.Data.empty() ? nullptr : &page.Data);
            builder.AddPage(page.Data.data(), static_cast<std::uint16_t>(page.Data.size()));
            continue;
        }
        if (page.Data.empty()) {
            builder.AddEmptyPage();
            continue;
        }
        EChunk chunk = PageChunk(page, kind);
        const Bytes stored = chunk.data;
        const bool updated = chunk.UpdateInternal();
        if (kind == kChunkSprite)
            Check(updated && chunk.data == stored, "an unedited sprite keeps its bytes");
        else
            Check(updated && chunk.data.size() == kWallBytes, "a wall is written as 4096 bytes");
        written.push_back(std::move(chunk.data));
        builder.AddPage(written.back().data(), chunk.length);
    }
    if (!soundPages.empty()) {
        const Bytes* info = soundPages.back();
        soundPages.pop_back();
        const SoundTable table = CookSoundTable(info ? *info : Bytes{}, soundPages);
        std::size_t soundBytes = 0, pageBytes = 0;
        for (const CookedSound& sound : table.Sounds)
            soundBytes += sound.Samples.size();
        for (const Bytes* page : soundPages)
            pageBytes += page ? page->size() : 0;
        Check(soundBytes <= kVswapByteLimitFactor * pageBytes, "the sounds hold at most four times their pages");
        DescribeSoundDamage(table.Damage);
    }

    Bytes rebuilt;
    if (!builder.Finish(image.SpriteStart, image.SoundStart, rebuilt))
        return 0;
    const VswapImage again = ReadVswapImage(rebuilt);
    Check(DescribeVswapDamage(again.Damage).empty(), "a written VSWAP is whole");
    Check(again.Pages.size() == image.Pages.size(), "a written VSWAP keeps its pages");
    return 0;
}
