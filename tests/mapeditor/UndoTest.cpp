// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/EditorFixture.h"
#include "mapeditor/MapEditor.h"
#include "support/TestData.h"

namespace {

using UndoTest = EditorTest;

// Builds the cells from left to right on one row, so Row(5, 0, 10) gives (0, 5) to (9, 5) in the
// order a stroke visits them. A count of 0 gives an empty list.
std::vector<std::pair<int, int>> Row(int y, int fromX, int count) {
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < count; ++i)
        cells.emplace_back(fromX + i, y);
    return cells;
}

TEST_F(UndoTest, PaintStrokeOverTenCellsIsOneStep) {
    Mode(1, 1);
    G->WallLeft = 1;  // code 1
    // One cell of the row starts with code 2 among zeros, so the check after Undo shows that each
    // cell gets its own old code back and not one common value.
    MapEditor->SetMapCode(3, 5, 2);
    // Cleared after the setup edit, so the flag checked below can only come from the stroke.
    ClearChangeFlags();
    Stroke(0, Row(5, 0, 10));

    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Map(x, 5), 1) << x;
    EXPECT_EQ(window.drawnCells.size(), 10u);
    EXPECT_TRUE(G->MapsChanged());
    ASSERT_EQ(UndoManager->Count(), 1);
    EXPECT_EQ(UndoManager->At(0).Records().size(), 10u);
    EXPECT_TRUE(window.undoEnabled);
    EXPECT_FALSE(window.redoEnabled);

    // The stroke has already set the flag. Without clearing it again the check after Undo would
    // pass whatever Undo did.
    ClearChangeFlags();
    UndoManager->Undo();
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Map(x, 5), x == 3 ? 2 : 0) << x;
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(MapEditor->FullRedrawPending);
    EXPECT_FALSE(window.undoEnabled);
    EXPECT_TRUE(window.redoEnabled);

    UndoManager->Redo();
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(Map(x, 5), 1) << x;
    EXPECT_TRUE(window.undoEnabled);
    EXPECT_FALSE(window.redoEnabled);
}

TEST_F(UndoTest, CellPaintedTwiceInAStrokeHasOneRecordWithItsFirstCodes) {
    Mode(2, 1);
    G->ObjectLeft = 1;  // object 23
    MapEditor->SetObjectCode(4, 4, 24);
    MapEditor->SetMapCode(4, 4, 90);
    // Each cell is visited twice. On the second visit (4, 4) already holds 23, so a second record,
    // or an overwritten first one, would hold 23 as the old code and Undo could no longer bring
    // back 24.
    Stroke(0, {{4, 4}, {5, 4}, {4, 4}, {5, 4}});
    ASSERT_EQ(UndoManager->Count(), 1);
    const auto& object = UndoManager->At(0);
    ASSERT_EQ(object.Records().size(), 2u);
    EXPECT_EQ(object.Planes(), 2);
    EXPECT_EQ(object.RecordKind(), 2);
    EXPECT_EQ(object.Records()[0].oldObjectCode, 24);
    EXPECT_EQ(object.Records()[0].newObjectCode, 23);
    // Recorded answers per cell with a set of flags. A cell of the stroke has both its before and
    // after codes, while (6, 4), which the stroke never touched, gives 0.
    EXPECT_EQ(object.Recorded(4, 4), kRecordedBefore | kRecordedAfter);
    EXPECT_EQ(object.Recorded(6, 4), 0);

    // Only the objects plane goes back; the walls plane stays as it is now.
    MapEditor->SetMapCode(4, 4, 1);
    UndoManager->Undo();
    EXPECT_EQ(Obj(4, 4), 24u);
    EXPECT_EQ(Obj(5, 4), 0u);
    EXPECT_EQ(Map(4, 4), 1);
}

