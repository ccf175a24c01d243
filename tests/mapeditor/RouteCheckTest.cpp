// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own totals per difficulty and the route check: crafted levels for each rule, and the
// shareware levels against totals worked out from the game's spawning rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <QPainter>

#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/LevelCheck.h"
#include "mapeditor/LevelTotals.h"
#include "mapeditor/RouteCheck.h"
#include "mapeditor/RouteTint.h"
#include "SharewareFixture.h"

namespace {

// Builds small 64 by 64 levels cell by cell, runs the route check, its tint and the per-difficulty
// totals over them, and compares the results with hand-written expectations. The crafted route
// levels start from one walled corridor, which helpers extend with a closed room and a passage
// before a case plants its own codes. A grid is first traced into a map of how each cell is
// reached, and both the findings and the tint are worked out from that map. The last two tests run
// the same functions over the ten levels of the game that the fixture has connected.
MapCell& At(ELvlGrid& level, int x, int y) { return level.Cells[static_cast<std::size_t>(64 * y + x)]; }

// Walls (code 1) everywhere but a corridor of floor (108) from (2, 5) to (20, 5), the player at
// (2, 5) and the elevator switch (21) east of the corridor's end.
ELvlGrid Corridor() {
    ELvlGrid level;
    // Only the walls plane is filled. The objects plane stays as a new grid has it, so a case adds
    // just the objects it is about.
    for (MapCell& cell : level.Cells)
        cell.MapCode = 1;
    // Both ends count, which gives 19 floor cells. Columns 0 and 1 stay wall, and the map edge
    // case needs that.
    for (int x = 2; x <= 20; ++x)
        At(level, x, 5).MapCode = 108;
    // The switch is touched from (20, 5) while moving east, the direction in which it works as an
    // exit.
    At(level, 21, 5).MapCode = kElevatorSwitchCode;
    At(level, 2, 5).ObjectCode = 19;
    return level;
}

// A closed room of floor from (10, 10) to (14, 12), below the corridor and apart from it.
void Room(ELvlGrid& level) {
    // Row 9 stays wall, so the room has no link to the corridor until a passage opens (12, 9).
    for (int y = 10; y <= 12; ++y)
        for (int x = 10; x <= 14; ++x)
            At(level, x, y).MapCode = 109;
}

// A column of floor from the corridor at (12, 6) down to the room, (12, 9) closed by `code`.
void Passage(ELvlGrid& level, int mapCode, unsigned objectCode = 0) {
    // These three cells join the corridor cell (12, 5) to the closing cell, which lies directly
    // above the room's top row, 10.
    At(level, 12, 6).MapCode = At(level, 12, 7).MapCode = At(level, 12, 8).MapCode = 108;
    At(level, 12, 9).MapCode = mapCode;
    At(level, 12, 9).ObjectCode = objectCode;
}

// The crafted route levels all share these facts. The totals test calls FactsFor itself because it
// compares several games.
const GameFacts& Wolf() { return FactsFor("WL1", 10); }

// One expected finding. The difficulty stays empty for findings that hold at every difficulty, and
// it is compared too, so a finding that wrongly carries one fails.
struct Want {
    FindingKind kind;
    int x, y;
    std::optional<Difficulty> difficulty = std::nullopt;
};

// The edit runs on a fresh corridor, so no case sees what another has changed. The wanted findings
// are compared by position, so their order matters.
struct RouteCase {
    const char* what;
    std::function<void(ELvlGrid&)> edit;
    std::vector<Want> want;
    int secrets = 0;  // the secret total
};

// A missing exit is reported at the switch that can't be used, or at the player start (2, 5) when
// the level has no exit at all.
const RouteCase kRouteCases[] = {
    {"a corridor to the switch", [](ELvlGrid&) {}, {}},
    {"the switch used from the west only while facing it: from the north it does nothing",
     [](ELvlGrid& l) {
         // With the eastern switch gone, the one left at (20, 4) has floor only to its south. The
         // player at (20, 5) would have to face north to touch it, so the level has no exit.
         At(l, 21, 5).MapCode = 1;
         At(l, 20, 4).MapCode = kElevatorSwitchCode;
     },
     {{FindingKind::NoExit, 20, 4}}},
    {"the exit walled off", [](ELvlGrid& l) { At(l, 15, 5).MapCode = 1; }, {{FindingKind::NoExit, 21, 5}}},
    {"a blocking barrel closes the corridor",
     [](ELvlGrid& l) { At(l, 15, 5).ObjectCode = 58; },
     {{FindingKind::NoExit, 21, 5}}},
    {"no exit at all", [](ELvlGrid& l) { At(l, 21, 5).MapCode = 1; }, {{FindingKind::NoExit, 2, 5}}},
    {"the end-game trigger is an exit",
     [](ELvlGrid& l) {
         // The switch is removed in this case and the next, so only the object at (18, 5) can make
         // the level finishable.
         At(l, 21, 5).MapCode = 1;
         At(l, 18, 5).ObjectCode = 99;
     },
     {}},
    {"a boss whose death ends the game is an exit",
     [](ELvlGrid& l) {
         At(l, 21, 5).MapCode = 1;
         At(l, 18, 5).ObjectCode = 196;
     },
     {}},
    {"the gold key behind the gold door",
     [](ELvlGrid& l) {
         // The door cuts the corridor at column 15, so cells 2 to 14 are reached and the key at 18
         // is not. That gives three findings: the switch, the door and the key itself.
         At(l, 15, 5).MapCode = 92;
         At(l, 15, 4).MapCode = At(l, 15, 6).MapCode = 1;
         At(l, 18, 5).ObjectCode = 43;
     },
     {{FindingKind::NoExit, 21, 5}, {FindingKind::LockedDoor, 15, 5}, {FindingKind::Unreachable, 18, 5}}},
    {"the gold key before the gold door",
     [](ELvlGrid& l) {
         // The key at column 10 is reached first, and the trace has to go on through the door at
         // 15 once it is held.
         At(l, 15, 5).MapCode = 92;
         At(l, 10, 5).ObjectCode = 43;
     },
     {}},
    {"the silver key does not open a gold door",
     [](ELvlGrid& l) {
         // The key can be picked up and so is no finding, but the door and the switch behind it
         // still are.
         At(l, 15, 5).MapCode = 92;
         At(l, 10, 5).ObjectCode = 44;
     },
     {{FindingKind::NoExit, 21, 5}, {FindingKind::LockedDoor, 15, 5}}},
    {"a boss that drops the gold key opens the gold door",
     [](ELvlGrid& l) {
         At(l, 15, 5).MapCode = 92;
         At(l, 10, 5).ObjectCode = 214;
     },
     {}},
    {"a door with a lock no key opens",
     [](ELvlGrid& l) { At(l, 15, 5).MapCode = 96; },
     {{FindingKind::NoExit, 21, 5}, {FindingKind::LockedDoor, 15, 5}}},
    {"treasure in a closed room",
     [](ELvlGrid& l) {
         // The two treasures share a closed room and give one finding. It sits at (13, 11), which
         // comes before (11, 12) when the cells are read row by row.
         Room(l);
         At(l, 13, 11).ObjectCode = 53;
         At(l, 11, 12).ObjectCode = 52;
         At(l, 14, 10).ObjectCode = 49;  // ammunition is no finding
     },
     {{FindingKind::Unreachable, 13, 11}}},
    {"the same room opened by a push wall",
     [](ELvlGrid& l) {
         // The push wall is object 98 on a wall cell. Once it can be moved the treasure is within
         // reach, and the wall still counts as one secret.
         Room(l);
         Passage(l, 1, 98);
         At(l, 13, 11).ObjectCode = 53;
         At(l, 11, 12).ObjectCode = 52;
     },
     {},
     1},
    {"the same room behind a plain door",
     [](ELvlGrid& l) {
         Room(l);
         Passage(l, 91);
         At(l, 13, 11).ObjectCode = 53;
     },
     {}},
    {"two push walls in a row: the far one moves once the near one has",
     [](ELvlGrid& l) {
         // The passage makes (12, 8) floor, so the second push wall has to be placed there
         // afterwards or it would be overwritten.
         Room(l);
         Passage(l, 1, 98);
         At(l, 12, 8).MapCode = 1;
         At(l, 12, 8).ObjectCode = 98;
         At(l, 13, 11).ObjectCode = 53;
     },
     {},
     2},
    {"an enemy inside a wall, from the normal difficulty on",
     [](ELvlGrid& l) { At(l, 8, 4).ObjectCode = 144; },
     {{FindingKind::ObjectOnWall, 8, 4, Difficulty::Normal}}},
    {"actors in a closed room, one finding per difficulty they start at",
     [](ELvlGrid& l) {
         // Codes 108 and 112 both start at easy and share one finding, at (10, 10). Code 180
         // starts at hard and gets its own, and nothing is reported for normal because no new
         // actor starts there.
         Room(l);
         At(l, 11, 11).ObjectCode = 180;
         At(l, 10, 10).ObjectCode = 108;
         At(l, 13, 11).ObjectCode = 112;
         At(l, 14, 12).ObjectCode = 124;  // the dead guard is no kill
     },
     {{FindingKind::ActorUnreachable, 10, 10, Difficulty::Easy},
      {FindingKind::ActorUnreachable, 11, 11, Difficulty::Hard}}},
    {"a push wall against the map edge",
     [](ELvlGrid& l) {
         // The wall at (1, 5) can be pushed only from (2, 5), towards the west, where (0, 5) is
         // the last column. A stuck push wall still counts as a secret.
         At(l, 0, 5).MapCode = At(l, 1, 5).MapCode = 1;
         At(l, 1, 5).ObjectCode = 98;
     },
     {{FindingKind::StuckPushWall, 1, 5}},
     1},
    {"a push wall with a wall behind it on every side it is open to",
     [](ELvlGrid& l) { At(l, 9, 4).ObjectCode = 98; },
     {{FindingKind::StuckPushWall, 9, 4}},
     1},
    {"a push wall that can move",
     [](ELvlGrid& l) {
         // Pushed north from (9, 5), the wall has the floor cell (9, 3) behind it. The case before
         // differs only in having a wall there.
         At(l, 9, 4).ObjectCode = 98;
         At(l, 9, 3).MapCode = 108;
     },
     {},
     1},
};

TEST(RouteCheck, EachRuleFindsWhatItShouldAndNothingElse) {
    for (const RouteCase& c : kRouteCases) {
        SCOPED_TRACE(c.what);
        ELvlGrid level = Corridor();
        c.edit(level);
        const std::vector<LevelFinding> found = CheckLevelAndRoute(level, Wolf());
        // A wrong count ends the test here, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(found.size(), c.want.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(found[i].text);
            EXPECT_EQ(found[i].kind, c.want[i].kind);
            // Comparing pairs makes a failure print both coordinates at once.
            EXPECT_EQ(std::make_pair(found[i].x, found[i].y), std::make_pair(c.want[i].x, c.want[i].y));
            EXPECT_EQ(found[i].difficulty, c.want[i].difficulty);
        }
        // Secrets don't depend on the difficulty, so the first entry is enough.
        EXPECT_EQ(CountTotals(level, Wolf())[0].secrets, c.secrets);
    }
}

