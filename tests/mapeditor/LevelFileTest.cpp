// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>

#include "formats/LevelFiles.h"
#include "mapeditor/EditorFixture.h"
#include "mapeditor/LevelPackage.h"
#include "mapeditor/MapEditor.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The files here have a 9-byte header, five bytes of magic and a 32-bit count, followed by records
// of 16384 bytes. A record is two planes of 4096 words, each word two bytes with the low one
// first.
class LevelFileTest : public EditorTest {
protected:
    // Levels whose every cell says which level and cell it is.
    void MakeMarkedLevels(int count) {
        MakeLevels(count);
        for (int level = 0; level < count; ++level)
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    Manager->Levels.Maps->SetMapCode(x, y, 1000 * level + 64 * y + x, level);
                    // x * y is the same for (x, y) and (y, x), so the object plane can't show
                    // swapped coordinates; the map code 64 * y + x can. With three levels the
                    // largest values are 6095 and 4969, which fit in a 16-bit word.
                    Manager->Levels.Maps->SetObjectCode(x, y, static_cast<unsigned>(500 * level + x * y), level);
                }
    }
    // The result of reading is dropped, so a caller should check the size before indexing into the
    // bytes.
    static Bytes Read(const fs::path& p) {
        Bytes b;
        platform::ReadFileBytes(p, b);
        return b;
    }
    static void Write(const fs::path& p, const Bytes& b) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the next line opens it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    // Reads the low byte first. `at` + 1 must be inside the buffer, as nothing is checked here.
    static std::uint16_t Word(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
    static Bytes Header(std::int32_t count) {
        Bytes b = {'Q', 'K', '1', '.', '0'};
        // The count goes out as four bytes, lowest first: 2 becomes 02 00 00 00. It is made
        // unsigned before shifting, so -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF));
        return b;
    }
    // A record whose plane 0 word k is base + k and plane 1 word k is k.
    static void AppendRecord(Bytes& b, int base) {
        for (int plane = 0; plane < 2; ++plane)
            for (int k = 0; k < 4096; ++k) {
                // Only the low 16 bits are stored. Different bases let a test tell records apart
                // by their first word.
                const int v = plane == 0 ? base + k : k;
                b.push_back(static_cast<std::uint8_t>(v & 0xFF));
                b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
            }
    }

    TempDir dir;
};

TEST_F(LevelFileTest, WrittenFileHoldsTheChosenLevelsInLevelOrder) {
    MakeMarkedLevels(3);
    const fs::path file = dir.path() / "pack.lvl";
    // The names are passed in reverse on purpose: the file must follow the order of the levels,
    // not that of the list.
    ASSERT_TRUE(MapEditor->WriteLevelFile({"Level 2", "Level 0"}, file.string()));
    const Bytes b = Read(file);
    ASSERT_EQ(b.size(), 9u + 16384u * 2);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 5), "QK1.0");
    // The 32-bit count read as two words, the low one at byte 5 and the high one at byte 7.
    EXPECT_EQ(Word(b, 5), 2);
    EXPECT_EQ(Word(b, 7), 0);
    // Record 0 is level 0, record 1 level 2; words column by column: k = 64x + y.
    for (int r = 0; r < 2; ++r) {
        const int level = r == 0 ? 0 : 2;
        const std::size_t at = 9 + 16384u * static_cast<std::size_t>(r);
        // These positions cover both ends of the first column, the start of the second and the
        // last word. For k = 133, x = 2 and y = 5, so level 0 must have 64 * 5 + 2 = 322 in plane
        // 0 and 10 in plane 1, which begins 8192 bytes into the record.
        for (int k : {0, 1, 63, 64, 65, 2 * 64 + 5, 4095}) {
            const int x = k / 64, y = k % 64;
            EXPECT_EQ(Word(b, at + 2 * k), 1000 * level + 64 * y + x) << r << "/" << k;
            EXPECT_EQ(Word(b, at + 8192 + 2 * k), 500 * level + x * y) << r << "/" << k;
        }
    }
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(LevelFileTest, ReimportPutsEveryTileBack) {
    MakeMarkedLevels(3);
    const fs::path file = dir.path() / "all.lvl";
    ASSERT_TRUE(MapEditor->WriteLevelFile({"Level 0", "Level 1", "Level 2"}, file.string()));
    MapEditor->ReadLevelFile(file.string());
    ASSERT_EQ(ClipboardManager->Count(), 3);
    EXPECT_EQ(ClipboardManager->Object(2).description, "Imported map from '" + file.string() + "', map #2");
    std::vector<std::vector<int>> originals;
    std::vector<std::vector<unsigned>> originalObjects;
    for (int level = 0; level < 3; ++level) {
        // MapPlane and ObjectPlane take no level and read the current one, so it is switched
        // before each copy.
        Manager->Levels.CurrentLevel = level;
        originals.push_back(MapPlane());
        originalObjects.push_back(ObjectPlane());
    }
    // Paste each imported piece into an emptied level and compare.
    for (int level = 0; level < 3; ++level) {
        // Replaces the whole store, which is why the originals were copied first. The imported
        // pieces are in the clipboard and stay available.
        MakeLevels(1);
        ClipboardManager->StartPaste(level);
        // The piece is as large as the level and the planes must match cell for cell, so it has to
        // land at the top left corner even though the mouse is at (20, 20).
        MapEditor->MapMouseMove(20, 20);
        Click(0, 20, 20);
        EXPECT_EQ(MapPlane(), originals[static_cast<std::size_t>(level)]) << level;
        EXPECT_EQ(ObjectPlane(), originalObjects[static_cast<std::size_t>(level)]) << level;
    }
}

