// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include "mapeditor/EditorFixture.h"
#include "formats/LevelFiles.h"
#include "mapeditor/MapActions.h"
#include "mapeditor/MapEditor.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

using EditToolsTest = EditorTest;

TEST(CellFromPixel, DividesBySevenAndClamps) {
    // Pairs of pixel and expected cell. -7 / 7 is -1 and needs the lower clamp, while -6 / 7
    // already truncates to 0; 448 / 7 is 64 and is clamped to 63.
    const std::pair<int, int> cases[] = {{-100, 0}, {-6, 0}, {-7, 0},   {0, 0},    {6, 0},    {7, 1},
                                         {13, 1},   {14, 2}, {440, 62}, {447, 63}, {448, 63}, {5000, 63}};
    for (auto [pixel, cell] : cases)
        EXPECT_EQ(CellFromPixel(pixel), cell) << pixel;
}

TEST_F(EditToolsTest, PaintWritesTheButtonsCodeIntoTheModesPlane) {
    // One row per mode and button. The pointer lets the loop set the matching choice field;
    // position is an index into that mode's list, and code is what the list holds there.
    struct Case {
        int mode, button;
        int* choice;
        int position;
        bool objects;
        int code;
    } cases[] = {
        {1, 0, &G->WallLeft, 3, false, 90},   {1, 1, &G->WallRight, 4, false, 106},
        {2, 0, &G->ObjectLeft, 1, true, 23},  {2, 1, &G->ObjectRight, 3, true, 108},
        {3, 0, &G->FloorLeft, 2, false, 110}, {3, 1, &G->FloorRight, 0, false, 108},
    };
    for (const Case& c : cases) {
        // Each case starts on a fresh level, since the checks below expect the other plane to be 0
        // and exactly one undo step.
        MakeLevels(1);
        ClearChangeFlags();
        Mode(c.mode, 1);
        *c.choice = c.position;
        Click(c.button, 7, 9);
        // Modes 1 and 3 both write the map plane; only mode 2 writes the object plane.
        EXPECT_EQ(c.objects ? static_cast<int>(Obj(7, 9)) : Map(7, 9), c.code) << c.mode << "/" << c.button;
        EXPECT_EQ(c.objects ? Map(7, 9) : static_cast<int>(Obj(7, 9)), 0) << "other plane untouched";
        EXPECT_TRUE(G->MapsChanged());
        ASSERT_EQ(UndoManager->Count(), 1);
        // The step names the plane it touched: 1 for the map plane, 2 for the object plane.
        EXPECT_EQ(UndoManager->At(0).Planes(), c.objects ? 2 : 1);
        *c.choice = 0;
    }
}

TEST_F(EditToolsTest, MiddleButtonAndEmptyListPositionsChangeNothing) {
    Mode(1, 1);
    Click(2, 1, 1);    // middle button
    G->WallLeft = 99;  // beyond the walls list
    Click(0, 2, 2);
    Mode(1, 3);
    Click(0, 3, 3);
    // The rectangle is set directly, without a drag. WallLeft is still 99, so the delete has no
    // code to write and must leave the objects alone too.
    G->SelLeft = 0, G->SelTop = 0, G->SelRight = 5, G->SelBottom = 5;
    G->SetHasSelection(true);
    // An object inside the selection, which a delete that went ahead would clear.
    MapEditor->SetObjectCode(1, 1, 23);
    ClearChangeFlags();
    MapEditor->DeleteSelection();
    EXPECT_EQ(Obj(1, 1), 23u);
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 0));
    EXPECT_FALSE(G->MapsChanged());
    EXPECT_TRUE(window.drawnCells.empty());
    // The number of steps is left open: a press may leave a step behind, as long as it holds no
    // records.
    for (int i = 0; i < UndoManager->Count(); ++i)
        EXPECT_TRUE(UndoManager->At(i).Records().empty());
}

// Painting does not compare old and new codes, so even a stroke without visible effect can be
// undone and marks the maps as changed.
TEST_F(EditToolsTest, PaintingTheCodeAlreadyThereStillRecordsAndMarksChanged) {
    Mode(1, 1);
    G->WallLeft = 1;
    MapEditor->SetMapCode(0, 0, 1);
    ClearChangeFlags();
    Click(0, 0, 0);
    ASSERT_EQ(UndoManager->Count(), 1);
    EXPECT_EQ(UndoManager->At(0).Records().size(), 1u);
    EXPECT_TRUE(G->MapsChanged());
}

