// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the level count and the extension: the files written and renamed, the messages,
// the disconnect, and every refusal leaving the folder as it was.
#include <algorithm>
#include <set>

#include "formats/LevelFiles.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameValues.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs ApplyLevelChange on a copy of the shareware game and compares snapshots of the whole folder
// from before and after. A change that succeeds first saves unsaved edits, rewrites the level
// files if the count differs, renames the eight game files and disconnects. One that is refused or
// fails must leave the files, the connection and the unsaved edit alone. The order of this list
// matters for the injected rename faults: the third rename is VGAGRAPH and the fifth GAMEMAPS.
constexpr const char* kBases[] = {"MAPHEAD.",  "VGAHEAD.",  "VGAGRAPH.", "VGADICT.",
                                  "GAMEMAPS.", "AUDIOHED.", "AUDIOT.",   "VSWAP."};
// Title of the box that a successful change shows. With an unchanged count it comes second, after
// the "Information" box.
constexpr const char* kReconnectTitle = "Important information";

// Keeps only the names of a snapshot, so that a comparison also catches files left over or added.
std::set<std::string> Names(const std::map<std::string, Bytes>& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files)
        names.insert(name);
    return names;
}

// The names in kBases end with the dot, so the extension is passed without one: "MAPHEAD." and
// "USR" give "MAPHEAD.USR".
std::set<std::string> GameNames(const std::string& ext) {
    std::set<std::string> names;
    for (const char* base : kBases)
        names.insert(base + ext);
    return names;
}

// A vector and not a set, because the order of the boxes and any repeats are part of what is
// checked.
std::vector<std::string> Titles(const platform::RecordingMessageSink& sink) {
    std::vector<std::string> titles;
    for (const platform::MessageRecord& m : sink.shown)
        titles.push_back(m.title);
    return titles;
}

class LevelChangeTest : public SharewareSaveTest {
protected:
    // Reads level i from the snapshot taken before the test, so it still works once the files on
    // disk are renamed or rewritten.
    StoredLevel Original(int i) const {
        return ReadStoredLevel(before.at("MAPHEAD.WL1"), before.at("GAMEMAPS.WL1"), i);
    }
};

TEST_F(LevelChangeTest, MoreLevelsAreAddedSolidAndTheFilesRenamed) {
    // The shareware game has 10 levels, so this adds two, at indexes 10 and 11.
    ASSERT_TRUE(Manager->ApplyLevelChange(12, "USR"));
    EXPECT_EQ(Titles(messages.sink), std::vector<std::string>{kReconnectTitle});
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(messages.sink.shown[0].text,
              "Quorvik will now disconnect from the directory.\n\nRemember to select 'user-defined' game type with "
              "the __CORRECT__ number\nof levels when you reconnect to this folder again!");
    EXPECT_EQ(G->ConnectState, 0);
    EXPECT_FALSE(Manager->Connected);

    const auto after = Snapshot(copy.dir.path());
    // Comparing the full set shows that no WL1 file remains. The two backups are there because the
    // level files were rewritten and not just renamed.
    std::set<std::string> expected = GameNames("USR");
    expected.insert({"MAPHEAD.BAK", "GAMEMAPS.BAK"});
    EXPECT_EQ(Names(after), expected);
    EXPECT_EQ(after.at("MAPHEAD.BAK"), before.at("MAPHEAD.WL1")) << "the backups hold the 10-level files";
    EXPECT_EQ(after.at("GAMEMAPS.BAK"), before.at("GAMEMAPS.WL1"));
    for (const char* base : {"VGAHEAD.", "VGAGRAPH.", "VGADICT.", "AUDIOHED.", "AUDIOT.", "VSWAP."})
        EXPECT_EQ(after.at(base + std::string("USR")), before.at(base + std::string("WL1"))) << base;

    const Bytes& maphead = after.at("MAPHEAD.USR");
    const Bytes& gamemaps = after.at("GAMEMAPS.USR");
    // 402 is 2 bytes at the front plus 100 slots of 4 bytes. The slots of the 12 levels end at
    // byte 2 + 4 * 12 = 50, where the check for zeros below begins.
    ASSERT_EQ(maphead.size(), 402u) << "a user-defined game's MAPHEAD has the hundred slots the games read";
    EXPECT_TRUE(std::all_of(maphead.begin() + 2 + 4 * 12, maphead.end(), [](std::uint8_t b) { return b == 0; }))
        << "the slots after the 12 levels are empty";
    for (int i = 0; i < 10; ++i) {
        const StoredLevel written = ReadStoredLevel(maphead, gamemaps, i);
        EXPECT_EQ(written.Name, Original(i).Name) << i;
        EXPECT_EQ(written.Plane0, Original(i).Plane0) << i;
        EXPECT_EQ(written.Plane1, Original(i).Plane1) << i;
    }
    for (int i = 10; i < 12; ++i) {
        const StoredLevel added = ReadStoredLevel(maphead, gamemaps, i);
        // Added levels are named from their number counted from 1, so index 10 becomes "MAP 11".
        EXPECT_EQ(added.Name, "MAP " + std::to_string(i + 1));
        Plane solid, empty;
        // An added level has code 1 in every cell of plane 0 and nothing in plane 1.
        solid.fill(1);
        empty.fill(0);
        EXPECT_EQ(added.Plane0, solid);
        EXPECT_EQ(added.Plane1, empty);
        EXPECT_EQ(added.Third.Data, Original(0).Third.Data) << "the third plane of level 0";
    }

    // The folder is now a user-defined game of 12 levels named "USR" and nothing else.
    messages.sink.shown.clear();
    // Three attempts are refused but only one box is expected. The first two find no files under
    // the names they look for; the third finds the files, but with a count of 11 where 12 levels
    // are stored.
    EXPECT_FALSE(ConnectAuto(copy.dir.path()));
    EXPECT_FALSE(ConnectUser(copy.dir.path(), 10, "WL1"));
    EXPECT_FALSE(ConnectUser(copy.dir.path(), 11, "USR"));
    EXPECT_EQ(Titles(messages.sink), std::vector<std::string>{"File size error"});
    messages.sink.shown.clear();
    EXPECT_FALSE(ConnectUser(copy.dir.path(), 12, "USR")) << "no object type serves 12 levels; answered No";
    EXPECT_EQ(Titles(messages.sink), std::vector<std::string>{"Unknown user-defined type"})
        << "the files were read: only the object type was missing";
}

