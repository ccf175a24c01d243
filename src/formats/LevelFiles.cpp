// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/LevelFiles.h"

#include <algorithm>
#include <cstring>

#include "formats/Damage.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads and builds levels held in two byte images: a table of 32-bit offsets and a data file they
// point into. Reading goes from table entry to map header to planes, and records damage in the
// level instead of failing. Writing needs StartLevelFiles first, then AppendStoredLevel for each
// level in slot order, because an entry's position is its level number, and FinishMaphead last.
// Numbers are stored low byte first, and the read helpers check no bounds, so their callers must.
std::uint32_t Read32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t Read16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The bytes of a plane as far as the file holds them; `cut` is set when some are missing.
Bytes PlaneBytes(const Bytes& file, std::uint32_t offset, std::uint16_t length, bool& cut) {
    // A plane of length 0 is whole wherever its offset points, so it is settled before the offset
    // can mark it as cut.
    if (length == 0)
        return {};
    if (offset >= file.size()) {
        cut = true;
        return {};
    }
    const std::size_t n = std::min<std::size_t>(length, file.size() - offset);
    // The flag is only ever raised, so one variable serves all three planes of a level. With a
    // file of 1000 bytes, offset 990 and length 20 give 10 bytes and set it.
    cut = cut || n < length;
    return Bytes(file.begin() + offset, file.begin() + offset + n);
}

// "the entries of levels 3 and 5 point outside X and the levels were left empty"
std::string LevelsClause(const std::vector<int>& levels, const std::string& one, const std::string& many) {
    return levels.size() == 1 ? "the " + one + " level " + ListOf(levels) : "the " + many + " levels " + ListOf(levels);
}

}  // namespace

StoredLevel ReadStoredLevel(const Bytes& maphead, const Bytes& gamemaps, int index) {
    StoredLevel level;
    // The entries follow the 2-byte tag: level 3 has its entry at byte 14 and needs a table of at
    // least 18 bytes. A negative index wraps here, but the test below rejects it before the result
    // is used.
    const std::size_t entry = 2 + 4 * static_cast<std::size_t>(index);
    if (index < 0 || entry + 4 > maphead.size()) {
        level.Damage = LevelDamage::EntryMissing;
        return level;
    }
    // The offset is read as signed, so a value with the top bit set counts as negative and gives
    // an empty level without damage.
    const auto offset = static_cast<std::int32_t>(Read32(maphead, entry));
    level.Absent = offset == 0;
    if (offset <= 0)
        return level;
    // Once this holds, every fixed header field read below lies inside the file, the name
    // included, as it ends at byte 22 + 16 = 38.
    if (static_cast<std::size_t>(offset) + kMapHeaderReadSize > gamemaps.size()) {
        level.Damage = LevelDamage::HeaderOutside;
        return level;
    }
    const std::size_t h = static_cast<std::size_t>(offset);

    Bytes planes[3];
    bool cut = false;
    for (int p = 0; p < 3; ++p)
        planes[p] = PlaneBytes(gamemaps, Read32(gamemaps, h + 4 * p), Read16(gamemaps, h + 12 + 2 * p), cut);
    if (cut)
        level.Damage = LevelDamage::PlanesCut;
    level.Plane0 = ExpandPlane(planes[0].data(), planes[0].size());
    level.Plane1 = ExpandPlane(planes[1].data(), planes[1].size());
    // The size has to be taken before the move on the next line empties the vector.
    level.Third.Size = static_cast<int>(planes[2].size());
    level.Third.Data = std::move(planes[2]);

    const char* name = reinterpret_cast<const char*>(&gamemaps[h + 22]);
    // A name that fills all 16 bytes has no terminating zero, so the search for one is bounded.
    level.Name.assign(name, strnlen(name, 16));
    return level;
}

void StartLevelFiles(Bytes& maphead, Bytes& gamemaps) {
    maphead.clear();
    gamemaps.clear();
    Put16(maphead, kRlewTag);
    gamemaps.insert(gamemaps.end(), kGamemapsSignature, kGamemapsSignature + 8);
}

