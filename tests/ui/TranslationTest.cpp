// SPDX-License-Identifier: GPL-3.0-or-later
// The editor in German: its menus, dialogs and messages and Qt's own buttons; and the translation
// files complete and up to date with the code.
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <map>

#include "UiTestSupport.h"
#include "support/RunCommand.h"
#include "ui/TOpenFileForm.h"
#include "ui/Translations.h"

namespace {

// Runs the editor in German and checks what its widgets show, then checks the .ts translation
// files as plain data. The fixture installs the German translation before the base set-up and puts
// English back after the base tear-down. The file tests need no window: ReadTs turns a .ts file
// into entries of source, translation and unfinished mark. The completeness test has lupdate
// extract the marked texts from src into a scratch file, then looks up each extracted source in
// the committed German file.
class GermanTest : public WindowTest {
protected:
    void SetUp() override {
        // This comes before the base set-up, so that texts looked up while the base prepares its
        // widgets are already German. A failed install leaves SetUp here, before the base has run.
        ASSERT_TRUE(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)))
            << "quorvik_de.qm is built into bin/translations";
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        // Later tests in the same process compare English texts, so the language must not stay
        // German.
        InstallTranslations(QLocale(QLocale::English));
    }
};

QStringList MenuTitles(const QMenuBar* bar) {
    QStringList titles;
    // The text of an action keeps its mnemonic mark, which is why the expected titles read
    // "&Datei" and not "Datei".
    for (const QAction* menu : bar->actions())
        titles << menu->text();
    return titles;
}

struct TsEntry {
    QString source;
    QString translation;
    bool unfinished = false;
};

// Pairs elements by document order: a source element opens an entry and the translation after it
// fills the last one. Contexts are dropped, so a text used in two contexts gives two entries.
std::vector<TsEntry> ReadTs(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<TsEntry> entries;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            entries.push_back({xml.readElementText(), {}, false});
        } else if (xml.name() == QLatin1String("translation") && !entries.empty()) {
            // The attribute is read first, because readElementText() moves the reader on to the
            // closing tag.
            entries.back().unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            entries.back().translation = xml.readElementText();
        }
    }
    // atEnd() is also true after a parse error, so a broken file would otherwise pass as a shorter
    // list.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

QStringList TsFiles() {
    return QDir(QStringLiteral(QUORVIK_SOURCE_DIR "/data/translations"))
        .entryList({QStringLiteral("*.ts")}, QDir::Files);
}

}  // namespace

TEST_F(GermanTest, MenusDialogsMessagesAndQtsOwnButtonsAreGerman) {
    EXPECT_EQ(MenuTitles(window->menuBar()).mid(0, 5),
              (QStringList{"&Datei", "&Karte", "&Level", "&Bearbeiten", "&Ansicht"}));
    EXPECT_EQ(window->findChild<QAction*>("RenameLevel")->text(), QString::fromUtf8("Umbenennen\u2026"));
    EXPECT_EQ(window->Action("Connect")->text(), "Verbinden");
    EXPECT_EQ(window->Action("Save_all")->statusTip(),
              "Alle Änderungen speichern, auch an Karten, Grafiken und Klängen");

    // Armed before exec(), which does not return until the dialog is closed; reject() in the
    // callback ends it.
    WhenModal<TOpenFileForm>([](TOpenFileForm* d) {
        EXPECT_EQ(d->windowTitle(), "Verbinden");
        EXPECT_EQ(d->AutoDetect->text(), "Automatisch erkennen");
        EXPECT_EQ(d->BitBtn2->text(), "&Abbrechen");
        QTest::mouseClick(d->UserDefined, Qt::LeftButton, {}, QPoint(4, d->UserDefined->height() / 2));
        d->Edit1->clear();
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);  // no level count: the refusal
        d->reject();
    });
    OpenFileForm->exec();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "Bitte die Anzahl der Level Ihres Spiels eingeben (1 bis 999).");

    QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Ja") << "Qt's own translation (qt6-translations-l10n)";
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Nein");
}

TEST(TranslationFiles, EveryEntryIsTranslatedOrMarkedUnfinished) {
    // Without any file the loop below would check nothing and pass.
    ASSERT_FALSE(TsFiles().isEmpty());
    for (const QString& name : TsFiles()) {
        const std::vector<TsEntry> entries = ReadTs(QStringLiteral(QUORVIK_SOURCE_DIR "/data/translations/") + name);
        EXPECT_FALSE(entries.empty()) << name.toStdString();
        for (const TsEntry& e : entries)
            EXPECT_TRUE(e.unfinished || !e.translation.isEmpty())
                << name.toStdString() << ": " << e.source.toStdString();
    }
}

// Every text the code marks is in the German file, translated: a new text without its German
// fails here (scripts/update-translations.sh takes it into the file).
TEST(TranslationFiles, TheGermanFileIsCompleteForTheCode) {
    const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
    if (!QFile::exists(lupdate))
        GTEST_SKIP() << "lupdate is missing (qt6-l10n-tools)";
    QTemporaryDir scratch;
    const QString ts = scratch.filePath(QStringLiteral("current.ts"));
    // The output goes to the scratch folder, so the run leaves the committed translations
    // unchanged.
    const CommandRun run = RunCommand("cd " QUORVIK_SOURCE_DIR " && " + lupdate.toStdString() +
                                      " -silent -locations none -extensions cpp,h src -ts " + ts.toStdString());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The values point into the vector committed, which must stay alive and unchanged while the
    // map is used. The key is the source text alone; of repeated sources the last entry counts.
    std::map<QString, const TsEntry*> german;
    const std::vector<TsEntry> committed = ReadTs(
        QStringLiteral(QUORVIK_SOURCE_DIR "/data/translations/quorvik_de.ts"));
    for (const TsEntry& e : committed)
        german[e.source] = &e;
    const std::vector<TsEntry> current = ReadTs(ts);
    // Guards against a run that extracts next to nothing, which would leave the loop with too
    // little to check.
    EXPECT_GT(current.size(), 300u);
    for (const TsEntry& e : current) {
        const auto it = german.find(e.source);
        EXPECT_TRUE(it != german.end() && !it->second->unfinished && !it->second->translation.isEmpty())
            << "no German for: " << e.source.toStdString();
    }
}
