// SPDX-License-Identifier: GPL-3.0-or-later
// The VSWAP family through the core: reading, saving with its commit, failures and bad files.
#include <gtest/gtest.h>

#include <functional>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Threads.h"
#include "platform/GameFile.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "support/VswapFixture.h"

namespace {

// The i / 4096 term tells the pages of a long sound apart. 4096 * 5 is a multiple of 256, so
// without it the second page would repeat the first. With seed 9, byte 0 is 9 and byte 4096 is 10.
Bytes Filled(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 5 + i / 4096);
    return b;
}

// Draws a vertical line, both ends included, on a transparent 64x64 image, 255 being the
// transparent value, and returns the compiled page. EXPECT_TRUE is used because ASSERT_TRUE cannot
// stand in a function that returns a value.
Bytes SpritePage(int column, int top, int bottom, std::uint8_t colour) {
    EChunk c;
    c.kind = kChunkSprite;
    c.Pixels().fill(255);
    for (int y = top; y <= bottom; ++y)
        c.Pixels()[static_cast<std::size_t>(y * 64 + column)] = colour;
    EXPECT_TRUE(CompileSprite(c));
    return c.data;
}

// Walls: 0 A, 1 empty, 2 B, 3 C, 4-5 empty. Sprites: 6 empty, 7 X, 8 Y, 9 empty.
// Sounds from page 10: sound 0 of 4096 bytes, entry 1 absent, sound 2 of 4097, sound 3 of
// 8192, then a trailing absent entry.
struct Sample {
    // Different seeds, colours and columns make each page recognisable, so a page that ends up in
    // another's place fails a comparison.
    Bytes wallA = Filled(4096, 1), wallB = Filled(4096, 2), wallC = Filled(4096, 3);
    Bytes spriteX = SpritePage(5, 10, 20, 40), spriteY = SpritePage(60, 0, 63, 41);
    Bytes sound0 = Filled(4096, 7), sound2 = Filled(4097, 8), sound3 = Filled(8192, 9);

    Bytes File() const {
        // Each entry is a start page, counted from the first sound page, and a length. Sound 2
        // covers pages 1 and 2, sound 3 pages 3 and 4. An absent entry has length 0 and shares its
        // start with the next sound, or points just after the last page.
        const Bytes info = SoundInfo({{0, 4096}, {1, 0}, {1, 4097}, {3, 8192}, {5, 0}});
        return MakeVswap(6, 10,
                         {wallA,
                          {},
                          wallB,
                          wallC,
                          {},
                          {},
                          {},
                          spriteX,
                          spriteY,
                          {},
                          sound0,
                          Bytes(sound2.begin(), sound2.begin() + 4096),
                          Bytes(sound2.begin() + 4096, sound2.end()),
                          Bytes(sound3.begin(), sound3.begin() + 4096),
                          Bytes(sound3.begin() + 4096, sound3.end()),
                          info});
    }
};

class VswapFamily : public ::testing::Test {
protected:
    // Injected faults belong to the platform layer and not to this fixture, so they are cleared
    // before and after each test to keep one from failing the next.
    void SetUp() override { platform::ClearFileFaults(); }
    void TearDown() override { platform::ClearFileFaults(); }
    fs::path Game() const { return dir.path() / "VSWAP.WL1"; }
    // Runs the reader on this thread (the worker is idle), as fast as a connect without its waits.
    void ReadDirect(const Bytes& vswap) {
        // Sets by hand the folder and extension that TH_ReadVSWAP works from, then calls it on the
        // current thread, so the lists are filled when this returns.
        WriteBytes(Game(), vswap);
        Manager->Folder.Directory = dir.path().string();
        G->Extension = "WL1";
        Manager->Vswap.TH_ReadVSWAP();
    }

    // Pages that read as sprites may not compile; that is refused, never a crash.
    void BuildOrRefuse() {
        // Two results are accepted: a file whose page count agrees with its pages, or a
        // WriteFailure with code 18, the code of a sprite that does not compile. Any other
        // exception leaves the function and fails the test.
        try {
            const ParsedVswap v = ParseVswap(Manager->Vswap.BuildVswapFile("test"));
            EXPECT_EQ(v.n, v.pages.size());
        } catch (const WriteFailure& failure) {
            EXPECT_EQ(failure.Code(), 18);
        }
    }
    // Marks a case whose number of sounds is not checked; no list can reach this size.
    static constexpr std::size_t kAny = ~std::size_t{0};

