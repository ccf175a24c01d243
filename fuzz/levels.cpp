// SPDX-License-Identifier: GPL-3.0-or-later
// MAPHEAD and GAMEMAPS (input: MAPHEAD's length, MAPHEAD, GAMEMAPS): every level read with its
// damage, written again and read back.
#include "FuzzSupport.h"
#include <algorithm>

#include "formats/LevelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Bytes> files = SplitFiles(data, size, 2);
    const Bytes& maphead = files[0];
    const Bytes& gamemaps = files[1];
    // As many levels as MAPHEAD has entries, and one more, which is missing.
    const int count = static_cast<int>(std::min<std::size_t>(maphead.size() / 4 + 1, 4));
    std::vector<StoredLevel> levels;
    std::vector<LevelDamage> damage;
    for (int i = 0; i < count; ++i) {
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
        damage.push_back(levels.back().Damage);
    }
    DescribeLevelDamage(damage, "MAPHEAD.WL6", "GAMEMAPS.WL6");

    Bytes writtenHead, writtenMaps;
    StartLevelFiles(writtenHead, writtenMaps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, writtenHead, writtenMaps);
    FinishMaphead(writtenHead, count);
    for (int i = 0; i < count; ++i) {
        const StoredLevel again = ReadStoredLevel(writtenHead, writtenMaps, i);
        const StoredLevel& level = levels[static_cast<std::size_t>(i)];
        Check(again.Damage == LevelDamage::None, "written level files are whole");
        Check(again.Absent == level.Absent, "an absent level stays absent");
        if (level.Absent)
            continue;
        Check(again.Plane0 == level.Plane0 && again.Plane1 == level.Plane1, "the planes read back");
        Check(again.Third.Data == level.Third.Data, "the third plane reads back");
        Check(again.Name == level.Name, "the name reads back");
    }
    return 0;
}