TEST(RouteCheck, CellsBehindAPushWallAreReachedThroughASecret) {
    ELvlGrid level = Corridor();
    Room(level);
    Passage(level, 1, 98);
    const RouteMap route = TraceRoute(level, Wolf());
    EXPECT_EQ(route.At(2, 5), Reach::Open);
    EXPECT_EQ(route.At(12, 8), Reach::Open);
    EXPECT_EQ(route.At(12, 9), Reach::Secret) << "the push wall's own cell";
    EXPECT_EQ(route.At(14, 12), Reach::Secret);
    EXPECT_EQ(route.At(12, 4), Reach::None) << "a wall";
    // A key behind the secret opens its door, and what lies beyond is a secret too.
    At(level, 14, 12).ObjectCode = 44;
    // The room ends at column 14, so the door at (15, 11) leads from it to the single cell (16,
    // 11). The key for it lies in the room, which is itself reached only through the push wall.
    At(level, 16, 11).MapCode = 108;
    At(level, 15, 11).MapCode = 94;
    At(level, 15, 10).MapCode = At(level, 15, 12).MapCode = 1;
    const RouteMap keyed = TraceRoute(level, Wolf());
    EXPECT_EQ(keyed.At(15, 11), Reach::Secret);
    EXPECT_EQ(keyed.At(16, 11), Reach::Secret);
    // Without a player start nothing is reached and the route check says nothing more.
    At(level, 2, 5).ObjectCode = 0;
    // All 64 * 64 = 4096 cells count as not reached, the corridor's floor included.
    const RouteMap none = TraceRoute(level, Wolf());
    EXPECT_EQ(std::count(none.cells.begin(), none.cells.end(), Reach::None), 4096);
    EXPECT_TRUE(CheckRoute(level, Wolf(), none).empty());
}