TEST_F(EditToolsTest, DropperPicksTheListPositionOfTheCellsCode) {
    MapEditor->SetMapCode(1, 0, 90);
    MapEditor->SetMapCode(2, 0, 77);  // in no list
    MapEditor->SetMapCode(3, 0, 110);
    MapEditor->SetObjectCode(1, 0, 24);
    ClearChangeFlags();
    Mode(1, 2);
    // Starts away from the expected 3, so the check after the click proves that the choice was
    // really written.
    G->WallLeft = 4;
    Click(0, 1, 0);
    EXPECT_EQ(G->WallLeft, 3);
    Click(1, 1, 0);
    EXPECT_EQ(G->WallRight, 3);
    // A code found in no list sets the choice to position 0 instead of keeping the earlier 3.
    Click(0, 2, 0);
    EXPECT_EQ(G->WallLeft, 0);
    Mode(2, 2);
    Click(1, 1, 0);
    EXPECT_EQ(G->ObjectRight, 2);
    Mode(3, 2);
    // Same plane as mode 1, but looked up in the floor list: 110 stands at position 2 there.
    Click(0, 3, 0);
    EXPECT_EQ(G->FloorLeft, 2);
    EXPECT_FALSE(G->MapsChanged());
    EXPECT_EQ(UndoManager->Count(), 0);
    // Five clicks, five notices, including the one for the code that was not found. The last pair
    // matches mode 3 and button 0.
    EXPECT_EQ(window.choiceChanges.size(), 5u);
    EXPECT_EQ(window.choiceChanges.back(), std::make_pair(3, 0));
}

// The visiting order of a recursive fill, for comparison with the undo records.
std::vector<std::pair<int, int>> RecursiveOrder(std::vector<int> grid, int x, int y, int oldCode, int newCode) {
    std::vector<std::pair<int, int>> order;
    // The cell gets its new code before its neighbours are looked at, which is what ends the
    // recursion. The old and new codes must therefore differ. The grid is a copy, so the level
    // itself is not changed.
    std::function<void(int, int)> visit = [&](int cx, int cy) {
        grid[static_cast<std::size_t>(cy * 64 + cx)] = newCode;
        order.emplace_back(cx, cy);
        // Left, right, down, up. This order decides the whole sequence and must match the one the
        // editor's fill follows.
        const int nx[4] = {cx - 1, cx + 1, cx, cx};
        const int ny[4] = {cy, cy, cy + 1, cy - 1};
        // Each neighbour is read again after the previous branch has returned, so cells that
        // branch filled are skipped.
        for (int i = 0; i < 4; ++i)
            if (nx[i] >= 0 && nx[i] < 64 && ny[i] >= 0 && ny[i] < 64 &&
                grid[static_cast<std::size_t>(ny[i] * 64 + nx[i])] == oldCode)
                visit(nx[i], ny[i]);
    };
    visit(x, y);
    return order;
}

TEST_F(EditToolsTest, FillVisitsCellsInTheRecursiveOrder) {
    // A fixed seed and wrapping 32-bit arithmetic give the same pattern on every run.
    std::uint32_t seed = 12345;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            seed = seed * 1103515245u + 12345u;
            // Roughly a quarter of the cells become walls, which makes the area irregular enough
            // for a different visiting order to show.
            MapEditor->SetMapCode(x, y, (seed >> 16) % 4 == 0 ? 1 : 0);
        }
    // The starting cell must be open, whatever the pattern put there.
    MapEditor->SetMapCode(30, 30, 0);
    // Worked out before the click, because the fill overwrites the plane it is computed from.
    const auto expected = RecursiveOrder(MapPlane(), 30, 30, 0, 2);
    ASSERT_GT(expected.size(), 500u) << "the pattern should leave a large area";
    Mode(1, 3);
    G->WallLeft = 2;
    Click(0, 30, 30);
    ASSERT_EQ(UndoManager->Count(), 1);
    const auto& records = UndoManager->At(0).Records();
    ASSERT_EQ(records.size(), expected.size());
    // Compared position by position: the same set of cells in another order would fail.
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(std::make_pair(int(records[i].x), int(records[i].y)), expected[i]) << i;
        EXPECT_EQ(records[i].newMapCode, 2);
    }
}