TEST_F(LevelChangeTest, FewerLevelsKeepTheFirstOnesWithTheirNamesAndPlanes) {
    // Going from 10 levels to 8 drops the last two.
    ASSERT_TRUE(Manager->ApplyLevelChange(8, "EGT"));
    const auto after = Snapshot(copy.dir.path());
    EXPECT_TRUE(Names(after).count("MAPHEAD.EGT"));
    const Bytes& maphead = after.at("MAPHEAD.EGT");
    // The size does not depend on the count: the slots of a user-defined game stay at one hundred
    // with 8 levels as with 12.
    EXPECT_EQ(maphead.size(), 402u);
    for (int i = 0; i < 8; ++i) {
        const StoredLevel written = ReadStoredLevel(maphead, after.at("GAMEMAPS.EGT"), i);
        EXPECT_EQ(written.Name, Original(i).Name) << i;
        EXPECT_EQ(written.Plane0, Original(i).Plane0) << i;
        EXPECT_EQ(written.Plane1, Original(i).Plane1) << i;
        // Every kept level has its own third plane here, while added levels take theirs from level
        // 0.
        EXPECT_EQ(written.Third.Data, Original(i).Third.Data) << i;
    }
}

TEST_F(LevelChangeTest, AnUnchangedCountOnlyRenamesAndSaysSo) {
    struct Case {
        const char* extension;
        const char* files;  // the extension the folder then has
    };
    // "wl1" differs from the present extension only in case, and the files keep the name WL1.
    // "ABC" is a real renaming.
    for (const Case& c : {Case{"WL1", "WL1"}, Case{"wl1", "WL1"}, Case{"ABC", "ABC"}}) {
        SharewareCopy scratch;
        // The fixture is already connected to its own copy, so that connection is ended before
        // each case connects to a fresh folder.
        Manager->Disconnect();
        ASSERT_TRUE(ConnectAuto(scratch.dir.path()));
        messages.sink.shown.clear();
        ASSERT_TRUE(Manager->ApplyLevelChange(10, c.extension)) << c.extension;
        EXPECT_EQ(Titles(messages.sink), (std::vector<std::string>{"Information", kReconnectTitle}));
        EXPECT_EQ(messages.sink.shown[0].text, "Nothing has changed. But your game files will be renamed!");
        EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Information);
        EXPECT_EQ(G->ConnectState, 0);
        const auto after = Snapshot(scratch.dir.path());
        EXPECT_EQ(Names(after), GameNames(c.files)) << "no backups, no level files written";
        // The snapshot comes from the fixture's copy, but both copies start from the same
        // shareware files, so the contents can be compared.
        for (const char* base : kBases)
            EXPECT_EQ(after.at(base + std::string(c.files)), before.at(base + std::string("WL1"))) << base;
    }
}

