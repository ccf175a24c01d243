// The VSWAP family's read and write jobs, the sound (un)cooking and the commit.
#include <algorithm>
#include <new>
#include <string>

#include "formats/VswapFile.h"
#include "lifecycle/EManager.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Progress.h"

namespace {

constexpr std::size_t kSoundPageBytes = 4096;
constexpr std::size_t kMaxSoundEntries = 1024;

std::size_t PagesFor(std::size_t length) { return (length + kSoundPageBytes - 1) / kSoundPageBytes; }

std::uint16_t InfoWord(const EChunk& info, std::size_t at) {
    return static_cast<std::uint16_t>(info.data[at] | (info.data[at + 1] << 8));
}

void PutWord(std::vector<std::uint8_t>& b, std::size_t value) {
    b.push_back(static_cast<std::uint8_t>(value));
    b.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::unique_ptr<EChunk> NewChunk(const char* context) {
    try {
        return std::make_unique<EChunk>();
    } catch (const std::bad_alloc&) {
        ReportFatal(1, context);
    }
}

}  // namespace

void EChunk::AddToKindList(std::unique_ptr<EChunk> chunk) {
    EVswapFamily& m = Manager->Vswap;
    ChunkList& list = chunk->kind == kChunkWall ? m.WallList : chunk->kind == kChunkSprite ? m.SpriteList : m.Raw_SOUND;
    list.push_back(std::move(chunk));
}

// Reading stays within the file: tables and pages that lie partly outside it keep the bytes
// inside (ReadVswapImage). The sound pages are those from the first page that is neither wall
// nor sprite, so a header whose D is below S still gives every page one kind.
void EVswapFamily::TH_ReadVSWAP() {
    Gauge& gauge = Gauges.Vswap;
    const char* context = "ThreadVSWAP::TH_ReadVSWAP()";
    if (!OpenVswapFile())
        ReportFatal(12, context);
    gauge.Position = 0;
    std::vector<std::uint8_t> bytes;
    if (!VswapHandle.ReadAll(bytes))
        ReportFatal(12, context);
    VswapImage image = ReadVswapImage(bytes);
    bytes = {};
    VswapChunks = image.Chunks;
    VswapSpriteStart = image.SpriteStart;
    VswapSoundStart = image.SoundStart;
    WallList.clear();
    SpriteList.clear();
    DigiList.clear();
    Raw_SOUND.clear();

    // Pages are classified as they are taken from the image, so no list of all pages is held
    // and an empty page costs no chunk: a damaged header may claim 65535 pages. An empty sound
    // page is a null entry of Raw_SOUND, which keeps list positions equal to page numbers.
    PageList.clear();
    gauge.SetRange(static_cast<int>(image.Pages.size()) - 1, 0);
    WallCount = SpriteCount = SoundCount = 0;
    for (std::size_t k = 0; k < image.Pages.size(); ++k) {
        gauge.Position = static_cast<int>(k);
        VswapPage& page = image.Pages[k];
        const int kind = k < VswapSpriteStart ? kChunkWall : k < VswapSoundStart ? kChunkSprite : kChunkSound;
        int& count = kind == kChunkWall ? WallCount : kind == kChunkSprite ? SpriteCount : SoundCount;
        const int index = count++;
        if (page.Data.empty()) {
            if (kind == kChunkSound)
                Raw_SOUND.push_back(nullptr);
            continue;
        }
        auto chunk = NewChunk("ThreadVSWAP::TH_ReadVSWAP() - new EChunk()");
        chunk->fileOffset = page.Offset;
        chunk->kind = kind;
        chunk->index = index;
        chunk->AllocSize(static_cast<std::uint16_t>(page.Data.size()));
        std::copy(page.Data.begin(), page.Data.end(), chunk->data.begin());
        page.Data = {};
        chunk->UpdateBitmap();
        EChunk::AddToKindList(std::move(chunk));
    }
    PageList.clear();

    G->WallIndex = 0;
    G->WallMax = static_cast<int>(WallList.size()) - 1;
    G->SpriteIndex = 0;
    G->SpriteMax = static_cast<int>(SpriteList.size()) - 1;
    CookSounds();
    CloseVswapFile();
}

// Choices where the file leaves the sound table undefined:
// - without any sound page there is no info page, hence no sounds;
// - entries are counted only while they lie wholly inside the info page's stored bytes, and at
//   most 1024 of them;
// - an entry's first page counts from the first sound page; a sound takes ceil(length / 4096)
//   pages, and a page that is empty, beyond the last sound page or the info page itself drops
//   the sound (counted in LostDigiCount like an empty page);
// - a page shorter than the bytes the sound still needs gives what it holds, so such a sound
//   keeps only the bytes the file has.
void EVswapFamily::CookSounds() {
    DigiList.clear();
    LostDigiCount = 0;
    if (Raw_SOUND.empty()) {
        SoundCount = -1;
        G->SoundIndex = 0;
        G->SoundMax = -1;
        return;
    }
    static const EChunk kNoInfo;
    const EChunk& info = Raw_SOUND.back() ? *Raw_SOUND.back() : kNoInfo;
    const std::size_t soundPages = Raw_SOUND.size() - 1;
    std::size_t n = 0;
    for (std::size_t page = 0; page < soundPages && n < kMaxSoundEntries && 4 * n + 4 <= info.data.size(); ++n)
        page += PagesFor(InfoWord(info, 4 * n + 2));
    const std::vector<std::uint8_t> digilist(info.data.begin(), info.data.begin() + static_cast<std::ptrdiff_t>(4 * n));

    for (std::size_t e = 0; e < n; ++e) {
        const std::size_t first = static_cast<std::size_t>(digilist[4 * e] | (digilist[4 * e + 1] << 8));
        std::size_t remaining = static_cast<std::size_t>(digilist[4 * e + 2] | (digilist[4 * e + 3] << 8));
        if (remaining == 0)
            continue;
        auto chunk = NewChunk("EManager::CookSounds() - new EChunk()");
        std::vector<std::uint8_t> samples;
        samples.reserve(remaining);
        bool lost = false;
        for (std::size_t page = first, pages = PagesFor(remaining); pages > 0; --pages, ++page) {
            if (page >= soundPages || !Raw_SOUND[page] || Raw_SOUND[page]->isEmpty) {
                lost = true;
                break;
            }
            const std::vector<std::uint8_t>& from = Raw_SOUND[page]->data;
            const std::size_t take = std::min({remaining, from.size(), kSoundPageBytes});
            samples.insert(samples.end(), from.begin(), from.begin() + static_cast<std::ptrdiff_t>(take));
            remaining -= std::min(remaining, kSoundPageBytes);
        }
        if (lost) {
            ++LostDigiCount;
            continue;
        }
        LostDigiCount = 0;
        chunk->kind = kChunkSound;
        chunk->AllocSize(static_cast<std::uint16_t>(samples.size()));
        std::copy(samples.begin(), samples.end(), chunk->data.begin());
        chunk->index = static_cast<std::int32_t>(e);
        DigiList.push_back(std::move(chunk));
    }
    SoundCount = static_cast<int>(n) - 1;
    G->SoundIndex = 0;
    G->SoundMax = static_cast<int>(DigiList.size()) - 1;
    Raw_SOUND.clear();
}

// The info page holds four bytes per sound page, 0xFF after the last entry. When absent
// entries between sounds need more room than that, the page grows to hold every entry rather
// than cutting the table; without any sound the page is empty and not written.
void EVswapFamily::UnCookSounds() {
    Raw_SOUND.clear();
    std::vector<std::uint8_t> table;
    std::size_t page = 0;
    std::int64_t previous = -1;
    auto entry = [&](std::size_t length) {
        PutWord(table, page);
        PutWord(table, length);
    };
    for (const auto& sound : DigiList) {
        for (std::int64_t i = previous + 1; i < sound->index; ++i)
            entry(0);
        entry(sound->length);
        page += PagesFor(sound->length);
        for (std::size_t at = 0; at < sound->data.size(); at += kSoundPageBytes) {
            auto part = NewChunk("EManager::UnCookSounds() - new dC()");
            part->kind = kChunkSound;
            const std::size_t size = std::min(kSoundPageBytes, sound->data.size() - at);
            part->AllocSize(static_cast<std::uint16_t>(size));
            std::copy_n(sound->data.begin() + static_cast<std::ptrdiff_t>(at), size, part->data.begin());
            Raw_SOUND.push_back(std::move(part));
        }
        previous = sound->index;
    }
    for (int i = 0; i < LostDigiCount; ++i)
        entry(0);

    const std::size_t infoLength = Raw_SOUND.empty() ? 0 : std::max(4 * Raw_SOUND.size(), table.size());
    if (infoLength > 0xFFFF)
        throw WriteFailure(1, "EManager::UnCookSounds() - new descChunk");
    auto descChunk = NewChunk("EManager::UnCookSounds() - new descChunk");
    descChunk->kind = kChunkSound;
    descChunk->AllocSize(static_cast<std::uint16_t>(infoLength));
    std::fill(descChunk->data.begin(), descChunk->data.end(), 0xFF);
    std::copy_n(table.begin(), std::min(table.size(), infoLength), descChunk->data.begin());
    Raw_SOUND.push_back(std::move(descChunk));
}

std::vector<std::uint8_t> EVswapFamily::BuildVswapFile(const std::string& context) {
    Gauge& gauge = Gauges.Vswap;
    gauge.Position = 0;
    UnCookSounds();
    gauge.SetRange(static_cast<int>(WallList.size() + SpriteList.size() + Raw_SOUND.size()), 0);

    // The tables and data area grow with the pages; a file that needs more than 65535 pages or
    // offsets past 32 bits is refused as the area that cannot be reserved.
    VswapBuilder builder;
    // Empty pages inside a kind's range are restored by number; those after its last chunk are not.
    auto addKind = [&](ChunkList& list) {
        std::int64_t previous = -1;
        for (const auto& chunk : list) {
            for (std::int64_t i = previous + 1; i < chunk->index; ++i) {
                builder.AddEmptyPage();
                if (builder.PageCount() > 0xFFFF)
                    throw WriteFailure(1, context + " - GlobalAlloc()");
            }
            if (!chunk->UpdateInternal())
                throw WriteFailure(18, "EChunk::UpdateInternal() - BuildSprite()");
            builder.AddPage(chunk->data.data(), chunk->length);
            gauge.Advance();
            previous = std::max<std::int64_t>(previous, chunk->index);
        }
        return builder.PageCount();
    };
    const std::size_t spriteStart = addKind(WallList);
    const std::size_t soundStart = addKind(SpriteList);
    for (const auto& chunk : Raw_SOUND) {
        if (chunk && !chunk->isEmpty)
            builder.AddPage(chunk->data.data(), chunk->length);
        gauge.Advance();
    }
    std::vector<std::uint8_t> file;
    if (!builder.Finish(static_cast<std::uint16_t>(spriteStart), static_cast<std::uint16_t>(soundStart), file))
        throw WriteFailure(1, context + " - GlobalAlloc()");
    return file;
}

void EVswapFamily::CommitVswapFile(const std::vector<std::uint8_t>& file, const std::string& context) {
    CommitContexts contexts(context);
    contexts.temporary = [](const std::string&) { return std::string("ThreadVSWAP::WriteVSWAP()"); };
    contexts.backup = [context](const std::string&) { return context; };
    CommitFamily(manager_.Directory, {{manager_.GameFile(VswapName), file, "VSWAP"}}, contexts);
}

void EVswapFamily::TH_WriteVSWAP() {
    Gauge& gauge = Gauges.Vswap;
    if (!G->VswapChanged()) {
        gauge.SetRange(1, 1);
        return;
    }
    const std::string context = "ThreadVSWAP::TH_WriteVSWAP()";
    std::vector<std::uint8_t> file;
    try {
        file = BuildVswapFile(context);
    } catch (const WriteFailure& failure) {
        throw failure.WithDetail("VSWAP is unchanged.");
    }
    CommitVswapFile(file, context);
    auto header = [&](std::size_t at) { return static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8)); };
    VswapChunks = header(0);
    VswapSpriteStart = header(2);
    VswapSoundStart = header(4);
}