// Position is the index of the last applied step, or -1 when none is applied. A, B and C stand at
// 0, 1 and 2, and two undos leave the position at 0. D goes in at index 1 and pushes B and C to 2
// and 3 instead of dropping them, hence a count of 4 and a redo that still works.
TEST_F(UndoTest, UndoTwiceThenPaintKeepsTheUndoneStepsRedoable) {
    Mode(1, 1);
    G->WallLeft = 1;
    Click(0, 0, 0);  // A
    G->WallLeft = 2;
    Click(0, 1, 0);  // B
    G->WallLeft = 3;
    Click(0, 2, 0);  // C: code 90
    UndoManager->Undo();
    UndoManager->Undo();
    EXPECT_EQ(UndoManager->Position(), 0);
    EXPECT_EQ(Map(1, 0), 0);

    G->WallLeft = 4;
    Click(0, 3, 0);  // D, inserted after A
    EXPECT_EQ(UndoManager->Count(), 4);
    EXPECT_EQ(UndoManager->Position(), 1);
    EXPECT_TRUE(window.redoEnabled);
    EXPECT_TRUE(window.undoEnabled);

    UndoManager->Redo();  // re-applies B, the step undone last
    EXPECT_EQ(Map(1, 0), 2);
    EXPECT_EQ(Map(2, 0), 0);
    UndoManager->Redo();  // then C
    EXPECT_EQ(Map(2, 0), 90);
    EXPECT_FALSE(window.redoEnabled);
    // WallLeft 4 stands for code 106 here, as 3 stands for 90. D's cell is untouched by the two
    // redos, which only write the cells of B and C.
    EXPECT_EQ(Map(3, 0), 106);

    // Position is 3 after the redos, so four undos reach -1 and pass B and C as well as the later
    // D. The four steps touch different cells, so the plane must end up all zero.
    for (int i = 0; i < 4; ++i)
        UndoManager->Undo();
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 0));
    EXPECT_FALSE(window.undoEnabled);
    UndoManager->Undo();  // nothing left: no effect
    EXPECT_EQ(UndoManager->Position(), -1);
}

TEST_F(UndoTest, FillWithThePresentCodeRecordsNothingButMarksTheMapsChanged) {
    Mode(1, 3);
    G->WallLeft = 1;
    // The whole plane already holds the code the click fills with, so the fill finds no cell to
    // change. The flags are cleared afterwards to keep this setup out of the checks.
    FillMap(1);
    ClearChangeFlags();
    Click(0, 10, 10);
    // The step is added even though it has no records. Undo and Redo must therefore cope with an
    // empty step and leave the plane as it is, which the end of the test checks.
    ASSERT_EQ(UndoManager->Count(), 1);
    EXPECT_TRUE(UndoManager->At(0).Records().empty());
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(G->Changed());
    EXPECT_TRUE(MapEditor->FullRedrawPending);

    UndoManager->Undo();
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 1));
    UndoManager->Redo();
    EXPECT_EQ(MapPlane(), std::vector<int>(4096, 1));
}

TEST_F(UndoTest, UndoOfAPasteRestoresBothPlanesOfTheWholeRectangle) {
    MapEditor->SetMapCode(1, 1, 5);
    MapEditor->SetObjectCode(1, 1, 23);
    MapEditor->SetMapCode(2, 1, 7);
    // A 2x2 piece whose top-left cell equals the level's.
    EClipboardObject piece(2, 2);
    piece.Cell(0, 0).MapCode = 5;
    piece.Cell(0, 0).ObjectCode = 23;
    piece.Cell(1, 0).MapCode = 9;
    piece.Cell(0, 1).ObjectCode = 24;
    G->PasteObject = &piece;
    G->SetPasteMode(true);
    MapEditor->MapMouseMove(1, 1);
    // Copied after paste mode is on and the mouse has moved, so the comparison after Undo covers
    // the click alone.
    const auto beforeMap = MapPlane();
    const auto beforeObj = ObjectPlane();
    Click(0, 1, 1);
    // Cell takes the column first: piece cell (1, 0) lands on (2, 1) and replaces the 7 there, and
    // piece cell (0, 1) lands on (1, 2).
    EXPECT_EQ(Map(2, 1), 9);
    EXPECT_EQ(Obj(1, 2), 24u);
    ASSERT_EQ(UndoManager->Count(), 1);
    const auto& object = UndoManager->At(0);
    EXPECT_EQ(object.RecordKind(), 1);
    EXPECT_EQ(object.Planes(), 3);
    // All four cells are recorded, including (1, 1), which held 5 and 23 before the paste and
    // holds them after it. A paste differs in this from a fill, which leaves unchanged cells out.
    EXPECT_EQ(object.Records().size(), 4u);

    UndoManager->Undo();
    EXPECT_EQ(MapPlane(), beforeMap);
    EXPECT_EQ(ObjectPlane(), beforeObj);
    UndoManager->Redo();
    EXPECT_EQ(Map(1, 1), 5);
    EXPECT_EQ(Obj(1, 1), 23u);
    EXPECT_EQ(Map(2, 1), 9);
    EXPECT_EQ(Map(1, 2), 0);
    EXPECT_EQ(Obj(1, 2), 24u);
}