// Builds the expected refusal for an extension that belongs to a recognised game. The extension
// appears as it was typed, so "wl6" stays in lower case, followed by the game's own count and the
// count asked for.
std::string RecognisedText(const std::string& extension, int recognised, int count) {
    return "Game files with the extension '" + extension + "' are connected automatically as the game with " +
           std::to_string(recognised) + " levels, not " + std::to_string(count) +
           ": saving that game would lose levels.\n\nPlease choose another extension.";
}

TEST_F(LevelChangeTest, RefusalsRenameNothingAndKeepTheConnection) {
    struct Case {
        int count;
        const char* extension;
        const char* existing;  // a file put into the folder first, or null
        std::string text;
    };
    // The middle part shared by the messages about an existing file. Each case puts the file name
    // before it and the extension after it.
    const std::string taken = "' already exists in the game folder; renaming the game files to the extension '";
    // The bounds are tested just outside 1 to 999. "vswap.usr" shows that a file differing only in
    // case is a clash too, and that the box names it as it stands in the folder. The SOD case asks
    // for 21 levels, that game's own count, so it gets past the check on recognised extensions and
    // fails on the existing file.
    const Case cases[] = {
        {12, "QVK", nullptr, kQvkRefusedText},
        {12, "bak", nullptr, kBakRefusedText},
        {12, "BaK", nullptr, kBakRefusedText},
        {0, "USR", nullptr, "The number of levels must be between 1 and 999."},
        {1000, "USR", nullptr, "The number of levels must be between 1 and 999."},
        {12, "", nullptr, "The file extension '' cannot be used in a file name."},
        {12, "A/B", nullptr, "The file extension 'A/B' cannot be used in a file name."},
        {12, "USR", "MAPHEAD.USR",
         "The file 'MAPHEAD.USR" + taken + "USR' would destroy it.\n\nPlease choose another extension."},
        {12, "USR", "vswap.usr",
         "The file 'vswap.usr" + taken + "USR' would destroy it.\n\nPlease choose another extension."},
        {21, "SOD", "AUDIOT.SOD",
         "The file 'AUDIOT.SOD" + taken + "SOD' would destroy it.\n\nPlease choose another extension."},
        // The extension of a game an automatic connect recognises, with another count.
        {12, "WL1", nullptr, RecognisedText("WL1", 10, 12)},
        {8, "wl6", nullptr, RecognisedText("wl6", 60, 8)},
        {10, "SOD", nullptr, RecognisedText("SOD", 21, 10)},
    };
    // Leaves an unsaved edit in plane 0. A refusal that came only after the save would write it
    // and show up in the folder comparison.
    Manager->Levels.Maps->SetMapCode(5, 5, 77, 0);
    G->SetMapsChanged(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.extension);
        if (c.existing) {
            ASSERT_TRUE(platform::WriteNewFile(copy.File(c.existing), {1, 2, 3}));
        }
        // Taken after the extra file is written, so that file must survive the refusal as well.
        const auto folder = Snapshot(copy.dir.path());
        messages.sink.shown.clear();
        EXPECT_FALSE(Manager->ApplyLevelChange(c.count, c.extension));
        // Exactly one box: a refusal must not be followed by the reconnect message.
        ASSERT_EQ(messages.sink.shown.size(), 1u);
        EXPECT_EQ(messages.sink.shown[0].text, c.text);
        EXPECT_EQ(messages.sink.shown[0].title, "Sorry");
        EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(Snapshot(copy.dir.path()), folder) << "nothing saved, renamed or written";
        // 1 is the connected state; a successful change ends in 0.
        EXPECT_EQ(G->ConnectState, 1);
        EXPECT_TRUE(G->MapsChanged()) << "the edit is still unsaved";
        // Otherwise the file would still be there for the next case and could cause its refusal.
        if (c.existing)
            fs::remove(copy.File(c.existing));
    }
    // The edit has outlasted all the refusals in memory too, not only as a flag.
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 0), 77);
}

