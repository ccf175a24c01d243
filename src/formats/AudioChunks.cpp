// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/AudioChunks.h"

#include <algorithm>
#include <cstring>

namespace {

// Splits the bytes of AUDIOT chunks into their fields and works out which kind each chunk is. The
// parsers refuse a chunk shorter than its fixed header, then limit the stated length to the bytes
// present, so a cut chunk still gives a shorter sound or song. The steps of a sound are views into
// the chunk, which must outlive the parsed sound, while music events and the name are copies.
constexpr std::size_t kSoundHeader = 6;
constexpr std::size_t kAdLibHeader = kSoundHeader + 16 + 1;
constexpr std::size_t kTrailerTail = 86;
constexpr std::size_t kNameField = 16;

// Goes from the highest byte down because the numbers are little-endian: bytes 34 12 (hex) give
// 0x1234. The caller must have checked that the bytes exist.
std::uint32_t Get(ChunkBytes b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// The `length` bytes after `header`, or those of them the chunk holds.
ChunkBytes Steps(ChunkBytes chunk, std::size_t header, std::uint32_t length) {
    // The header must fit in the chunk, or the subtraction would wrap to a huge size.
    return chunk.subspan(header, std::min<std::size_t>(length, chunk.size() - header));
}

std::string NameField(ChunkBytes field) {
    std::string name;
    for (std::uint8_t c : field) {
        if (c == 0)
            break;
        // One unprintable byte before the terminator rejects the whole name, not just the rest of
        // it. A name that fills the field needs no terminator.
        if (c < 0x20 || c > 0x7E)
            return {};
        name.push_back(static_cast<char>(c));
    }
    return name;
}

}  // namespace

const char* AudioKindName(AudioKind kind) {
    switch (kind) {
    case AudioKind::PcSpeaker: return "PC speaker sound";
    case AudioKind::AdLib: return "AdLib sound";
    case AudioKind::Digitized: return "digitized sound";
    case AudioKind::Music: return "music";
    default: return "";
    }
}

bool EndsWithIdTag(ChunkBytes chunk) {
    return chunk.size() >= 4 && std::memcmp(chunk.data() + chunk.size() - 4, "!ID!", 4) == 0;
}

std::vector<AudioKind> KindsFromTags(const std::vector<bool>& tagged) {
    static constexpr AudioKind kSections[] = {AudioKind::PcSpeaker, AudioKind::AdLib, AudioKind::Digitized,
                                              AudioKind::Music};
    std::vector<AudioKind> kinds(tagged.size());
    std::size_t section = 0;
    for (std::size_t i = 0; i < tagged.size(); ++i) {
        // The kind is stored before the section moves on, because a tagged chunk still belongs to
        // the section it ends. With six chunks and tags on 1, 3 and 4, the kinds are two PC
        // speaker, two AdLib, one digitized and one music.
        kinds[i] = kSections[section];
        if (tagged[i] && section < 3)
            ++section;
    }
    if (section < 3)
        kinds.clear();
    return kinds;
}

std::optional<PcSpeakerSound> ParsePcSpeakerSound(ChunkBytes chunk) {
    if (chunk.size() < kSoundHeader)
        return std::nullopt;
    PcSpeakerSound s;
    s.Length = Get(chunk, 0, 4);
    s.Priority = static_cast<std::uint16_t>(Get(chunk, 4, 2));
    s.Steps = Steps(chunk, kSoundHeader, s.Length);
    return s;
}

// Step 0 must not reach the division. Step 20 gives 1193181 / 1200, about 994 Hz.
double PcSpeakerFrequency(std::uint8_t step) { return step ? 1193181.0 / (60.0 * step) : 0.0; }

std::optional<AdLibSound> ParseAdLibSound(ChunkBytes chunk) {
    if (chunk.size() < kAdLibHeader)
        return std::nullopt;
    AdLibSound s;
    s.Length = Get(chunk, 0, 4);
    s.Priority = static_cast<std::uint16_t>(Get(chunk, 4, 2));
    const std::uint8_t* i = chunk.data() + kSoundHeader;
    s.Instrument = {i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10]};
    s.Block = chunk[kAdLibHeader - 1];
    s.Steps = Steps(chunk, kAdLibHeader, s.Length);
    return s;
}

std::optional<ImfMusic> ParseImfMusic(ChunkBytes chunk) {
    if (chunk.size() < 2)
        return std::nullopt;
    ImfMusic m;
    m.Length = static_cast<std::uint16_t>(Get(chunk, 0, 2));
    // A length of 10 in a 12-byte chunk gives two events; the 2 bytes left over count as neither
    // an event nor trailer.
    const std::size_t stored = std::min<std::size_t>(m.Length, chunk.size() - 2);
    m.Events.resize(stored / 4);
    for (std::size_t k = 0; k < m.Events.size(); ++k) {
        const std::size_t at = 2 + 4 * k;
        m.Events[k] = {chunk[at], chunk[at + 1], static_cast<std::uint16_t>(Get(chunk, at + 2, 2))};
        m.Ticks += m.Events[k].Delay;
    }
    const std::size_t trailer = chunk.size() - 2 - stored;
    // The name is found from the end of the chunk, so extra bytes at the front of the trailer do
    // not shift it.
    if (trailer >= kTrailerTail)
        m.Name = NameField(chunk.subspan(chunk.size() - kTrailerTail, kNameField));
    return m;
}
