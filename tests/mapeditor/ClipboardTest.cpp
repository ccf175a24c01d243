// SPDX-License-Identifier: GPL-3.0-or-later
#include <regex>

#include "mapeditor/EditorFixture.h"
#include "mapeditor/MapActions.h"
#include "mapeditor/MapEditor.h"

namespace {

using ClipboardTest = EditorTest;

// Records which pieces got a preview drawn.
class CountingRenderer : public IClipboardPreviewRenderer {
public:
    // Stores the piece's address and gives it an image of 7 pixels per cell, so a piece of 10 by 5
    // cells gets one of 70 by 35.
    void RenderPreview(EClipboardObject& piece) override {
        rendered.push_back(&piece);
        piece.preview = std::make_unique<QImage>(7 * piece.Width(), 7 * piece.Height(), QImage::Format_RGB32);
    }
    // Pointers in the order of the drawing calls. They own nothing and serve only to compare
    // identity.
    std::vector<const EClipboardObject*> rendered;
};

// Drags with the left button from the first corner to the second; both corner cells belong to the
// selection, and they may come in either order. The tool stays at 4 afterwards.
void Select(int x0, int y0, int x1, int y1) {
    G->Tool = 4;
    MapEditor->MapMouseDown(0, x0, y0);
    MapEditor->MapMouseMove(x1, y1);
    MapEditor->MapMouseUp();
}

TEST_F(ClipboardTest, CopyTakesTheSelectionWhicheverWayItWasDragged) {
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // 64y + x differs for every cell, so a shifted or transposed copy shows up. The object
            // code x * y is symmetric and could not reveal a transposition alone.
            MapEditor->SetMapCode(x, y, 64 * y + x);
            MapEditor->SetObjectCode(x, y, static_cast<unsigned>(x * y));
        }
    CountingRenderer renderer;
    // The manager keeps a pointer to a local object, so it is set back to null once the copies are
    // made.
    ClipboardManager->PreviewRenderer = &renderer;
    Select(3, 4, 12, 8);
    CopyExecute();
    EXPECT_FALSE(G->HasSelection());
    EXPECT_TRUE(G->ClipboardFilled());
    // The same rectangle from the opposite corner. Columns 3 to 12 and rows 4 to 8 must again give
    // 10 by 5 cells.
    Select(12, 8, 3, 4);
    CopyExecute();
    ClipboardManager->PreviewRenderer = nullptr;

