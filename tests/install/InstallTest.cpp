// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the build into a temporary prefix and runs the installed programs from elsewhere.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <map>
#include <memory>
#include <unistd.h>

#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

using Result = CommandRun;

// Single quotes make the shell take the path literally, spaces and dollar signs included. This
// holds for paths that contain no single quote themselves.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// Runs a shell command in `cwd`.
Result Shell(const std::string& command, const fs::path& cwd) {
    // With && a failed cd becomes the result, so the command never runs in some other folder.
    // Variable assignments at the start of `command` still apply, because they come after the &&.
    return RunCommand("cd " + Quote(cwd) + " && " + command);
}

// The environment of a user whose home is `home`: the programs keep their copy of the tables
// there, not in the home of whoever runs the tests.
std::string UserAt(const fs::path& home) {
    // The result is a run of assignments ending in a space, to be put directly before a program
    // name, or after the options of env, which takes them as arguments. XDG_DATA_HOME is
    // `home`/data, which is why the tests look for the user's tables in data/Quorvik below the
    // home.
    return "HOME=" + Quote(home) + " XDG_DATA_HOME=" + Quote(home / "data") + " XDG_RUNTIME_DIR=" + Quote(home) + " ";
}

// Every byte and the time of the last change of each file below `dir`.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& dir) {
    // The keys are full paths, so two snapshots can be compared with == when they are of the same
    // folder. An added or removed file shows as a different key, and a file rewritten with the
    // same bytes shows through its time. Folders themselves are not recorded.
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            files[e.path().string()] = {ReadText(e.path()), fs::last_write_time(e.path())};
    return files;
}

// One installation serves the whole suite: SetUpTestSuite makes it once, the static members hold
// it, and SetUp checks before each test that it succeeded. What a test changes below the prefix is
// therefore seen by the tests after it.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<TempDir>();
        // The outcome is stored rather than checked here, so that SetUp can fail each test with
        // the installer's own error text.
        installRun_ = Shell(Quote(QUORVIK_CMAKE) + " --install " + Quote(QUORVIK_BUILD_DIR) + " --prefix " +
                                Quote(prefix_->path()),
                            prefix_->path());
    }
    // Destroys the TempDir after the suite's last test; the static pointer would otherwise hold it
    // until the program exits.
    static void TearDownTestSuite() { prefix_.reset(); }

    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // half-made prefix.
    void SetUp() override { ASSERT_EQ(installRun_.exitCode, 0) << installRun_.err; }

    // Valid only between SetUpTestSuite and TearDownTestSuite, since it dereferences prefix_,
    // which is null outside that span.
    static fs::path Prefix() { return prefix_->path(); }
    static fs::path Bin(const char* program) { return Prefix() / "bin" / program; }

    static std::unique_ptr<TempDir> prefix_;
    static Result installRun_;
};

std::unique_ptr<TempDir> Installed::prefix_;
Result Installed::installRun_;

