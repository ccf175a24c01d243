// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli levels: more, fewer or the same number of levels, and refusals.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "formats/LevelFiles.h"
#include "platform/GameFile.h"

namespace {

// Output that is not JSON, such as that of a failed run, parses to an empty document and so gives
// an empty array. A caller then sees a size of 0 instead of a crash.
QJsonArray LevelsOf(const CliRun& run) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["levels"].toArray();
}

// A set sorts the names, because a directory iterator returns entries in no particular order. Two
// folders can then be compared with ==.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

TEST(CliLevels, MoreLevelsRenameTheGameToAUserDefinedOne) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("levels " + Quote(dir.path()) + " --count 12 --extension USR");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The whole folder is compared, so a leftover WL1 file fails the test as surely as a missing
    // USR file. Only MAPHEAD and GAMEMAPS get a .BAK; the other six files are renamed without one.
    EXPECT_EQ(FileNames(dir.path()),
              (std::set<std::string>{"AUDIOHED.USR", "AUDIOT.USR", "GAMEMAPS.BAK", "GAMEMAPS.USR", "MAPHEAD.BAK",
                                     "MAPHEAD.USR", "VGADICT.USR", "VGAGRAPH.USR", "VGAHEAD.USR", "VSWAP.USR"}));
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
    std::vector<std::uint8_t> maphead;
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "MAPHEAD.USR", maphead));
    // 402 is 2 leading bytes plus 100 slots of 4 bytes each. The loop below indexes up to byte
    // 401, so a shorter file has to stop the test here.
    ASSERT_EQ(maphead.size(), 402u) << "the hundred slots the games read";
    for (std::size_t slot = 0; slot < 100; ++slot) {
        // Slot n occupies bytes 2 + 4n up to, but not including, 6 + 4n. Slot 11, the last one
        // used, is bytes 46 to 49, and slot 12 starts at byte 50 and must be all zero.
        const bool used = std::any_of(maphead.begin() + 2 + 4 * slot, maphead.begin() + 6 + 4 * slot,
                                      [](std::uint8_t b) { return b != 0; });
        EXPECT_EQ(used, slot < 12) << "slot " << slot;
    }

    // Without the option, with the old extension, or with 11 levels where the files have 12, info
    // must not accept the folder and exits with 3. Too low a count is refused, while the 13 below,
    // one too high, is accepted.
    for (const char* other : {"", " --user-defined 10 WL1", " --user-defined 11 USR"})
        EXPECT_EQ(RunCli("info " + Quote(dir.path()) + other).exitCode, 3) << other;
    const CliRun thirteen = RunCli("info " + Quote(dir.path()) + " --user-defined 13 USR --json");
    EXPECT_EQ(thirteen.exitCode, 0) << "the slot after the 12 levels is empty: " << thirteen.err;
    EXPECT_EQ(LevelsOf(thirteen).size(), 13);
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --user-defined 12 USR --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonArray levels = LevelsOf(info);
    // The names to compare with come from info on an untouched copy, since the game in dir no
    // longer has its original files.
    TempDir pristine;
    pristine.CopyFrom(SharewareDir());
    const QJsonArray original = LevelsOf(RunCli("info " + Quote(pristine.path()) + " --json"));
    ASSERT_EQ(levels.size(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(levels[i].toObject()["name"], original[i].toObject()["name"]) << i;
    // Added levels are named by their number counted from one, so index 10 is "MAP 11" and index
    // 11 is "MAP 12". They start with no objects and no doors.
    for (int i = 10; i < 12; ++i) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["name"].toString().toStdString(), "MAP " + std::to_string(i + 1));
        EXPECT_EQ(level["totalObjects"].toInt(), 0);
        EXPECT_EQ(level["doors"].toInt(), 0);
    }
}

