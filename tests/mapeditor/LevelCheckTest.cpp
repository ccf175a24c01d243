// SPDX-License-Identifier: GPL-3.0-or-later
// The level check on small levels made for each rule, on the shareware levels, and the game facts
// behind it measured against the shareware files.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/LevelCheck.h"
#include "mapeditor/ListManager.h"
#include "SharewareFixture.h"
#include "support/BrokenLevel.h"

namespace {

// A finding expected from the check; x and y are both -1 when it belongs to no cell, as for a
// missing player start.
struct Want {
    FindingKind kind;
    int x, y;
};

// A room: walls (code 1) around the edge, floor code 108 inside, the player start at (5, 5).
ELvlGrid Room() {
    ELvlGrid level;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            level.Cells[static_cast<std::size_t>(64 * y + x)].MapCode = x == 0 || y == 0 || x == 63 || y == 63 ? 1
                                                                                                               : 108;
    // The cell index is 64 * y + x, so the start at (5, 5) is cell 325. Objects and NthFloor both
    // step over this cell.
    level.Cells[64 * 5 + 5].ObjectCode = 19;
    return level;
}

// Returns a reference into the level, so the helpers and the cases can both read and assign
// through it. The coordinates aren't checked and must be 0 to 63.
MapCell& At(ELvlGrid& level, int x, int y) { return level.Cells[static_cast<std::size_t>(64 * y + x)]; }

// `count` vertical doors, each between two walls, in rows from (2, 3).
void Doors(ELvlGrid& level, int count) {
    for (int i = 0; i < count; ++i) {
        // Thirty doors fit in a row, at x = 2, 4, ... 60, and rows are four apart so that the
        // walls of one row don't touch those of the next. Door 65 has i = 64, which gives x = 2 +
        // 2 * 4 = 10 and y = 3 + 4 * 2 = 11, the cell the door limit case expects.
        const int x = 2 + 2 * (i % 30), y = 3 + 4 * (i / 30);
        At(level, x, y).MapCode = 90;
        At(level, x, y - 1).MapCode = At(level, x, y + 1).MapCode = 1;
    }
}

// `count` objects of `code` on the inner floor cells in row order, skipping the player start.
void Objects(ELvlGrid& level, int count, unsigned code) {
    // Starts at cell 64, the first of row 1, as row 0 is wall. The loop ends only when `count`
    // objects are placed, so the level must have that many free floor cells; a plain room has 62 *
    // 62 - 1 = 3843. Cells filled by an earlier call are passed over, so a second call carries on
    // where the first one stopped.
    for (int i = 64; count > 0; ++i)
        if (At(level, i % 64, i / 64).MapCode == 108 && At(level, i % 64, i / 64).ObjectCode == 0) {
            At(level, i % 64, i / 64).ObjectCode = code;
            --count;
        }
}

// The cell of the n-th (from 1) inner floor cell in row order, skipping the start.
std::pair<int, int> NthFloor(int n) {
    // `--n` comes last in the condition, so only cells that pass the other tests are counted. For
    // n = 150, rows 1 and 2 hold 124 cells and the 26th of row 3 is (26, 3). For n = 400, rows 1
    // to 6 hold 371 because row 5 lacks the start, which leaves the 29th of row 7, (29, 7). It
    // knows only the plain room, so it matches Objects just where no doors or other walls were
    // added.
    for (int i = 64;; ++i)
        if (i % 64 != 0 && i % 64 != 63 && i != 64 * 5 + 5 && --n == 0)
            return {i % 64, i / 64};
}

// `edit` changes a fresh room, and `want` lists the findings in the order the check must report
// them.
struct CheckCase {
    const char* what;
    std::function<void(ELvlGrid&)> edit;
    std::vector<Want> want;
};

const GameFacts& Wolf() { return FactsFor("WL1", 10); }

const CheckCase kCases[] = {
    {"a walled room with one start", [](ELvlGrid&) {}, {}},
    {"no player start", [](ELvlGrid& l) { At(l, 5, 5).ObjectCode = 0; }, {{FindingKind::PlayerStart, -1, -1}}},
    {"a second start points at itself",
     [](ELvlGrid& l) { At(l, 9, 2).ObjectCode = 22; },
     {{FindingKind::PlayerStart, 9, 2}}},
    {"a vertical door between walls", [](ELvlGrid& l) { Doors(l, 1); }, {}},
    {"a vertical door with an open cell below",
     [](ELvlGrid& l) {
         Doors(l, 1);
         // Turns the wall under the door back into floor. The finding is expected at the door, not
         // at the cell that is wrong.
         At(l, 2, 4).MapCode = 108;
     },
     {{FindingKind::Door, 2, 3}}},
    {"a horizontal door needs its walls left and right",
     [](ELvlGrid& l) {
         Doors(l, 1);
         // 101 is a horizontal door, but Doors set walls only above and below it. Both side cells,
         // (1, 3) and (3, 3), are floor, yet one finding is expected for the door.
         At(l, 2, 3).MapCode = 101;
     },
     {{FindingKind::Door, 2, 3}}},
    {"a door on the edge has no cell beyond it",
     [](ELvlGrid& l) {
         At(l, 30, 0).MapCode = 91;  // walls left and right, but a horizontal door
         At(l, 40, 0).MapCode = 90;  // vertical: nothing above, floor below
     },
     {{FindingKind::Door, 40, 0}}},
    {"a push wall in a wall", [](ELvlGrid& l) { At(l, 0, 9).ObjectCode = 98; }, {}},
    {"a push wall on the floor", [](ELvlGrid& l) { At(l, 9, 9).ObjectCode = 98; }, {{FindingKind::PushWall, 9, 9}}},
    {"a push wall in a door",
     [](ELvlGrid& l) {
         // The door itself has its walls, so the push wall object is the only thing to report.
         Doors(l, 1);
         At(l, 2, 3).ObjectCode = 98;
     },
     {{FindingKind::PushWall, 2, 3}}},
    {"objects on walls, a marker too",
     [](ELvlGrid& l) {
         At(l, 0, 9).ObjectCode = 23;
         At(l, 63, 20).ObjectCode = 92;
     },
     {{FindingKind::ObjectOnWall, 0, 9}, {FindingKind::ObjectOnWall, 63, 20}}},
    {"each area without a floor code once, at its first cell",
     [](ELvlGrid& l) {
         // These three cells touch by their sides and form one area, reported once at (10, 10),
         // its first cell in row order. The lone cell at (30, 30) is a second area.
         At(l, 10, 10).MapCode = At(l, 11, 10).MapCode = At(l, 11, 11).MapCode = 0;
         At(l, 30, 30).MapCode = 0;
     },
     {{FindingKind::MissingFloor, 10, 10}, {FindingKind::MissingFloor, 30, 30}}},
    {"399 static objects fit", [](ELvlGrid& l) { Objects(l, 399, 23); }, {}},
    {"the 400th static object stops the game",
     [](ELvlGrid& l) { Objects(l, 400, 48); },
     {{FindingKind::StaticLimit, NthFloor(400).first, NthFloor(400).second}}},
    {"64 doors fit", [](ELvlGrid& l) { Doors(l, 64); }, {}},
    {"the 65th door stops the game", [](ELvlGrid& l) { Doors(l, 65); }, {{FindingKind::DoorLimit, 10, 11}}},
    {"149 actors fit beside the player", [](ELvlGrid& l) { Objects(l, 149, 108); }, {}},
    {"the 150th actor stops the game, dead guards and level 4 guards count",
     [](ELvlGrid& l) {
         // The two calls fill 100 and then the next 50 free cells, so the 150th actor is the last
         // object with code 124, at (26, 3). If either code took no actor slot, the limit wouldn't
         // be reached and the case would fail.
         Objects(l, 100, 180);
         Objects(l, 50, 124);
     },
     {{FindingKind::ActorLimit, NthFloor(150).first, NthFloor(150).second}}},
    {"markers and turning points take no slot", [](ELvlGrid& l) { Objects(l, 500, 90); }, {}},
};

TEST(LevelCheck, EachRuleFindsWhatItShouldAndNothingElse) {
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new room, so no edit carries over to the next one.
        ELvlGrid level = Room();
        c.edit(level);
        const std::vector<LevelFinding> found = CheckLevel(level, Wolf());
        // The loop below indexes both lists by the same i, so the test must stop here if their
        // lengths differ.
        ASSERT_EQ(found.size(), c.want.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, c.want[i].kind) << found[i].text;
            EXPECT_EQ(found[i].x, c.want[i].x) << found[i].text;
            EXPECT_EQ(found[i].y, c.want[i].y) << found[i].text;
            EXPECT_FALSE(found[i].text.empty());
        }
    }
}