    // Declared before the session and therefore destroyed after it, so the folder still exists
    // while the session is torn down.
    TempDir dir;
    VswapSession session;
};

TEST_F(VswapFamily, ReadKeepsPageNumbersAndBuildsTheSounds) {
    const Sample s;
    MakeGameFolder(dir.path(), s.File());
    ASSERT_TRUE(session.Connect(dir.path()));
    const EVswapFamily& m = Manager->Vswap;
    EXPECT_EQ(m.VswapChunks, 16);
    EXPECT_EQ(m.WallCount, 6);
    EXPECT_EQ(m.SpriteCount, 4);
    ASSERT_EQ(m.WallList.size(), 3u);
    // Empty pages are not in the list, so position and page number differ: wall B is second in the
    // list but keeps page number 2. A save depends on this index to restore the gaps.
    EXPECT_EQ(m.WallList[1]->index, 2);
    EXPECT_EQ(m.WallList[1]->data, s.wallB);
    EXPECT_EQ(m.WallList[2]->Pixels(), DecodeWallPage(s.wallC));
    ASSERT_EQ(m.SpriteList.size(), 2u);
    // Counted from the first sprite page: page 7 with sprites starting at 6 gives 1.
    EXPECT_EQ(m.SpriteList[0]->index, 1);
    EXPECT_EQ(m.SpriteList[1]->Pixels(), DecodeSpritePage(s.spriteY));
    ASSERT_EQ(m.DigiList.size(), 3u);
    EXPECT_EQ(m.DigiList[0]->data, s.sound0);
    EXPECT_EQ(m.DigiList[1]->index, 2);
    EXPECT_EQ(m.DigiList[1]->data, s.sound2);
    EXPECT_EQ(m.DigiList[2]->data, s.sound3);
    EXPECT_EQ(m.SoundCount, 4) << "four entries use up the sound pages; the absent one after them, at the page "
                                  "after the last, counts too; minus one";
    // Counts the absent entry after the last present sound. The absent entry 1 is not counted, as
    // the gap between indexes 0 and 2 already records it.
    EXPECT_EQ(m.LostDigiCount, 1);
    EXPECT_TRUE(m.Raw_SOUND.empty());
    // These three are highest list positions, not page numbers: three walls give 2, although the
    // last wall is page 3.
    EXPECT_EQ(G->WallMax, 2);
    EXPECT_EQ(G->SpriteMax, 1);
    EXPECT_EQ(G->SoundMax, 2);
    EXPECT_EQ(m.CurrentChunk(kChunkSound), m.DigiList[0].get());
}

