// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "formats/LevelFiles.h"
#include "formats/Maps.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the pair of level files that StoredLevel objects are written to and read from, and the
// statistics and cell grid built on the same planes. Most file tests make levels with MakeLevel,
// turn them into MAPHEAD and GAMEMAPS bytes in memory with Build, and then either inspect the
// bytes at fixed offsets or pass them to ReadStoredLevel. Damage tests alter a copy of a good pair
// before reading it. The last two tests use EMaps and ELvlGrid directly, and the object category
// lookup they touch is shared state that has to be reset.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted
    // by 24 as an int would reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
// Overwrites four bytes in place, low byte first, without a bounds check, so at + 4 must not
// exceed the size of b.
void Poke32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}

// Gives levels that differ by seed but are the same on each run. Third.Size is set to the number
// of bytes in Third.Data, which the read-back tests compare as well.
StoredLevel MakeLevel(int seed, std::string name, std::size_t thirdBytes) {
    StoredLevel l;
    for (std::size_t i = 0; i < l.Plane0.size(); ++i) {
        // Codes come in runs of 7 cells, and one run in five is code 1. With seed 0, cells 0 to 6
        // hold 1 and cells 7 to 34 hold 106.
        l.Plane0[i] = static_cast<std::uint16_t>((i / 7 + seed) % 5 == 0 ? 1 : 106 + seed);
        l.Plane1[i] = static_cast<std::uint16_t>(i % 97 == 0 ? 23 + seed : 0);
    }
    for (std::size_t i = 0; i < thirdBytes; ++i)
        l.Third.Data.push_back(static_cast<std::uint8_t>(i * 3 + seed));
    l.Third.Size = static_cast<int>(thirdBytes);
    l.Name = std::move(name);
    return l;
}

struct Files {
    Bytes maphead, gamemaps;
};

// StartLevelFiles has to run first, since it puts down the bytes that precede the first entry and
// the first plane. The order of the vector then decides the level numbers.
Files Build(const std::vector<StoredLevel>& levels) {
    Files f;
    StartLevelFiles(f.maphead, f.gamemaps);
    for (const StoredLevel& l : levels)
        AppendStoredLevel(l, f.maphead, f.gamemaps);
    return f;
}

TEST(LevelFiles, LayoutAsWritten) {
    const std::vector<StoredLevel> levels = {MakeLevel(0, "First", 20), MakeLevel(1, "Second", 0),
                                             MakeLevel(2, "Third", 5)};
    const Files f = Build(levels);
    // Two bytes of tag and one 4-byte offset per level, so three levels take 14 bytes and the
    // entry of level i is at 2 + 4 * i.
    ASSERT_EQ(f.maphead.size(), 2u + 4 * levels.size());
    EXPECT_EQ(U16(f.maphead, 0), 0xABCD);
    ASSERT_EQ(std::string(f.gamemaps.begin(), f.gamemaps.begin() + 8), "TED5v1.0");

    // Plane data begins right after the 8-byte signature. Each pass moves this to the end of the
    // header just checked, so a gap or overlap between levels fails the next pass.
    std::size_t expectedPlane0 = 8;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::size_t h = U32(f.maphead, 2 + 4 * i);
        // Stops the test here if the header does not fit, because the reads below index the vector
        // unchecked.
        ASSERT_LE(h + kMapHeaderSize, f.gamemaps.size());
        EXPECT_EQ(U32(f.gamemaps, h), expectedPlane0) << "plane 0 follows the previous header";
        // The header holds three plane offsets at 0, 4 and 8 and their lengths at 12, 14 and 16.
        // Each plane must start where the one before it ends.
        EXPECT_EQ(U32(f.gamemaps, h + 4), U32(f.gamemaps, h) + U16(f.gamemaps, h + 12));
        EXPECT_EQ(U32(f.gamemaps, h + 8), U32(f.gamemaps, h + 4) + U16(f.gamemaps, h + 14));
        EXPECT_EQ(h, U32(f.gamemaps, h + 8) + U16(f.gamemaps, h + 16)) << "header follows the third plane";
        EXPECT_EQ(U16(f.gamemaps, h + 16), levels[i].Third.Size);
        EXPECT_EQ(U16(f.gamemaps, h + 18), 64);
        EXPECT_EQ(U16(f.gamemaps, h + 20), 64);
        EXPECT_EQ(std::memcmp(&f.gamemaps[h + 38], "!ID!", 4), 0);
        expectedPlane0 = h + kMapHeaderSize;
    }
    EXPECT_EQ(expectedPlane0, f.gamemaps.size());
}

