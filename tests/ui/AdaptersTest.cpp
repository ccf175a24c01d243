// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog adapter, the command line and the application's error box.
#include <QFontMetrics>
#include <QMessageBox>
#include <fstream>

#include "UiTestSupport.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/QtMessageSink.h"
#include "ui/TypeDialogs.h"
#include "ui/CommandLine.h"

// Drives the widget adapters and the argument parser with scripted or tabulated input and compares
// what comes back. The file dialog test swaps in a recorder, so no dialog opens, while the message
// box tests open a real box. Show blocks until its box closes, so each of those tests registers a
// WhenModal handler first and lets it measure or answer the box from inside the call. The parser
// tests feed argument lists to ParseEditorOptions, which returns an error text, empty on success,
// and fills an EditorOptions.
TEST(FileDialogAdapter, FiltersBecomeQtFilters) {
    // Input is label and pattern pairs split by '|', and semicolons between patterns become
    // spaces. The pattern list is appended in parentheses unless the label already ends with
    // exactly that list: "256-color Bitmaps (*.bmp)" stays as it is, "Bitmap files (*.bmp) 4-Bit"
    // has it only in the middle and gains a second one, and "Level (*.lvl)" gains "(*.lvl *.flr)"
    // because the lists differ.
    const std::pair<const char*, const char*> cases[] = {
        {"Bitmap files (*.bmp) 4-Bit|*.bmp", "Bitmap files (*.bmp) 4-Bit (*.bmp)"},
        {"Level files|*.lvl|All files|*.*", "Level files (*.lvl);;All files (*.*)"},
        {"Pictures|*.bmp;*.dib", "Pictures (*.bmp *.dib)"},
        {"256-color Bitmaps (*.bmp)|*.bmp", "256-color Bitmaps (*.bmp)"},
        {"Raw Screen Dump (*.rsd)|*.rsd|All files (*.*)|*.*", "Raw Screen Dump (*.rsd);;All files (*.*)"},
        {"Level (*.lvl)|*.lvl;*.flr", "Level (*.lvl) (*.lvl *.flr)"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(platform::ToQtFilter(in), out) << in;
}

TEST(FileDialogAdapter, ARecorderAnswersFromItsScriptThenCancels) {
    platform::ScopedFileDialogRecorder recorder;
    // One answer for two questions: the open dialog uses it up, and the save dialog then finds the
    // script empty and reports a cancel as nullopt.
    recorder.sink.Script({std::string("/tmp/a.lvl")});
    EXPECT_EQ(platform::AskOpenFile("Import level", "Level files|*.lvl", "/tmp"),
              std::optional<std::string>("/tmp/a.lvl"));
    EXPECT_EQ(platform::AskSaveFile("Export", "Level files|*.lvl"), std::nullopt);
    // The cancelled dialog is recorded too. This must be an ASSERT, because the lines below index
    // both entries.
    ASSERT_EQ(recorder.sink.shown.size(), 2u);
    EXPECT_EQ(recorder.sink.shown[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(recorder.sink.shown[0].title, "Import level");
    EXPECT_EQ(recorder.sink.shown[0].filter, "Level files|*.lvl");
    EXPECT_EQ(recorder.sink.shown[0].directory, "/tmp");
    EXPECT_EQ(recorder.sink.shown[1].kind, platform::FileDialogKind::Save);
}

TEST(EditorCommandLine, ParsesTheFolderAndAUserDefinedGame) {
    TempDir game;  // a game file stands for its folder
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before its path is parsed in the last case.
    std::ofstream(game.path() / "VSWAP.WL1") << "VSWAP";
    struct Case {
        std::vector<std::string> args;
        const char* error;  // expected in the error text; nullptr when the arguments are good
        std::string folder;
        bool userDefined;
        int levels;
        std::string extension;
    };
    // The option may stand before or after the folder, and its values may follow as separate
    // arguments or as "=30,USR". After "--" everything is a folder, even "-wolf". A level count of
    // 30 passes, while 0 and 1000 are refused with the same text as a missing extension.
    const Case cases[] = {
        {{}, nullptr, "", false, 0, ""},
        {{"/games/wolf"}, nullptr, "/games/wolf", false, 0, ""},
        {{"/games/wolf", "--user-defined", "30", "USR"}, nullptr, "/games/wolf", true, 30, "USR"},
        {{"--user-defined", "30", "USR", "/games/wolf"}, nullptr, "/games/wolf", true, 30, "USR"},
        {{"--user-defined=30,USR", "/games/wolf"}, nullptr, "/games/wolf", true, 30, "USR"},
        {{"--", "-wolf"}, nullptr, "-wolf", false, 0, ""},
        {{"--user-defined", "30", "USR", "--", "--wolf"}, nullptr, "--wolf", true, 30, "USR"},
        {{"/games/wolf", "--user-defined", "0", "USR"}, "--user-defined needs a level count", "", false, 0, ""},
        {{"/games/wolf", "--user-defined", "1000", "USR"}, "--user-defined needs a level count", "", false, 0, ""},
        {{"/games/wolf", "--user-defined", "30"}, "--user-defined needs a level count", "", false, 0, ""},
        {{"/games/wolf", "--user-defined"}, "missing value after '--user-defined'", "", false, 0, ""},
        {{"--user-defined", "30", "USR"}, "--user-defined needs a game folder", "", false, 0, ""},
        {{"/a", "/b"}, "unexpected argument '/b'", "", false, 0, ""},
        {{"--verbose"}, "unknown option '--verbose'", "", false, 0, ""},
        {{"-x"}, "unknown option '-x'", "", false, 0, ""},
        {{"--check-install=yes"}, "unexpected value after '--check-install'", "", false, 0, ""},
        {{"--check-install"}, nullptr, "", false, 0, ""},
        {{(game.path() / "VSWAP.WL1").string()}, nullptr, game.path().string(), false, 0, ""},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so values left by an earlier case cannot satisfy a later
        // one and the first row really checks the defaults.
        EditorOptions o;
        const std::string error = ParseEditorOptions(c.args, o);
        // A refused line is matched by a part of its message only. The options are not compared
        // then, so the remaining columns of those rows carry no expectation.
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.error << " / " << error;
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(o.folder, c.folder);
        EXPECT_EQ(o.userDefined, c.userDefined);
        EXPECT_EQ(o.levels, c.levels);
        EXPECT_EQ(o.extension, c.extension);
    }
}

// What asks only for information is recognised wherever it stands.
TEST(EditorCommandLine, HelpVersionAndTheInstallCheck) {
    struct Case {
        std::vector<std::string> args;
        bool help, version, checkInstall;
    };
    // The second row puts the option after a folder, and the last row shows that a folder alone
    // sets none of the three flags.
    const Case cases[] = {
        {{"-h"}, true, false, false},
        {{"/games/wolf", "--help"}, true, false, false},
        {{"-V"}, false, true, false},
        {{"--version"}, false, true, false},
        {{"--check-install"}, false, false, true},
        {{"/games/wolf"}, false, false, false},
    };
    for (const Case& c : cases) {
        EditorOptions o;
        // All of these rows must parse without error, even those that name no folder.
        ASSERT_EQ(ParseEditorOptions(c.args, o), "");
        EXPECT_EQ(o.help, c.help) << c.args[0];
        EXPECT_EQ(o.version, c.version) << c.args[0];
        EXPECT_EQ(o.checkInstall, c.checkInstall) << c.args[0];
    }
}

// The width the window manager needs for a title as it shows it: bold, the program's name added.
int ShownTitleWidth(const QWidget& window) {
    // Works on a copy of the font, so measuring does not alter the window.
    QFont bold = window.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(window.windowTitle() + QStringLiteral(" \u2014 Quorvik"));
}

TEST(MessageBoxAdapter, AShortBoxAndTheBasetypeDialogShowTheirWholeTitle) {
    int width = 0, needed = 0;
    // The box exists only while Show runs, so both widths are taken in the handler and compared
    // after the call. Accepting the box is what lets Show return.
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        needed = ShownTitleWidth(*box) + 100;  // the window manager's icon and buttons beside it
        box->accept();
    });
    platform::QtMessageSink().Show(
        {"Invalid file format!", "Error importing LVL-file", platform::MsgIcon::Error, platform::MsgButtons::Ok});
    EXPECT_GE(width, needed);

    // This dialog is shown without blocking, so it can be measured directly once the window is
    // exposed.
    TObjBaseSelect dialog(nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_GE(dialog.width(), ShownTitleWidth(dialog) + 100);
}

TEST(MessageBoxAdapter, EnterAnswersTheFirstButton) {
    using platform::MsgButtons;
    using platform::MsgResult;
    const struct {
        MsgButtons buttons;
        MsgResult answer;
    } cases[] = {{MsgButtons::YesNo, MsgResult::Yes},
                 {MsgButtons::YesNoCancel, MsgResult::Yes},
                 {MsgButtons::OkCancel, MsgResult::Ok}};
    // The handler is registered again for every button set. It presses Return without choosing a
    // button, so the answer reveals which one is the default: Yes for YesNo and YesNoCancel, Ok
    // for OkCancel.
    for (const auto& c : cases) {
        WhenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
        EXPECT_EQ(platform::QtMessageSink().Show({"Map them?", "Import BMP", platform::MsgIcon::Question, c.buttons}),
                  c.answer);
    }
}
