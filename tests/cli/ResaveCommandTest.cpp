// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli resave: which files it writes with their backups, the same bytes twice, and
// failures that change nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "cli/CliRun.h"
#include "formats/VgaFiles.h"
#include "platform/GameFile.h"

namespace {

// Drives the resave command on temporary copies of the shareware folder and compares the files it
// leaves with the shipped ones, by whole content or by header fields. A finished run leaves new
// .WL1 files, a .BAK with the former content of each replaced file, and no .QVK file. Two tests
// break the save on purpose, one by denying new files in the folder and one by killing the process
// between two renames, and then check what is on disk. The info command serves as an independent
// look at the saved data.
TEST(CliResave, WritesOnlyTheLevelFilesWithBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families maps");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string maphead = ReadText(dir.path() / "MAPHEAD.WL1");
    // The file is a two-byte tag and 100 four-byte level slots: 2 + 4 * 100 = 402. The ten levels
    // fill bytes 2 to 41, so the empty slots start at byte 42 and take 4 * 90 = 360 bytes.
    ASSERT_EQ(maphead.size(), 402u);
    EXPECT_EQ(maphead.substr(0, 2), "\xCD\xAB");
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(maphead.substr(2 + 4 * i, 4), std::string(4, '\0')) << "level " << i;
    EXPECT_EQ(maphead.substr(42), std::string(360, '\0')) << "the 90 slots after the levels are 0";
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.WL1").substr(0, 8), "TED5v1.0");
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
    // These six files belong to families that were not named on the command line, so they must
    // still match the shipped ones byte for byte.
    for (const char* name : {"VSWAP.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VGADICT.WL1", "AUDIOT.WL1", "AUDIOHED.WL1"})
        EXPECT_EQ(ReadText(dir.path() / name), ReadText(SharewareDir() / name)) << name;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        EXPECT_NE(e.path().extension(), ".QVK");
    }
    // Eight game files and the two backups make ten; a stray temporary file would raise the count.
    EXPECT_EQ(files, 10);
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    // On a copy: the game files are opened exclusively, so two tests must not connect one folder.
    TempDir pristine;
    pristine.CopyFrom(SharewareDir());
    const CliRun original = RunCli("info " + Quote(pristine.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0);
    // Only the levels are compared, because a resave may change other things that info reports
    // about the folder.
    const auto levels = [](const CliRun& r) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object().value("levels");
    };
    EXPECT_EQ(levels(info), levels(original));
}

TEST(CliResave, WithoutFamiliesEveryFamilyIsWrittenWithItsBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The comparison sits inside EXPECT_TRUE so that a failure prints the base name and not two
    // whole binary files.
    for (const char* base : {"MAPHEAD", "GAMEMAPS", "VSWAP", "VGAHEAD", "VGAGRAPH", "AUDIOHED", "AUDIOT"})
        EXPECT_TRUE(ReadText(dir.path() / (std::string(base) + ".BAK")) ==
                    ReadText(SharewareDir() / (std::string(base) + ".WL1")))
            << base;
    EXPECT_FALSE(fs::exists(dir.path() / "VGADICT.BAK")) << "VGADICT is never rewritten";
}

TEST(CliResave, ASecondResaveWritesTheSameFiles) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    ASSERT_EQ(RunCli("resave " + Quote(dir.path())).exitCode, 0);
    std::map<std::string, std::string> first;
    // Backups are left out of the snapshot: they hold what a run replaced, so the first and the
    // second run need not leave the same ones.
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() != ".BAK")
            first[e.path().filename().string()] = ReadText(e.path());
    const CliRun again = RunCli("resave " + Quote(dir.path()));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    // The eight game files must all be in the snapshot, since the loop below checks only what it
    // finds there and would pass on an empty map.
    ASSERT_EQ(first.size(), 8u);
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(ReadText(dir.path() / name) == bytes) << name << " changed on the second resave";
}

// As an unprivileged user, a folder that cannot take new files makes the save fail safely.
TEST(CliResave, AFolderWithoutRoomForTemporaryFilesFailsAndChangesNothing) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    std::string prefix;
    // Permission bits do not hold root back, so when the test runs as root the command is started
    // through setpriv under an unprivileged user and group id.
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0)
            GTEST_SKIP() << "setpriv is needed to drop root";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        // The files themselves become writable for everyone, which leaves the folder as the only
        // obstacle: with 0755 a user other than its owner can read it but add no name to it.
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::permissions(e.path(), fs::perms(0666));
        fs::permissions(dir.path(), fs::perms(0755));
        // The unprivileged user also needs execute permission on the parent folder, or it could
        // not reach the game folder by its path and would fail for another reason.
        fs::permissions(dir.path().parent_path(), fs::perms::others_exec, fs::perm_options::add);
    } else {
        // Without the write bit on the folder its files can still be opened, but no entry can be
        // created, renamed or removed.
        fs::permissions(dir.path(), fs::perms(0555));
    }
    const CliRun run = RunCli("resave " + Quote(dir.path()), prefix, ProgramForAnyone());
    // The write bit comes back right after the run and before the checks, because the folder's
    // contents cannot be deleted by an ordinary user without it.
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Unable to create file(s)"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_FALSE(fs::exists(dir.path() / "MAPHEAD.BAK"));
}