TEST(LevelFiles, ReadBackGivesCodesNamesAndThirdPlanes) {
    // The names cover the edges of the 16-byte field: exactly full, empty, and too long. The last
    // one comes back as "A name too long " with its trailing space.
    const std::vector<StoredLevel> levels = {MakeLevel(0, "Sixteen chars!!!", 33), MakeLevel(3, "", 0),
                                             MakeLevel(4, "A name too long to fit", 1)};
    const Files f = Build(levels);
    for (int i = 0; i < 3; ++i) {
        const StoredLevel r = ReadStoredLevel(f.maphead, f.gamemaps, i);
        const StoredLevel& w = levels[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.Plane0, w.Plane0);
        EXPECT_EQ(r.Plane1, w.Plane1);
        EXPECT_EQ(r.Third.Data, w.Third.Data);
        EXPECT_EQ(r.Third.Size, w.Third.Size);
        EXPECT_EQ(r.Name, w.Name.substr(0, 16));
    }
    // A 16-character name fills the field without a terminator.
    const std::size_t h = U32(f.maphead, 2);
    EXPECT_EQ(std::memcmp(&f.gamemaps[h + 22], "Sixteen chars!!!", 16), 0);
}

TEST(LevelFiles, HeaderSizeOtherThan64StillGivesAWholeLevel) {
    const StoredLevel level = MakeLevel(1, "Odd", 2);
    Files f = Build({level});
    const std::size_t h = U32(f.maphead, 2);
    // 32 by 128 is still 4096 cells, but the plane must come back in the same order as if the
    // header said 64 by 64.
    f.gamemaps[h + 18] = 32;
    f.gamemaps[h + 20] = 128;
    EXPECT_EQ(ReadStoredLevel(f.maphead, f.gamemaps, 0).Plane0, level.Plane0);
}

// Level 0 is damaged in one way per case. A bad entry or header gives an empty level, while bad
// planes under a good header keep the name and only lose data.
TEST(LevelFiles, MalformedEntriesGiveEmptyOrCutLevels) {
    const StoredLevel level = MakeLevel(2, "Level", 12);
    const Files good = Build({level});
    const std::size_t h = U32(good.maphead, 2);
    struct Case {
        const char* what;
        std::function<void(Files&)> damage;
        bool empty;
        LevelDamage said;
        bool absent;  // only an entry of 0 says the slot holds no level
    };
    const Case cases[] = {
        {"offset 0", [](Files& f) { Poke32(f.maphead, 2, 0); }, true, LevelDamage::None, true},
        {"negative offset", [](Files& f) { Poke32(f.maphead, 2, 0xFFFFFFF0u); }, true, LevelDamage::None, false},
        {"offset past the file", [](Files& f) { Poke32(f.maphead, 2, 1u << 30); }, true, LevelDamage::HeaderOutside,
         false},
        {"header cut by the end of the file", [h](Files& f) { f.gamemaps.resize(h + 20); }, true,
         LevelDamage::HeaderOutside, false},
        {"MAPHEAD without the entry", [](Files& f) { f.maphead.resize(4); }, true, LevelDamage::EntryMissing, false},
        {"plane offsets past the file",
         [h](Files& f) {
             // The header itself stays readable, so the level is not empty although planes 0 and 2
             // now start beyond the file.
             Poke32(f.gamemaps, h, 1u << 30);
             Poke32(f.gamemaps, h + 8, 0xFFFFFFFFu);
         },
         false, LevelDamage::PlanesCut, false},
        {"plane lengths past the file", [h](Files& f) { f.gamemaps[h + 13] = 0xFF; }, false, LevelDamage::PlanesCut,
         false},
        {"empty planes far away",
         [h](Files& f) {
             // An offset outside the file does no harm when the length is 0, since no byte is
             // lost, so no damage is reported.
             Poke32(f.gamemaps, h + 8, 0xFFFFFFFFu);
             f.gamemaps[h + 16] = f.gamemaps[h + 17] = 0;
         },
         false, LevelDamage::None, false},
        {"intact", [](Files&) {}, false, LevelDamage::None, false},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so damage does not add up and h stays the right
        // header offset.
        Files f = good;
        c.damage(f);
        const StoredLevel r = ReadStoredLevel(f.maphead, f.gamemaps, 0);
        EXPECT_EQ(r.Damage, c.said) << c.what;
        EXPECT_EQ(r.Absent, c.absent) << c.what;
        if (c.empty) {
            EXPECT_EQ(r.Plane0, Plane{}) << c.what;
            EXPECT_EQ(r.Plane1, Plane{}) << c.what;
            EXPECT_TRUE(r.Name.empty()) << c.what;
            EXPECT_EQ(r.Third.Size, 0) << c.what;
        } else {
            EXPECT_EQ(r.Name, "Level") << c.what;
            // However much was cut, Size must agree with the bytes that are really there.
            EXPECT_EQ(r.Third.Size, static_cast<int>(r.Third.Data.size())) << c.what;
        }
    }
    EXPECT_EQ(ReadStoredLevel(good.maphead, good.gamemaps, 5).Name, "") << "level beyond MAPHEAD";
}

