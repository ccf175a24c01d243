// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli levels --rename, --copy and --swap, checked by decoding the files they save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/LevelFiles.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

// Runs the levels command on fresh copies of the shareware folder and checks the files it leaves
// behind. The success test decodes every slot and compares it with the original through a table of
// which old slot each new one should hold. The refusal test compares the raw files with the
// shipped ones instead. Each case gets its own TempDir, so no case sees the changes of another.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    const std::string text = ReadText(file);
    return {text.begin(), text.end()};
}

std::vector<StoredLevel> Decode(const fs::path& dir, int count) {
    const std::vector<std::uint8_t> maphead = Bytes(dir / "MAPHEAD.WL1"), gamemaps = Bytes(dir / "GAMEMAPS.WL1");
    std::vector<StoredLevel> levels;
    for (int i = 0; i < count; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    return levels;
}

// The arguments go through the shell unescaped, so each case brings its own quotes and can use
// printf to produce a byte outside ASCII or a tab.
CommandRun Levels(const fs::path& dir, const std::string& args) {
    return RunCommand("'" + std::string(QUORVIK_CLI) + "' levels '" + dir.string() + "' " + args);
}

// States the result as a mapping: --copy 2 5 has source[5] = 2 and leaves every other slot on
// itself, slot 2 included. source needs ten entries, since the test reads one for each slot.
struct SlotCase {
    const char* args;
    // Slot i of the saved files holds what slot source[i] held before.
    std::vector<int> source;
    // The names expected where they differ from the source slot's name: {slot, name}.
    std::vector<std::pair<int, std::string>> names;
};

TEST(CliLevelSlots, ChangesOnlyTheNamedSlotsInTheSavedFiles) {
    REQUIRE_SHAREWARE();
    const std::vector<StoredLevel> original = Decode(SharewareDir(), 10);
    // If levels 2 and 5 were alike, the copy case would pass even when nothing was copied.
    ASSERT_NE(original[2].Plane0, original[5].Plane0) << "the fixture needs different levels";
    // The new name is exactly 16 characters long, the most that is allowed; the refusal test tries
    // 17.
    const SlotCase cases[] = {
        {"--rename 3 'Bunker B-3 (v2)!'", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{3, "Bunker B-3 (v2)!"}}},
        {"--copy 2 5", {0, 1, 2, 3, 4, 2, 6, 7, 8, 9}, {}},
        {"--swap 0 9", {9, 1, 2, 3, 4, 5, 6, 7, 8, 0}, {}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        dir.CopyFrom(SharewareDir());
        const CommandRun run = Levels(dir.path(), c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<StoredLevel> saved = Decode(dir.path(), 10);
        for (int i = 0; i < 10; ++i) {
            const StoredLevel& was = original[static_cast<std::size_t>(c.source[static_cast<std::size_t>(i)])];
            const StoredLevel& now = saved[static_cast<std::size_t>(i)];
            EXPECT_EQ(now.Damage, LevelDamage::None) << "slot " << i;
            EXPECT_EQ(now.Plane0, was.Plane0) << "slot " << i;
            EXPECT_EQ(now.Plane1, was.Plane1) << "slot " << i;
            EXPECT_EQ(now.Third.Data, was.Third.Data) << "slot " << i;
            // The name travels with the level, so after --copy 2 5 slot 5 is expected to have the
            // name of slot 2 too, unless the case lists another.
            std::string name = was.Name;
            for (const auto& [slot, expected] : c.names)
                if (slot == i)
                    name = expected;
            EXPECT_EQ(now.Name, name) << "slot " << i;
        }
        // Equal to the shipped files only if the backups hold the state from before the change.
        EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
        EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
        for (const auto& e : fs::directory_iterator(dir.path()))
            EXPECT_NE(e.path().extension(), ".QVK") << "a temporary file was left";
    }
}

TEST(CliLevelSlots, RefusesBadNamesAndLevelsWithTheFilesUnchanged) {
    REQUIRE_SHAREWARE();
    // Exit code 2 goes with arguments that are wrong in themselves, 1 with a well-formed level
    // number the game lacks: slots run from 0 to 9, so 10 is the first one missing.
    const struct {
        const char* args;
        int exitCode;
        const char* error;
    } cases[] = {
        {"--rename 3 12345678901234567", 2, "at most 16 characters"},
        {"--rename 3 \"$(printf 'Caf\\351')\"", 2, "plain ASCII"},
        {"--rename 3 \"$(printf 'Tab\\there')\"", 2, "plain ASCII"},
        {"--rename 3 ''", 2, "at least one character"},
        {"--rename 3", 2, "needs a level number and a name"},
        {"--copy 2 x", 2, "needs two level numbers"},
        {"--copy 2 10", 1, "there is no level 10: the game has 10 levels"},
        {"--swap 10 2", 1, "there is no level 10"},
        {"--swap 0 1 --copy 1 2", 2, "one change at a time"},
        {"--rename 1 A --count 12 --extension USR", 2, "one change at a time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        TempDir dir;
        dir.CopyFrom(SharewareDir());
        const CommandRun run = Levels(dir.path(), c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
        EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.WL1"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
        // A refusal has to come before saving starts, so there must be no backup either.
        EXPECT_FALSE(fs::exists(dir.path() / "MAPHEAD.BAK"));
    }
}

}  // namespace
