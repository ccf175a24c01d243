// Helpers for the window tests: answering modal dialogs, a window fixture, recorded launches.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "support/TestData.h"
#include "ui/TForm1.h"

// Runs `act` on the next modal dialog of type T as soon as it is shown (as a user would).
template <typename T>
void WhenModal(std::function<void(T*)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// Clicks the farewell window's button once it appears.
void AnswerFarewell();

// Opens the object type tables from a copy of the program's in `folder`, so that a test's edits
// never reach the build's tables.
void UseScratchTables(const fs::path& folder);

// An 8-bit BMP whose pixel (x, y) is `index(x, y)`, with the game palette as its colour table.
void WriteIndexedBmp(const fs::path& file, int width, int height, const std::function<int(int, int)>& index);
// A 24-bit BMP of one colour.
void WriteTrueColourBmp(const fs::path& file, int width, int height);

// A shown main window with recorded message boxes and program launches.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Connects a scratch copy of the shareware folder through ConnectAtStart.
    void ConnectShareware();
    // Closes the window through the File menu's Exit entry, answering the farewell window.
    void ExitByMenu();
    std::vector<std::string> EnabledActions() const;

    platform::ScopedMessageRecorder messages;
    std::vector<platform::LaunchRequest> launches;
    std::unique_ptr<TForm1> window;
    TempDir game;
};

// A window test that reaches the pages' controls by their names.
class PageTest : public WindowTest {
protected:
    template <typename T>
    T* Child(const char* name) {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void Click(const char* name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    QString Text(const char* label) { return Child<QLabel>(label)->text(); }
};
