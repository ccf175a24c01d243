// SPDX-License-Identifier: GPL-3.0-or-later
// In German, no text of the editor's own stays English: every page, dialog and menu is walked
// once in English and once in German, and texts that stay the same are listed unless they are
// the same in both languages.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <set>

#include "UiTestSupport.h"
#include "ui/Translations.h"

namespace {

// Texts that German writes as English does: names, units and words both languages share.
const std::set<QString> kSameInGerman = {
    "\"Bring 'em on!\"",
    "\"I am Death incarnate!\"",  // the game's own names of its difficulties
    "&Cool!",
    "Chunk:",
    "Demos:",
    "Normal",
    "SOD",
    "WL1",
    "WL6",
    "ToolBar1",
    "OK",
    "&OK",
    "Info",
    "Test",
    "Quorvik",
    "Level:",
    "Index:",
    "Symbol",
    "ID",
    "Position",
    "Demos",
    "Sprites",
    "Name:",
    "DOSBox",
    "Baby",
    "Layout-Editor",
    "Endart/ReadThis!",
    "Info...",
    "E&xtra",
    "GAMEMAPS:",
    "VGAGRAPH:",
    "VSWAP:",
    "AUDIOT:",
    "USR",
    "X:",
    "Y:",
    "Spear Of Destiny",
    "Wolfenstein 3D",
};

void Collect(const QWidget* root, std::set<QString>& texts) {
    const auto add = [&](const QString& t) {
        if (t.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
            texts.insert(t);
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (const auto* l = qobject_cast<const QLabel*>(w))
            add(l->text());
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            add(b->text());
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            add(g->title());
        else if (const auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i));
        if (!w->toolTip().isEmpty())
            add(w->toolTip());
    }
    for (const QAction* a : root->findChildren<QAction*>()) {
        add(a->text());
        add(a->statusTip());
    }
}

class GermanCoverage : public WindowTest {
protected:
    std::set<QString> Walk() {
        ConnectShareware();
        std::set<QString> texts;
        Collect(window.get(), texts);
        window->ViewControl->setCurrentWidget(window->ViewEdit);
        QTest::qWait(20);
        Collect(window.get(), texts);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window.get())
                Collect(top, texts);
        return texts;
    }
};

}  // namespace

TEST_F(GermanCoverage, NoTextOfTheEditorStaysEnglish) {
    REQUIRE_SHAREWARE();
    const std::set<QString> english = Walk();
    window.reset();
    ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    WindowTest::SetUp();
    const std::set<QString> german = Walk();
    InstallTranslations(QLocale(QLocale::English));
    QStringList untranslated;
    // Data rather than texts: paths, recent folders, versions, level names, layout commands.
    const QRegularExpression data(QStringLiteral("^(&\\d |/|\\^|Version: )|^Wolf1 "));
    for (const QString& t : german)
        if (english.count(t) && !kSameInGerman.count(t) && !data.match(t).hasMatch())
            untranslated << t;
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral("\n")).toStdString();
}