TEST_F(VswapFamily, SaveRestoresInnerEmptyPagesAndLaysOutTheSoundPages) {
    const Sample s;
    const Bytes original = s.File();
    MakeGameFolder(dir.path(), original);
    ASSERT_TRUE(session.Connect(dir.path()));
    G->SetVswapChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_EQ(ReadBytes(dir.path() / "VSWAP.BAK"), original);
    EXPECT_FALSE(fs::exists(dir.path() / "VSWAP.QVK"));

    const Bytes file = ReadBytes(Game());
    const ParsedVswap v = ParseVswap(file);
    EXPECT_EQ(v.s, 4) << "the two empty wall pages at the end are gone";
    EXPECT_EQ(v.d, 7) << "and so is the empty sprite page at the end";
    // Four wall pages, three sprite pages, five sound pages and the sound info page.
    ASSERT_EQ(v.n, 13);
    // Page data starts behind a 6-byte header and, per page, a 4-byte offset and a 2-byte length:
    // 6 + 78 = 84. From there the pages must follow each other without gaps. An empty page has the
    // current offset and adds nothing.
    std::uint32_t at = 6 + 6 * 13;
    for (std::size_t k = 0; k < v.n; ++k) {
        EXPECT_EQ(v.offsets[k], at) << "page " << k;
        at += v.lengths[k];
    }
    EXPECT_EQ(file.size(), at);
    EXPECT_EQ(v.pages[0], s.wallA);
    EXPECT_EQ(v.lengths[1], 0);
    EXPECT_EQ(v.pages[2], s.wallB);
    EXPECT_EQ(v.pages[3], s.wallC);
    EXPECT_EQ(v.lengths[4], 0);
    EXPECT_EQ(v.pages[5], s.spriteX);
    EXPECT_EQ(v.pages[6], s.spriteY);
    EXPECT_EQ(v.lengths[7], 4096) << "a 4096-byte sound fills one page";
    EXPECT_EQ(v.lengths[8], 4096) << "4097 bytes take a full page";
    EXPECT_EQ(v.lengths[9], 1) << "and one of 1 byte";
    EXPECT_EQ(v.lengths[10], 4096) << "8192 bytes take two full pages";
    EXPECT_EQ(v.lengths[11], 4096);
    EXPECT_EQ(v.pages.back(), SoundInfo({{0, 4096}, {1, 0}, {1, 4097}, {3, 8192}, {5, 0}}))
        << "four bytes per sound page; the absent entry at the end stays";

    // Refers to the bytes already read into memory, so the second save cannot alter what it is
    // compared with.
    const Bytes& saved = file;
    G->SetChanged(false);
    ASSERT_TRUE(session.Connect(dir.path()));
    ASSERT_EQ(Manager->Vswap.DigiList.size(), 3u);
    EXPECT_EQ(Manager->Vswap.DigiList[1]->index, 2);
    EXPECT_EQ(Manager->Vswap.DigiList[1]->data, s.sound2);
    EXPECT_EQ(Manager->Vswap.DigiList[2]->data, s.sound3);
    G->SetVswapChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_EQ(ReadBytes(Game()), saved) << "a second save of the same content writes the same file";
}

TEST_F(VswapFamily, MissingVswapRefusesTheConnection) {
    MakeGameFolder(dir.path(), Sample().File());
    // Everything else in the folder is in order, so the refusal comes from the missing file alone.
    fs::remove(Game());
    EXPECT_FALSE(session.Connect(dir.path()));
    EXPECT_EQ(G->ConnectState, 0);
}

TEST_F(VswapFamily, LowerCaseFileKeepsItsName) {
    MakeGameFolder(dir.path(), Sample().File());
    fs::rename(Game(), dir.path() / "vswap.wl1");
    ASSERT_TRUE(session.Connect(dir.path()));
    G->SetVswapChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_FALSE(fs::exists(Game()));
    // The save drops the empty pages at the end of the walls and sprites, so changed content
    // proves that the lower-case file itself was rewritten.
    EXPECT_NE(ReadBytes(dir.path() / "vswap.wl1"), Sample().File());
    EXPECT_EQ(ParseVswap(ReadBytes(dir.path() / "vswap.wl1")).s, 4);
}

TEST_F(VswapFamily, UnchangedFamilyWritesNothing) {
    MakeGameFolder(dir.path(), Sample().File());
    ASSERT_TRUE(session.Connect(dir.path()));
    Manager->Vswap.WallList[0]->Pixels().fill(9);  // edited, but the flag is clear
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_EQ(ReadBytes(Game()), Sample().File());
    EXPECT_FALSE(fs::exists(dir.path() / "VSWAP.BAK"));
}

TEST_F(VswapFamily, SoundsDroppedAtTheEndAreWrittenBackAsAbsentEntries) {
    // Entries 1 and 3 claim 20 and 5 bytes, but their pages are empty, so both sounds are dropped.
    // Entry 1 lies before a present sound and shows as a gap in the indexes; entry 3 lies after
    // the last one and has to be counted.
    const Bytes file = MakeVswap(0, 0,
                                 {Filled(10, 1), {}, Filled(3, 2), {}, SoundInfo({{0, 10}, {1, 20}, {2, 3}, {3, 5}})});
    ReadDirect(file);
    ASSERT_EQ(Manager->Vswap.DigiList.size(), 2u);
    EXPECT_EQ(Manager->Vswap.DigiList[1]->index, 2);
    EXPECT_EQ(Manager->Vswap.LostDigiCount, 1) << "only drops after the last present sound count";
    G->SetVswapChanged(true);
    const Bytes written = Manager->Vswap.BuildVswapFile("test");
    const ParsedVswap v = ParseVswap(written);
    // The two remaining sounds now use pages 0 and 1. Four entries take 16 bytes, where four bytes
    // per sound page would give room for just two.
    EXPECT_EQ(v.pages.back(), SoundInfo({{0, 10}, {1, 0}, {1, 3}, {2, 0}}))
        << "dropped sounds keep their entries; the table grows past four bytes per page to hold them";
    ReadDirect(written);
    EXPECT_EQ(Manager->Vswap.LostDigiCount, 1) << "the absent entry at the end reads back as the dropped sound";
    EXPECT_EQ(Manager->Vswap.BuildVswapFile("test"), written) << "a second save writes the same file";
}