TEST_F(EditToolsTest, FillOfAWholeEmptyLevelIsOneStep) {
    Mode(3, 3);
    G->FloorLeft = 1;  // 109
    ClearChangeFlags();
    // Starts in a corner, where two of the four neighbours lie outside the level.
    Click(0, 63, 63);
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 109));
    EXPECT_TRUE(MapEditor->FullRedrawPending);
    EXPECT_TRUE(G->MapsChanged());
    ASSERT_EQ(UndoManager->Count(), 1);
    EXPECT_EQ(UndoManager->At(0).Records().size(), 4096u);
    UndoManager->Undo();
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 0));
}

TEST_F(EditToolsTest, ObjectsFillStopsAtADifferentFloorCode) {
    // Left half floor 110, right half 111, all with object 23.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The object is the same on both sides, so only the change of floor code at column 32
            // can stop the fill.
            MapEditor->SetMapCode(x, y, x < 32 ? 110 : 111);
            MapEditor->SetObjectCode(x, y, 23);
        }
    MapEditor->SetObjectCode(5, 5, 24);  // a different object inside the area
    Mode(2, 3);
    G->ObjectLeft = 0;  // object 0: clears
    Click(0, 10, 10);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // The right half keeps 23 behind the floor border, and (5, 5) keeps 24 because its
            // object differs from the one clicked. All other cells are cleared to 0.
            const unsigned expected = x >= 32 ? 23u : (x == 5 && y == 5 ? 24u : 0u);
            ASSERT_EQ(Obj(x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(Map(10, 10), 110) << "the walls plane stays";
}

TEST_F(EditToolsTest, MovingWithTheFillToolFillsEveryCellEnteredInOneStep) {
    for (int y = 0; y < 64; ++y)
        MapEditor->SetMapCode(20, y, 1);  // a wall column splits the level
    Mode(1, 3);
    G->WallLeft = 2;
    // The first cell fills columns 0 to 19, 1280 cells, and the second finds them done. Entering
    // column 20 fills its 64 wall cells, and (30, 10) the 2752 cells to the right. Together that
    // is 4096, so no cell is recorded twice.
    Stroke(0, {{10, 10}, {11, 10}, {20, 10}, {30, 10}});
    EXPECT_EQ(Map(0, 0), 2);
    EXPECT_EQ(Map(63, 63), 2);
    EXPECT_EQ(Map(20, 0), 2) << "the wall column itself was entered and filled";
    ASSERT_EQ(UndoManager->Count(), 1);
    EXPECT_EQ(UndoManager->At(0).Records().size(), 4096u);
    UndoManager->Undo();
    // One undo brings back both old codes: 1 in the wall column and 0 elsewhere.
    EXPECT_EQ(Map(20, 5), 1);
    EXPECT_EQ(Map(0, 0), 0);
}

TEST_F(EditToolsTest, SelectionFollowsTheLeftButtonAndRightClickDropsIt) {
    Mode(1, 4);
    MapEditor->MapMouseDown(0, 40, 30);
    EXPECT_TRUE(G->HasSelection());
    MapEditor->MapMouseMove(-5, 99);  // out of the view: clamped
    MapEditor->MapMouseUp();
    // The corners are stored as dragged, not sorted: here the right edge 0 is smaller than the
    // left edge 40. Code that reads the rectangle has to accept either order.
    EXPECT_EQ(G->SelLeft, 40);
    EXPECT_EQ(G->SelTop, 30);
    EXPECT_EQ(G->SelRight, 0);
    EXPECT_EQ(G->SelBottom, 63);
    // Selecting is no edit and leaves no undo step.
    EXPECT_EQ(UndoManager->Count(), 0);
    Click(1, 3, 3);
    EXPECT_FALSE(G->HasSelection());
    EXPECT_EQ(G->SelLeft, 40) << "a right click leaves the rectangle itself";
}

TEST_F(EditToolsTest, SecondPressWhileHeldIsIgnored) {
    Mode(1, 1);
    G->WallLeft = 1;
    G->WallRight = 2;
    MapEditor->MapMouseDown(0, 0, 0);
    // The right button goes down while the left is held. It must neither paint 2 at (1, 0) nor
    // take over the stroke.
    MapEditor->MapMouseDown(1, 1, 0);
    MapEditor->MapMouseMove(2, 0);
    MapEditor->MapMouseUp();
    EXPECT_EQ(Map(0, 0), 1);
    EXPECT_EQ(Map(1, 0), 0);
    EXPECT_EQ(Map(2, 0), 1) << "still the left button";
    EXPECT_EQ(UndoManager->Count(), 1);
    MapEditor->MapMouseMove(3, 0);  // released: nothing
    EXPECT_EQ(Map(3, 0), 0);
}

TEST_F(EditToolsTest, PastePlacementIsClampedToTheLevel) {
    // toX and toY are the cell under the mouse; left and top are where the piece must land. Each
    // is limited to 0 through 64 minus the size: a 10 by 5 piece at (60, 62) goes to (54, 59).
    struct Case {
        int width, height, toX, toY, left, top;
    } cases[] = {
        {64, 64, 30, 30, 0, 0}, {64, 64, 0, 0, 0, 0},   {10, 5, 60, 62, 54, 59}, {10, 5, 63, 63, 54, 59},
        {10, 5, 99, -4, 54, 0}, {1, 1, 63, 63, 63, 63}, {10, 5, 20, 20, 20, 20},
    };
    for (const Case& c : cases) {
        MakeLevels(1);
        // This object must survive the paste, which shows that nothing is written past the right
        // edge of the piece.
        MapEditor->SetObjectCode(c.left + c.width, c.top, 98);  // beside the piece (if on the level)
        EClipboardObject piece(c.width, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Starting at 1000 keeps the piece's codes apart from the empty level's 0, and
                // each cell has its own code.
                piece.Cell(x, y).MapCode = 1000 + 64 * y + x;
                piece.Cell(x, y).ObjectCode = 0;
            }
        G->PasteObject = &piece;
        G->SetPasteMode(true);
        // Moving alone already places the floating rectangle; the click afterwards writes the
        // cells.
        MapEditor->MapMouseMove(c.toX, c.toY);
        EXPECT_EQ(G->SelLeft, c.left);
        EXPECT_EQ(G->SelTop, c.top);
        EXPECT_EQ(G->SelRight, c.left + c.width - 1);
        EXPECT_EQ(G->SelBottom, c.top + c.height - 1);
        Click(0, c.toX, c.toY);
        EXPECT_FALSE(G->PasteMode());
        int pasted = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= c.left && x < c.left + c.width && y >= c.top && y < c.top + c.height;
                if (inside) {
                    // Takes the level cell back to piece coordinates. With the piece at (54, 59),
                    // level cell (55, 60) is piece cell (1, 1) and holds 1065.
                    ASSERT_EQ(Map(x, y), 1000 + 64 * (y - c.top) + (x - c.left));
                    ASSERT_EQ(Obj(x, y), 0u);
                    ++pasted;
                } else {
                    ASSERT_EQ(Map(x, y), 0);
                }
            }
        EXPECT_EQ(pasted, c.width * c.height);
        // A piece that ends at column 63 has no neighbour on the right to check.
        if (c.left + c.width < 64) {
            EXPECT_EQ(Obj(c.left + c.width, c.top), 98u);
        }
        EXPECT_TRUE(G->MapsChanged());
        EXPECT_EQ(UndoManager->Count(), 1);
        // The piece lives only for this round of the loop, so the pointer must not outlast it.
        G->PasteObject = nullptr;
    }
}

