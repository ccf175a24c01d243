// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <fstream>

#include "lifecycle/GameValues.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"
#include "support/LockingChild.h"

namespace {

using ConnectTest = CoreTest;

TEST_F(ConnectTest, SharewareFolderLoadsTenNamedLevels) {
    REQUIRE_SHAREWARE();
    SharewareCopy copy;
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_EQ(G->LevelCount, 10);
    EXPECT_EQ(G->Extension, "WL1");
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_TRUE(Manager->Connected);
    EXPECT_EQ(Manager->Levels.CurrentLevel, 0);
    const char* names[] = {"Wolf1 Map1", "Wolf1 Map2", "Wolf1 Map3", "Wolf1 Map4", "Wolf1 Map5",
                           "Wolf1 Map6", "Wolf1 Map7", "Wolf1 Map8", "Wolf1 Boss", "Wolf1 Secret"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Manager->Levels.Maps->Grid(i).Name, names[i]);
    EXPECT_EQ(Manager->Levels.LevelBlocks.size(), 10u);
    EXPECT_EQ(Manager->Vga.VgaChunkCount, 157);
    // 1156 bytes of AUDIOHED hold 289 offsets of four bytes; the last one only marks the end,
    // leaving 288 chunks.
    EXPECT_EQ(Manager->Audiot.AudiotChunkCount, 1156 / 4 - 1);
    ASSERT_TRUE(G->Palette);
    ASSERT_TRUE(G->WallBitmap);
    EXPECT_EQ(G->WallBitmap->size(), QSize(64, 64));
    EXPECT_EQ(G->WallBitmap->format(), QImage::Format_Indexed8);
    EXPECT_TRUE(messages.sink.shown.empty());

    // The files were only opened to check them: nothing stays locked.
    platform::ExclusiveFile f;
    EXPECT_TRUE(f.Open(copy.File("GAMEMAPS.WL1")));
    // Closed by hand because f lives until the end of the test and would otherwise hold the file
    // during the disconnect below.
    f.Close();

    Manager->Disconnect();
    EXPECT_EQ(G->ConnectState, 0);
    // Joined with ||, so a single object left over after the disconnect is enough to fail.
    EXPECT_FALSE(Manager->Levels.Maps || G->Palette || G->WallBitmap || G->PictureBitmap);
}

TEST_F(ConnectTest, LowerCaseFileNamesConnect) {
    REQUIRE_SHAREWARE();
    SharewareCopy copy(/*lowerCase=*/true);
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_EQ(Manager->Levels.Maps->Grid(9).Name, "Wolf1 Secret");
}

// The whole failure text when no known MAPHEAD is present. It is also the opening of the longer
// text given when files with an unknown extension are found.
constexpr const char* kNoKnownGame =
    "No MAPHEAD.WL1, MAPHEAD.WL6, MAPHEAD.SOD, MAPHEAD.WL3, MAPHEAD.SDM, MAPHEAD.SD2 "
    "or MAPHEAD.SD3 was found in the folder.";

TEST_F(ConnectTest, RecognitionOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> games;
        int levels;
        const char* ext;
    };
    // The extension tried first wins, whatever else the folder holds: WL1, WL6, SOD, WL3, SDM,
    // SD2, SD3. The order in which a case creates its games does not matter, and G->Extension is
    // in upper case even for files named "sdm".
    const Case cases[] = {
        {{{"WL1", 10}, {"WL6", 60}}, 10, "WL1"},
        {{{"SOD", 21}, {"WL6", 60}}, 60, "WL6"},
        {{{"SOD", 21}}, 21, "SOD"},
        // The other shipped versions, in any letter case, after the three first ones.
        {{{"WL3", 30}}, 30, "WL3"},
        {{{"sdm", 21}}, 21, "SDM"},
        {{{"Sd2", 21}}, 21, "SD2"},
        {{{"sd3", 21}}, 21, "SD3"},
        {{{"WL3", 30}, {"SOD", 21}}, 21, "SOD"},
        {{{"SDM", 21}, {"WL3", 30}}, 30, "WL3"},
        {{{"SD3", 21}, {"SD2", 21}, {"SDM", 21}}, 21, "SDM"},
        {{{"SD3", 21}, {"SD2", 21}}, 21, "SD2"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        for (const auto& [ext, levels] : c.games)
            MakeGameFolder(dir.path(), ext, levels);
        ASSERT_TRUE(ConnectAuto(dir.path())) << c.ext;
        EXPECT_EQ(G->LevelCount, c.levels);
        EXPECT_EQ(G->Extension, c.ext);
        Manager->Disconnect();
    }
    TempDir none;
    MakeGameFolder(none.path(), "bak", 10);  // backups are no game
    EXPECT_FALSE(ConnectAuto(none.path()));
    EXPECT_EQ(Manager->ConnectFailure, kNoKnownGame);
    EXPECT_EQ(Manager->FoundExtension, "");
    MakeGameFolder(none.path(), "usr", 30);
    {
        // The in and out modes together open the existing file without emptying it. The inner
        // block closes the stream, so the byte is on disk before the connect reads it.
        std::fstream head(none.path() / "MAPHEAD.usr", std::ios::in | std::ios::out | std::ios::binary);
        // The slots start after 2 bytes and take 4 each, so this is byte 46, the first of slot 11.
        // A non-zero value marks the slot as used, and the count found is 11 + 1 = 12, not the 30
        // the folder was made with.
        head.seekp(2 + 4 * 11);
        head.put('\x40');
    }
    EXPECT_FALSE(ConnectAuto(none.path()));
    EXPECT_FALSE(G->ConnectErrorShown) << "the caller shows the general message";
    EXPECT_EQ(Manager->ConnectFailure, std::string(kNoKnownGame) +
                                           " It holds MAPHEAD.usr, the files of a game that "
                                           "is not recognised automatically.");
    // An extension that is not recognised is reported as the file spells it, here in lower case.
    EXPECT_EQ(Manager->FoundExtension, "usr");
    EXPECT_EQ(Manager->FoundLevelCount, 12) << "up to its last slot in use";
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_FALSE(ConnectAuto(none.path() / "gone"));
    EXPECT_EQ(Manager->ConnectFailure, "The folder " + (none.path() / "gone").string() + " does not exist.");
    // A successful connect leaves nothing behind.
    MakeGameFolder(none.path(), "WL1", 10);
    // The WL1 files now lie beside the "bak" and "usr" ones, and the known game is taken without
    // regard to them.
    ASSERT_TRUE(ConnectAuto(none.path()));
    EXPECT_EQ(Manager->ConnectFailure, "");
}

TEST_F(ConnectTest, UserDefinedGames) {
    struct Case {
        const char* what;
        int levels, mapheadBytes;
        std::string ext;
        bool connects;
        const char* title;           // the one message shown, or null
        const char* says = nullptr;  // a line of that message
        int usedSlot = -1;           // a MAPHEAD slot given a level's offset
    };
    // A MAPHEAD takes 2 bytes plus 4 for each slot: 122 bytes for 30 levels, 242 for 60, 402 for
    // 100 slots and 606 for 151. So 121 is one byte short for 30 levels, and 606 is just large
    // enough to have a slot 150 after 150 levels.
    const Case cases[] = {
        // Past the size check a 30-level game has no object type yet: the question, answered No.
        {"30 levels of 122 bytes", 30, 122, "USR", false, "Unknown user-defined type"},
        {"too short", 30, 121, "USR", false, "File size error",
         "\n\nMAPHEAD.USR holds 121 bytes; 30 levels need at least 122."},
        // The hundred slots the games read, or more, with the slots past the levels empty.
        {"402 bytes, empty after 30 levels", 30, 402, "USR", false, "Unknown user-defined type"},
        {"602 bytes, empty after 30 levels", 30, 602, "USR", false, "Unknown user-defined type"},
        {"a level after 30", 30, 402, "USR", false, "File size error",
         "\n\nMAPHEAD.USR holds the offsets of more than 30 levels.", 30},
        {"a level after 150", 150, 606, "USR", false, "File size error",
         "\n\nMAPHEAD.USR holds the offsets of more than 150 levels.", 150},
        {"21 levels are not size-checked", 21, 402, "USR", true, nullptr},
        {"60 levels are not size-checked", 60, 7, "ABC", true, nullptr},
        {"a known extension taken as typed", 60, 242, "WL6", true, nullptr},
        {"QVK is refused", 30, 122, "QVK", false, "Sorry"},
        {"qvk in any case is refused", 30, 122, "qvk", false, "Sorry"},
        {"BAK, the backups' extension, is refused", 30, 122, "BAK", false, "Sorry"},
        {"so is bAk", 60, 402, "bAk", false, "Sorry"},
        {"no levels", 0, 2, "USR", false, "Sorry"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        MakeGameFolder(dir.path(), c.ext, c.levels, c.mapheadBytes);
        // Marks one slot as used. Slot 30 starts at byte 2 + 4 * 30 = 122, directly after the 30
        // levels asked for. The stream closes with the block, before the connect.
        if (c.usedSlot >= 0) {
            std::fstream head(dir.path() / ("MAPHEAD." + c.ext), std::ios::in | std::ios::out | std::ios::binary);
            head.seekp(2 + 4 * c.usedSlot);
            head.put('\x40');
        }
        // The sink is shared by all cases, so messages from the previous one have to go before
        // this one's are counted.
        messages.sink.shown.clear();
        EXPECT_EQ(ConnectUser(dir.path(), c.levels, c.ext), c.connects) << c.what;
        if (c.title) {
            ASSERT_EQ(messages.sink.shown.size(), 1u) << c.what;
            EXPECT_EQ(messages.sink.shown[0].title, c.title) << c.what;
            if (c.says) {
                EXPECT_NE(messages.sink.shown[0].text.find(c.says), std::string::npos) << messages.sink.shown[0].text;
            }
            // A user-defined connect that fails has already shown its own message and says so
            // here, whereas ConnectAuto leaves the message to its caller.
            EXPECT_TRUE(G->ConnectErrorShown) << c.what;
        } else {
            EXPECT_TRUE(messages.sink.shown.empty()) << c.what;
        }
        if (c.connects) {
            EXPECT_EQ(G->LevelCount, c.levels);
        }
        // Called after failed connects as well, so each case starts from the disconnected state.
        Manager->Disconnect();
    }
    EXPECT_EQ(std::string(kQvkRefusedText),
              "The extension 'QVK' is not allowed, since Quorvik uses this extension for temporary files!");
    EXPECT_EQ(ReservedExtensionText("Bak"), kBakRefusedText);
}

TEST_F(ConnectTest, UnusableExtensionsAreRefused) {
    // None of these can end a file name in the game's folder: a slash would lead into another
    // folder, and the others give no usable extension. No game files are made, as the refusal does
    // not depend on them.
    for (const std::string& ext : {std::string("A/B"), std::string(), std::string(".."), std::string("X\nY")}) {
        TempDir dir;
        messages.sink.shown.clear();
        EXPECT_FALSE(ConnectUser(dir.path(), 10, ext)) << ext;
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].title, "Sorry");
    }
}