TEST_F(UndoTest, UndoAfterSavingMarksTheMapsChangedAgain) {
    Mode(1, 1);
    G->WallLeft = 2;
    Click(0, 0, 0);
    // Only the flags are cleared and the history stays, so the step can still be undone. Undo then
    // takes the map away from what was saved, and the flags must say so.
    G->SetChanged(false);  // what a successful save leaves
    UndoManager->Undo();
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_TRUE(G->Changed());
}

TEST_F(UndoTest, EachLevelKeepsItsHistoryAndASwitchOutsideTheLevelsIsRefused) {
    Mode(1, 1);
    G->WallLeft = 2;
    Click(0, 0, 0);
    ASSERT_TRUE(window.undoEnabled);
    // Levels 0 and 2 are accepted below, so -1 and 3 lie just outside the range. A refused switch
    // must leave both the current level and its history alone.
    for (int refused : {-1, 3, 100}) {
        EXPECT_FALSE(MapEditor->SetCurrentLevel(refused)) << refused;
        EXPECT_EQ(Manager->Levels.CurrentLevel, 0);
        EXPECT_EQ(UndoManager->Count(), 1);
    }
    // Taken before the switch, to show that the switch itself refreshes the window's undo and redo
    // actions.
    const int updates = window.actionUpdates;
    EXPECT_TRUE(MapEditor->SetCurrentLevel(2));
    EXPECT_EQ(Manager->Levels.CurrentLevel, 2);
    EXPECT_EQ(UndoManager->Count(), 0);
    EXPECT_FALSE(window.undoEnabled);
    EXPECT_FALSE(window.redoEnabled);
    EXPECT_GT(window.actionUpdates, updates);
    // The edit stayed on level 0 and edits now go to level 2, into level 2's history.
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(0, 0, 0), 2);
    Click(0, 5, 5);
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 2), 2);
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 0), 0);
    ASSERT_EQ(UndoManager->Count(), 1);
    // Back on level 0 its own step is there to undo, and level 2's waits.
    EXPECT_TRUE(MapEditor->SetCurrentLevel(0));
    EXPECT_TRUE(window.undoEnabled);
    UndoManager->Undo();
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(0, 0, 0), 0);
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 2), 2);
    EXPECT_TRUE(MapEditor->SetCurrentLevel(2));
    EXPECT_TRUE(window.undoEnabled);
    UndoManager->Undo();
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 2), 0);
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(0, 0, 0), 0);
    // Connecting again forgets every level's history, the kept ones too.
    UndoManager->Redo();
    // Level 2 is current here and level 0's history is set aside with one undone step. The count
    // read after switching back is thus level 0's own and shows that the clearing reached it.
    MapEditor->ClearHistory();
    EXPECT_TRUE(MapEditor->SetCurrentLevel(0));
    EXPECT_EQ(UndoManager->Count(), 0);
}

TEST_F(UndoTest, ConnectingClearsTheHistory) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    // The game is connected from a temporary copy, so the connection works on that folder and not
    // on the shared test data.
    dir.CopyFrom(SharewareDir());
    Mode(1, 1);
    G->WallLeft = 2;
    Click(0, 0, 0);
    ASSERT_EQ(UndoManager->Count(), 1);
    G->AutoDetectGame = true;
    ASSERT_TRUE(Manager->Connect(dir.path().string()));
    EXPECT_EQ(UndoManager->Count(), 0);
    EXPECT_FALSE(window.undoEnabled);
    EXPECT_FALSE(UndoManager->CanUndo());
    // Disconnects while the temporary folder still exists, as dir is destroyed only when the test
    // returns.
    Manager->Disconnect();
}

}  // namespace
