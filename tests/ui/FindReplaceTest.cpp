// SPDX-License-Identifier: GPL-3.0-or-later
// Edit → Find and replace driven through its dialog on a scratch copy of the shareware game.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "mapeditor/MapEditor.h"
#include "ui/FindReplaceDialog.h"

namespace {

class FindReplaceTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware data not found";
        ConnectShareware();
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        window->findChild<QAction*>("FindReplace")->trigger();
        dialog = window->findChild<TFindReplaceDialog*>("FindReplaceDialog");
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
    }
    // Sets the dialog's fields as a user does.
    void Ask(int plane, int from, int to, int scope, int with = 0) {
        dialog->PlaneBox->setCurrentIndex(plane);
        dialog->ToCode->setValue(65535);
        dialog->FromCode->setValue(from);
        dialog->ToCode->setValue(to);
        dialog->ScopeBox->setCurrentIndex(scope);
        dialog->ReplaceWith->setValue(with);
    }
    void Press(const char* button) { QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton); }
    // Cells of `level` whose walls/floor code (plane 1) or object code is in low..high.
    static int Count(int level, int plane, unsigned low, unsigned high) {
        int n = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const unsigned code = plane == 1 ? static_cast<unsigned>(Manager->Levels.Maps->GetMapCode(x, y, level))
                                                 : Manager->Levels.Maps->GetObjectCode(x, y, level);
                n += code >= low && code <= high;
            }
        return n;
    }

    TFindReplaceDialog* dialog = nullptr;
};

TEST_F(FindReplaceTest, ReplacingWallEightBySeventeenEverywhereIsOneUndoStepPerLevel) {
    std::vector<int> eights;
    int total = 0;
    for (int level = 0; level < 10; ++level) {
        eights.push_back(Count(level, 1, 8, 8));
        total += eights.back();
    }
    ASSERT_GT(total, 0) << "the shareware levels use wall 8";
    const int seventeens = Count(4, 1, 17, 17);
    Ask(0, 8, 8, 2, 17);
    Press("FindButton");
    EXPECT_EQ(dialog->Results->count(), total);
    EXPECT_EQ(dialog->Summary->text(), QStringLiteral("%1 cells found.").arg(total));
    Press("ReplaceButton");
    EXPECT_EQ(dialog->Summary->text().toStdString(),
              std::to_string(total) + " cells changed in " +
                  std::to_string(std::count_if(eights.begin(), eights.end(), [](int n) { return n > 0; })) +
                  " levels; Undo takes back one level at a time.");
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(Count(level, 1, 8, 8), 0) << level;
    EXPECT_EQ(Manager->Levels.CurrentLevel, 0) << "the level shown stays";
    EXPECT_TRUE(G->MapsChanged());
    // Undo on level 4 brings back its eights only.
    ASSERT_GT(eights[4], 0);
    window->Action("NextLevel")->trigger();
    for (int i = 0; i < 3; ++i)
        window->Action("NextLevel")->trigger();
    ASSERT_EQ(Manager->Levels.CurrentLevel, 4);
    ASSERT_TRUE(window->Action("Undo")->isEnabled());
    window->Action("Undo")->trigger();
    EXPECT_EQ(Count(4, 1, 8, 8), eights[4]);
    EXPECT_EQ(Count(4, 1, 17, 17), seventeens);
    EXPECT_FALSE(window->Action("Undo")->isEnabled()) << "one step for the level";
    for (int level : {0, 3, 5})
        EXPECT_EQ(Count(level, 1, 8, 8), 0) << level;
}