// A sprite page that cannot be compiled (left column after the right one) is written back as
// it is stored while it is not edited; it does not stop the save.
TEST_F(VswapFamily, ADamagedSpriteThatWasNotEditedDoesNotBlockTheSave) {
    Sample s;
    // The first two 16-bit values are the left column, 9, and the right one, 3, so there is no
    // column to draw.
    s.spriteX = Bytes{9, 0, 3, 0, 0, 0, 0, 0};
    MakeGameFolder(dir.path(), s.File());
    ASSERT_TRUE(session.Connect(dir.path()));
    G->SetVswapChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_TRUE(session.Messages().shown.empty());
    const ParsedVswap v = ParseVswap(ReadBytes(Game()));
    // Page 7 of the sample is page 5 here, because the two empty wall pages in front of the
    // sprites are dropped.
    EXPECT_EQ(v.pages[5], s.spriteX);
    EXPECT_EQ(v.pages[6], s.spriteY);
}

TEST_F(VswapFamily, ConnectingSaysWhatWasDamaged) {
    const Bytes whole = Sample().File();
    Bytes maphead = {0xCD, 0xAB};
    maphead.resize(2 + 4 * 100, 0);
    // The entries take four bytes each and start after the first two bytes, so level 3 is at byte
    // 14.
    maphead[2 + 4 * 3] = 0x40;  // level 3 at offset 64 of an 8-byte GAMEMAPS
    // The last two members have defaults, so a row names them just when it damages those files. An
    // empty note means the connect found nothing to report.
    struct Case {
        const char* name;
        Bytes vswap;
        Bytes maphead;
        std::string note;
        Bytes audiohed = {};
        Bytes vgahead = {};
    } cases[] = {
        {"whole", whole, {}, ""},
        {"cut VSWAP",
         Bytes(whole.begin(), whole.end() - 10),
         {},
         "VSWAP.WL1 is damaged: 1 page reaches past the end of the file and was cut to it."},
        {"outside MAPHEAD entry", whole, maphead,
         "MAPHEAD.WL1 is damaged: the entry of level 3 points outside GAMEMAPS.WL1 and the level was left empty."},
        {"AUDIOHED past AUDIOT",
         whole,
         {},
         "AUDIOHED.WL1 is damaged: 1 chunk reaches past the end of AUDIOT.WL1 and was cut to it.",
         {0, 0, 0, 0, 50, 0, 0, 0}},
        {"VGAHEAD past VGAGRAPH",
         whole,
         {},
         "VGAHEAD.WL1 is damaged: 1 chunk reaches past the end of VGAGRAPH.WL1 and was cut to it.",
         {},
         {0, 0, 0, 8, 0, 0, 12, 0, 0, 16, 0, 0, 90, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Writes the folder afresh in each round, so damage from the previous case does not carry
        // over. The overrides below must come after it.
        MakeGameFolder(dir.path(), k.vswap);
        if (!k.maphead.empty())
            WriteBytes(dir.path() / "MAPHEAD.WL1", k.maphead);
        if (!k.audiohed.empty())
            WriteBytes(dir.path() / "AUDIOHED.WL1", k.audiohed);
        if (!k.vgahead.empty())
            WriteBytes(dir.path() / "VGAHEAD.WL1", k.vgahead);
        ASSERT_TRUE(session.Connect(dir.path()));
        EXPECT_EQ(Manager->ConnectNote, k.note);
        Manager->Disconnect();
    }
}

TEST_F(VswapFamily, FailedSaveShowsTheFatalTextWhyAndWhatVswapHoldsAndLosesNothing) {
    // "arrange" runs between the connect and the save. The number given to InjectFileFault picks
    // the call that fails: the first Rename belongs to the backup, the second puts the new VSWAP
    // in place. A fully opaque sprite needs 4 + 64 * 2 + 4096 + 64 * 8 = 4740 bytes. Messages name
    // a sprite by its index, so list position 1 is "Sprite 2".
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
        std::string context;
        std::string detail;
    } cases[] = {
        {"sprite without opaque pixel", [] { Manager->Vswap.SpriteList[0]->Pixels().fill(255); }, 18,
         "EChunk::UpdateInternal() - BuildSprite()", "Sprite 1 has no opaque pixel. VSWAP is unchanged."},
        {"sprite too large", [] { Manager->Vswap.SpriteList[1]->Pixels().fill(3); }, 18,
         "EChunk::UpdateInternal() - BuildSprite()",
         "Sprite 2 needs 4740 bytes compiled, more than 4096. VSWAP is unchanged."},
        {"temporary file not created", [] { platform::InjectFileFault(platform::FileOp::Create, 1); }, 9,
         "ThreadVSWAP::WriteVSWAP()", "Input/output error. VSWAP is unchanged."},
        {"disk full", [] { platform::InjectFileFault(platform::FileOp::Write, 1, ENOSPC); }, 9,
         "ThreadVSWAP::WriteVSWAP()", "No space left on device. VSWAP is unchanged."},
        {"flush fails", [] { platform::InjectFileFault(platform::FileOp::Flush, 1); }, 9, "ThreadVSWAP::WriteVSWAP()",
         "Input/output error. VSWAP is unchanged."},
        {"backup fails", [] { platform::InjectFileFault(platform::FileOp::Copy, 1); }, 10,
         "ThreadVSWAP::TH_WriteVSWAP()", "Input/output error. VSWAP is unchanged."},
        {"backup not renamed", [] { platform::InjectFileFault(platform::FileOp::Rename, 1); }, 10,
         "ThreadVSWAP::TH_WriteVSWAP()", "Input/output error. VSWAP is unchanged."},
        {"rename fails", [] { platform::InjectFileFault(platform::FileOp::Rename, 2); }, 10,
         "ThreadVSWAP::TH_WriteVSWAP() - rename(VSWAP)", "Input/output error. VSWAP is unchanged."},
    };
    const Bytes original = Sample().File();
    // Lives outside the loop because the lock taken in "arrange" has to last until the save has
    // failed. It is closed before the game file is read back.
    platform::ExclusiveFile holder;
    const Case locked = {"game file held by another program", [&] { ASSERT_TRUE(holder.Open(Game())); }, 12,
                         "ThreadVSWAP::TH_WriteVSWAP()", "The file is in use by another program. VSWAP is unchanged."};
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back(locked);
    for (const Case& k : all) {
        SCOPED_TRACE(k.name);
        // Needed in each round, since the previous one ends with a save that succeeds and changes
        // the file.
        MakeGameFolder(dir.path(), original);
        ASSERT_TRUE(session.Connect(dir.path()));
        G->SetVswapChanged(true);
        // Drops anything shown up to now, so exactly one message can be expected from the failed
        // save.
        session.Messages().shown.clear();
        k.arrange();
        EXPECT_FALSE(Manager->SaveAll());
        platform::ClearFileFaults();
        holder.Close();
        EXPECT_EQ(ReadBytes(Game()), original);
        EXPECT_FALSE(fs::exists(dir.path() / "VSWAP.QVK"));
        // The flag must survive the failure; otherwise the second SaveAll below would find nothing
        // to write.
        EXPECT_TRUE(G->VswapChanged());
        ASSERT_EQ(session.Messages().shown.size(), 1u);
        EXPECT_EQ(session.Messages().shown[0].text, FatalMessage(k.code, k.context) + "\n\n" + k.detail);
        EXPECT_EQ(session.Messages().shown[0].title, kWriteFailureTitle);

        // The program goes on: once the cause is gone the same save succeeds.
        for (auto& sprite : Manager->Vswap.SpriteList)
            sprite->UpdateBitmap();
        EXPECT_TRUE(Manager->SaveAll());
        EXPECT_NE(ReadBytes(Game()), original);
        EXPECT_EQ(ReadBytes(dir.path() / "VSWAP.BAK"), original);
        G->SetChanged(false);
    }
}

TEST_F(VswapFamily, AddingWallsBeforeTheDoorImages) {
    // Builds the list in memory without a file: 208 wall pages followed by the 8 door images at
    // the end.
    for (int i = 0; i < 216; ++i) {
        auto wall = std::make_unique<EChunk>();
        wall->kind = kChunkWall;
        wall->index = i;
        wall->AllocSize(4096);
        Manager->Vswap.WallList.push_back(std::move(wall));
    }
    Manager->Vswap.WallCount = 216;
    G->WallMax = 215;
    // Plain pointers identify the door images after the insertion. The list owns them through
    // unique_ptr, so they keep their addresses while their positions change.
    EChunk* firstDoor = Manager->Vswap.WallList[208].get();
    EChunk* lastDoor = Manager->Vswap.WallList[215].get();

    ASSERT_TRUE(Manager->Vswap.AddNewWall(8));
    EXPECT_TRUE(session.Messages().shown.empty());
    // One call adds two pages, as a wall ID stands for a pair. They go in front of the last 8, so
    // the doors move from 208-215 to 210-217.
    ASSERT_EQ(Manager->Vswap.WallList.size(), 218u);
    EXPECT_EQ(Manager->Vswap.WallCount, 218);
    EXPECT_EQ(Manager->Vswap.WallList[208]->index, 208);
    EXPECT_EQ(Manager->Vswap.WallList[209]->index, 209);
    EXPECT_EQ(Manager->Vswap.WallList[208]->index / 2 + 1, 105) << "wall ID";
    EXPECT_EQ(Manager->Vswap.WallList[210].get(), firstDoor);
    EXPECT_EQ(firstDoor->index, 210);
    EXPECT_EQ(lastDoor->index, 217);
    EXPECT_EQ(G->WallMax, 217);
    EXPECT_EQ(G->WallIndex, 208);
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkWall), Manager->Vswap.WallList[208].get());
    EXPECT_TRUE(G->VswapChanged());
    EChunk templ;
    ASSERT_TRUE(LoadTemplateBmp(G->ProgramDir + "empty_wall.bmp", templ));
    EXPECT_EQ(Manager->Vswap.WallList[209]->Pixels(), templ.Pixels());
    EXPECT_EQ(Manager->Vswap.WallList[209]->length, 4096);

    // Cleared so that the last check can show that a refused addition does not mark the family as
    // changed. The next pair would be at 210, and 210 / 2 + 1 = 106 is already reserved.
    G->SetChanged(false);
    EXPECT_FALSE(Manager->Vswap.AddNewWall(8));
    ASSERT_EQ(session.Messages().shown.size(), 1u);
    EXPECT_EQ(session.Messages().shown[0].title, "Out of Wall IDs");
    EXPECT_EQ(session.Messages().shown[0].text,
              "Sorry, you have reached the maximum number of walls!\n\nThe next Wall-ID would be 106, and IDs >= 106 "
              "are reserved for FLOOR commands!");
    EXPECT_EQ(Manager->Vswap.WallList.size(), 218u);
    EXPECT_EQ(Manager->Vswap.WallCount, 218);
    EXPECT_FALSE(G->VswapChanged());
}

