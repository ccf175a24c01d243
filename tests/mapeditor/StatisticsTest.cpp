// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/ListManager.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

#include <map>
#include <set>
#include <tuple>
#include "platform/Table.h"

namespace {

// What the game does with a code, written down from how it spawns the planes: doors for
// 90..101, push walls for 98, static objects for 23..70, actors by difficulty, bosses and
// ghosts at every difficulty; anything else (player starts, turning points, the end-game
// trigger, the dead guard) is no object the statistics count: -1.
int GameCategory(unsigned int code) {
    // None of the ranges and single codes in this function overlap, so the order of the checks
    // doesn't matter. Code 98 falls through to -1, and the caller counts it before asking.
    if (code >= 23 && code <= 70)
        return 0;
    struct Actor {
        unsigned int base, level3, level4;  // first code of the eight at each difficulty
    };
    // Each kind has eight codes per difficulty. Code 148, for example, lies in 144 to 151 and
    // returns 2.
    const Actor actors[] = {{108, 144, 180}, {116, 152, 188}, {126, 162, 198}, {134, 170, 206}, {216, 234, 252}};
    for (const Actor& a : actors) {
        if (code >= a.base && code < a.base + 8)
            return 1;
        if (code >= a.level3 && code < a.level3 + 8)
            return 2;
        if (code >= a.level4 && code < a.level4 + 8)
            return 3;
    }
    for (unsigned int boss : {160u, 178u, 179u, 196u, 197u, 214u, 215u, 224u, 225u, 226u, 227u})
        if (code == boss)
            return 4;
    return -1;
}

// Recounts a level from its raw planes, to be compared with what the editor and the command line
// report.
LevelStatistics Expected(const StoredLevel& level) {
    LevelStatistics s;
    s.Name = level.Name;
    // Both planes are read with one index, so they must be equally long.
    for (std::size_t i = 0; i < level.Plane0.size(); ++i) {
        const unsigned int wall = level.Plane0[i], object = level.Plane1[i];
        // The game's doors 96..99 never occur in the shareware maps; the editor counts 90..95, 100, 101.
        if (wall >= 90 && wall <= 101)
            ++s.Doors;
        // Doors are counted before this skip, because a door cell usually has no object on it.
        if (object == 0)
            continue;
        // Push walls have a counter of their own and belong to none of the five categories.
        if (object == 98) {
            ++s.SecretDoors;
            continue;
        }
        // The order must follow the category numbers 0 to 4, because the category is used as the
        // index.
        int* counters[] = {&s.StaticObjects, &s.Level1Guards, &s.Level3Guards, &s.Level4Guards, &s.Superguards};
        if (const int category = GameCategory(object); category >= 0)
            ++*counters[category];
    }
    // The guards have to be summed first, as the object total builds on them. Level 0 has 11 + 9 +
    // 17 + 0 = 37 guards and 37 + 5 + 121 = 163 objects; its 22 doors are in neither sum.
    s.TotalGuards = s.Level1Guards + s.Level3Guards + s.Level4Guards + s.Superguards;
    s.TotalObjects = s.TotalGuards + s.SecretDoors + s.StaticObjects;
    return s;
}

// Puts the counters in one list, so that a single comparison prints all nine when it fails. The
// pinned numbers and the names in the command line test follow the same order.
std::vector<int> Counters(const LevelStatistics& s) {
    return {s.Doors,        s.StaticObjects, s.SecretDoors, s.Level1Guards, s.Level3Guards,
            s.Level4Guards, s.Superguards,   s.TotalGuards, s.TotalObjects};
}

// Reads the levels straight from the game files, without the connected session. Callers check
// first that the shareware data is there.
std::vector<StoredLevel> ReadShareware() {
    std::vector<std::uint8_t> maphead, gamemaps;
    // These are EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(platform::ReadFileBytes(SharewareDir() / "MAPHEAD.WL1", maphead));
    EXPECT_TRUE(platform::ReadFileBytes(SharewareDir() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    return levels;
}

TEST(ShippedTypes, SharewareStatisticsCountAsTheGamePlacesThings) {
    REQUIRE_SHAREWARE();
    HeadlessSession session;
    platform::ScopedMessageRecorder recorder;
    TempDir game;
    // The session connects to a scratch copy, while the expected numbers are read from the source
    // folder.
    game.CopyFrom(SharewareDir());
    ASSERT_TRUE(Manager->Connect(game.path().string()));
    // The message text is evaluated only when the check fails, so the first entry is never read
    // from an empty list.
    EXPECT_TRUE(recorder.sink.shown.empty()) << recorder.sink.shown[0].text;  // no registration
    EXPECT_EQ(G->GameType, 1);
    // The lists are built after connecting, and the statistics below are read once they are ready.
    ListManager->UpdateLists();
    ASSERT_TRUE(G->ListsReady);

    const std::vector<StoredLevel> levels = ReadShareware();
    // The name is compared on its own because the counter list holds only numbers.
    for (int i = 0; i < 10; ++i) {
        const LevelStatistics got = Manager->Levels.Maps->Statistics(i);
        EXPECT_EQ(got.Name, levels[static_cast<std::size_t>(i)].Name);
        EXPECT_EQ(Counters(got), Counters(Expected(levels[static_cast<std::size_t>(i)]))) << got.Name;
    }
    // Pinned: doors, statics, secret doors, level 1/3/4 guards, superguards, guards, objects.
    EXPECT_EQ(Counters(Manager->Levels.Maps->Statistics(0)), (std::vector<int>{22, 121, 5, 11, 9, 17, 0, 37, 163}));
    EXPECT_EQ(Counters(Manager->Levels.Maps->Statistics(1)), (std::vector<int>{47, 344, 4, 40, 18, 24, 0, 82, 430}));
    // This level has one boss and no other guard: 1 guard, 2 secret doors and 57 statics make 60
    // objects.
    EXPECT_EQ(Counters(Manager->Levels.Maps->Statistics(8)), (std::vector<int>{3, 57, 2, 0, 0, 0, 1, 1, 60}));
}

// Wall and object codes are separate sets, so the map flag decides which of them a code belongs
// to. The state is the category, numbered as in GameCategory, with 5 added for markers.
struct TemplateRow {
    int code;
    bool map;
    int state;
    int fg, bg, gt;
    std::string description;
};

std::vector<TemplateRow> ReadTemplate(const std::string& file) {
    platform::Table t;
    t.SetIndexFieldNames("Position");
    EXPECT_TRUE(t.Open(ProgramFolder(), file)) << t.LastError();
    std::vector<TemplateRow> rows;
    // The rows come in the order of the index chosen above, and the tests sort them by code
    // themselves.
    for (t.First(); !t.Eof(); t.Next())
        rows.push_back({static_cast<int>(t.AsInteger("ID")), t.AsBoolean("IsAMap"),
                        static_cast<int>(t.AsInteger("Objectstate")), static_cast<int>(t.AsInteger("Sym_VG")),
                        static_cast<int>(t.AsInteger("Sym_HG")), static_cast<int>(t.AsInteger("Sym_GT")),
                        t.AsString("Description")});
    return rows;
}

// What each game has, from how its engine spawns the planes.
struct GameFacts {
    const char* file;
    // Wall codes must run from 1 up to this one without a gap.
    int lastWall;
    // Static objects must run from 23 up to this code without a gap.
    int lastStatic;
    bool endGameTrigger;
    std::vector<unsigned int> actorBases;  // level 1 codes of the guard kinds it has
    std::vector<int> bosses;               // bosses and ghosts
};

// The boss codes differ between the games: 106 and 107, for instance, are expected only in the
// last one. That one also has statics up to 74 and no end-game trigger.
const GameFacts kGames[] = {
    {"default_wl1.db", 28, 70, true, {108, 126, 134}, {214}},
    {"default_wl6.db",
     49,
     70,
     true,
     {108, 116, 126, 134, 216},
     {160, 178, 179, 196, 197, 214, 215, 224, 225, 226, 227}},
    {"default_sod.db", 63, 74, false, {108, 116, 126, 134, 216}, {106, 107, 125, 142, 143, 161}},
};

TEST(ShippedTypes, TemplatesHoldEveryCodeOfTheirGame) {
    for (const GameFacts& game : kGames) {
        const std::vector<TemplateRow> rows = ReadTemplate(game.file);
        std::map<int, TemplateRow> walls, objects;
        for (const TemplateRow& r : rows) {
            // Inserting fails for a code that is already there, so a duplicate row is reported and
            // doesn't replace the first.
            EXPECT_TRUE((r.map ? walls : objects).emplace(r.code, r).second) << game.file << " twice: " << r.code;
            EXPECT_FALSE(r.description.empty());
            EXPECT_LE(r.description.size(), 30u);
            EXPECT_TRUE(r.fg >= 0 && r.fg < 16 && r.bg >= 0 && r.bg < 16 && r.gt >= 0 && r.gt < 18) << r.description;
        }
        std::vector<int> wallCodes;
        // The list is built in ascending order, the order in which the map below hands out its
        // codes. Doors come last because the highest wall code of any game is 63.
        for (int c = 1; c <= game.lastWall; ++c)
            wallCodes.push_back(c);
        for (int c : {90, 91, 92, 93, 94, 95, 100, 101})
            wallCodes.push_back(c);
        std::vector<int> got;
        for (const auto& [code, row] : walls)
            got.push_back(code);
        EXPECT_EQ(got, wallCodes) << game.file;

        std::map<int, int> want;  // object code -> category
        // Filled together with the wanted categories, and used further down to tell standing
        // guards from patrols.
        std::map<int, bool> standing;
        // Markers (category 5) are drawn but counted in no statistic.
        constexpr int kMarker = 5;
        for (int c = 19; c <= 22; ++c)
            want[c] = kMarker;
        for (int c = 23; c <= game.lastStatic; ++c)
            want[c] = 0;
        for (int c = 90; c <= 97; ++c)
            want[c] = kMarker;
        // The template files the push wall under the statics' category, although the statistics
        // count it as a secret door.
        want[98] = 0;
        if (game.endGameTrigger)
            want[99] = kMarker;
        want[124] = kMarker;
        for (unsigned int base : game.actorBases) {
            // The kind at 216 repeats every 18 codes (216, 234, 252), the others every 36 (108,
            // 144, 180).
            const unsigned int step = base == 216 ? 18 : 36;
            for (int level = 0; level < 3; ++level)
                for (unsigned int i = 0; i < 8; ++i) {
                    // Of the eight codes the first four stand and the last four patrol. Base 108
                    // with level 1 and i 5 gives 149: category 2, a patrol.
                    want[static_cast<int>(base + level * step + i)] = level + 1;
                    standing[static_cast<int>(base + level * step + i)] = i < 4;
                }
        }
        for (int boss : game.bosses)
            want[boss] = 4;
        std::map<int, int> gotObjects;
        for (const auto& [code, row] : objects)
            gotObjects[code] = row.state;
        // Comparing whole maps catches a missing code, an extra one and a wrong category alike.
        EXPECT_EQ(gotObjects, want) << game.file;

        // Kinds stay apart at 7 by 7: every wall its own symbol, doors drawn as lines,
        // standing guards as arrows and patrols as triangles, no static looking like a guard.
        std::set<std::tuple<int, int, int>> wallSymbols;
        for (const auto& [code, row] : walls) {
            EXPECT_TRUE(wallSymbols.emplace(row.fg, row.bg, row.gt).second) << game.file << " wall " << code;
            const bool door = code >= 90;
            // The comparison works both ways: a door must use symbol 5 or 6, and a plain wall must
            // use neither.
            EXPECT_EQ(door, row.gt == 5 || row.gt == 6) << code;
        }
        for (const auto& [code, row] : objects) {
            // States 1 to 3 are the guards that depend on difficulty. Bosses, at 4, go to the
            // other branch and must stay clear of symbols 16 and 17.
            if (row.state >= 1 && row.state <= 3) {
                EXPECT_EQ(row.gt, standing[code] ? 16 : 17) << game.file << " " << code;
            } else {
                // Only the player starts and the codes 90 to 97 may share the guards' symbols. The
                // push wall, the end-game trigger and the dead guard may not.
                EXPECT_TRUE(row.gt < 16 || code <= 22 || (code >= 90 && code <= 97)) << code;
            }
        }
    }
}

TEST(ShippedTypes, EveryCodeOfTheSharewareMapsIsDescribed) {
    REQUIRE_SHAREWARE();
    std::set<int> walls, objects;
    for (const TemplateRow& r : ReadTemplate("default_wl1.db"))
        (r.map ? walls : objects).insert(r.code);
    platform::Table floor;
    ASSERT_TRUE(floor.Open(ProgramFolder(), "Floor.db"));
    std::vector<int> floorCodes;
    // No index is set here, so the table's own order has to be ascending for the comparison to
    // hold.
    for (floor.First(); !floor.Eof(); floor.Next())
        floorCodes.push_back(static_cast<int>(floor.AsInteger("ID")));
    std::vector<int> wantFloor;
    for (int c = 106; c <= 143; ++c)
        wantFloor.push_back(c);
    EXPECT_EQ(floorCodes, wantFloor);
    for (const StoredLevel& level : ReadShareware())
        for (std::size_t i = 0; i < level.Plane0.size(); ++i) {
            const int wall = level.Plane0[i], object = level.Plane1[i];
            // Floor codes are in a table of their own and not in the template, so they are
            // accepted by range, the same 106 to 143 as checked above.
            EXPECT_TRUE(walls.count(wall) || (wall >= 106 && wall <= 143)) << level.Name << " wall " << wall;
            EXPECT_TRUE(object == 0 || objects.count(object)) << level.Name << " object " << object;
        }
}

TEST(ShippedTypes, CommandLineInfoReportsTheCategories) {
    REQUIRE_SHAREWARE();
    QProcess cli;
    cli.start(QUORVIK_CLI, {"info", QString::fromStdString(SharewareDir().string()), "--json"});
    // The run must have finished before its exit code and output mean anything, so a timeout stops
    // the test here.
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    // Output that isn't valid JSON gives an empty object, which then fails the checks on the type
    // and the number of levels.
    const QJsonObject info = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    EXPECT_EQ(info["objectType"].toString(), "Wolfenstein 3D shareware (WL1)");
    const QJsonArray levels = info["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    const std::vector<StoredLevel> stored = ReadShareware();
    // The order has to match that of Counters, since both are read with one index.
    const char* names[] = {"doors",        "staticObjects", "secretDoors", "level1Guards", "level3Guards",
                           "level4Guards", "superguards",   "totalGuards", "totalObjects"};
    // The same three levels as the pinned ones above, among them the one whose only guard is a
    // boss.
    for (int i : {0, 1, 8}) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["name"].toString().toStdString(), stored[static_cast<std::size_t>(i)].Name);
        const std::vector<int> want = Counters(Expected(stored[static_cast<std::size_t>(i)]));
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(level[names[k]].toInt(), want[k]) << "level " << i << " " << names[k];
    }
}

}  // namespace
