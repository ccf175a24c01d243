// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli info: the levels with their counters and the VGA chunk kinds, as JSON.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli/CliRun.h"

namespace {

// Runs the info command with --json on the shareware folder and compares the parsed output with
// fixed expectations. The two tests share no state: each makes its own run and reads its own part
// of the document, the levels array or the vga object. Both check the order of the entries as well
// as their number.
TEST(CliInfo, JsonListsTheSharewareLevelsWithTheirCounters) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("info " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Output that is not JSON gives an empty object here, whose missing keys then fail the checks
    // below.
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(info["extension"].toString(), "WL1");
    EXPECT_EQ(info["levelCount"].toInt(), 10);
    const QJsonArray levels = info["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    const QStringList names = {"Wolf1 Map1", "Wolf1 Map2", "Wolf1 Map3", "Wolf1 Map4", "Wolf1 Map5",
                               "Wolf1 Map6", "Wolf1 Map7", "Wolf1 Map8", "Wolf1 Boss", "Wolf1 Secret"};
    for (int i = 0; i < 10; ++i) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["index"].toInt(), i);
        EXPECT_EQ(level["name"].toString(), names[i]);
        // toInt gives 0 for a missing key, so the type is checked to tell an absent counter from a
        // zero one.
        for (const char* counter : {"doors", "staticObjects", "secretDoors", "level1Guards", "level3Guards",
                                    "level4Guards", "superguards", "totalGuards", "totalObjects"})
            EXPECT_TRUE(level[counter].isDouble()) << counter;
        EXPECT_GT(level["doors"].toInt(), 0);
        // Doors are counted separately and are not part of the total.
        EXPECT_EQ(level["totalObjects"].toInt(),
                  level["totalGuards"].toInt() + level["secretDoors"].toInt() + level["staticObjects"].toInt());
    }
}

TEST(CliVga, InfoListsEveryChunkKind) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("info " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject vga = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["vga"].toObject();
    EXPECT_EQ(vga["chunks"].toInt(), 156);
    EXPECT_EQ(vga["pictures"].toInt(), 144);
    EXPECT_EQ(vga["fonts"].toInt(), 2);
    QStringList expected = {"STRUCTPIC", "FONT", "FONT"};
    // Chunks 3 to 146 are the 144 pictures; with three entries before and nine after, the list has
    // 156.
    for (int i = 3; i <= 146; ++i)
        expected << "PICTURE";
    expected << "RAW"
             << "ENDSCREEN"
             << "ENDSCREEN"
             << "ENDART"
             << "DEMO"
             << "DEMO"
             << "DEMO"
             << "DEMO"
             << "ENDART";
    QStringList kinds;
    for (const auto& k : vga["kinds"].toArray())
        kinds << k.toString();
    EXPECT_EQ(kinds, expected);
}

}  // namespace