TEST(CliLevels, FewerOrTheSameNumberOfLevels) {
    REQUIRE_SHAREWARE();
    TempDir pristine;
    pristine.CopyFrom(SharewareDir());
    const QJsonArray original = LevelsOf(RunCli("info " + Quote(pristine.path()) + " --json"));
    struct Case {
        int count;
        const char* extension;
        bool nothingChanged;
    };
    // A count of 8 drops the last two of the ten levels, and 10 keeps them all, so that run only
    // renames the files. Each case needs its own copy because the command renames the game it
    // works on.
    for (const Case& c : {Case{8, "EGT", false}, Case{10, "TEN", true}}) {
        TempDir dir;
        dir.CopyFrom(SharewareDir());
        const CliRun run = RunCli("levels " + Quote(dir.path()) + " --count " + std::to_string(c.count) +
                                  " --extension " + c.extension);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The message is compared with the flag in both directions: it must appear for 10 levels
        // and must be absent for 8.
        EXPECT_EQ(run.err.find("Nothing has changed. But your game files will be renamed!") != std::string::npos,
                  c.nothingChanged)
            << run.err;
        // Backups are made only when the level files are rewritten, so a pure rename leaves no
        // MAPHEAD.BAK.
        EXPECT_EQ(fs::exists(dir.path() / "MAPHEAD.BAK"), !c.nothingChanged);
        const CliRun info = RunCli("info " + Quote(dir.path()) + " --user-defined " + std::to_string(c.count) + " " +
                                   c.extension + " --json");
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const QJsonArray levels = LevelsOf(info);
        ASSERT_EQ(levels.size(), c.count);
        std::vector<std::uint8_t> maphead, gamemaps, oldHead, oldMaps;
        ASSERT_TRUE(platform::ReadFileBytes(dir.path() / ("MAPHEAD." + std::string(c.extension)), maphead));
        ASSERT_TRUE(platform::ReadFileBytes(dir.path() / ("GAMEMAPS." + std::string(c.extension)), gamemaps));
        ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "MAPHEAD.WL1", oldHead));
        ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "GAMEMAPS.WL1", oldMaps));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(levels[i].toObject()["name"], original[i].toObject()["name"]) << i;
            // Each level is looked up through the header of its own file pair, so the test asks
            // for equal planes and does not depend on where the levels lie in GAMEMAPS.
            const StoredLevel written = ReadStoredLevel(maphead, gamemaps, i);
            const StoredLevel old = ReadStoredLevel(oldHead, oldMaps, i);
            EXPECT_EQ(written.Plane0, old.Plane0) << i;
            EXPECT_EQ(written.Plane1, old.Plane1) << i;
        }
    }
}

TEST(CliLevels, RefusalsRenameNothing) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    // Two bytes are enough here, since the SOD case below is about the name being taken. The file
    // is created before the snapshot of names, so it counts as part of the unchanged folder.
    ASSERT_TRUE(platform::WriteNewFile(dir.path() / "MAPHEAD.SOD", {0xCD, 0xAB}));
    const std::set<std::string> before = FileNames(dir.path());
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    };
    // Exit code 1 goes with a request that is understood but refused, and 2 with a command line
    // that is wrong in itself. A count of 0 falls in the first group and 1000 in the second.
    // Extensions given in lower or mixed case must be caught too: "bak" is reported as 'BAK'.
    const Case cases[] = {
        {" --count 12 --extension QVK", 1, "The extension 'QVK' is not allowed"},
        {" --count 12 --extension bak", 1, "The extension 'BAK' is not allowed"},
        {" --count 21 --extension SOD", 1, "The file 'MAPHEAD.SOD' already exists in the game folder"},
        {" --count 12 --extension wl6", 1, "connected automatically as the game with 60 levels, not 12"},
        {" --count 12 --extension sdm", 1, "connected automatically as the game with 21 levels, not 12"},
        {" --count 21 --extension WL3", 1, "connected automatically as the game with 30 levels, not 21"},
        {" --count 60 --extension Sd3", 1, "connected automatically as the game with 21 levels, not 60"},
        {" --count 0 --extension USR", 1, "The number of levels must be between 1 and 999."},
        {" --count 12", 2, "usage"},
        {" --extension USR", 2, "usage"},
        {" --count 1000 --extension USR", 2, "--count"},
    };
    // The cases share one folder. That works only while each refusal leaves it as it was, which
    // the comparison of names at the end of each pass checks.
    for (const Case& c : cases) {
        const CliRun run = RunCli("levels " + Quote(dir.path()) + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_EQ(FileNames(dir.path()), before) << c.args;
    }
    // Equal names would not reveal a file rewritten in place, so the contents of MAPHEAD are
    // compared as well.
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(RunCli("info " + Quote(dir.path()) + " --count 12 --extension USR").exitCode, 2)
        << "only levels takes a count and an extension";
}

}  // namespace