void AppendStoredLevel(const StoredLevel& level, Bytes& maphead, Bytes& gamemaps) {
    if (level.Absent) {
        Put32(maphead, 0);
        return;
    }
    const Bytes plane0 = CompressPlane(level.Plane0);
    const Bytes plane1 = CompressPlane(level.Plane1);
    const Bytes& plane2 = level.Third.Data;
    // The offsets are worked out before anything is appended, while the image's size is still
    // where plane 0 will start. With 8 bytes present and planes of 100, 60 and 20 bytes they are
    // 8, 108 and 168.
    const auto offset0 = static_cast<std::uint32_t>(gamemaps.size());
    const auto offset1 = static_cast<std::uint32_t>(offset0 + plane0.size());
    const auto offset2 = static_cast<std::uint32_t>(offset1 + plane1.size());
    gamemaps.insert(gamemaps.end(), plane0.begin(), plane0.end());
    gamemaps.insert(gamemaps.end(), plane1.begin(), plane1.end());
    gamemaps.insert(gamemaps.end(), plane2.begin(), plane2.end());

    // The header goes right behind the planes, so the size at this point is its offset, 188 in the
    // example above. This must run before the first header field is appended.
    Put32(maphead, static_cast<std::uint32_t>(gamemaps.size()));
    Put32(gamemaps, offset0);
    Put32(gamemaps, offset1);
    Put32(gamemaps, offset2);
    Put16(gamemaps, static_cast<std::uint32_t>(plane0.size()));
    Put16(gamemaps, static_cast<std::uint32_t>(plane1.size()));
    Put16(gamemaps, static_cast<std::uint32_t>(plane2.size()));
    // Three offsets, three lengths and these two words take 22 bytes, which puts the name where
    // ReadStoredLevel looks for it.
    Put16(gamemaps, 64);
    Put16(gamemaps, 64);
    char name[16] = {};
    // A 16-byte field: a name of 16 characters fills it with no terminating zero.
    std::copy_n(level.Name.data(), std::min<std::size_t>(level.Name.size(), 16), name);
    gamemaps.insert(gamemaps.end(), name, name + 16);
    gamemaps.insert(gamemaps.end(), {'!', 'I', 'D', '!'});
}

std::vector<std::string> DescribeLevelDamage(const std::vector<LevelDamage>& damage, const std::string& mapheadName,
                                             const std::string& gamemapsName) {
    std::vector<int> missing, outside, cut;
    for (std::size_t i = 0; i < damage.size(); ++i) {
        const int level = static_cast<int>(i);
        switch (damage[i]) {
        case LevelDamage::EntryMissing: missing.push_back(level); break;
        case LevelDamage::HeaderOutside: outside.push_back(level); break;
        case LevelDamage::PlanesCut: cut.push_back(level); break;
        case LevelDamage::None: break;
        }
    }
    std::vector<std::string> maphead, gamemaps;
    if (!missing.empty())
        maphead.push_back("it ends before " + LevelsClause(missing, "entry of", "entries of") +
                          (missing.size() == 1 ? ", which was" : ", which were") + " left empty");
    if (!outside.empty())
        maphead.push_back(LevelsClause(outside, "entry of", "entries of") +
                          (outside.size() == 1 ? " points outside " : " point outside ") + gamemapsName +
                          (outside.size() == 1 ? " and the level was left empty" : " and the levels were left empty"));
    if (!cut.empty())
        gamemaps.push_back(LevelsClause(cut, "planes of", "planes of") + " reach past the end of the file and " +
                           "were cut to it");
    // The MAPHEAD line comes first, and a file without clauses adds no line, so undamaged levels
    // give an empty list.
    std::vector<std::string> lines = DamageLines(mapheadName, maphead);
    for (const std::string& line : DamageLines(gamemapsName, gamemaps))
        lines.push_back(line);
    return lines;
}

int MapheadSlots(int levelCount) { return std::max(levelCount, 100); }

int LevelsInMaphead(const Bytes& maphead) {
    int levels = 0;
    // Empty slots between levels still count: if only slots 0 and 2 are filled, the result is 3.
    for (std::size_t at = 2, slot = 0; at + 4 <= maphead.size(); at += 4, ++slot)
        if (maphead[at] | maphead[at + 1] | maphead[at + 2] | maphead[at + 3])
            levels = static_cast<int>(slot) + 1;
    return levels;
}

bool MapheadHoldsLevels(const Bytes& maphead, int levelCount) {
    const std::size_t size = 2 + 4 * static_cast<std::size_t>(std::max(levelCount, 0));
    // The size test has to come first, as it keeps the start of the range inside the vector. For
    // 60 levels the slots end at byte 242, so a table of 402 bytes passes if its last 160 are
    // zero.
    return maphead.size() >= size && std::all_of(maphead.begin() + static_cast<std::ptrdiff_t>(size), maphead.end(),
                                                 [](std::uint8_t b) { return b == 0; });
}

void FinishMaphead(Bytes& maphead, int levelCount) {
    const std::size_t size = 2 + 4 * static_cast<std::size_t>(MapheadSlots(levelCount));
    // The image only ever grows: 60 levels take 242 bytes and are padded to 402, while a longer
    // image keeps its size.
    if (maphead.size() < size)
        maphead.resize(size, 0);
}