TEST_F(EditToolsTest, OtherButtonInPasteModeDropsThePieceWithoutChange) {
    EClipboardObject piece(3, 3);
    piece.Cell(0, 0).MapCode = 5;
    G->PasteObject = &piece;
    G->SetPasteMode(true);
    // Cleared first, so that the flag found set below comes from the click.
    G->RedrawMap = false;
    Click(1, 0, 0);
    EXPECT_FALSE(G->PasteMode());
    EXPECT_TRUE(G->RedrawMap);
    EXPECT_EQ(Map(0, 0), 0);
    EXPECT_EQ(UndoManager->Count(), 0);
    // The window hears of both changes, entering paste mode and leaving it.
    EXPECT_EQ(window.pasteModeCalls, (std::vector<bool>{true, false}));
}

TEST_F(EditToolsTest, DeleteFillsWithTheWallsLeftChoiceInEveryMode) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            MapEditor->SetMapCode(x, y, 106);
            MapEditor->SetObjectCode(x, y, 23);
        }
    Mode(2, 4);
    // Mode 2 would suggest the object choice, but delete writes this wall code to the map plane
    // and 0 to the object plane.
    G->WallLeft = 3;    // 90
    G->ObjectLeft = 1;  // not used by delete
    // Dragged from bottom right to top left. Columns 10 to 12 and rows 6 to 8 make the nine cells
    // expected in the undo step.
    MapEditor->MapMouseDown(0, 12, 8);
    MapEditor->MapMouseMove(10, 6);
    MapEditor->MapMouseUp();
    ClearChangeFlags();
    DeleteExecute();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 10 && x <= 12 && y >= 6 && y <= 8;
            ASSERT_EQ(Map(x, y), inside ? 90 : 106);
            ASSERT_EQ(Obj(x, y), inside ? 0u : 23u);
        }
    EXPECT_FALSE(G->HasSelection());
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(MapEditor->FullRedrawPending);
    ASSERT_EQ(UndoManager->Count(), 1);
    // One record per cell covers both planes, since undoing these nine brings back codes and
    // objects alike.
    EXPECT_EQ(UndoManager->At(0).Records().size(), 9u);
    UndoManager->Undo();
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 106));
    EXPECT_EQ(ObjectPlane(), std::vector<unsigned>(4096, 23));
}

