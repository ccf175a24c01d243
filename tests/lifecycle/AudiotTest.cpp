// SPDX-License-Identifier: GPL-3.0-or-later
// The AUDIOT family through the real jobs: reading, writing back, adding and importing chunks,
// reports of removed files, and damaged offset tables.
#include <set>

#include "formats/AudioFiles.h"
#include "lifecycle/Fatal.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the bytes of an offset table, four per offset with the lowest first: 259 becomes 3, 1, 0,
// 0.
Bytes Table(const std::vector<std::uint32_t>& offsets) {
    Bytes b;
    for (std::uint32_t o : offsets)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(o >> (8 * i)));
    return b;
}

// The chunks of the folder's AUDIOHED and AUDIOT, as the files hold them.
std::vector<Bytes> ChunksIn(const SharewareCopy& copy) {
    // Reads from disk without going through Manager, so the result can be set against what is held
    // in memory.
    return ReadAudiotChunks(ReadAudiohed(ReadGameFile(copy.File("AUDIOHED.WL1"))),
                            ReadGameFile(copy.File("AUDIOT.WL1")));
}

// Packs the chunks that Manager holds in memory, in list order. Together with ChunksIn it shows
// whether loading or saving changed any of them.
std::vector<Bytes> ListedChunks() {
    std::vector<Bytes> chunks;
    for (const auto& imf : Manager->Audiot.AudiotList)
        chunks.push_back(imf->PackChunk());
    return chunks;
}

// Each test works on its own copy of the shareware folder. `original` holds the chunks before any
// connect, and `before` holds the files at the latest Connect(), so a test can tell what its own
// steps changed.
class AudiotTest : public CoreTest {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
        // Read before a test can call UseFiles, so it stays the shareware's chunks even when the
        // pair is replaced later.
        original = ChunksIn(copy);
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void Connect() {
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
        before = Snapshot(copy.dir.path());
    }
    // Replaces the shareware AUDIOT pair before connecting.
    void UseFiles(const Bytes& audiohed, const Bytes& audiot) {
        ASSERT_TRUE(platform::WriteNewFile(copy.File("AUDIOHED.WL1"), audiohed));
        ASSERT_TRUE(platform::WriteNewFile(copy.File("AUDIOT.WL1"), audiot));
    }
    std::vector<Bytes> SavedChunks() const { return ChunksIn(copy); }

    SharewareCopy copy;
    std::vector<Bytes> original;
    std::map<std::string, Bytes> before;
};

TEST_F(AudiotTest, AnUnchangedFileIsWrittenBackByteForByteWithBackups) {
    Connect();
    ASSERT_EQ(Manager->Audiot.AudiotChunkCount, 288);
    EXPECT_EQ(ListedChunks(), original);
    // No chunk was edited; setting the flag alone makes SaveAll write the pair.
    G->SetAudiotChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_FALSE(G->AudiotChanged());
    const auto after = Snapshot(copy.dir.path());
    std::set<std::string> names;
    for (const auto& [name, bytes] : after)
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"AUDIOHED.BAK", "AUDIOHED.WL1", "AUDIOT.BAK", "AUDIOT.WL1", "GAMEMAPS.WL1",
                                            "MAPHEAD.WL1", "VGADICT.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VSWAP.WL1"}))
        << "no QVK file is left and nothing else appears";
    EXPECT_EQ(after.at("AUDIOHED.BAK"), before.at("AUDIOHED.WL1"));
    EXPECT_EQ(after.at("AUDIOT.BAK"), before.at("AUDIOT.WL1"));
    for (const char* untouched :
         {"GAMEMAPS.WL1", "MAPHEAD.WL1", "VGADICT.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VSWAP.WL1"})
        EXPECT_EQ(after.at(untouched), before.at(untouched)) << untouched;

    const std::vector<std::uint32_t> offsets = ReadAudiohed(after.at("AUDIOHED.WL1"));
    // 288 chunks need 289 offsets, the last one marking the end of the final chunk.
    ASSERT_EQ(offsets.size(), 289u);
    // The offsets must be the running sum of the chunk sizes, starting at 0: sizes 3, 0 and 2
    // would give 0, 3, 3, 5.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        EXPECT_EQ(offsets[i], sum) << i;
        sum += static_cast<std::uint32_t>(original[i].size());
    }
    EXPECT_EQ(offsets.back(), sum);
    EXPECT_EQ(SavedChunks(), original);
}