TEST(RouteCheck, TheTintColoursReachedAndSecretCellsOnly) {
    ELvlGrid level = Corridor();
    Room(level);
    Passage(level, 1, 98);
    QImage tint;
    MakeRouteTint(TraceRoute(level, Wolf()), tint);
    // One pixel stands for one cell. The size is asserted because the pixel reads below depend on
    // it.
    ASSERT_EQ(tint.size(), QSize(64, 64));
    // Alpha must match exactly, but each colour channel may be off by 3, since storing colours
    // multiplied by their alpha rounds them. At an alpha of 64, say, a channel of 200 is stored as
    // 50 and comes back as 199.
    const auto same = [](QRgb a, const QColor& b) {
        return qAlpha(a) == b.alpha() && std::abs(qRed(a) - b.red()) <= 3 && std::abs(qGreen(a) - b.green()) <= 3 &&
               std::abs(qBlue(a) - b.blue()) <= 3;
    };
    EXPECT_TRUE(same(qUnpremultiply(tint.pixel(2, 5)), kReachTint));
    EXPECT_TRUE(same(qUnpremultiply(tint.pixel(13, 11)), kSecretTint));
    EXPECT_EQ(qAlpha(tint.pixel(0, 0)), 0);
    // 448 is 64 cells of 7 pixels, the cell size passed to the painting call.
    QImage map(448, 448, QImage::Format_RGB32);
    map.fill(Qt::black);
    {
        // The painter's own scope ends the painting before any pixel is read.
        QPainter painter(&map);
        PaintRouteTint(painter, tint, 7);
    }
    // Adding 3 gives the middle of a 7 pixel cell, so cell (2, 5) is read at (17, 38). The map was
    // black, so any colour comes from the tint: green where reached, red without green where
    // secret.
    EXPECT_GT(qGreen(map.pixel(7 * 2 + 3, 7 * 5 + 3)), 0);
    EXPECT_EQ(qGreen(map.pixel(7 * 13 + 3, 7 * 11 + 3)), 0);
    EXPECT_GT(qRed(map.pixel(7 * 13 + 3, 7 * 11 + 3)), 0);
    EXPECT_EQ(map.pixel(3, 3), qRgb(0, 0, 0));
    // Only the clip is painted: the part of the map in view.
    QImage clipped(448, 448, QImage::Format_RGB32);
    clipped.fill(Qt::black);
    {
        QPainter painter(&clipped);
        // The clip is 21 pixels wide and covers columns 0 to 2. The middle of column 2, at 17,
        // lies inside it, and that of column 5, at 38, outside.
        painter.setClipRect(0, 0, 7 * 3, 448);
        PaintRouteTint(painter, tint, 7);
    }
    EXPECT_EQ(clipped.pixel(7 * 2 + 3, 7 * 5 + 3), map.pixel(7 * 2 + 3, 7 * 5 + 3));
    EXPECT_EQ(clipped.pixel(7 * 5 + 3, 7 * 5 + 3), qRgb(0, 0, 0)) << "outside the clip";
    // Without a clip this cell is tinted, so the black pixel above is due to the clip alone.
    EXPECT_NE(map.pixel(7 * 5 + 3, 7 * 5 + 3), qRgb(0, 0, 0));
}