TEST_F(VswapFamily, AddedWallSpriteAndSoundAreSaved) {
    MakeGameFolder(dir.path(), Sample().File());
    ASSERT_TRUE(session.Connect(dir.path()));
    // Fewer wall pages than door images: every page counts as a door image.
    ASSERT_TRUE(Manager->Vswap.AddNewWall(8));
    // The new pair goes to the front as pages 0 and 1. Walls A, B and C move from pages 0, 2 and 3
    // to 2, 4 and 5, and the gap between A and B is kept.
    EXPECT_EQ(Manager->Vswap.WallList[0]->index, 0);
    EXPECT_EQ(Manager->Vswap.WallList[2]->index, 2) << "the first old page moved up by 2";
    ASSERT_TRUE(Manager->Vswap.AddNewSprite());
    // Follows the four sprite pages of the file, including the empty one at the end, so existing
    // sprite numbers are not reused.
    EXPECT_EQ(Manager->Vswap.SpriteList.back()->index, 4);
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkSprite), Manager->Vswap.SpriteList.back().get());
    Manager->Vswap.AddNewSound();
    // The new sound takes over entry 4, the absent one at the end of the table. Its list position
    // is 3, as the list leaves out absent sounds.
    EXPECT_EQ(Manager->Vswap.DigiList.back()->index, 4);
    EXPECT_EQ(Manager->Vswap.DigiList.back()->length, 1);
    EXPECT_EQ(G->SoundIndex, 3);
    ASSERT_TRUE(Manager->SaveAll());

    const ParsedVswap v = ParseVswap(ReadBytes(Game()));
    EXPECT_EQ(v.s, 6);
    EXPECT_EQ(v.pages[2], Sample().wallA);
    EXPECT_EQ(v.lengths[3], 0);
    EChunk wall;
    ASSERT_TRUE(LoadTemplateBmp(G->ProgramDir + "empty_wall.bmp", wall));
    EXPECT_EQ(DecodeWallPage(v.pages[0]), wall.Pixels());
    // The empty page at the end of the sprites now has a sprite behind it and must be written,
    // which makes five sprite pages after six wall pages.
    EXPECT_EQ(v.d, 6 + 5);
    EChunk sprite;
    ASSERT_TRUE(LoadTemplateBmp(G->ProgramDir + "empty_sprite.bmp", sprite));
    EXPECT_EQ(DecodeSpritePage(v.pages[v.d - 1]), sprite.Pixels());
    const Bytes& info = v.pages.back();
    ASSERT_EQ(info.size(), 4u * 6);
    // Entry 4 starts at byte 16. The old sounds use pages 0 to 4, so the new one begins at page 5
    // with a length of 1.
    EXPECT_EQ(U16(info, 16), 5) << "the new sound follows the last page";
    EXPECT_EQ(U16(info, 18), 1);
}

