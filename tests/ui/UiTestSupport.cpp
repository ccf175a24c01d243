// SPDX-License-Identifier: GPL-3.0-or-later
#include "UiTestSupport.h"

#include <QAction>
#include <QImage>
#include <QPushButton>

#include "lifecycle/DisplayPalette.h"
#include "mapeditor/TableSchema.h"
#include "mapeditor/TypesManager.h"
#include "platform/GameFile.h"
#include "ui/ActionTable.h"
#include "ui/TForm3.h"

// Backs the window tests with helpers that answer a modal window, copy the type tables and write
// BMP files, and with the fixture around one main window. SetUp routes program launches into a
// list before the window exists, ConnectShareware then points the window at a scratch copy of the
// game, and TearDown destroys the window before it takes the launch recorder away.
void AnswerFarewell() {
    WhenModal<TForm3>(
        [](TForm3* farewell) { QTest::mouseClick(farewell->findChild<QPushButton*>("Button1"), Qt::LeftButton); });
}

void UseScratchTables(const fs::path& folder) {
    const char* files[] = {tables::kTypesFile,        tables::kSymbolsFile,      tables::kFloorFile,
                           tables::kTemplateFiles[0], tables::kTemplateFiles[1], tables::kTemplateFiles[2]};
    // copy_file throws when the target exists, so `folder` has to be there already and must not
    // hold these tables yet.
    for (const char* file : files)
        fs::copy_file(fs::path(G->ProgramDir) / file, folder / file);
    ASSERT_TRUE(TypesManager->OpenTables(folder.string()));
}

void WriteIndexedBmp(const fs::path& file, int width, int height, const std::function<int(int, int)>& index) {
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> palette;
    // QRgb keeps alpha in its top byte, so a palette entry 0x112233 is stored as the opaque
    // 0xFF112233.
    for (std::uint32_t c : kDisplayColors)
        palette.push_back(0xFF000000u | c);
    image.setColorTable(palette);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, static_cast<uint>(index(x, y)));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
}

void WriteTrueColourBmp(const fs::path& file, int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(qRgb(200, 30, 30));
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "BMP"));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
    ASSERT_EQ(bytes.at(28), 24);  // a 24-bit file, as the refusal needs
}

void WindowTest::SetUp() {
    platform::SetLauncher([this](const platform::LaunchRequest& r) {
        launches.push_back(r);
        return true;
    });
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void WindowTest::TearDown() {
    // The launcher's lambda holds this fixture, so it stays installed until the window that may
    // call it is gone.
    window.reset();
    platform::SetLauncher({});
    platform::ClearFileFaults();
}

void WindowTest::ConnectShareware() {
    ASSERT_FALSE(SharewareDir().empty());
    game.CopyFrom(SharewareDir());
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    // The keyboard comes back from the progress window asynchronously.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }, 2000));
}

void WindowTest::ExitByMenu() {
    // The answer is armed first, because trigger() may not return until the farewell window has
    // been closed.
    AnswerFarewell();
    window->findChild<QAction*>("Exit1")->trigger();
}

std::vector<std::string> WindowTest::EnabledActions() const {
    std::vector<std::string> names;
    for (const ActionRow& row : ActionTable())
        if (window->Action(row.name)->isEnabled())
            names.emplace_back(row.name);
    return names;
}