TEST_F(FindReplaceTest, FindsARangeInTheScopeAskedAndAClickShowsTheCell) {
    // A range of object codes on this level.
    Ask(1, 23, 70, 1);
    Press("FindButton");
    const int statics = Count(0, 2, 23, 70);
    ASSERT_GT(statics, 0);
    EXPECT_EQ(dialog->Results->count(), statics);
    // The selection holds only part of them.
    G->SelLeft = 0;
    G->SelTop = 0;
    G->SelRight = 31;
    G->SelBottom = 63;
    G->SetHasSelection(true);
    int inSelection = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            const unsigned code = Manager->Levels.Maps->GetObjectCode(x, y, 0);
            inSelection += code >= 23 && code <= 70;
        }
    Ask(1, 23, 70, 0);
    Press("FindButton");
    EXPECT_EQ(dialog->Results->count(), inSelection);
    EXPECT_LT(inSelection, statics);
    // Without a selection the selection holds nothing.
    G->SetHasSelection(false);
    Press("FindButton");
    EXPECT_EQ(dialog->Results->count(), 0);
    // Every level: a click on a cell of level 6 shows level 6 with the cell selected.
    Ask(1, 23, 70, 2);
    Press("FindButton");
    int row = 0;
    while (row < dialog->Results->count() &&
           dialog->Results->item(row)->text().startsWith(QStringLiteral("Level 6,")) == false)
        ++row;
    ASSERT_LT(row, dialog->Results->count());
    const QString text = dialog->Results->item(row)->text();
    QListWidgetItem* item = dialog->Results->item(row);
    QTest::mouseClick(dialog->Results->viewport(), Qt::LeftButton, {}, dialog->Results->visualItemRect(item).center());
    EXPECT_EQ(Manager->Levels.CurrentLevel, 6);
    ASSERT_TRUE(G->HasSelection());
    EXPECT_EQ(text, QStringLiteral("Level 6, X %1, Y %2: code %3")
                        .arg(G->SelLeft)
                        .arg(G->SelTop)
                        .arg(Manager->Levels.Maps->GetObjectCode(G->SelLeft, G->SelTop, 6)));
    // Replacing by the code a cell already holds changes nothing and adds no step.
    Ask(0, 1, 1, 1, 1);
    Press("ReplaceButton");
    EXPECT_EQ(dialog->Summary->text(),
              QStringLiteral("0 cells changed in 0 levels; Undo takes back one level at a time."));
    EXPECT_FALSE(window->Action("Undo")->isEnabled());
}

// The game's own rule for its actors: codes base..base+3 (one per direction) at the easiest
// difficulties, and the same 36 and 72 codes further on for the harder ones.
bool StandingGuard(unsigned code) {
    for (unsigned step : {0u, 36u, 72u})
        if (code >= 108 + step && code <= 111 + step)
            return true;
    return false;
}

TEST_F(FindReplaceTest, AGuardKindFindsEveryDirectionAndDifficultyOfIt) {
    int here = 0, everywhere = 0;
    for (int level = 0; level < 10; ++level)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool guard = StandingGuard(Manager->Levels.Maps->GetObjectCode(x, y, level));
                everywhere += guard;
                here += guard && level == 0;
            }
    ASSERT_GT(here, 0) << "level 1 has standing guards";
    const int kind = dialog->KindBox->findText(QStringLiteral("Guard, any direction and difficulty (12 codes)"));
    ASSERT_GT(kind, 0);
    EXPECT_GT(dialog->KindBox->findText(QStringLiteral("Dead guard (code 124)")), 0);
    Ask(0, 0, 0, 1, 116);
    dialog->KindBox->setCurrentIndex(kind);
    EXPECT_EQ(dialog->PlaneBox->currentIndex(), 1) << "a guard kind is in the objects plane";
    EXPECT_FALSE(dialog->FromCode->isEnabled());
    Press("FindButton");
    EXPECT_EQ(dialog->Results->count(), here);
    dialog->ScopeBox->setCurrentIndex(2);
    Press("FindButton");
    EXPECT_EQ(dialog->Results->count(), everywhere);
    // Each found cell holds a standing guard.
    for (int row = 0; row < dialog->Results->count(); ++row) {
        const QList<QVariant> cell = dialog->Results->item(row)->data(Qt::UserRole).toList();
        ASSERT_TRUE(
            StandingGuard(Manager->Levels.Maps->GetObjectCode(cell[1].toInt(), cell[2].toInt(), cell[0].toInt())));
    }
    // Replaced by officers on this level only; the walls plane takes the kind away again.
    const int officers = Count(0, 2, 116, 116);
    dialog->ScopeBox->setCurrentIndex(1);
    Press("ReplaceButton");
    EXPECT_EQ(Count(0, 2, 116, 116), officers + here);
    Press("FindButton");
    EXPECT_EQ(dialog->Results->count(), 0);
    dialog->PlaneBox->setCurrentIndex(0);
    EXPECT_EQ(dialog->KindBox->currentIndex(), 0);
    EXPECT_TRUE(dialog->FromCode->isEnabled());
}

}  // namespace