TEST(LevelFiles, DamageIsSaidInOneLinePerFile) {
    using D = LevelDamage;
    auto lines = [](const std::vector<D>& damage) {
        return DescribeLevelDamage(damage, "MAPHEAD.WL6", "GAMEMAPS.WL6");
    };
    EXPECT_TRUE(lines({D::None, D::None}).empty());
    // Levels are numbered from 0 and grouped by kind of damage, so level 4 comes before levels 1
    // and 3. An entry pointing outside GAMEMAPS counts as damage to MAPHEAD, and the wording
    // follows singular or plural.
    EXPECT_EQ(lines({D::None, D::HeaderOutside, D::PlanesCut, D::HeaderOutside, D::EntryMissing}),
              (std::vector<std::string>{"MAPHEAD.WL6 is damaged: it ends before the entry of level 4, which was left "
                                        "empty; the entries of "
                                        "levels 1 and 3 point outside GAMEMAPS.WL6 and the levels were left empty.",
                                        "GAMEMAPS.WL6 is damaged: the planes of level 2 reach past the end of the file "
                                        "and were cut to it."}));
    // 59 of the 60 levels are damaged: the first ten are listed and the other 49 only counted.
    std::vector<D> many(60, D::PlanesCut);
    many[0] = D::None;
    EXPECT_EQ(lines(many), (std::vector<std::string>{"GAMEMAPS.WL6 is damaged: the planes of levels 1, 2, 3, 4, 5, "
                                                     "6, 7, 8, 9, 10 and 49 more reach past the end of the file and "
                                                     "were cut to it."}));
}

TEST(LevelFiles, AnAbsentLevelIsWrittenAsEntryZeroAndTakesNoRoomInGamemaps) {
    StoredLevel absent;
    absent.Absent = true;
    const StoredLevel first = MakeLevel(1, "First", 4), last = MakeLevel(2, "Last", 0);
    // The two builds differ only in the absent level between first and last. Equal GAMEMAPS bytes
    // also show that the offsets inside the last header did not move.
    const Files with = Build({first, absent, last});
    const Files without = Build({first, last});
    ASSERT_EQ(with.maphead.size(), 2u + 4 * 3);
    EXPECT_EQ(U32(with.maphead, 2 + 4), 0u);
    EXPECT_EQ(with.gamemaps, without.gamemaps);
    EXPECT_TRUE(ReadStoredLevel(with.maphead, with.gamemaps, 1).Absent);
    EXPECT_EQ(ReadStoredLevel(with.maphead, with.gamemaps, 2).Plane0, last.Plane0);
}

// The games and their ports read a fixed table of 100 offsets, whatever the level count.
TEST(LevelFiles, MapheadHasAtLeastTheHundredSlotsTheGamesRead) {
    // The size is 2 + 4 * max(levels, 100): 402 bytes up to 100 levels, then 406 for 101 and 602
    // for 150.
    const struct {
        int levels;
        std::size_t bytes;
    } cases[] = {{10, 402}, {60, 402}, {21, 402}, {12, 402}, {1, 402}, {99, 402}, {100, 402}, {101, 406}, {150, 602}};
    for (const auto& c : cases) {
        std::vector<StoredLevel> levels;
        for (int i = 0; i < c.levels; ++i)
            levels.push_back(MakeLevel(i % 3, "L" + std::to_string(i), 0));
        Files f = Build(levels);
        // Kept from before FinishMaphead, to show that it only appends zero entries, which read as
        // absent levels, and leaves the real ones alone.
        const Bytes entries = f.maphead;
        FinishMaphead(f.maphead, c.levels);
        ASSERT_EQ(f.maphead.size(), c.bytes) << c.levels << " levels";
        EXPECT_TRUE(std::equal(entries.begin(), entries.end(), f.maphead.begin())) << c.levels;
        EXPECT_TRUE(std::all_of(f.maphead.begin() + entries.size(), f.maphead.end(), [](auto b) { return b == 0; }))
            << c.levels;
        EXPECT_EQ(ReadStoredLevel(f.maphead, f.gamemaps, c.levels - 1).Name, "L" + std::to_string(c.levels - 1));
    }
}