TEST(LevelCheck, FindingsNameTheCellsAndTheLimit) {
    ELvlGrid level = Room();
    Doors(level, 1);
    // Opens the cells on both sides of the door. The two faults belong in one finding whose text
    // joins them, so together with the object limit there are two findings, not three.
    At(level, 2, 2).MapCode = 108;
    At(level, 2, 4).MapCode = 108;
    Objects(level, 401, 23);
    const std::vector<LevelFinding> found = CheckLevel(level, Wolf());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text,
              "Vertical door at (2, 3): the cell above it, (2, 2), is not a wall; the cell below it, (2, 4), is not a "
              "wall");
    // rfind with position 0 can match only at the start of the text, so this is a prefix test and
    // leaves the rest of the wording free.
    EXPECT_EQ(found[1].text.rfind("401 static objects, more than the 399", 0), 0u) << found[1].text;
}

TEST(GameFacts, EachGameHasItsOwnSpritesAndSharesTheDoors) {
    // A known name decides whatever the level count and letter case: "wl1" with 99 levels is still
    // WL1. The count matters where the name doesn't settle it, as with the empty name and 21
    // levels below.
    const GameFacts& wl1 = FactsFor("wl1", 99);
    const GameFacts& wl6 = FactsFor("XYZ", 60);
    const GameFacts& sod = FactsFor("SD2", 21);
    EXPECT_EQ(wl1.game, "WL1");
    EXPECT_EQ(wl6.game, "WL6");
    EXPECT_EQ(sod.game, "SOD");
    EXPECT_EQ(FactsFor("", 21).game, "SOD") << "by the level count";
    EXPECT_EQ(FactsFor("MOD", 33).game, "WL6") << "any other game";
    // `wolf` is the sprite expected in both WL1 and WL6, `spear` the one in SOD; -1 means that the
    // code has no sprite there.
    struct Row {
        unsigned code;
        SpawnKind kind;
        int wolf, spear;
    };
    // Kind and sprite are separate facts: code 74 is a static object in WL1 although it has a
    // sprite only in SOD. The kind is compared for WL1 alone, so a code whose kind differs between
    // games, such as 106, needs its own check below.
    const Row rows[] = {
        {19, SpawnKind::Player, -1, -1},  {23, SpawnKind::Static, 2, 2},     {70, SpawnKind::Static, 49, 49},
        {74, SpawnKind::Static, -1, 53},  {98, SpawnKind::PushWall, -1, -1}, {108, SpawnKind::Actor, 50, 54},
        {112, SpawnKind::Actor, 58, 62},  {124, SpawnKind::Actor, 95, 99},   {134, SpawnKind::Actor, 99, 103},
        {214, SpawnKind::Actor, 296, -1}, {90, SpawnKind::None, -1, -1},     {0, SpawnKind::None, -1, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(wl1.Kind(r.code), r.kind);
        EXPECT_EQ(wl1.Sprite(r.code), r.wolf);
        EXPECT_EQ(wl6.Sprite(r.code), r.wolf);
        EXPECT_EQ(sod.Sprite(r.code), r.spear);
    }
    EXPECT_EQ(sod.Kind(106), SpawnKind::Actor) << "the spectre";
    EXPECT_EQ(wl6.Kind(106), SpawnKind::None);
    // Door returns a pointer that is null for codes that aren't doors, so it is tested before the
    // lines that read through it.
    ASSERT_NE(sod.Door(93), nullptr);
    EXPECT_FALSE(sod.Door(93)->vertical);
    EXPECT_EQ(sod.Door(93)->page, 6);
    EXPECT_EQ(wl1.Door(100)->page, 5);
    // 89 and 90 are the two sides of the border: the last wall code before the doors and the first
    // door code, which must not count as a wall.
    EXPECT_EQ(wl1.Door(89), nullptr);
    EXPECT_TRUE(wl1.IsWall(89));
    EXPECT_FALSE(wl1.IsWall(90));
    EXPECT_FALSE(wl1.IsWall(106));
    EXPECT_FALSE(wl1.IsWall(0));
}

using SharewareCheck = SharewareMapsTest;

TEST_F(SharewareCheck, TheShippedLevelsHaveOneStartAndNoFinding) {
    const GameFacts& facts = ConnectedGameFacts();
    EXPECT_EQ(facts.game, "WL1");
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        const ELvlGrid& grid = Manager->Levels.Maps->Grid(level);
        for (const LevelFinding& f : CheckLevel(grid, facts))
            ADD_FAILURE() << f.text;
        const LevelCounts counts = CountLevel(grid, facts);
        EXPECT_EQ(counts.playerStarts, 1);
        // The engine's tables agree with the object type's categories: statics are its static
        // objects, actors its guards of every difficulty and bosses plus the dead guards.
        const LevelStatistics s = Manager->Levels.Maps->Statistics(level);
        int deadGuards = 0;
        // The statistics leave dead guards, code 124, out of TotalGuards, while the check counts
        // them as actors because they take a slot. They are added here so that the two totals can
        // be compared.
        for (const MapCell& cell : grid.Cells)
            deadGuards += cell.ObjectCode == 124;
        EXPECT_EQ(counts.statics, s.StaticObjects);
        EXPECT_EQ(counts.actors, s.TotalGuards + deadGuards);
        EXPECT_EQ(counts.doors, s.Doors);
    }
}

