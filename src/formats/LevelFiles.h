// SPDX-License-Identifier: GPL-3.0-or-later
// MAPHEAD and GAMEMAPS as byte images: reading one level, building both files for a set of levels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/MapCodec.h"

// The third plane of a level exactly as stored (still compressed).
struct LevelBlock {
    int Size = 0;
    std::vector<std::uint8_t> Data;
};

// How the files failed a level: its MAPHEAD entry is missing or points where no whole map
// header lies (the level reads as empty), or a plane reaches past the end of GAMEMAPS (cut).
enum class LevelDamage { None, EntryMissing, HeaderOutside, PlanesCut };

struct StoredLevel {
    bool Absent = false;  // MAPHEAD entry 0: the slot holds no level
    Plane Plane0{};
    Plane Plane1{};
    LevelBlock Third;
    std::string Name;
    LevelDamage Damage = LevelDamage::None;
};

// A map header as written: 38 bytes of header and the "!ID!" trailer. Reading needs only the 38.
inline constexpr int kMapHeaderSize = 42;
inline constexpr int kMapHeaderReadSize = 38;
inline constexpr const char* kGamemapsSignature = "TED5v1.0";

// Reads level `index` through its MAPHEAD entry. An entry that is missing, 0 or less, or points
// where no 38-byte map header lies gives an empty level (the trailer may be missing); an entry of
// 0 marks it absent, and neither 0 nor a negative entry is damage. Planes are cut to the bytes
// the file has. `Damage` says what of this happened.
StoredLevel ReadStoredLevel(const std::vector<std::uint8_t>& maphead, const std::vector<std::uint8_t>& gamemaps,
                            int index);

// The connect's damage lines (formats/Damage.h) for the levels read, level i with damage[i]:
// one for MAPHEAD (missing or outside entries), one for GAMEMAPS (cut planes); none when whole.
std::vector<std::string> DescribeLevelDamage(const std::vector<LevelDamage>& damage, const std::string& mapheadName,
                                             const std::string& gamemapsName);

// Appends one level to growing file images: planes 0 and 1 compressed, the third plane's
// bytes, then the map header; appends the header's offset to MAPHEAD. An absent level appends
// only the MAPHEAD entry 0. Both images must already
// hold their leading tag or signature.
void AppendStoredLevel(const StoredLevel& level, std::vector<std::uint8_t>& maphead,
                       std::vector<std::uint8_t>& gamemaps);

// The start of both files: the RLEW tag in MAPHEAD, the signature in GAMEMAPS.
void StartLevelFiles(std::vector<std::uint8_t>& maphead, std::vector<std::uint8_t>& gamemaps);

// Offset slots MAPHEAD holds for `levelCount` levels: at least the 100 of the fixed table the
// games and their ports read, one per level above that.
int MapheadSlots(int levelCount);

// The levels a MAPHEAD holds: up to its last slot that is not 0; 0 when every slot is.
int LevelsInMaphead(const std::vector<std::uint8_t>& maphead);

// A MAPHEAD holds `levelCount` levels when it has their slots (2 + 4 · levelCount bytes or
// more) and every byte after them is zero.
bool MapheadHoldsLevels(const std::vector<std::uint8_t>& maphead, int levelCount);

// Ends a MAPHEAD image holding `levelCount` entries with zero slots up to MapheadSlots.
void FinishMaphead(std::vector<std::uint8_t>& maphead, int levelCount);