    ASSERT_EQ(ClipboardManager->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EClipboardObject& piece = ClipboardManager->Object(i);
        ASSERT_EQ(piece.Width(), 10);
        ASSERT_EQ(piece.Height(), 5);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 10; ++x) {
                // Cell (0, 0) of the piece is level cell (3, 4): map code 64 * 4 + 3 = 259, object
                // code 3 * 4 = 12.
                EXPECT_EQ(piece.Cell(x, y).MapCode, 64 * (4 + y) + 3 + x);
                EXPECT_EQ(piece.Cell(x, y).ObjectCode, static_cast<unsigned>((3 + x) * (4 + y)));
            }
        // The time differs from run to run, so only its form can be matched.
        EXPECT_TRUE(
            std::regex_match(piece.description, std::regex("Selection copied at: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
            << piece.description;
        // Compared by address: drawing call i must have received the very object the manager now
        // holds at index i.
        EXPECT_EQ(renderer.rendered[static_cast<std::size_t>(i)], &piece);
        EXPECT_EQ(piece.preview->size(), QSize(70, 35));
    }
    EXPECT_EQ(MapPlane()[0], 0) << "copy leaves the level";
}

TEST_F(ClipboardTest, OneCellSelectionGivesAOneByOnePiece) {
    MapEditor->SetMapCode(63, 63, 5);
    Select(63, 63, 63, 63);
    ClipboardManager->AddNewClipboardObject();
    EClipboardObject& piece = ClipboardManager->Object(0);
    EXPECT_EQ(piece.Width(), 1);
    EXPECT_EQ(piece.Height(), 1);
    EXPECT_EQ(piece.Cell(0, 0).MapCode, 5);
}

TEST_F(ClipboardTest, CutCopiesThenDeletes) {
    MapEditor->SetMapCode(2, 2, 90);
    MapEditor->SetObjectCode(2, 2, 23);
    // Deleting writes this wall choice into the map plane, so 106 marks the cells that were
    // deleted.
    G->WallLeft = 4;  // 106
    Select(1, 1, 2, 2);
    CutExecute();
    ASSERT_EQ(ClipboardManager->Count(), 1);
    // The selection starts at (1, 1), so piece cell (1, 1) is level cell (2, 2). Finding 90 and
    // not 106 proves the copy was taken before the delete.
    EXPECT_EQ(ClipboardManager->Object(0).Cell(1, 1).MapCode, 90);
    EXPECT_EQ(Map(2, 2), 106);
    EXPECT_EQ(Obj(2, 2), 0u);
    EXPECT_FALSE(G->HasSelection());
}

TEST_F(ClipboardTest, ImportedLevelsAreNamedByTheirSource) {
    std::vector<std::uint16_t> plane0(4096), plane1(4096);
    for (int k = 0; k < 4096; ++k) {
        // One plane counts up and the other down, so swapped planes would be noticed.
        plane0[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(k);
        plane1[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(4096 - k);
    }
    ClipboardManager->AddNewFromLVL(plane0.data(), plane1.data(), "/a/b.lvl", 3);
    // With map number -1 the description takes the floor file wording and carries no number.
    ClipboardManager->AddNewFromLVL(plane0.data(), plane1.data(), "/a/c.flr", -1);
    EXPECT_EQ(ClipboardManager->Descriptions(), (std::vector<std::string>{"Imported map from '/a/b.lvl', map #3",
                                                                          "Imported map from floor file '/a/c.flr'"}));
    EClipboardObject& piece = ClipboardManager->Object(0);
    ASSERT_EQ(piece.Width(), 64);
    // The source is read column by column: (2, 5) is word 133. Reading it row by row would give
    // 322.
    EXPECT_EQ(piece.Cell(2, 5).MapCode, 64 * 2 + 5) << "word 64x + y";
    EXPECT_EQ(piece.Cell(2, 5).ObjectCode, 4096u - (64 * 2 + 5));
    EXPECT_TRUE(G->ClipboardFilled());
}

TEST_F(ClipboardTest, PasteLastFloatsTheNewestPieceAtTheTopLeft) {
    Select(0, 0, 4, 1);
    ClipboardManager->AddNewClipboardObject();
    // The second piece is 3 by 7 against 5 by 2 for the first, so the right and bottom edges below
    // tell which one was pasted.
    Select(0, 0, 2, 6);
    ClipboardManager->AddNewClipboardObject();
    ClipboardManager->PasteLast();
    EXPECT_TRUE(G->PasteMode());
    EXPECT_EQ(G->PasteObject, &ClipboardManager->Object(1));
    EXPECT_EQ(G->SelLeft, 0);
    EXPECT_EQ(G->SelTop, 0);
    EXPECT_EQ(G->SelRight, 2);
    EXPECT_EQ(G->SelBottom, 6);
    EXPECT_EQ(window.pasteModeCalls, (std::vector<bool>{true}));
    // The clipboard is filled, yet pasting stays disabled while a piece floats.
    EXPECT_FALSE(ComputeMapActionStates(CurrentMapActionInput()).Paste);
}

TEST_F(ClipboardTest, RemovingTheFloatingOrLastPieceIsSafe) {
    Select(0, 0, 1, 1);
    ClipboardManager->AddNewClipboardObject();
    // Adding the same selection again gives a second piece; duplicates are not merged.
    ClipboardManager->AddNewClipboardObject();
    ClipboardManager->StartPaste(0);
    ClipboardManager->Remove(5);  // no such piece
    // This is the piece being pasted. Paste mode has to end with it, or PasteObject would still
    // refer to a removed piece.
    ClipboardManager->Remove(0);
    EXPECT_FALSE(G->PasteMode());
    EXPECT_EQ(G->PasteObject, nullptr);
    EXPECT_TRUE(G->ClipboardFilled());
    Click(0, 10, 10);  // no longer places anything
    EXPECT_EQ(UndoManager->Count(), 0);
    // The remaining piece has moved up to index 0.
    ClipboardManager->Remove(0);
    EXPECT_EQ(ClipboardManager->Count(), 0);
    EXPECT_FALSE(G->ClipboardFilled());
    ClipboardManager->PasteLast();  // empty: nothing
    EXPECT_FALSE(G->PasteMode());

    ClipboardManager->AddNewClipboardObject();
    ClipboardManager->PasteLast();
    ClipboardManager->Clear();
    EXPECT_FALSE(G->PasteMode());
    EXPECT_FALSE(G->ClipboardFilled());
}

TEST_F(ClipboardTest, RenderAllDrawsEveryPreviewAndAlwaysHidesTheWaitWindow) {
    // All three calls write to one log, so their order can be compared as well as their arguments.
    struct Wait : IClipboardWaitWindow {
        void Show(const std::string& text, int maximum) override {
            log.push_back(text + "/" + std::to_string(maximum));
        }
        void SetPosition(int p) override { log.push_back(std::to_string(p)); }
        void Hide() override { log.emplace_back("hide"); }
        std::vector<std::string> log;
    } wait;
    CountingRenderer renderer;
    ClipboardManager->WaitWindow = &wait;
    // With no pieces the window is never shown, but the hide call still comes.
    ClipboardManager->RenderAll();
    EXPECT_EQ(wait.log, (std::vector<std::string>{"hide"}));
    Select(0, 0, 1, 1);
    ClipboardManager->AddNewClipboardObject();
    ClipboardManager->AddNewClipboardObject();
    // Set only after both pieces were added, so the two drawings counted below come from
    // RenderAll.
    ClipboardManager->PreviewRenderer = &renderer;
    wait.log.clear();
    ClipboardManager->RenderAll();
    // Two pieces give a maximum of 2 and the zero-based positions 0 and 1.
    EXPECT_EQ(wait.log, (std::vector<std::string>{"Rendering clipboard.../2", "0", "1", "hide"}));
    EXPECT_EQ(renderer.rendered.size(), 2u);
    ClipboardManager->WaitWindow = nullptr;
    ClipboardManager->PreviewRenderer = nullptr;
}

}  // namespace