TEST_F(SharewareCheck, EverySpriteTheLevelsUseIsInVswap) {
    const GameFacts& facts = ConnectedGameFacts();
    // Collects the sprite numbers present, so that each lookup below is by number and not by
    // position in the list.
    std::set<int> pages;
    for (const auto& chunk : Manager->Vswap.SpriteList)
        pages.insert(chunk->index);
    std::set<unsigned> used;
    for (int level = 0; level < 10; ++level)
        for (const MapCell& cell : Manager->Levels.Maps->Grid(level).Cells)
            if (facts.Sprite(cell.ObjectCode) >= 0)
                used.insert(cell.ObjectCode);
    // Without this, a table that gave no sprites would leave `used` empty and the loop below would
    // pass without checking anything.
    EXPECT_GT(used.size(), 40u);
    for (unsigned code : used)
        EXPECT_TRUE(pages.count(facts.Sprite(code))) << "object " << code << " sprite " << facts.Sprite(code);
    // Every door code has its page among the last eight walls.
    const int firstDoorPage = Manager->Vswap.WallCount - kDoorPages;
    EXPECT_EQ(firstDoorPage, 98);
    for (int code = 90; code <= 101; ++code) {
        ASSERT_NE(facts.Door(code), nullptr) << code;
        const int page = firstDoorPage + facts.Door(code)->page;
        bool found = false;
        for (const auto& chunk : Manager->Vswap.WallList)
            found |= chunk->index == page;
        EXPECT_TRUE(found) << "door " << code << " page " << page;
    }
}

TEST_F(SharewareCheck, ABrokenCopyOfLevelZeroHasExactlyItsThreeFaults) {
    // A reference to the level in the store, so SetPlanes below changes that level itself and not
    // a copy.
    ELvlGrid& grid = Manager->Levels.Maps->Grid(0);
    Plane walls{}, objects{};
    grid.GetPlanes(walls, objects);
    const BrokenLevel broken = BreakLevelZero(walls, objects);
    // Confirms that the helper really went past the limit of 399; otherwise a missing StaticLimit
    // finding would say nothing about the check.
    ASSERT_EQ(broken.statics, 401);
    grid.SetPlanes(walls, objects);
    const std::vector<LevelFinding> found = CheckLevel(grid, ConnectedGameFacts());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, FindingKind::PlayerStart);
    EXPECT_EQ(found[1].kind, FindingKind::Door);
    // The door finding must point at the cell the helper moved the door to, not just be of the
    // right kind.
    EXPECT_EQ(std::make_pair(found[1].x, found[1].y), broken.movedDoor);
    EXPECT_EQ(found[2].kind, FindingKind::StaticLimit);
}

}  // namespace