TEST_F(VswapFamily, EmptyListsAddAndSave) {
    ReadDirect(MakeVswap(0, 0, {}));
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkSound), nullptr);
    Manager->Vswap.AddNewSound();
    EXPECT_EQ(Manager->Vswap.DigiList[0]->index, 0);
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkSound), Manager->Vswap.DigiList[0].get());
    // A kind that is none of the three gives null, just as an empty list does.
    EXPECT_EQ(Manager->Vswap.CurrentChunk(0), nullptr);
    const ParsedVswap v = ParseVswap(Manager->Vswap.BuildVswapFile("test"));
    // One page for the 1-byte sound and one for the sound info.
    EXPECT_EQ(v.n, 2);
    EXPECT_EQ(v.pages[1], SoundInfo({{0, 1}}));
}

// Files no game ships: the reader stays inside the file and keeps what is valid.
TEST_F(VswapFamily, MalformedFilesShowWhatIsValid) {
    const Bytes good = Sample().File();
    // Both helpers take the file by value, so each case damages its own copy and "good" stays
    // whole.
    auto poke32 = [](Bytes b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    auto poke16 = [](Bytes b, std::size_t at, std::uint16_t v) {
        b[at] = static_cast<std::uint8_t>(v);
        b[at + 1] = static_cast<std::uint8_t>(v >> 8);
        return b;
    };
    // The lengths follow the 6-byte header and 16 offsets of four bytes, which is byte 70.
    const std::size_t lengths = 6 + 4 * 16;
    Bytes manyEntries;
    std::vector<Bytes> manyPages;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> entries;
    // Each entry has a page of one byte, so all 1100 are valid and the expected 1024 comes from
    // the reader's limit alone.
    for (std::uint16_t i = 0; i < 1100; ++i) {
        manyPages.push_back(Bytes{static_cast<std::uint8_t>(i)});
        entries.emplace_back(i, 1);
    }
    manyPages.push_back(SoundInfo(entries));
    // Expected counts follow from the damage. With the sprite start at 500 every page counts as a
    // wall: 3 walls, 2 sprites, 5 sound pages and the info page are 11 non-empty ones. With the
    // sound start at 16 the sprites take in the sound pages: 2 + 5 + 1 = 8.
    struct Case {
        const char* name;
        Bytes file;
        std::size_t walls, sprites, sounds;
    } cases[] = {
        {"valid", good, 3, 2, 3},
        {"wall page offset past the end", poke32(good, 6 + 4 * 2, 0x7FFFFFF0), 2, 2, 3},
        {"wall page longer than the file",
         poke16(poke32(good, 6, static_cast<std::uint32_t>(good.size() - 10)), lengths, 4096), 3, 2, 3},
        {"sound entry past the last page", poke16(good, good.size() - 20 + 8, 900), 3, 2, 2},
        {"sound info page cut to one and a half entries", poke16(good, lengths + 2 * 15, 6), 3, 2, 1},
        {"sprite start past the pages", poke16(good, 2, 500), 11, 0, 0},
        {"sound start below sprite start", poke16(good, 4, 2), 3, 0, kAny},
        {"no sound page", poke16(good, 4, 16), 3, 8, 0},
        {"more than 1024 entries", MakeVswap(0, 0, manyPages), 0, 0, 1024},
        {"header only", Bytes{16, 0, 6, 0, 10, 0}, 0, 0, 0},
        {"no pages", Bytes{}, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ReadDirect(k.file);
        EXPECT_EQ(Manager->Vswap.WallList.size(), k.walls);
        EXPECT_EQ(Manager->Vswap.SpriteList.size(), k.sprites);
        if (k.sounds != kAny) {
            EXPECT_EQ(Manager->Vswap.DigiList.size(), k.sounds);
        }
        BuildOrRefuse();
    }
    // The last case is an empty file, so sounds left over from an earlier read would show here.
    EXPECT_EQ(Manager->Vswap.DigiList.size(), 0u);
}

// Every cut of a valid file reads and writes without leaving the buffers (run under ASan).
TEST_F(VswapFamily, EveryTruncationReadsAndWrites) {
    const Bytes good = Sample().File();
    // Header and tables end at byte 102, so each cut inside them is tried one by one. Later cuts
    // are 97 bytes apart, which does not divide the page size, so they fall at varying places in
    // the pages.
    for (std::size_t cut = 0; cut < good.size(); cut += (cut < 200 ? 1 : 97)) {
        SCOPED_TRACE(cut);
        ReadDirect(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)));
        BuildOrRefuse();
    }
}

}  // namespace