// What each code counts as, per difficulty: a small level of one object each.
TEST(LevelTotals, EachCodeCountsAsTheGameCountsIt) {
    // Kills and actors are listed for easy, normal and hard. Some codes appear under two games
    // because their meaning differs: 224 counts in WL6 but not in SOD, and 106 the other way
    // round.
    const struct {
        const char* game;
        unsigned code;
        std::array<int, 3> kills, actors;
        int treasure, statics, secrets;
    } cases[] = {
        {"WL1", 108, {1, 1, 1}, {1, 1, 1}, 0, 0, 0}, {"WL1", 148, {0, 1, 1}, {0, 1, 1}, 0, 0, 0},
        {"WL1", 184, {0, 0, 1}, {0, 0, 1}, 0, 0, 0}, {"WL1", 238, {0, 1, 1}, {0, 1, 1}, 0, 0, 0},
        {"WL1", 134, {0, 0, 0}, {0, 0, 0}, 0, 0, 0}, {"WL1", 210, {0, 0, 1}, {0, 0, 1}, 0, 0, 0},
        {"WL1", 124, {0, 0, 0}, {1, 1, 1}, 0, 0, 0}, {"WL1", 214, {1, 1, 1}, {1, 1, 1}, 0, 0, 0},
        {"WL6", 224, {1, 1, 1}, {1, 1, 1}, 0, 0, 0}, {"SOD", 224, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
        {"SOD", 106, {1, 1, 1}, {1, 1, 1}, 0, 0, 0}, {"WL6", 106, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
        {"WL1", 52, {0, 0, 0}, {0, 0, 0}, 1, 1, 0},  {"WL1", 56, {0, 0, 0}, {0, 0, 0}, 1, 1, 0},
        {"WL1", 43, {0, 0, 0}, {0, 0, 0}, 0, 1, 0},  {"SOD", 74, {0, 0, 0}, {0, 0, 0}, 0, 1, 0},
        {"WL1", 98, {0, 0, 0}, {0, 0, 0}, 0, 0, 1},  {"WL1", 99, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " code " + std::to_string(c.code));
        ELvlGrid level;
        At(level, 5, 5).ObjectCode = c.code;  // on the floor or not: the game counts it either way
        const auto totals = CountTotals(level, FactsFor(c.game, 0));
        for (Difficulty d : kDifficulties) {
            // The enum value is the index, so totals and expectations must both keep the order
            // easy, normal, hard.
            const LevelTotals& t = totals[static_cast<std::size_t>(d)];
            EXPECT_EQ(t.kills, c.kills[static_cast<std::size_t>(d)]) << DifficultyKey(d);
            EXPECT_EQ(t.actors, c.actors[static_cast<std::size_t>(d)]) << DifficultyKey(d);
            EXPECT_EQ(t.treasure, c.treasure);
            EXPECT_EQ(t.statics, c.statics);
            EXPECT_EQ(t.secrets, c.secrets);
            EXPECT_EQ(t.doors, 0);
        }
    }
    // The game's four difficulties map onto the three spawn sets.
    EXPECT_EQ(SpawnSetOf(0), Difficulty::Easy);
    EXPECT_EQ(SpawnSetOf(1), Difficulty::Easy);
    EXPECT_EQ(SpawnSetOf(2), Difficulty::Normal);
    EXPECT_EQ(SpawnSetOf(3), Difficulty::Hard);
    // Code 148 starts at normal, so the second of the four game difficulties leaves it out and the
    // third has it.
    EXPECT_FALSE(Wolf().Fact(148).SpawnsAt(SpawnSetOf(1)));
    EXPECT_TRUE(Wolf().Fact(148).SpawnsAt(SpawnSetOf(2)));
    ELvlGrid doors;
    // Codes 89 to 102 go to columns 9 to 22. The first and last lie just outside the door range,
    // so 12 of the 14 count.
    for (int code = 89; code <= 102; ++code)
        At(doors, code - 80, 3).MapCode = code;
    EXPECT_EQ(CountTotals(doors, Wolf())[2].doors, 12) << "codes 90 to 101";
}

using SharewareRoute = SharewareMapsTest;

// Worked out with a separate reader of MAPHEAD and GAMEMAPS (Carmack and RLEW expansion) and the
// game's spawning rules applied to each objects-plane code: a level 1 actor spawns at every
// difficulty, level 3 from "Bring 'em on!", level 4 at "I am Death incarnate!" only; standing dogs
// spawn nothing, the dead guard no kill; bosses count; every 98 is a secret; codes 52..56 are
// treasure; 23..74 statics; walls-plane codes 90..101 doors.
struct ShippedTotals {
    // Kills and actors add up over the difficulties, each including the easier ones. The other
    // totals are the same at all three.
    std::array<int, 3> kills;
    int secrets, treasure, statics, doors;
    std::array<int, 3> actors;
};
// In the first row the actors exceed the kills by one at each difficulty, the dead guard. The
// ninth level has a single boss, hence 1 throughout.
constexpr ShippedTotals kShareware[10] = {
    {{11, 20, 37}, 5, 23, 121, 22, {12, 21, 38}},
    {{40, 58, 82}, 4, 62, 344, 47, {40, 58, 82}},
    {{32, 53, 73}, 10, 66, 260, 42, {32, 53, 73}},
    {{22, 49, 93}, 7, 40, 234, 39, {22, 49, 93}},
    {{47, 73, 109}, 5, 73, 300, 45, {47, 73, 109}},
    {{22, 43, 70}, 4, 41, 185, 27, {22, 43, 70}},
    {{28, 45, 68}, 2, 18, 210, 44, {28, 45, 68}},
    {{21, 37, 59}, 13, 18, 225, 31, {21, 37, 59}},
    {{1, 1, 1}, 2, 1, 57, 3, {1, 1, 1}},
    {{22, 48, 81}, 15, 120, 221, 23, {22, 48, 81}},
};

TEST_F(SharewareRoute, TheTotalsAreTheGamesForEveryLevelAndDifficulty) {
    const GameFacts& facts = ConnectedGameFacts();
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        const auto totals = CountTotals(Manager->Levels.Maps->Grid(level), facts);
        const ShippedTotals& want = kShareware[level];
        for (Difficulty d : kDifficulties) {
            SCOPED_TRACE(DifficultyKey(d));
            // The scoped traces name the level and the difficulty, so a failed number can be
            // traced to its row and column.
            const auto i = static_cast<std::size_t>(d);
            EXPECT_EQ(totals[i].kills, want.kills[i]);
            EXPECT_EQ(totals[i].secrets, want.secrets);
            EXPECT_EQ(totals[i].treasure, want.treasure);
            EXPECT_EQ(totals[i].statics, want.statics);
            EXPECT_EQ(totals[i].doors, want.doors);
            EXPECT_EQ(totals[i].actors, want.actors[i]);
        }
    }
}

TEST_F(SharewareRoute, TheShippedLevelsCanBeFinishedAndTheirSecretsFound) {
    const GameFacts& facts = ConnectedGameFacts();
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        const ELvlGrid& grid = Manager->Levels.Maps->Grid(level);
        const RouteMap route = TraceRoute(grid, facts);
        for (const LevelFinding& f : CheckRoute(grid, facts, route))
            ADD_FAILURE() << f.text;
        // A map on which nothing is reached yields no findings, so the loop above would pass on
        // it. These counts make sure the trace really went through the level.
        EXPECT_GT(std::count(route.cells.begin(), route.cells.end(), Reach::Open), 200);
        // Every level has push walls, and something behind them.
        EXPECT_GT(std::count(route.cells.begin(), route.cells.end(), Reach::Secret), 0);
    }
}

}  // namespace