TEST(LevelFiles, AHeaderNeedsItsThirtyEightBytesButNotTheTrailer) {
    const StoredLevel first = MakeLevel(0, "First", 3), last = MakeLevel(2, "Last one", 7);
    const Files good = Build({first, last});
    const std::size_t h = U32(good.maphead, 6);
    // The last header must end the file, so that the bytes cut below come from it and not from a
    // plane.
    ASSERT_EQ(h + kMapHeaderSize, good.gamemaps.size());
    // The header is 42 bytes. Cutting 4 removes just the "!ID!" mark and leaves the 38 that are
    // needed; cutting 5 also takes the last byte of the name field, and the level is then read as
    // empty.
    for (std::size_t cut : {4u, 5u}) {
        Files f = good;
        f.gamemaps.resize(f.gamemaps.size() - cut);
        const StoredLevel r = ReadStoredLevel(f.maphead, f.gamemaps, 1);
        if (cut == 4) {
            EXPECT_EQ(r.Name, "Last one");
            EXPECT_EQ(r.Plane0, last.Plane0);
            EXPECT_EQ(r.Plane1, last.Plane1);
            EXPECT_EQ(r.Third.Data, last.Third.Data);
        } else {
            EXPECT_EQ(r.Name, "") << "37 bytes of header are no header";
            EXPECT_EQ(r.Plane0, Plane{});
        }
        EXPECT_EQ(ReadStoredLevel(f.maphead, f.gamemaps, 0).Name, "First");
    }
}

TEST(Statistics, DoorsSecretDoorsAndCategories) {
    EMaps maps(1);
    ELvlGrid& g = maps.Grid(0);
    const int doorCodes[] = {90, 91, 92, 93, 94, 95, 100, 101};
    // Codes next to the door ranges, which must not be counted. They go on in the same row after
    // the eight doors, as x is not reset.
    const int nonDoors[] = {89, 96, 97, 98, 99, 102, 106};
    int x = 0;
    for (int code : doorCodes)
        maps.SetMapCode(x++, 0, code, 0);
    for (int code : nonDoors)
        maps.SetMapCode(x++, 0, code, 0);
    maps.SetObjectCode(0, 0, 98, 0);  // on door 90: one door and one secret door
    const unsigned objects[] = {23, 24, 108, 116, 180, 214, 500};
    for (int i = 0; i < 7; ++i)
        maps.SetObjectCode(i, 1, objects[i], 0);

    // Clears the lookup first, so that the counts do not depend on what ran before.
    SetObjectCategoryLookup(nullptr);
    LevelStatistics s = maps.Statistics(0);
    EXPECT_EQ(s.Doors, 8);
    EXPECT_EQ(s.SecretDoors, 1);
    EXPECT_EQ(s.StaticObjects, 7) << "without a lookup every object is category 0";
    EXPECT_EQ(s.TotalGuards, 0);
    // Seven static objects and one secret door. The 98 on the door is not counted as static too.
    EXPECT_EQ(s.TotalObjects, 8);

    SetObjectCategoryLookup([](unsigned code) {
        switch (code) {
        case 108: return 1;
        case 116: return 2;
        case 180: return 3;
        case 214: return 4;
        case 500: return 7;  // not counted
        default: return 0;
        }
    });
    s = maps.Statistics(0);
    // The lookup outlives maps, so it is removed before other tests can see it.
    SetObjectCategoryLookup(nullptr);
    EXPECT_EQ(s.StaticObjects, 2);
    EXPECT_EQ(s.Level1Guards, 1);
    EXPECT_EQ(s.Level3Guards, 1);
    EXPECT_EQ(s.Level4Guards, 1);
    EXPECT_EQ(s.Superguards, 1);
    EXPECT_EQ(s.TotalGuards, 4);
    // Four guards, one secret door and two static objects. Code 500 has a category outside 0 to 4
    // and drops out of the total.
    EXPECT_EQ(s.TotalObjects, 4 + 1 + 2);
    EXPECT_EQ(g.Doors, 8);
}

TEST(Grid, PlanesMapToCellsInFileOrder) {
    ELvlGrid g;
    Plane p0{}, p1{};
    // Cells are stored row by row, so index 64 * 5 + 3 = 323 is column 3 of row 5. The values have
    // their high bit set to show that codes are kept as unsigned 16-bit numbers.
    p0[64 * 5 + 3] = 0xFFFF;
    p1[64 * 5 + 3] = 0xA7A7;
    g.SetPlanes(p0, p1);
    const MapCell& c = g.Cells[64 * 5 + 3];
    EXPECT_EQ(c.X, 3);
    EXPECT_EQ(c.Y, 5);
    EXPECT_EQ(c.MapCode, 0xFFFF);
    EXPECT_EQ(c.ObjectCode, 0xA7A7u);
    Plane q0, q1;
    g.GetPlanes(q0, q1);
    EXPECT_EQ(q0, p0);
    EXPECT_EQ(q1, p1);
}

}  // namespace