// The backups are made on the family's thread, the commit's renames on the main thread, which
// alone is traced: the kill lands on its second rename, with MAPHEAD new.
TEST(CliResave, AKillBetweenTheLevelRenamesIsCompletedByTheNextCommand) {
    REQUIRE_SHAREWARE();
    if (std::system("command -v strace >/dev/null") != 0)
        GTEST_SKIP() << "strace is needed to kill inside a rename";
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    // The call has no -f, which is what limits strace to the main thread. With when=2 the first
    // rename it sees goes through and the second one brings the KILL signal.
    const CliRun killed = RunCli("resave " + Quote(dir.path()) + " --families maps",
                                 "strace -o /dev/null -e inject=rename:signal=KILL:when=2 ");
    EXPECT_NE(killed.exitCode, 0);
    // This file has to outlive the killed process. The info run below finishes the save and
    // removes it together with the temporary files of the pair.
    ASSERT_TRUE(fs::exists(dir.path() / "QUORVIK.QVK")) << "killed inside the commit";
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.WL1"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));

    // Even a command that only reports on the folder completes the pending save first, and it says
    // so on the error stream while the JSON stays alone on the output stream.
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.err.find("Completed an unfinished save: MAPHEAD and GAMEMAPS now hold the saved version."),
              std::string::npos)
        << info.err;
    const CliRun original = RunCli("info " + Quote(SharewareDir()) + " --json");
    const auto levels = [](const CliRun& r) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["levels"].toArray();
    };
    // MAPHEAD holds offsets into GAMEMAPS, so a new header beside an old data file could list
    // wrong levels. Equal lists show that the two files match again.
    EXPECT_EQ(levels(info), levels(original));
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
    for (const char* left : {"QUORVIK.QVK", "MAPHEAD.QVK", "GAMEMAPS.QVK"})
        EXPECT_FALSE(fs::exists(dir.path() / left)) << left;
    // A further full resave must work, which shows that the recovery left nothing behind that
    // blocks later saves.
    EXPECT_EQ(RunCli("resave " + Quote(dir.path())).exitCode, 0);
}

TEST(CliAudiot, ResaveRewritesBothFilesWithBackupsAndInfoCountsTheKinds) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families audiot");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> audiohed, audiot;
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "AUDIOHED.WL1", audiohed));
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "AUDIOT.WL1", audiot));
    // 288 chunks need 289 four-byte offsets: entry i is the start of chunk i, and the last entry,
    // at byte 288 * 4, is the end of AUDIOT.
    ASSERT_EQ(audiohed.size(), 289u * 4);
    EXPECT_EQ(Long(audiohed, 0), 0u);
    EXPECT_EQ(Long(audiohed, 288 * 4), audiot.size());
    EXPECT_EQ(ReadText(dir.path() / "AUDIOT.WL1"), ReadText(SharewareDir() / "AUDIOT.WL1"))
        << "the shipped chunks follow each other from 0, so every byte stays";
    EXPECT_EQ(ReadText(dir.path() / "AUDIOHED.BAK"), ReadText(SharewareDir() / "AUDIOHED.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "AUDIOT.BAK"), ReadText(SharewareDir() / "AUDIOT.WL1"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_NE(e.path().extension(), ".QVK");
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // It picks the game files outside the audio family, which must not have changed.
        if (e.path().extension() == ".WL1" && name.rfind("AUDIO", 0) != 0) {
            EXPECT_EQ(ReadText(e.path()), ReadText(SharewareDir() / name)) << name;
        }
    }
    EXPECT_EQ(files, 10);

    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["audiot"].toObject();
    // The four kinds below add up to this number: 87 + 87 + 87 + 27 = 288.
    EXPECT_EQ(a["chunks"].toInt(), 288);
    EXPECT_EQ(a["pcSpeaker"].toInt(), 87);
    EXPECT_EQ(a["adlib"].toInt(), 87);
    EXPECT_EQ(a["digitized"].toInt(), 87);
    EXPECT_EQ(a["music"].toInt(), 27);
}

TEST(CliVga, ResaveWritesTheVgaFilesWithBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families vga");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes head = FileBytes(dir.path() / "VGAHEAD.WL1");
    const Bytes graph = FileBytes(dir.path() / "VGAGRAPH.WL1");
    // Offsets in VGAHEAD take three bytes each. The 157 entries bound 156 chunks, and the last
    // entry equals the size of VGAGRAPH.
    ASSERT_EQ(head.size(), 3u * 157);
    EXPECT_EQ(ReadVgaHead(head).back(), static_cast<std::int32_t>(graph.size()));
    EXPECT_EQ(ReadText(dir.path() / "VGAHEAD.BAK"), ReadText(SharewareDir() / "VGAHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "VGAGRAPH.BAK"), ReadText(SharewareDir() / "VGAGRAPH.WL1"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_NE(e.path().extension(), ".QVK");
        if (e.path().extension() == ".WL1" && name.rfind("VGAHEAD", 0) != 0 && name.rfind("VGAGRAPH", 0) != 0) {
            EXPECT_EQ(ReadText(e.path()), ReadText(SharewareDir() / name)) << name;
        }
    }
    EXPECT_EQ(files, 10);
}

}  // namespace