TEST_F(EditToolsTest, AutoFloorSeparatesRoomsThatMeetOnlyAtADoor) {
    FillMap(1);
    // Opens columns 1 to 9 in the solid level but keeps column 5 as a wall, leaving two rooms of 4
    // by 5 cells.
    for (int y = 1; y <= 5; ++y)
        for (int x = 1; x <= 9; ++x)
            MapEditor->SetMapCode(x, y, x == 5 ? 1 : 0);
    MapEditor->SetMapCode(5, 3, 90);   // the door between the two rooms
    MapEditor->SetMapCode(2, 2, 120);  // an old floor code inside the left room
    MapEditor->SetMapCode(8, 4, 106);  // an ambush marker, kept
    ClearChangeFlags();
    const auto before = MapPlane();
    AutoInsertExecute();
    // The left room is met first and gets 108, the right one 109. The old 120 counts as floor and
    // is renumbered with its room.
    EXPECT_EQ(Map(1, 1), 108);
    EXPECT_EQ(Map(2, 2), 108);
    EXPECT_EQ(Map(4, 5), 108);
    EXPECT_EQ(Map(6, 1), 109);
    EXPECT_EQ(Map(9, 5), 109);
    // The door belongs to neither area and keeps its code; if it joined them, both rooms would
    // share one number.
    EXPECT_EQ(Map(5, 3), 90);
    EXPECT_EQ(Map(8, 4), 106);
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(MapEditor->FullRedrawPending);
    const auto after = MapPlane();

    ASSERT_EQ(UndoManager->Count(), 1);
    UndoManager->Undo();
    EXPECT_EQ(MapPlane(), before);
    UndoManager->Redo();
    EXPECT_EQ(MapPlane(), after) << "redo gives the codes AutoFloor produced";
}

TEST_F(EditToolsTest, AutoFloorCyclesAfterThirtySixAreas) {
    // The rooms lie two cells apart, so a wall separates each from the next. Room 30 starts the
    // second line at (1, 3).
    FillMap(1);
    // 40 one-cell rooms, numbered in scan order: 30 in row 1, 10 in row 3.
    for (int i = 0; i < 40; ++i)
        MapEditor->SetMapCode(1 + 2 * (i % 30), 1 + 2 * (i / 30), 0);
    MapEditor->AutoFloor();
    std::vector<int> seen;
    // Collected row by row, the order in which the areas are numbered, so the index in the list is
    // the area's index.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (Map(x, y) != 1)
                seen.push_back(Map(x, y));
    ASSERT_EQ(seen.size(), 40u);
    // The codes run from 108 to 143 and then start over: i = 35 gives 143 and i = 36 gives 108.
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], 108 + i % 36) << "area " << i + 1;
    EXPECT_EQ(seen[36], 108) << "the 37th area";
    EXPECT_EQ(UndoManager->Count(), 1);
}

