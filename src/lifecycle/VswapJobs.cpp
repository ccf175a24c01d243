// SPDX-License-Identifier: GPL-3.0-or-later
// The VSWAP family's read and write jobs, the sound (un)cooking and the commit.
#include <algorithm>
#include <new>
#include <string>

#include "formats/Damage.h"
#include "formats/SoundTable.h"
#include "formats/VswapFile.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"
#include "lifecycle/VswapFamily.h"

namespace {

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

void EVswapFamily::AddToKindList(std::unique_ptr<EChunk> chunk) {
    ChunkList& list = chunk->kind == kChunkWall ? WallList : chunk->kind == kChunkSprite ? SpriteList : Raw_SOUND;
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
    const std::int64_t size = VswapHandle.Size();
    VswapImage image;
    auto read = [this](std::uint64_t offset, std::span<std::uint8_t> to) {
        return VswapHandle.Seek(static_cast<std::int64_t>(offset)) &&
               VswapHandle.Read(to.data(), to.size()) == to.size();
    };
    if (size < 0 || !ReadVswapImage(static_cast<std::uint64_t>(size), read, image))
        ReportFatal(12, context);
    G->VswapAddConfirmed = false;
    ReadDamage = DescribeVswapDamage(image.Damage);
    VswapChunks = image.Chunks;
    VswapSpriteStart = image.SpriteStart;
    VswapSoundStart = image.SoundStart;
    WallList.clear();
    SpriteList.clear();
    DigiList.clear();
    Raw_SOUND.clear();

    // Pages are classified as they are taken from the image, so no list of all pages is held
    // and an empty page costs no chunk: a damaged header may claim 65535 pages. Sound pages stay
    // in the image until they are cooked; an empty one is a null entry, which keeps positions
    // equal to page numbers.
    std::vector<std::vector<std::uint8_t>*> soundPages;
    PageList.clear();
    gauge.SetRange(static_cast<int>(image.Pages.size()) - 1, 0);
    WallCount = SpriteCount = SoundCount = 0;
    for (std::size_t k = 0; k < image.Pages.size(); ++k) {
        gauge.Position = static_cast<int>(k);
        VswapPage& page = image.Pages[k];
        const int kind = k < VswapSpriteStart ? kChunkWall : k < VswapSoundStart ? kChunkSprite : kChunkSound;
        int& count = kind == kChunkWall ? WallCount : kind == kChunkSprite ? SpriteCount : SoundCount;
        const int index = count++;
        if (kind == kChunkSound) {
            soundPages.push_back(page.Data.empty() ? nullptr : &page.Data);
            continue;
        }
        if (page.Data.empty())
            continue;
        auto chunk = std::make_unique<EChunk>();  // out of memory the connect fails (FileThread)
        chunk->fileOffset = page.Offset;
        chunk->kind = kind;
        chunk->index = index;
        chunk->TakeData(std::move(page.Data));  // its pixels are decoded when first used
        AddToKindList(std::move(chunk));
    }
    PageList.clear();

    G->WallIndex = 0;
    G->WallMax = static_cast<int>(WallList.size()) - 1;
    G->SpriteIndex = 0;
    G->SpriteMax = static_cast<int>(SpriteList.size()) - 1;
    CookSounds(soundPages);
    CloseVswapFile();
}

std::vector<std::string> EVswapFamily::DamageLines() const {
    return ::DamageLines(folder_.GameFile(VswapName).filename().string(), ReadDamage);
}

// Without any sound page there is no info page, hence no sounds; otherwise CookSoundTable
// decides which entries count and which sounds the pages hold.
void EVswapFamily::CookSounds(const std::vector<std::vector<std::uint8_t>*>& soundPages) {
    DigiList.clear();
    LostDigiCount = 0;
    if (soundPages.empty()) {
        SoundCount = -1;
        G->SoundIndex = 0;
        G->SoundMax = -1;
        return;
    }
    static const std::vector<std::uint8_t> kNoInfo;
    const std::vector<std::uint8_t>& info = soundPages.back() ? *soundPages.back() : kNoInfo;
    const std::vector<const std::vector<std::uint8_t>*> pages(soundPages.begin(), soundPages.end() - 1);
    SoundTable table = CookSoundTable(info, pages, [&](std::size_t page) {
        if (soundPages[page])
            std::vector<std::uint8_t>().swap(*soundPages[page]);  // frees its bytes
    });
    for (CookedSound& sound : table.Sounds) {
        auto chunk = NewChunk("EManager::CookSounds() - new EChunk()");
        chunk->kind = kChunkSound;
        chunk->TakeData(std::move(sound.Samples));
        chunk->index = sound.Entry;
        DigiList.push_back(std::move(chunk));
    }
    LostDigiCount = table.LostAtEnd;
    for (const std::string& clause : DescribeSoundDamage(table.Damage))
        ReadDamage.push_back(clause);
    SoundCount = table.Entries - 1;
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
        page += SoundPagesFor(sound->length);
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
                throw WriteFailure(18, "EChunk::UpdateInternal() - BuildSprite()",
                                   "Sprite " + std::to_string(chunk->index) + " " + SpriteCompileProblem(*chunk) + ".");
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
    const bool built = builder.Finish(static_cast<std::uint16_t>(spriteStart), static_cast<std::uint16_t>(soundStart),
                                      file);
    Raw_SOUND.clear();  // the sounds' pages are in `file` now
    if (!built)
        throw WriteFailure(1, context + " - GlobalAlloc()");
    return file;
}

void EVswapFamily::CommitVswapFile(const std::vector<std::uint8_t>& file, const std::string& context) {
    CommitContexts contexts(context);
    contexts.temporary = [](const std::string&) { return std::string("ThreadVSWAP::WriteVSWAP()"); };
    contexts.backup = [context](const std::string&) { return context; };
    CommitFamily(folder_, {{folder_.GameFile(VswapName), file, "VSWAP"}}, contexts);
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
        throw failure.WithDetail(failure.Detail() + (failure.Detail().empty() ? "" : " ") + "VSWAP is unchanged.");
    }
    CommitVswapFile(file, context);
    auto header = [&](std::size_t at) { return static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8)); };
    VswapChunks = header(0);
    VswapSpriteStart = header(2);
    VswapSoundStart = header(4);
}

void EVswapFamily::ReadJob() { TH_ReadVSWAP(); }

void EVswapFamily::WriteJob() { TH_WriteVSWAP(); }