TEST_F(ConnectTest, MissingOrLockedFilesFailEachFamily) {
    const char* files[] = {"MAPHEAD.WL6", "GAMEMAPS.WL6", "VSWAP.WL6",    "VGADICT.WL6",
                           "VGAHEAD.WL6", "VGAGRAPH.WL6", "AUDIOHED.WL6", "AUDIOT.WL6"};
    for (const char* file : files) {
        // Each of the eight files is tried both missing and locked, in a new folder each time, so
        // exactly one file is at fault per connect.
        for (bool locked : {false, true}) {
            TempDir dir;
            MakeGameFolder(dir.path(), "WL6", 60);
            // Declared outside the if, so that the lock lasts until the connect has been tried.
            std::unique_ptr<LockingChild> holder;
            if (locked)
                holder = std::make_unique<LockingChild>(dir.path() / file);
            else
                fs::remove(dir.path() / file);
            EXPECT_FALSE(ConnectAuto(dir.path())) << file << (locked ? " locked" : " missing");
            // Without MAPHEAD.WL6 the folder is not recognised as a game at all, so the general
            // text appears. When that file is merely locked its name is still found, and the text
            // names it like the others.
            const std::string named = std::string(file) == "MAPHEAD.WL6" && !locked
                                          ? kNoKnownGame
                                          : "The file " + std::string(file) +
                                                (locked ? " is locked by another process." : " is missing.");
            EXPECT_EQ(Manager->ConnectFailure, named);
            EXPECT_EQ(Manager->ConnectFailureMessage(), std::string(kConnectFailureText) + "\n\n" + named);
            EXPECT_EQ(G->ConnectState, 0);
            EXPECT_FALSE(Manager->Connected);
            EXPECT_FALSE(G->ConnectErrorShown);
            // The lock must be released first, or opening the file it holds would fail below and
            // look like one left open by the connect.
            holder.reset();
            // Every file the failed connect opened has been closed again.
            for (const char* other : files) {
                platform::ExclusiveFile f;
                // In the missing case the removed file is not there to be opened, so it is passed
                // over.
                if (fs::exists(dir.path() / other)) {
                    EXPECT_TRUE(f.Open(dir.path() / other)) << other << " left open after " << file;
                }
            }
        }
    }
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(ConnectTest, MalformedLevelFilesConnectWithEmptyLevels) {
    TempDir dir;
    // Five bytes are the 2 at the start and 3 more, less than one slot, so not even level 0 has an
    // offset.
    MakeGameFolder(dir.path(), "WL1", 10, 5);  // MAPHEAD far too short
    // Replaces the file with these three characters, leaving no level data to read.
    std::ofstream(dir.path() / "GAMEMAPS.WL1", std::ios::binary) << "TED";
    ASSERT_TRUE(ConnectAuto(dir.path()));
    // Reading any of the ten levels must give an empty name, code 0 and size 0 rather than fail,
    // although neither file describes a level.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Manager->Levels.Maps->Grid(i).Name, "");
        EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, i), 0);
        EXPECT_EQ(Manager->Levels.LevelBlocks[static_cast<std::size_t>(i)].Size, 0);
    }
}

}  // namespace
