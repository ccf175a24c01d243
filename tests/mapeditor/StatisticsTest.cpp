#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "formats/LevelFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Session.h"
#include "mapeditor/ListManager.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

namespace {

// What the game does with a code, written down from how it spawns the planes: doors for
// 90..101, push walls for 98, actors by difficulty, bosses and ghosts at every difficulty.
int GameCategory(unsigned int code) {
    struct Actor {
        unsigned int base, level3, level4;  // first code of the eight at each difficulty
    };
    const Actor actors[] = {{108, 144, 180}, {116, 152, 188}, {126, 162, 198}, {134, 170, 206}, {216, 234, 252}};
    for (const Actor& a : actors) {
        if (code >= a.base && code < a.base + 8)
            return 1;
        if (code >= a.level3 && code < a.level3 + 8)
            return 2;
        if (code >= a.level4 && code < a.level4 + 8)
            return 3;
    }
    for (unsigned int boss : {160u, 178u, 179u, 196u, 197u, 214u, 215u, 224u, 225u, 226u, 227u})
        if (code == boss)
            return 4;
    return 0;
}

LevelStatistics Expected(const StoredLevel& level) {
    LevelStatistics s;
    s.Name = level.Name;
    for (std::size_t i = 0; i < level.Plane0.size(); ++i) {
        const unsigned int wall = level.Plane0[i], object = level.Plane1[i];
        // The game's doors 96..99 never occur in the shareware maps; the editor counts 90..95, 100, 101.
        if (wall >= 90 && wall <= 101)
            ++s.Doors;
        if (object == 0)
            continue;
        if (object == 98) {
            ++s.SecretDoors;
            continue;
        }
        int* counters[] = {&s.StaticObjects, &s.Level1Guards, &s.Level3Guards, &s.Level4Guards, &s.Superguards};
        ++*counters[GameCategory(object)];
    }
    s.TotalGuards = s.Level1Guards + s.Level3Guards + s.Level4Guards + s.Superguards;
    s.TotalObjects = s.TotalGuards + s.SecretDoors + s.StaticObjects;
    return s;
}

std::vector<int> Counters(const LevelStatistics& s) {
    return {s.Doors,        s.StaticObjects, s.SecretDoors, s.Level1Guards, s.Level3Guards,
            s.Level4Guards, s.Superguards,   s.TotalGuards, s.TotalObjects};
}

std::vector<StoredLevel> ReadShareware() {
    std::vector<std::uint8_t> maphead, gamemaps;
    EXPECT_TRUE(platform::ReadFileBytes(ShareWareDir() / "MAPHEAD.WL1", maphead));
    EXPECT_TRUE(platform::ReadFileBytes(ShareWareDir() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    return levels;
}

TEST(ShippedTypes, SharewareStatisticsCountAsTheGamePlacesThings) {
    REQUIRE_SHAREWARE();
    HeadlessSession session;
    platform::ScopedMessageRecorder recorder;
    TempDir game;
    game.CopyFrom(ShareWareDir());
    ASSERT_TRUE(Manager->Connect(game.path().string()));
    EXPECT_TRUE(recorder.sink.shown.empty()) << recorder.sink.shown[0].text;  // no registration
    EXPECT_EQ(G->GameType, 1);
    ListManager->UpdateLists();
    ASSERT_TRUE(G->ListsReady);

    const std::vector<StoredLevel> levels = ReadShareware();
    for (int i = 0; i < 10; ++i) {
        const LevelStatistics got = Manager->Maps->Statistics(i);
        EXPECT_EQ(got.Name, levels[static_cast<std::size_t>(i)].Name);
        EXPECT_EQ(Counters(got), Counters(Expected(levels[static_cast<std::size_t>(i)]))) << got.Name;
    }
    // Pinned: doors, statics, secret doors, level 1/3/4 guards, superguards, guards, objects.
    EXPECT_EQ(Counters(Manager->Maps->Statistics(0)), (std::vector<int>{22, 141, 5, 11, 9, 17, 0, 37, 183}));
    EXPECT_EQ(Counters(Manager->Maps->Statistics(1)), (std::vector<int>{47, 397, 4, 40, 18, 24, 0, 82, 483}));
    EXPECT_EQ(Counters(Manager->Maps->Statistics(8)), (std::vector<int>{3, 61, 2, 0, 0, 0, 1, 1, 64}));
}

TEST(ShippedTypes, CommandLineInfoReportsTheCategories) {
    REQUIRE_SHAREWARE();
    QProcess cli;
    cli.start(QUORVIK_CLI, {"info", QString::fromStdString(ShareWareDir().string()), "--json"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QJsonObject info = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    EXPECT_EQ(info["objectType"].toString(), "Wolfenstein 3D shareware (WL1)");
    const QJsonArray levels = info["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    const std::vector<StoredLevel> stored = ReadShareware();
    const char* names[] = {"Doors",        "StaticObjects", "SecretDoors", "Level1Guards", "Level3Guards",
                           "Level4Guards", "Superguards",   "TotalGuards", "TotalObjects"};
    for (int i : {0, 1, 8}) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["name"].toString().toStdString(), stored[static_cast<std::size_t>(i)].Name);
        const std::vector<int> want = Counters(Expected(stored[static_cast<std::size_t>(i)]));
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(level[names[k]].toInt(), want[k]) << "level " << i << " " << names[k];
    }
}

}  // namespace