TEST_F(Installed, PutsEveryFileInItsPlace) {
    const char* files[] = {
        "bin/quorvik",
        "bin/quorvik-cli",
        "share/quorvik/Types.db",
        "share/quorvik/Table.db",
        "share/quorvik/Floor.db",
        "share/quorvik/default_wl1.db",
        "share/quorvik/default_wl6.db",
        "share/quorvik/default_sod.db",
        "share/quorvik/empty_wall.bmp",
        "share/quorvik/empty_sprite.bmp",
        "share/quorvik/empty_image.bmp",
        "share/quorvik/help/index.html",
        "share/applications/quorvik.desktop",
        "share/metainfo/io.github.quorvik.Quorvik.metainfo.xml",
        "share/icons/hicolor/scalable/apps/quorvik.svg",
        "share/man/man1/quorvik-cli.1.gz",
        "share/man/man1/quorvik.1.gz",
        "share/doc/quorvik/copyright",
        "share/doc/quorvik/changelog.gz",
    };
    // EXPECT rather than ASSERT, so one run names all the missing files.
    for (const char* file : files)
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;
    // Being a regular file is not enough for a program: this also asks whether the user running
    // the tests may execute it.
    for (const char* program : {"quorvik", "quorvik-cli"})
        EXPECT_EQ(::access(Bin(program).c_str(), X_OK), 0) << program;
    // Compares the number of entries directly in the two help folders, so a page added to the
    // sources but not installed fails here without being listed above. Names and contents are not
    // compared.
    EXPECT_EQ(std::distance(fs::directory_iterator(Prefix() / "share/quorvik/help"), fs::directory_iterator()),
              std::distance(fs::directory_iterator(QUORVIK_SOURCE_DIR "/data/help"), fs::directory_iterator()));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        // An image that is missing or cannot be read gives a null QImage of size 0 by 0, so the
        // size check below covers those cases too. For 16 the folder is 16x16 and the icon must
        // measure exactly that.
        const QImage icon(
            QString::fromStdString((Prefix() / "share/icons/hicolor" / dir / "apps/quorvik.png").string()));
        EXPECT_EQ(icon.size(), QSize(size, size)) << dir;
    }
}

TEST_F(Installed, TheDesktopEntryValidates) {
    const fs::path entry = Prefix() / "share/applications/quorvik.desktop";
    // If the validator is not installed, the shell returns a non-zero code and the test fails; the
    // text in the next check then tells which package to install.
    const Result check = Shell("desktop-file-validate " + Quote(entry), Prefix());
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err << "(desktop-file-validate comes with desktop-file-utils)";
    // The exit code alone is not enough, since the validator can print warnings or hints and still
    // return 0.
    EXPECT_TRUE(check.out.empty()) << "no error, warning or hint: " << check.out;
    const std::string text = ReadText(entry);
    // The newline in each string pins the end of the value: "Icon=quorvik" followed by a file
    // suffix would not match.
    for (const char* line :
         {"Exec=quorvik %f\n", "Icon=quorvik\n", "Categories=Game;\n", "MimeType=inode/directory;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(Installed, TheAppStreamMetadataValidatesAndNamesTheDesktopEntry) {
    const fs::path metainfo = Prefix() / "share/metainfo/io.github.quorvik.Quorvik.metainfo.xml";
    // --no-net keeps the validator from fetching the addresses in the file, so the result does not
    // depend on a connection.
    const Result check = Shell("appstreamcli validate --no-net " + Quote(metainfo), Prefix());
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err << "(appstreamcli comes with appstream)";
    const std::string text = ReadText(metainfo);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">quorvik.desktop</launchable>"), std::string::npos);
    // The version macro is a string literal, joined with its neighbours at compile time into the
    // opening of a release element.
    EXPECT_NE(text.find("<release version=\"" QUORVIK_VERSION "\""), std::string::npos)
        << "the newest release is the project's version";
    // Visits each mention of a screenshot; searching on from at + 1 gets past the current match,
    // without which the loop would not end.
    for (std::size_t at = text.find("docs/screenshots/"); at != std::string::npos;
         at = text.find("docs/screenshots/", at + 1)) {
        // The name runs from "docs/" up to the next '<'. An element text ending in
        // docs/screenshots/a.png gives "docs/screenshots/a.png", which is then looked up in the
        // source tree.
        const std::string name = text.substr(at, text.find('<', at) - at);
        EXPECT_TRUE(fs::is_regular_file(fs::path(QUORVIK_SOURCE_DIR) / name)) << name;
    }
}