TEST_F(LevelChangeTest, AFailedSaveStopsBeforeAnyRename) {
    Manager->Levels.Maps->SetMapCode(5, 5, 77, 0);
    G->SetMapsChanged(true);
    // The first copy belongs to the save of the edit, which runs before the level files are
    // rebuilt, so the context in the box is that of the level write job.
    platform::InjectFileFault(platform::FileOp::Copy, 1);
    EXPECT_FALSE(Manager->ApplyLevelChange(12, "USR"));
    platform::ClearFileFaults();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the fatal message.
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text.rfind(FatalMessage(10, "ThreadWolf::TH_WriteWolf() - CopyMachine(MAPHEAD)"),
                                                0),
              0u)
        << messages.sink.shown[0].text;
    EXPECT_EQ(Snapshot(copy.dir.path()), before);
    EXPECT_EQ(G->ConnectState, 1);
    EXPECT_TRUE(G->MapsChanged());
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 0), 77);

    // Once the save goes through, the edit is in the level files with the new count.
    messages.sink.shown.clear();
    ASSERT_TRUE(Manager->ApplyLevelChange(12, "USR"));
    const Bytes maphead = ReadGameFile(copy.File("MAPHEAD.USR"));
    // Planes are stored in rows of 64 cells, so the cell at 5, 5 has index 64 * 5 + 5 = 325.
    EXPECT_EQ(ReadStoredLevel(maphead, ReadGameFile(copy.File("GAMEMAPS.USR")), 0).Plane0[64 * 5 + 5], 77);
    // The edit was first saved to the WL1 files, and those were then backed up, so the backup
    // differs from the folder as the test found it.
    EXPECT_NE(ReadGameFile(copy.File("MAPHEAD.BAK")), before.at("MAPHEAD.WL1")) << "the backup of the save just made";
}

TEST_F(LevelChangeTest, AFailedRenameIsUndoneOrCompletedByTheNextConnect) {
    // MAPHEAD and VGAHEAD have their new names by the time the third rename fails, so both have to
    // be renamed back.
    platform::InjectFileFault(platform::FileOp::Rename, 3);  // VGAGRAPH
    EXPECT_FALSE(Manager->ApplyLevelChange(12, "USR"));
    platform::ClearFileFaults();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text.rfind(FatalMessage(10, "EManager::UpdateLevels() - rename(VGAGRAPH)"), 0),
              0u);
    EXPECT_NE(messages.sink.shown[0].text.find("Every file has its old name."), std::string::npos);
    // Equality with the first snapshot also rules out leftover backups and new level files.
    EXPECT_EQ(Snapshot(copy.dir.path()), before);
    EXPECT_EQ(G->ConnectState, 1);

    // When the undo fails as well, the folder's commit record finishes the renaming on the next
    // connect: the eight files then have the new extension and their old contents.
    messages.sink.shown.clear();
    // The fault begins at the fifth rename and lasts for 1000 calls, so the four renames already
    // made cannot be taken back either.
    platform::InjectFileFault(platform::FileOp::Rename, 5, EIO, 1000);  // GAMEMAPS and every undo
    EXPECT_FALSE(Manager->ApplyLevelChange(12, "USR"));
    // The faults must end here, because the next connect has to rename files itself.
    platform::ClearFileFaults();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_NE(messages.sink.shown[0].text.find("the next connect to this folder completes the renaming"),
              std::string::npos)
        << messages.sink.shown[0].text;
    // The failed change has not shown the reconnect message, so the test ends the connection
    // itself.
    Manager->Disconnect();
    // The count is 10 and not 12: only the renaming is completed, and the added levels are not in
    // the files.
    ASSERT_TRUE(ConnectUser(copy.dir.path(), 10, "USR"));
    const auto after = Snapshot(copy.dir.path());
    // The exact set of names shows that neither the commit record nor a backup is left behind.
    EXPECT_EQ(Names(after), GameNames("USR"));
    for (const char* base : kBases)
        EXPECT_EQ(after.at(base + std::string("USR")), before.at(base + std::string("WL1"))) << base;
}

}  // namespace