TEST_F(LevelFileTest, SharewareLevelsSurviveTheRoundTrip) {
    REQUIRE_SHAREWARE();
    Bytes maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "GAMEMAPS.WL1", gamemaps));
    MakeLevels(10);
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        const StoredLevel l = ReadStoredLevel(maphead, gamemaps, i);
        Manager->Levels.Maps->Grid(i).SetPlanes(l.Plane0, l.Plane1);
        Manager->Levels.Maps->Grid(i).SetName(l.Name);
    }
    // The export below uses the names as the editor lists them, so this also shows that those
    // names lead back to their levels.
    MapEditor->ListLevelNames(names);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "Wolf1 Map1");
    const fs::path file = dir.path() / "wl1.lvl";
    ASSERT_TRUE(MapEditor->WriteLevelFile(names, file.string()));
    EXPECT_EQ(fs::file_size(file), 9u + 16384u * 10);
    MapEditor->ReadLevelFile(file.string());
    ASSERT_EQ(ClipboardManager->Count(), 10);
    for (int i = 0; i < 10; ++i) {
        const EClipboardObject& piece = ClipboardManager->Object(i);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Comparing with ASSERT stops at the first wrong cell; EXPECT could report
                // thousands of them.
                ASSERT_EQ(piece.Cell(x, y).MapCode, Manager->Levels.Maps->GetMapCode(x, y, i)) << i;
                ASSERT_EQ(piece.Cell(x, y).ObjectCode, Manager->Levels.Maps->GetObjectCode(x, y, i)) << i;
            }
    }
}

