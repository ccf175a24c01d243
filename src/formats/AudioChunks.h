// SPDX-License-Identifier: GPL-3.0-or-later
// The layouts inside AUDIOT chunks: the sections marked by "!ID!" tags, PC speaker and AdLib
// sounds, and IMF music with its trailer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using ChunkBytes = std::span<const std::uint8_t>;

enum class AudioKind { Unknown, PcSpeaker, AdLib, Digitized, Music };

// "PC speaker sound", "AdLib sound", "digitized sound", "music" or "" for Unknown.
const char* AudioKindName(AudioKind kind);

// True when the chunk ends with the 4 bytes "!ID!".
bool EndsWithIdTag(ChunkBytes chunk);

// The kind of every chunk from the tags that end the first three sections (PC speaker, AdLib,
// digitized placeholders; music follows). `tagged[i]` tells whether chunk i ends with a tag.
// Empty when fewer than three chunks are tagged: the kinds cannot be told then.
std::vector<AudioKind> KindsFromTags(const std::vector<bool>& tagged);

// Sounds run at 140 steps per second, music at 700 ticks per second.
inline constexpr int kSoundStepsPerSecond = 140;
inline constexpr int kMusicTicksPerSecond = 700;

// A PC speaker sound: a 6-byte header (32-bit length, 16-bit priority), then one byte per step,
// 0 for silence, else a tone of 1193181 / (60 * byte) Hz. `Steps` holds the header's length of
// bytes, or those of them that lie inside the chunk. Nullopt for a chunk shorter than the header.
struct PcSpeakerSound {
    std::uint32_t Length = 0;
    std::uint16_t Priority = 0;
    ChunkBytes Steps;
};
std::optional<PcSpeakerSound> ParsePcSpeakerSound(ChunkBytes chunk);
double PcSpeakerFrequency(std::uint8_t step);

// An AdLib sound: the 6-byte header, a 16-byte instrument, the octave block, then one frequency
// byte per step (0 keys the note off). Nullopt for a chunk shorter than those 23 bytes.
struct AdLibInstrument {
    std::uint8_t mChar, cChar, mScale, cScale, mAttack, cAttack, mSus, cSus, mWave, cWave, nConn;
};
struct AdLibSound {
    std::uint32_t Length = 0;
    std::uint16_t Priority = 0;
    AdLibInstrument Instrument{};
    std::uint8_t Block = 0;
    ChunkBytes Steps;
};
std::optional<AdLibSound> ParseAdLibSound(ChunkBytes chunk);

// IMF music: a 16-bit length in bytes, then 4-byte events (register, value, 16-bit delay in
// ticks after the event), then a trailer whose last 86 bytes begin with the song's name in a
// 16-byte field. `Events` holds the whole events of the length that lie inside the chunk; `Name`
// is empty without a trailer or when the field holds no printable name. Nullopt for a chunk
// shorter than 2 bytes.
struct ImfEvent {
    std::uint8_t Register = 0;
    std::uint8_t Value = 0;
    std::uint16_t Delay = 0;
};
struct ImfMusic {
    std::uint16_t Length = 0;
    std::vector<ImfEvent> Events;
    std::uint64_t Ticks = 0;  // the sum of the delays
    std::string Name;
};
std::optional<ImfMusic> ParseImfMusic(ChunkBytes chunk);
