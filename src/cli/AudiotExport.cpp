// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/AudiotExport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "formats/OwnBytes.h"
#include "lifecycle/EManager.h"
#include "platform/ParallelFor.h"
#include "synth/SoundRenderer.h"

namespace {

// Exports the chunks of the loaded AUDIOT and counts them by kind. The export first walks the
// chunks in order on the calling thread: it writes each raw file and, when rendering, collects a
// renderer for each chunk that has samples. Only then do the worker threads turn those renderers
// into WAV files, each thread recording its result in a slot of its own. A raw file that fails or
// a spent budget ends the export before any rendering starts.
const char* KindSlug(AudioKind kind) {
    switch (kind) {
    case AudioKind::PcSpeaker: return "_pcspeaker";
    case AudioKind::AdLib: return "_adlib";
    case AudioKind::Digitized: return "_digitized";
    case AudioKind::Music: return "_music";
    default: return "";
    }
}

// The song's name as far as it is safe in a file name.
std::string NameSlug(AudioKind kind, const EImf& imf) {
    if (kind != AudioKind::Music)
        return {};
    const auto music = ParseImfMusic(imf.Data());
    std::string slug;
    for (char c : music ? music->Name : std::string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        // Any byte other than an ASCII letter, digit or hyphen becomes an underscore, so a name
        // cannot add a path separator: "Get Them!" ends up as "_Get_Them_".
        slug.push_back(plain ? c : '_');
    }
    return slug.empty() ? slug : "_" + slug;
}

}  // namespace

// A chunk whose kind is none of the four adds to "chunks" alone, so the four counts can sum to
// less than it.
QJsonObject AudiotInfoJson() {
    const std::vector<AudioKind> kinds = Manager->Audiot.ChunkKinds();
    auto count = [&](AudioKind kind) { return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind)); };
    return QJsonObject{
        {"chunks", static_cast<int>(Manager->Audiot.AudiotList.size())},
        {"pcSpeaker", count(AudioKind::PcSpeaker)},
        {"adlib", count(AudioKind::AdLib)},
        {"digitized", count(AudioKind::Digitized)},
        {"music", count(AudioKind::Music)},
    };
}

namespace {

// For each chunk as read, whether it holds bytes of AUDIOT that no chunk before it holds.
std::vector<bool> ChunksWithOwnBytes() {
    const std::vector<std::uint32_t>& offsets = Manager->Audiot.AudiotOffsets;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    // Neighbouring offsets bound one chunk, so n offsets give n - 1 spans. Writing the test as i +
    // 1 keeps an empty table from wrapping below zero.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i)
        spans.emplace_back(offsets[i], offsets[i + 1]);
    return HoldsOwnBytes(spans);
}

}  // namespace

std::string ExportAudiot(const std::string& folder, bool render, unsigned workers, ExportBudget* budget) {
    const auto& list = Manager->Audiot.AudiotList;
    const std::vector<AudioKind> kinds = Manager->Audiot.ChunkKinds();
    const std::vector<bool> own = ChunksWithOwnBytes();
    struct Rendering {
        std::size_t chunk;
        std::string wav;
        std::unique_ptr<SoundRenderer> renderer;
    };
    std::vector<Rendering> renderings;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Chunks past the end of `own` have no span to judge by and are exported whenever they
        // hold data.
        if (list[i]->Data().empty() || (i < own.size() && !own[i]))
            continue;
        const AudioKind kind = i < kinds.size() ? kinds[i] : AudioKind::Unknown;
        char number[32];
        // Three digits are a minimum width: chunk 7 gives audiot_007, chunk 1234 gives
        // audiot_1234.
        std::snprintf(number, sizeof number, "audiot_%03zu", i);
        const std::filesystem::path stem = std::filesystem::path(folder) /
                                           (number + std::string(KindSlug(kind)) + NameSlug(kind, *list[i]));
        const std::string raw = stem.string() + ".raw";
        if (!list[i]->ExportFile(raw))
            return "cannot write '" + raw + "'";
        // Counting follows writing, so the file that exhausts the budget is already in the folder.
        if (budget && !budget->Count(raw))
            return budget->StopText();
        if (!render)
            continue;
        auto renderer = MakeSoundRenderer(kind, list[i]->Data());
        if (renderer && renderer->TotalSamples() > 0)
            renderings.push_back({i, stem.string() + ".wav", std::move(renderer)});
    }
    // The longest first, so that no long song starts last and keeps one thread busy alone.
    std::stable_sort(renderings.begin(), renderings.end(), [](const Rendering& a, const Rendering& b) {
        return a.renderer->TotalSamples() > b.renderer->TotalSamples();
    });
    // One char for each rendering, not vector<bool>: that packs its flags into shared words, and
    // threads setting neighbouring flags would race.
    std::vector<char> written(renderings.size());
    platform::ParallelFor(renderings.size(), workers, [&](std::size_t i) {
        written[i] = WriteRenderedWav(renderings[i].wav, *renderings[i].renderer);
        // Frees the renderer as soon as its file is done; the sort was the last step to need its
        // sample count.
        renderings[i].renderer.reset();
    });
    // The failure of the lowest chunk number, whatever order the threads ran in.
    const Rendering* failed = nullptr;
    for (std::size_t i = 0; i < renderings.size(); ++i)
        if (!written[i] && (!failed || renderings[i].chunk < failed->chunk))
            failed = &renderings[i];
    return failed ? "cannot write '" + failed->wav + "'" : std::string();
}