TEST_F(AudiotTest, GapsAreDroppedAndEmptyChunksStayEmpty) {
    // Chunk 1 is empty; one unused byte lies before chunk 2 and two after it.
    UseFiles(Table({0, 3, 3, 4, 6}), {1, 2, 3, 0xEE, 5, 6, 0xEE, 0xEE});
    Connect();
    // A chunk runs from its offset up to the next one, so 0, 3, 3, 4, 6 gives bytes 0 to 2,
    // nothing, byte 3, and bytes 4 to 5. The last two bytes lie past the final offset and belong
    // to no chunk.
    EXPECT_EQ(ListedChunks(), (std::vector<Bytes>{{1, 2, 3}, {}, {0xEE}, {5, 6}}));
    UseFiles(Table({0, 3, 3, 5, 7}), {1, 2, 3, 0xEE, 0xEE, 5, 6, 0xEE, 0xEE});
    // The new pair is already on disk; the chunks in memory are still the old ones until the
    // folder is connected again.
    Manager->Disconnect();
    Connect();
    EXPECT_EQ(ListedChunks(), (std::vector<Bytes>{{1, 2, 3}, {}, {0xEE, 0xEE}, {5, 6}}));
    G->SetAudiotChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_EQ(ReadGameFile(copy.File("AUDIOHED.WL1")), Table({0, 3, 3, 5, 7}));
    // Seven of the nine bytes are written: the 0xEE bytes inside chunk 2 are kept, those after the
    // final offset are dropped.
    EXPECT_EQ(ReadGameFile(copy.File("AUDIOT.WL1")), (Bytes{1, 2, 3, 0xEE, 0xEE, 5, 6}));
}

TEST_F(AudiotTest, ANewChunkIsWrittenEmptyAtTheEndAndReadBack) {
    Connect();
    Manager->Audiot.AddNewImf();
    EXPECT_TRUE(G->AudiotChanged());
    ASSERT_EQ(Manager->Audiot.AudiotList.size(), 289u);
    ASSERT_TRUE(Manager->SaveAll());
    const std::vector<std::uint32_t> offsets = ReadAudiohed(ReadGameFile(copy.File("AUDIOHED.WL1")));
    ASSERT_EQ(offsets.size(), 290u);
    // Equal neighbouring offsets mean an empty chunk, so AUDIOHED grows by one entry while AUDIOT
    // keeps its bytes.
    EXPECT_EQ(offsets[289], offsets[288]);
    EXPECT_EQ(ReadGameFile(copy.File("AUDIOT.WL1")), before.at("AUDIOT.WL1"));
    G->SetChanged(false);
    Manager->Disconnect();
    // Connects directly rather than through Connect(), which would also replace `before`.
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    ASSERT_EQ(Manager->Audiot.AudiotList.size(), 289u);
    EXPECT_EQ(Manager->Audiot.AudiotList.back()->Length(), 0u);
}

TEST_F(AudiotTest, ExportThenImportGivesTheSameBytesAndMarksTheChange) {
    Connect();
    auto& family = Manager->Audiot;
    const auto file = copy.dir.path() / "song.raw";
    // Chunk 261 is exported and then imported over chunk 5, so the bytes must arrive in a
    // different slot from the one they came from.
    ASSERT_TRUE(family.AudiotList[261]->ExportFile(file.string()));
    EXPECT_FALSE(G->AudiotChanged());
    ASSERT_TRUE(family.ImportImf(5, file.string()));
    EXPECT_TRUE(G->AudiotChanged());
    EXPECT_EQ(family.AudiotList[5]->PackChunk(), original[261]);

    // Clears the flag set by the import above; otherwise the check after the two failed imports
    // could not tell who set it.
    G->SetChanged(false);
    EXPECT_FALSE(family.ImportImf(5, (copy.dir.path() / "missing.raw").string()));
    // The list's size is the first index past its end, the smallest one that must be refused.
    EXPECT_FALSE(family.ImportImf(family.AudiotList.size(), file.string()));
    EXPECT_FALSE(G->AudiotChanged()) << "a failed import changes nothing";
    EXPECT_EQ(family.AudiotList[5]->PackChunk(), original[261]);

    // An empty file is a valid import, unlike a missing one: it empties the chunk and the chunk
    // keeps its place.
    ASSERT_TRUE(platform::WriteNewFile(file, {}));
    ASSERT_TRUE(family.ImportImf(5, file.string()));
    EXPECT_EQ(family.AudiotList[5]->Length(), 0u);
    ASSERT_TRUE(Manager->SaveAll());
    std::vector<Bytes> expected = original;
    expected[5].clear();
    EXPECT_EQ(SavedChunks(), expected);
}