TEST_F(EditToolsTest, AutoFloorOnEverySharewareLevel) {
    REQUIRE_SHAREWARE();
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "GAMEMAPS.WL1", gamemaps));
    // Code 0 and the 36 floor codes are the cells that get renumbered; everything else bounds an
    // area.
    auto isArea = [](int code) { return code == 0 || (code >= 108 && code <= 143); };
    for (int level = 0; level < 10; ++level) {
        MakeLevels(1);
        const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, level);
        // The planes are set directly on the grid, so the single undo step counted later belongs
        // to AutoInsertExecute.
        Manager->Levels.Maps->Grid(0).SetPlanes(stored.Plane0, stored.Plane1);
        const auto before = MapPlane();
        AutoInsertExecute();
        const auto after = MapPlane();
        int areaCells = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const int was = before[static_cast<std::size_t>(64 * y + x)];
                const int now = after[static_cast<std::size_t>(64 * y + x)];
                // Walls, doors and other codes outside the floor range must come through
                // unchanged.
                if (!isArea(was)) {
                    ASSERT_EQ(now, was) << level << ": " << x << "," << y;
                    continue;
                }
                ++areaCells;
                ASSERT_TRUE(now >= 108 && now <= 143) << level << ": " << x << "," << y;
                // Area neighbours share the code.
                if (x < 63 && isArea(before[static_cast<std::size_t>(64 * y + x + 1)])) {
                    ASSERT_EQ(after[static_cast<std::size_t>(64 * y + x + 1)], now);
                }
                if (y < 63 && isArea(before[static_cast<std::size_t>(64 * (y + 1) + x)])) {
                    ASSERT_EQ(after[static_cast<std::size_t>(64 * (y + 1) + x)], now);
                }
            }
        // Without any area cells the checks above would pass without testing anything.
        EXPECT_GT(areaCells, 0) << level;
        ASSERT_EQ(UndoManager->Count(), 1);
        UndoManager->Undo();
        ASSERT_EQ(MapPlane(), before) << level;
        UndoManager->Redo();
        ASSERT_EQ(MapPlane(), after) << level;
    }
}

TEST(MapActionStates, FollowTheState) {
    MapActionInput in;
    // A default input is not connected, so even AutoInsert is off.
    EXPECT_FALSE(ComputeMapActionStates({}).AutoInsert);
    in.connected = true;
    in.levelCount = 10;
    in.canUndo = true;
    // Level 0 of 10 has a next level but no prior one. With no selection, clipboard or redo, the
    // actions that need them are off.
    auto s = ComputeMapActionStates(in);
    EXPECT_FALSE(s.PriorLevel);
    EXPECT_TRUE(s.NextLevel);
    EXPECT_FALSE(s.Cut || s.Copy || s.Delete || s.Paste || s.ClpMan || s.Redo);
    EXPECT_TRUE(s.Undo && s.AutoInsert);
    // Index 9 is the last of ten levels, so the two step actions swap.
    in.currentLevel = 9;
    in.hasSelection = true;
    in.clipboardFilled = true;
    in.canRedo = true;
    s = ComputeMapActionStates(in);
    EXPECT_TRUE(s.PriorLevel);
    EXPECT_FALSE(s.NextLevel);
    EXPECT_TRUE(s.Cut && s.Copy && s.Delete && s.Paste && s.ClpMan && s.Redo);
    // A floating piece turns off Paste and ClpMan although the clipboard is still filled.
    in.pasteMode = true;
    s = ComputeMapActionStates(in);
    EXPECT_FALSE(s.Paste || s.ClpMan);
    // Being disconnected outweighs all the other inputs, which are still set from the steps above.
    in.connected = false;
    s = ComputeMapActionStates(in);
    EXPECT_FALSE(s.PriorLevel || s.NextLevel || s.Cut || s.Copy || s.Paste || s.ClpMan || s.Delete || s.Undo ||
                 s.Redo || s.AutoInsert);
}

TEST_F(EditToolsTest, LevelStepsStopAtTheEndsAndFeedTheActionStates) {
    // The step functions report whether they moved. At either end they return false and leave the
    // current level as it was.
    EXPECT_FALSE(PriorLevelExecute());
    EXPECT_FALSE(ComputeMapActionStates(CurrentMapActionInput()).PriorLevel);
    EXPECT_TRUE(NextLevelExecute());
    EXPECT_TRUE(NextLevelExecute());
    EXPECT_EQ(Manager->Levels.CurrentLevel, 2);
    EXPECT_TRUE(MapEditor->FullRedrawPending);
    // Index 2 is the fixture's last level, and the action state read from the live editor agrees
    // with the refused step that follows.
    EXPECT_FALSE(ComputeMapActionStates(CurrentMapActionInput()).NextLevel);
    EXPECT_FALSE(NextLevelExecute());
    EXPECT_EQ(Manager->Levels.CurrentLevel, 2);
    EXPECT_TRUE(PriorLevelExecute());
    EXPECT_EQ(Manager->Levels.CurrentLevel, 1);
}

}  // namespace
