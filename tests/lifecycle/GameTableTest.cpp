// SPDX-License-Identifier: GPL-3.0-or-later
// The table of games: what the program takes each known game's files for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifecycle/GameValues.h"

namespace {

// Checks the table of games through its lookup functions. FindGameRow returns a row for each
// listed extension, while FindKnownGame and RecognisedLevelCount answer only for games that count
// as recognised, and the lower-case entries show that case does not matter. The second test takes
// the base games, which are found by level count, and ObjectTypeLevelCount, which leads from an
// extension and a count to the base type.
TEST(GameTable, EachGameHasItsLevelsItsTablesAndItsRecognition) {
    struct Case {
        const char* extension;
        int levels;
        const char* tables;
        bool recognised;
    } cases[] = {
        {"WL1", 10, "WL1", true}, {"wl6", 60, "WL6", true}, {"SOD", 21, "SOD", true}, {"WL3", 30, "WL6", true},
        {"SDM", 21, "SOD", true}, {"SD2", 21, "SOD", true}, {"sd3", 21, "SOD", true}, {"SD1", 21, "SOD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const KnownGame* row = FindGameRow(c.extension);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->levelCount, c.levels);
        EXPECT_STREQ(row->tablesOf, c.tables);
        // SD1 separates the lookups: it has a row with 21 levels, yet it is not recognised, its
        // count is 0 and its name is empty.
        EXPECT_EQ(FindKnownGame(c.extension) != nullptr, c.recognised);
        EXPECT_EQ(RecognisedLevelCount(c.extension), c.recognised ? c.levels : 0);
        EXPECT_EQ(*row->name != '\0', c.recognised) << "a recognised game is named in the title";
    }
    // "WL" is the start of real extensions and must not match them.
    for (const char* other : {"XYZ", "", "BAK", "WL"}) {
        EXPECT_EQ(FindGameRow(other), nullptr) << other;
        EXPECT_EQ(RecognisedLevelCount(other), 0) << other;
    }
}

TEST(GameTable, BaseGamesAreFoundByTheirLevelCountAndServeTheOthers) {
    std::vector<std::string> bases;
    for (const KnownGame* game : BaseGames()) {
        bases.emplace_back(game->extension);
        // Comparing pointers demands the very same row, so no two base games may share a level
        // count.
        EXPECT_EQ(BaseGameOfLevels(game->levelCount), game);
        for (const char* field : {game->spawns, game->templateFile, game->printName, game->baseTypeText})
            EXPECT_NE(*field, '\0') << game->extension;
        EXPECT_GT(game->maxStatics, 0);
        EXPECT_GT(game->maxDoors, 0);
        EXPECT_GT(game->maxActors, 0);
    }
    EXPECT_EQ(bases, (std::vector<std::string>{"WL1", "WL6", "SOD"})) << "the order of the base type choice";
    for (int levels : {0, 30, 61, 999})
        EXPECT_EQ(BaseGameOfLevels(levels), nullptr) << levels;

    // WL3 with its own 30 levels uses the object types of the 60-level game. With 31 levels that
    // link is gone and the count comes back as it was given, as it does for the unknown XYZ.
    struct Case {
        const char* extension;
        int levels;
        int baseType;
    } cases[] = {{"WL3", 30, 60}, {"wl3", 30, 60}, {"WL3", 31, 31}, {"SDM", 21, 21}, {"SD1", 21, 21}, {"XYZ", 7, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(ObjectTypeLevelCount(c.extension, c.levels), c.baseType) << c.extension << " " << c.levels;
}

}  // namespace
