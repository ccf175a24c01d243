// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli check: the level check of the shareware levels and of broken ones, and the
// totals per difficulty it shares with info.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "formats/LevelFiles.h"
#include "platform/GameFile.h"
#include "support/BrokenLevel.h"

namespace {

// Runs the tool's check command on the shareware game and on altered copies of it, and compares
// exit codes, JSON fields and text lines with fixed figures. Exit code 0 stands for no finding, 1
// for findings and 2 for a usage error. The tests that need a faulty level copy the game to a
// temporary folder, change level 0 in memory and write both level files anew before the tool
// starts, so the shipped files stay as they are. Each test sets up its own data, so their order
// does not matter.
TEST(CliCheck, EverySharewareLevelHasOneStartAndNoFinding) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("check " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(report["game"].toString(), "WL1");
    EXPECT_EQ(report["findings"].toInt(), 0);
    const QJsonArray levels = report["levels"].toArray();
    // Stops here on a wrong count: over an empty array the loop below would pass without checking
    // a level.
    ASSERT_EQ(levels.size(), 10);
    for (const auto& value : levels) {
        const QJsonObject level = value.toObject();
        SCOPED_TRACE(level["name"].toString().toStdString());
        EXPECT_EQ(level["playerStarts"].toInt(), 1);
        EXPECT_TRUE(level["findings"].toArray().isEmpty());
        EXPECT_GT(level["doors"].toInt(), 0);
        // The 401 objects of the broken level in the last test are over the limit and give a
        // staticLimit finding.
        EXPECT_LE(level["staticObjects"].toInt(), 399);
    }
    const CliRun text = RunCli("check " + Quote(SharewareDir()));
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("level 0 \"Wolf1 Map1\": 1 player start, 121 static objects, 22 doors, 38 actors: "
                            "no findings\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("No findings in 10 levels\n"), std::string::npos);
}

TEST(CliCheck, CheckAndInfoGiveEachLevelsTotalsPerDifficulty) {
    REQUIRE_SHAREWARE();
    const CliRun check = RunCli("check " + Quote(SharewareDir()) + " --json --level 0");
    ASSERT_EQ(check.exitCode, 0) << check.err;
    const QJsonObject level =
        QJsonDocument::fromJson(QByteArray::fromStdString(check.out)).object()["levels"].toArray()[0].toObject();
    const QJsonObject totals = level["totals"].toObject();
    // QJsonObject returns its keys sorted, hence hard before normal here, while the text output
    // goes easy, normal, hard.
    ASSERT_EQ(totals.keys(), (QStringList{"easy", "hard", "normal"}));
    // Level 0's kills per difficulty, and what every difficulty shares.
    const std::pair<const char*, int> kills[] = {{"easy", 11}, {"normal", 20}, {"hard", 37}};
    for (const auto& [difficulty, n] : kills) {
        SCOPED_TRACE(difficulty);
        const QJsonObject t = totals[difficulty].toObject();
        EXPECT_EQ(t.keys(), (QStringList{"actors", "doors", "kills", "secrets", "statics", "treasure"}));
        EXPECT_EQ(t["kills"].toInt(), n);
        // One actor more than there are kills: 12, 21 and 38. The hard figure equals the 38 actors
        // in the first test's text line.
        EXPECT_EQ(t["actors"].toInt(), n + 1) << "the dead guard";
        EXPECT_EQ(t["secrets"].toInt(), 5);
        EXPECT_EQ(t["treasure"].toInt(), 23);
        EXPECT_EQ(t["statics"].toInt(), 121);
        EXPECT_EQ(t["doors"].toInt(), 22);
    }
    const CliRun info = RunCli("info " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonArray levels = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    // Compares the whole object, so info has to agree with check in every figure of all three
    // difficulties.
    EXPECT_EQ(levels[0].toObject()["totals"].toObject(), totals);
    EXPECT_EQ(levels[8].toObject()["totals"].toObject()["hard"].toObject()["kills"].toInt(), 1) << "the boss";
    const CliRun text = RunCli("check " + Quote(SharewareDir()) + " --level 0");
    EXPECT_NE(text.out.find("  totals (easy/normal/hard): kills 11/20/37 secrets 5/5/5 treasure 23/23/23"),
              std::string::npos)
        << text.out;
}

// Level 0 with a level 3 guard put into the wall west of the player start's room.
TEST(CliCheck, AFindingThatDependsOnTheDifficultyNamesIt) {
    REQUIRE_SHAREWARE();
    TempDir game;
    game.CopyFrom(SharewareDir());
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    // Both files are rebuilt from nothing below, so all ten levels are carried over, not just the
    // changed one.
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    // Cells are stored row by row, 64 to a row: 64 * 57 + 26 = 3674.
    const std::size_t wall = 64 * 57 + 26;  // (26, 57): wall code 8, no object
    // Makes sure the cell is still a wall without an object; otherwise the single finding expected
    // below could not be put down to this change.
    ASSERT_EQ(levels[0].Plane0[wall], 8);
    ASSERT_EQ(levels[0].Plane1[wall], 0);
    levels[0].Plane1[wall] = 144;
    std::vector<std::uint8_t> head, maps;
    // The order counts: start both buffers, append the levels from 0 up so that each keeps its
    // number, then finish the head with their count.
    StartLevelFiles(head, maps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, head, maps);
    FinishMaphead(head, 10);
    // The pairs hold pointers, so the buffers are not copied. Each stream closes at the end of its
    // pass, which puts the bytes on disk before the tool reads them.
    for (const auto& [name, bytes] : {std::pair{"MAPHEAD.WL1", &head}, std::pair{"GAMEMAPS.WL1", &maps}}) {
        std::ofstream out(game.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    const CliRun run = RunCli("check " + Quote(game.path()) + " --json --level 0");
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject level =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["levels"].toArray()[0].toObject();
    const QJsonArray found = level["findings"].toArray();
    ASSERT_EQ(found.size(), 1);
    const QJsonObject finding = found[0].toObject();
    EXPECT_EQ(finding["kind"].toString(), "objectOnWall");
    EXPECT_EQ(finding["x"].toInt(), 26);
    EXPECT_EQ(finding["y"].toInt(), 57);
    // Easy does not place this guard: its kills stay at 11, while normal goes from 20 to 21.
    EXPECT_EQ(finding["difficulty"].toString(), "normal");
    EXPECT_EQ(level["totals"].toObject()["easy"].toObject()["kills"].toInt(), 11);
    EXPECT_EQ(level["totals"].toObject()["normal"].toObject()["kills"].toInt(), 21);
}

// Puts three faults into level 0 and expects them in a fixed order, then checks how --level
// narrows the run and its exit code.
TEST(CliCheck, ABrokenLevelZeroReportsExactlyItsThreeFaultsAndExitsWithOne) {
    REQUIRE_SHAREWARE();
    TempDir game;
    game.CopyFrom(SharewareDir());
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    // Changes the two planes in place, so it has to run before the levels are appended. The result
    // keeps the moved door's cell for the comparison below.
    const BrokenLevel broken = BreakLevelZero(levels[0].Plane0, levels[0].Plane1);
    std::vector<std::uint8_t> head, maps;
    StartLevelFiles(head, maps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, head, maps);
    FinishMaphead(head, 10);
    for (const auto& [name, bytes] : {std::pair{"MAPHEAD.WL1", &head}, std::pair{"GAMEMAPS.WL1", &maps}}) {
        std::ofstream out(game.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }

    const CliRun run = RunCli("check " + Quote(game.path()) + " --json");
    EXPECT_EQ(run.exitCode, 1);
    // The summary goes to standard error, which leaves standard output as pure JSON for the
    // parser.
    EXPECT_NE(run.err.find("the check found 3 findings"), std::string::npos) << run.err;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(report["findings"].toInt(), 3);
    const QJsonArray found = report["levels"].toArray()[0].toObject()["findings"].toArray();
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].toObject()["kind"].toString(), "playerStart");
    EXPECT_EQ(found[1].toObject()["kind"].toString(), "door");
    EXPECT_EQ(found[1].toObject()["x"].toInt(), broken.movedDoor.first);
    EXPECT_EQ(found[1].toObject()["y"].toInt(), broken.movedDoor.second);
    EXPECT_EQ(found[2].toObject()["kind"].toString(), "staticLimit");
    // The shipped level has 121, as the first test shows.
    EXPECT_EQ(report["levels"].toArray()[0].toObject()["staticObjects"].toInt(), 401);

    // The faults are all in level 0, so a run limited to level 1 ends with 0 on the same folder.
    EXPECT_EQ(RunCli("check " + Quote(game.path()) + " --level 1").exitCode, 0) << "only level 1";
    const CliRun zero = RunCli("check " + Quote(game.path()) + " --level 0");
    EXPECT_EQ(zero.exitCode, 1);
    EXPECT_NE(zero.out.find("  door: Vertical door at"), std::string::npos) << zero.out;
    // The second number counts the levels checked, not the ten in the game.
    EXPECT_NE(zero.out.find("3 findings in 1 of 1 level\n"), std::string::npos) << zero.out;
    // Levels count from 0, so 9 is the last of the ten and 10 the first that does not exist.
    const CliRun beyond = RunCli("check " + Quote(game.path()) + " --level 10");
    EXPECT_EQ(beyond.exitCode, 2) << "a level the game does not have is a usage error, not a finding";
    EXPECT_NE(beyond.err.find("there is no level 10"), std::string::npos);
    // An option without its value is a usage error as well.
    EXPECT_EQ(RunCli("check " + Quote(game.path()) + " --level").exitCode, 2);
}

}  // namespace