TEST_F(AudiotTest, GameFilesRemovedBeforeTheCommitAreReported) {
    Connect();
    // The chunks are already in memory, so the failure comes from the missing file on disk and not
    // from lost data.
    fs::remove(copy.File("AUDIOT.WL1"));
    G->SetAudiotChanged(true);
    EXPECT_FALSE(Manager->SaveAll());
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, FatalMessage(12, "ThreadAUDIOT::TH_WriteAUDIOT()") +
                                               "\n\nNo such file or directory. AUDIOHED and AUDIOT are unchanged.");
    // AUDIOHED is still present and must keep its old bytes, since new offsets without the
    // matching AUDIOT would describe nothing.
    EXPECT_EQ(ReadGameFile(copy.File("AUDIOHED.WL1")), before.at("AUDIOHED.WL1"));
    EXPECT_FALSE(fs::exists(copy.File("AUDIOHED.QVK")) || fs::exists(copy.File("AUDIOT.QVK")));
}

TEST_F(AudiotTest, DamagedOffsetTablesNeverReadOutsideTheFile) {
    std::vector<std::uint32_t> many(3000);
    // The offsets run 0, 0, 1, 1 and so on up to 1499, 1499, so empty chunks alternate with chunks
    // of one byte.
    for (std::size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<std::uint32_t>(i / 2);
    struct Case {
        const char* what;
        Bytes audiohed;
        std::vector<Bytes> chunks;
    };
    // AUDIOT holds 4 bytes in each case. Offsets 0, 2, 100 give bytes 0 to 1, then bytes 2 to 3
    // with the end cut to the file, then nothing for a start past the end. For 3, 1, 4 the first
    // chunk would end before it starts and is empty, and the second is bytes 1 to 3. Nine table
    // bytes make two offsets, 0 and 4, and the ninth is ignored.
    const Case cases[] = {
        {"beyond the end", Table({0, 2, 100, 0xFFFFFFFF}), {{1, 2}, {3, 4}, {}}},
        {"decreasing", Table({3, 1, 4}), {{}, {2, 3, 4}}},
        {"a partial entry", {0, 0, 0, 0, 4, 0, 0, 0, 9}, {{1, 2, 3, 4}}},
        {"too short for one chunk", {0, 0, 0}, {}},
        {"empty", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFiles(c.audiohed, {1, 2, 3, 4});
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
        EXPECT_EQ(ListedChunks(), c.chunks);
        Manager->Disconnect();
    }
    // Past 1024 entries every chunk is kept: written back, nothing is lost.
    Bytes audiot(1499);  // up to the last offset
    for (std::size_t i = 0; i < audiot.size(); ++i)
        audiot[i] = static_cast<std::uint8_t>(i);
    UseFiles(Table(many), audiot);
    Connect();
    EXPECT_EQ(Manager->Audiot.AudiotChunkCount, 2999);
    ASSERT_EQ(Manager->Audiot.AudiotList.size(), 2999u);
    // Chunk 2997 runs from offset 2997 / 2 = 1498 to 2998 / 2 = 1499, so it is the file's last
    // byte. The fill wraps at 256, which makes it 218.
    EXPECT_EQ(Manager->Audiot.AudiotList[2997]->PackChunk(), Bytes{1498 % 256});
    G->SetAudiotChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_EQ(ReadGameFile(copy.File("AUDIOHED.WL1")), Table(many));
    EXPECT_EQ(ReadGameFile(copy.File("AUDIOT.WL1")), audiot);
}

}  // namespace