namespace {

// Bytes of the tables, sprites and sound info overwritten at random (fixed seed): same rule.
TEST_F(VswapFamily, DamagedTablesAndPagesReadAndWrite) {
    const Bytes good = Sample().File();
    const ParsedVswap v = ParseVswap(good);
    // Pairs of begin and end offsets. These parts hold the numbers that steer the reader and the
    // sprite decoder: starts, lengths and columns. Wall pixels and sound samples are left out.
    const std::size_t regions[][2] = {
        {0, 6 + 6 * std::size_t{v.n}},                   // header and tables
        {v.offsets[7], v.offsets[7] + v.lengths[7]},     // sprite X
        {v.offsets[15], v.offsets[15] + v.lengths[15]},  // sound info
    };
    std::uint32_t seed = 12345;
    // The multiplication wraps at 32 bits, which is well defined for unsigned values. The low 8
    // bits are dropped because they repeat after a short period in a generator of this kind. The
    // value returned is the part after the comma.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFFF; };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Starts from the whole file in each round, so damage does not pile up. With the fixed
        // seed, the round number in a failure leads back to the same bytes.
        Bytes damaged = good;
        // One to six bytes are overwritten per round, each in a region drawn anew.
        for (int hits = 1 + static_cast<int>(next() % 6); hits > 0; --hits) {
            const auto& r = regions[next() % 3];
            damaged[r[0] + next() % (r[1] - r[0])] = static_cast<std::uint8_t>(next());
        }
        ReadDirect(damaged);
        BuildOrRefuse();
    }
}

}  // namespace