TEST_F(LevelFileTest, EmptyExportListLeavesNoFileAndNoMessage) {
    const fs::path file = dir.path() / "old.lvl";
    // An older file is put there first, to show that an export of nothing removes it and still
    // counts as success.
    Write(file, Bytes(100, 7));
    EXPECT_TRUE(MapEditor->WriteLevelFile({}, file.string()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(LevelFileTest, FailedWritesLeaveNoFile) {
    MakeMarkedLevels(2);
    EXPECT_FALSE(MapEditor->WriteLevelFile({"Level 0"}, ""));
    const fs::path noFolder = dir.path() / "file" / "x.lvl";
    // A regular file stands where the path needs a folder, so x.lvl can't be created.
    Write(dir.path() / "file", Bytes(3, 0));  // the parent is a regular file
    EXPECT_FALSE(MapEditor->WriteLevelFile({"Level 0"}, noFolder.string()));
    const fs::path file = dir.path() / "x.lvl";
    for (int nth : {1, 2, 3}) {  // the header, plane 0 or plane 1 of the first record
        // Makes the nth write fail. The file has been opened by then, so a partly written one has
        // to be removed again.
        platform::InjectFileFault(platform::FileOp::Write, nth);
        EXPECT_FALSE(MapEditor->WriteLevelFile({"Level 0", "Level 1"}, file.string())) << nth;
        EXPECT_FALSE(fs::exists(file)) << nth;
        // Faults are cleared in each round so that none reaches the next one or a later test.
        platform::ClearFileFaults();
    }
    // 1325, the marked value of cell (5, 5) in level 1, is still there after all the failures.
    EXPECT_EQ(Manager->Levels.Maps->GetMapCode(5, 5, 1), 1000 + 64 * 5 + 5) << "levels untouched";
}

TEST_F(LevelFileTest, EachEntryStandsForOneLevelWhenNamesRepeat) {
    MakeMarkedLevels(3);
    Manager->Levels.Maps->Grid(0).SetName("Same");
    Manager->Levels.Maps->Grid(2).SetName("Same");
    Manager->Levels.Maps->Grid(1).SetName("same");
    const fs::path file = dir.path() / "dup.lvl";
    // Each entry takes the next level with that name that isn't used yet: the first stands for
    // level 0, the second for level 2. A single "Same", as in the last export, gives one record
    // and not both.
    ASSERT_TRUE(MapEditor->WriteLevelFile({"Same", "Same"}, file.string()));
    Bytes b = Read(file);
    ASSERT_EQ(b.size(), 9u + 16384u * 2);
    EXPECT_EQ(Word(b, 5), 2);
    EXPECT_EQ(Word(b, 9), 0);             // level 0
    EXPECT_EQ(Word(b, 9 + 16384), 2000);  // level 2; "same" differs in case
    ASSERT_TRUE(MapEditor->WriteLevelFile({"Same"}, file.string()));
    EXPECT_EQ(fs::file_size(file), 9u + 16384u);
}

TEST_F(LevelFileTest, SixteenKilobyteFileIsAFloorFileWhateverItsName) {
    Bytes b;
    // No header is written, so the file is exactly one record of 16384 bytes, the size that marks
    // a floor file despite the .lvl ending.
    AppendRecord(b, 100);
    const fs::path file = dir.path() / "looks.lvl";
    Write(file, b);
    MapEditor->ReadLevelFile(file.string());
    ASSERT_EQ(ClipboardManager->Count(), 1);
    EXPECT_EQ(ClipboardManager->Object(0).description, "Imported map from floor file '" + file.string() + "'");
    // Cell (1, 2) is word 64 * 1 + 2 = 66, so the map code is 100 + 66 = 166 and the object code
    // 66.
    EXPECT_EQ(ClipboardManager->Object(0).Cell(1, 2).MapCode, 100 + 64 + 2);
    EXPECT_EQ(ClipboardManager->Object(0).Cell(1, 2).ObjectCode, 64u + 2);
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(LevelFileTest, MalformedFilesAddOnlyWholeRecords) {
    struct Case {
        const char* what;
        Bytes bytes;
        int added;
        // Tells a file rejected with a message from one that is accepted but adds nothing, such as
        // a count of zero.
        bool invalid;
    };
    Bytes two = Header(2);
    AppendRecord(two, 0);
    AppendRecord(two, 1);
    Bytes truncated = Header(3);
    AppendRecord(truncated, 0);
    AppendRecord(truncated, 1);
    // 8000 bytes are less than half a record, so the third level is incomplete even in its first
    // plane.
    truncated.resize(truncated.size() + 8000, 0);
    Bytes wrongMagic = two;
    wrongMagic[4] = '1';
    // This file and the next two hold one whole record, yet nothing may be added: an impossible
    // count rules out the entire file. A plausible count that is too high, as in `truncated`,
    // still gives the whole records that are there.
    Bytes negative = Header(-1);
    AppendRecord(negative, 0);
    Bytes absurd = Header(0x7FFFFFFF);
    AppendRecord(absurd, 0);
    Bytes tooMany = Header(1000);
    AppendRecord(tooMany, 0);
    const std::vector<Case> cases = {
        {"two records", two, 2, false},
        {"cut inside the third record", truncated, 2, false},
        {"count larger than the file", Header(5), 0, false},
        {"count zero", Header(0), 0, false},
        {"negative count", negative, 0, false},
        {"absurd count", absurd, 0, false},
        {"more records than levels can be", tooMany, 0, false},
        {"magic only", Bytes{'Q', 'K', '1', '.', '0', 1}, 0, false},
        {"wrong magic", wrongMagic, 0, true},
        {"shorter than the magic", Bytes{'Q', 'K'}, 0, true},
        {"empty", Bytes{}, 0, true},
        {"one byte more than a floor file", Bytes(16385, 0), 0, true},
    };
    for (const Case& c : cases) {
        // Pieces and messages would otherwise add up from case to case and spoil both counts.
        ClipboardManager->Clear();
        messages.sink.shown.clear();
        const fs::path file = dir.path() / "in.lvl";
        Write(file, c.bytes);
        MapEditor->ReadLevelFile(file.string());
        EXPECT_EQ(ClipboardManager->Count(), c.added) << c.what;
        // Has to stop the test on a mismatch, since the lines below read the first message.
        ASSERT_EQ(messages.sink.shown.size(), c.invalid ? 1u : 0u) << c.what;
        if (c.invalid) {
            EXPECT_EQ(messages.sink.shown[0].text, "Invalid file format!");
            EXPECT_EQ(messages.sink.shown[0].title, "Error importing LVL-file");
            EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
        }
    }
    ClipboardManager->Clear();
    ClipboardManager->Clear();
    messages.sink.shown.clear();
    // A file that doesn't exist gives the same message as one with the wrong contents.
    MapEditor->ReadLevelFile((dir.path() / "missing.lvl").string());
    EXPECT_EQ(ClipboardManager->Count(), 0);
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "Invalid file format!");
}

TEST_F(LevelFileTest, TruncatedFileKeepsTheCompleteRecordsInOrder) {
    Bytes b = Header(3);
    AppendRecord(b, 10);
    AppendRecord(b, 20);
    // 100 bytes of a third record that must be dropped without disturbing the two before it.
    b.resize(b.size() + 100, 0);
    const fs::path file = dir.path() / "cut.lvl";
    Write(file, b);
    MapEditor->ReadLevelFile(file.string());
    ASSERT_EQ(ClipboardManager->Count(), 2);
    EXPECT_EQ(ClipboardManager->Object(0).Cell(0, 0).MapCode, 10);
    EXPECT_EQ(ClipboardManager->Object(1).Cell(0, 0).MapCode, 20);
    // The number in the description counts from 0, so the second record is map #1.
    EXPECT_EQ(ClipboardManager->Object(1).description, "Imported map from '" + file.string() + "', map #1");
}

}  // namespace