TEST_F(Installed, TheCommandLineToolReadsTheSharewareFromAnotherFolder) {
    REQUIRE_SHAREWARE();
    TempDir game, elsewhere;
    game.CopyFrom(SharewareDir());
    // The working folder is neither the prefix nor the game's, so the tool cannot succeed by
    // finding its tables relative to where it was started.
    const Result info = Shell(UserAt(elsewhere.path()) + Quote(Bin("quorvik-cli")) + " info " + Quote(game.path()),
                              elsewhere.path());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("Levels:      10"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Object type: Wolfenstein 3D shareware (WL1)"), std::string::npos) << info.out;
    // The home is new, so this also requires that nothing is said on standard error when the tool
    // is first used there.
    EXPECT_TRUE(info.err.empty()) << info.err;
}

// The check needs no display.
TEST_F(Installed, TheEditorFindsItsTablesAndHelp) {
    TempDir elsewhere;
    // The display variables are removed rather than set empty. The assignments from UserAt follow
    // the -u options, where env reads them as variables for the program it starts.
    const Result check = Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + UserAt(elsewhere.path()) +
                                   Quote(Bin("quorvik")) + " --check-install",
                               elsewhere.path());
    ASSERT_EQ(check.exitCode, 0) << check.out << check.err;
    // The slash at the end belongs to the expected output: the data folder is printed with it, and
    // the help folder is this text followed by "help/".
    const std::string data = (Prefix() / "share/quorvik/").string();
    EXPECT_NE(check.out.find("data folder:        " + data + "\n"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("object type tables: " + (elsewhere.path() / "data/Quorvik").string() + " (ready)"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("help pages:         " + data + "help/ (found)"), std::string::npos) << check.out;
}

// Run by a user who may write the prefix (root), the installed programs still take the tables
// from the user's copy and leave the prefix as installed; a build folder's tables are used in place.
TEST_F(Installed, TheProgramsNeverWriteIntoAWritablePrefix) {
    REQUIRE_SHAREWARE();
    TempDir game;
    game.CopyFrom(SharewareDir());
    // Taken here rather than after the installation, so that whatever earlier tests did to the
    // shared prefix does not count.
    const auto before = Snapshot(Prefix());
    struct Case {
        fs::path bin;
        bool installed;
    };
    const Case cases[] = {{Prefix() / "bin", true}, {fs::path(QUORVIK_BUILD_DIR) / "bin", false}};
    for (const Case& c : cases) {
        // A new home for each case: otherwise the copy made by the installed programs would still
        // be there when the build folder's programs are checked for making none.
        TempDir home;
        const fs::path copy = home.path() / "data/Quorvik";
        const Result check = Shell("QT_QPA_PLATFORM=offscreen " + UserAt(home.path()) + Quote(c.bin / "quorvik") +
                                       " --check-install",
                                   home.path());
        ASSERT_EQ(check.exitCode, 0) << check.out << check.err;
        // The two forms differ in the printed text: the user's copy appears without a slash at the
        // end, the build's bin folder with one.
        const std::string used = c.installed ? copy.string() : (c.bin.string() + "/");
        EXPECT_NE(check.out.find("object type tables: " + used + " (ready)"), std::string::npos) << c.bin << "\n"
                                                                                                 << check.out;
        // Checks both directions: the installed editor must have made the copy, and the one in the
        // build folder must not have.
        EXPECT_EQ(fs::exists(copy / "Types.db"), c.installed) << c.bin;
        // A command whose game no object type serves registers none, but opens and reads them all.
        const Result info = Shell(UserAt(home.path()) + Quote(c.bin / "quorvik-cli") + " info " + Quote(game.path()),
                                  home.path());
        EXPECT_EQ(info.exitCode, 0) << info.err;
    }
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the contents of the files when it
    // fails.
    EXPECT_TRUE(Snapshot(Prefix()) == before) << "a file of the prefix was written";
}

// --help, --version and usage errors need no display; a usage error goes to standard error with
// exit code 2.
TEST_F(Installed, TheEditorAnswersHelpAndVersion) {
    TempDir elsewhere;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ";
    const Result help = Shell(noDisplay + Quote(Bin("quorvik")) + " --help", elsewhere.path());
    EXPECT_EQ(help.exitCode, 0) << help.err;
    // rfind with position 0 can match only at the very start, so this requires the output to begin
    // with the usage line.
    EXPECT_EQ(help.out.rfind("usage: quorvik [GAMEDIR] [--user-defined LEVELS EXT]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--check-install"), std::string::npos) << help.out;
    const Result version = Shell(noDisplay + Quote(Bin("quorvik")) + " --version", elsewhere.path());
    EXPECT_EQ(version.exitCode, 0);
    // The whole output is compared, so any extra line, such as a warning, fails the test.
    EXPECT_EQ(version.out, "quorvik " QUORVIK_VERSION "\n");
    const Result short_ = Shell(noDisplay + Quote(Bin("quorvik")) + " -V", elsewhere.path());
    EXPECT_EQ(short_.exitCode, 0);
    EXPECT_EQ(short_.out, "quorvik " QUORVIK_VERSION "\n");
    // The first expected text spans a line break, so the usage must follow the message directly.
    // In the second, "/a" is accepted as GAMEDIR and it is the surplus "/b" that is named.
    for (const auto& [args, says] :
         {std::pair{" --frobnicate", "quorvik: unknown option '--frobnicate'\nusage: quorvik"},
          std::pair{" /a /b", "quorvik: unexpected argument '/b'"}}) {
        const Result wrong = Shell(noDisplay + Quote(Bin("quorvik")) + args, elsewhere.path());
        EXPECT_EQ(wrong.exitCode, 2) << args;
        EXPECT_EQ(wrong.out, "") << args;
        EXPECT_NE(wrong.err.find(says), std::string::npos) << wrong.err;
    }
}

// A user who cannot write the installed tables gets a copy of them in the user's data folder,
// silently, and the programs use it.
TEST_F(Installed, ReadOnlyTablesAreCopiedToTheUsersDataFolder) {
    REQUIRE_SHAREWARE();
    // Only root can switch to another user id, and root itself could write the installed tables,
    // so the case cannot be produced without both root and setpriv.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the programs as an unprivileged user";
    if (std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "setpriv is needed to drop root";
    TempDir game, home;
    game.CopyFrom(SharewareDir());
    // Lets the unprivileged user enter and list the three folders; with 0755 only the owner may
    // write.
    for (const fs::path& dir : {Prefix(), game.path(), home.path()})
        fs::permissions(dir, fs::perms(0755));
    for (const auto& e : fs::directory_iterator(game.path()))
        fs::permissions(e.path(), fs::perms(0666));
    // Widens the game and home folders after the loop above gave them 0755. Only the prefix
    // remains closed to writing by the other user, which is the condition under test.
    fs::permissions(game.path(), fs::perms(0777));
    fs::permissions(home.path(), fs::perms(0777));
    // setpriv starts the program named after it and passes the environment on, so the assignments
    // have to come first. Clearing the groups matters because a supplementary group of root could
    // still grant write access.
    const std::string asNobody = UserAt(home.path()) + "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const Result info = Shell(asNobody + Quote(Bin("quorvik-cli")) + " info " + Quote(game.path()), home.path());
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_TRUE(info.err.empty()) << info.err;
    EXPECT_NE(info.out.find("Object type: Wolfenstein 3D shareware (WL1)"), std::string::npos) << info.out;
    const fs::path copy = home.path() / "data/Quorvik";
    for (const char* table : {"Types.db", "Table.db", "Floor.db", "default_wl1.db"})
        EXPECT_TRUE(fs::is_regular_file(copy / table)) << table;

    // Uses the same home as the command line tool, so the editor meets a copy that already exists
    // and must report that one.
    const Result editor = Shell("QT_QPA_PLATFORM=offscreen " + asNobody + Quote(Bin("quorvik")) + " --check-install",
                                home.path());
    EXPECT_EQ(editor.exitCode, 0) << editor.out << editor.err;
    EXPECT_NE(editor.out.find("object type tables: " + copy.string() + " (ready)"), std::string::npos) << editor.out;
}

}  // namespace
