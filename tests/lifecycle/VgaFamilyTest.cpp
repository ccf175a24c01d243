// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA family through the real jobs: reading the shareware files, writing them back in both
// chunk orders, added items, the 64K check, failed saves and damaged files.
#include <QImage>
#include <algorithm>
#include <map>
#include <set>

#include "formats/VgaFiles.h"
#include "lifecycle/Fatal.h"
#include "support/CoreTest.h"
#include "support/GameFolder.h"
#include "support/VgaTestData.h"

namespace {

// Collects the labels in row order, so a test can compare the kind and place of each listed chunk
// in one assertion. Chunk 0, the picture table, has no row: the shareware file counts 156 chunks
// but lists 155 labels.
std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const VCT& row : Manager->Vga.ChunkRows())
        kinds.emplace_back(VgaKindLabel(row.kind));
    return kinds;
}

std::vector<std::string> Repeat(const char* label, int n) {
    return std::vector<std::string>(static_cast<std::size_t>(n), label);
}

// Flattens runs of labels into one list, so an expected chunk order can be written as counts per
// kind instead of label by label.
std::vector<std::string> Cat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes the low byte first, the order of the length field that starts a stored chunk. 70000 is
// 0x11170 and becomes 70 11 01 00 in hexadecimal.
Bytes Le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

// Decodes `count` bytes as the game does: the first byte is fetched before the walk and the next
// one as soon as bit 7 of the current one has been used, whether another bit is needed or not.
// Returns how many bytes it fetched; a fetch past `size` reads 0 and counts.
std::size_t GameDecoderFetches(const std::uint8_t* in, std::size_t size, std::size_t count, const HuffmanDict& dict,
                               Bytes& out) {
    std::size_t fetched = 0;
    // The condition raises the count before the index is used, hence the minus one. With a size of
    // 1 the first call returns in[0]; the second returns 0 but still leaves the count at 2, which
    // is how the caller notices the overrun.
    auto fetch = [&] { return fetched++ < size ? in[fetched - 1] : std::uint8_t{0}; };
    out.clear();
    std::uint8_t byte = fetch();
    unsigned mask = 1;
    // The walk starts at node 254, the root, and returns there after each decoded byte.
    int node = 254;
    while (out.size() < count) {
        // Each node takes two neighbouring entries, the even one for a clear bit and the odd one
        // for a set bit. Bits are used from the lowest up.
        const std::uint16_t child = dict[static_cast<std::size_t>(2 * node) + ((byte & mask) ? 1 : 0)];
        // This must come before the child is looked at, since the fetch happens even when that
        // child completes the last byte. With codes of 8 bits, 4 output bytes use up 4 input bytes
        // and fetch a fifth.
        if (mask == 0x80) {
            byte = fetch();
            mask = 1;
        } else {
            mask <<= 1;
        }
        // Values below 256 are finished bytes; 4000 to 4254 refer to nodes 0 to 254.
        if (child < 256) {
            out.push_back(static_cast<std::uint8_t>(child));
            node = 254;
        } else if (child >= 4000 && child - 4000 < 255) {
            node = child - 4000;
        } else {
            // A child that is neither a byte nor a node ends the walk with too little output, so
            // the caller's comparison with the expected chunk fails instead of the loop reading
            // outside the dictionary.
            break;
        }
    }
    return fetched;
}

// The chunks (by number) that the game's decoder reads past; every chunk must expand to `chunks`.
std::vector<std::size_t> ChunksReadPastTheirEnd(const VgaFileSet& files) {
    std::vector<std::size_t> past;
    for (std::size_t i = 0; i < files.chunks.size(); ++i) {
        const VgaStoredChunk chunk = StoredChunk(files.graph, files.offsets, i);
        // Chunks kept unexpanded have nothing to compare with. Empty ones are skipped because the
        // decoder fetches a byte before it looks at the count, so an empty chunk without data
        // would be reported as read past its end.
        if (!files.expanded[i] || chunk.storedLength == 0)
            continue;
        Bytes out;
        const std::size_t fetched = GameDecoderFetches(chunk.Compressed(), chunk.CompressedSize(),
                                                       static_cast<std::size_t>(chunk.storedLength), files.dict, out);
        EXPECT_EQ(out, files.chunks[i]) << "chunk " << i;
        if (fetched > chunk.CompressedSize())
            past.push_back(i);
    }
    return past;
}

// Works on a private copy of the shareware files, so tests may save over them. The skip in SetUp
// keeps the test bodies from running when the data is not there.
class VgaFamilyTest : public CoreTest {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found: set QUORVIK_TEST_DATA";
    }
    // Called by the tests and not by SetUp, because some need to look at the files or change
    // settings first. It has to return void, since ASSERT_TRUE returns from the function it stands
    // in.
    void Connect() {
        ASSERT_TRUE(ConnectAuto(copy.dir.path()));
        before = Snapshot(copy.dir.path());
    }
    SharewareCopy copy;
    // File contents by name, taken right after the connect; the saves are compared with it.
    std::map<std::string, Bytes> before;
};

TEST_F(VgaFamilyTest, SharewareChunksAreRecognised) {
    Connect();
    const EVgaFamily& vga = Manager->Vga;
    // One more than the number of chunks: VGAHEAD holds an offset for each of the 156 chunks and a
    // last one for the end of the file.
    EXPECT_EQ(vga.VgaChunkCount, 157);
    EXPECT_EQ(vga.CountVgaChunks(), 156);
    EXPECT_EQ(vga.PictureList.size(), 144u);
    EXPECT_EQ(vga.FontList.size(), 2u);
    // The highest picture index, not the count, so 144 pictures give 143.
    EXPECT_EQ(G->PictureMax, 143);
    EXPECT_EQ(G->VgaChunkMap.size(), 155u);
    EXPECT_EQ(Kinds(), Cat({Repeat("FONT", 2),
                            Repeat("PICTURE", 144),
                            {"RAW"},
                            Repeat("ENDSCREEN", 2),
                            {"ENDART"},
                            Repeat("DEMO", 4),
                            {"ENDART"}}));
    EXPECT_EQ(vga.FontList[0]->Height(), 10);
    EXPECT_EQ(vga.PictureList[0]->width, 96);
    EXPECT_EQ(vga.DemoList[0]->Level(), 1);
    EXPECT_EQ(vga.RawList[0]->StoredSize(), 1891u);
    EXPECT_EQ(vga.EndArtList[1]->Text().substr(0, 2), "^P");
    // The table, two fonts and 144 pictures take chunks 0 to 146, which makes the raw chunk number
    // 147.
    EXPECT_EQ(G->VgaChunkMap.at(147).object, vga.RawList[0].get());
}

TEST_F(VgaFamilyTest, ResavedFilesExpandToTheSameChunks) {
    Connect();
    // Parsed before the save, because SaveAll replaces the files this is read from.
    const VgaFileSet original(copy.dir.path());
    // Nothing was edited; setting the flag is enough to have the family written, and a successful
    // save clears it again.
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    EXPECT_FALSE(G->VgaChanged());

    const auto after = Snapshot(copy.dir.path());
    std::set<std::string> names;
    for (const auto& [name, bytes] : after)
        names.insert(name);
    // Comparing the whole set of names catches a temporary file left behind as well as a backup of
    // a file that was not rewritten. Just the two rewritten files may have a BAK.
    EXPECT_EQ(names, (std::set<std::string>{"AUDIOHED.WL1", "AUDIOT.WL1", "GAMEMAPS.WL1", "MAPHEAD.WL1", "VGADICT.WL1",
                                            "VGAGRAPH.BAK", "VGAGRAPH.WL1", "VGAHEAD.BAK", "VGAHEAD.WL1", "VSWAP.WL1"}))
        << "no QVK file is left";
    EXPECT_EQ(after.at("VGAHEAD.BAK"), before.at("VGAHEAD.WL1"));
    EXPECT_EQ(after.at("VGAGRAPH.BAK"), before.at("VGAGRAPH.WL1"));
    for (const char* untouched :
         {"AUDIOHED.WL1", "AUDIOT.WL1", "GAMEMAPS.WL1", "MAPHEAD.WL1", "VGADICT.WL1", "VSWAP.WL1"})
        EXPECT_EQ(after.at(untouched), before.at(untouched)) << untouched;

    const VgaFileSet saved(copy.dir.path());
    // Three bytes for each of 157 offsets. The last offset has to equal the size of VGAGRAPH, as
    // it marks where chunk 155 ends.
    ASSERT_EQ(saved.head.size(), 3u * 157);
    EXPECT_EQ(saved.offsets.back(), static_cast<std::int32_t>(saved.graph.size()));
    ASSERT_EQ(saved.chunks.size(), original.chunks.size());
    Bytes table = original.chunks[0];
    ASSERT_EQ(table.size(), 4u * 144);
    // Four 0xFF bytes form one more entry of two 16-bit values, both -1. The table grows from 576
    // to 580 bytes, which is why chunk 0 is checked apart from the loop below.
    table.insert(table.end(), 4, 0xFF);
    EXPECT_EQ(saved.chunks[0], table) << "the same 144 entries, then (-1, -1)";
    for (std::size_t i = 1; i < saved.chunks.size(); ++i)
        EXPECT_EQ(saved.chunks[i], original.chunks[i]) << "chunk " << i;
    // Compared in stored form, because the first four bytes of this chunk are not a usable length;
    // SeekChunkReadsTheStoredLengths shows it reading as 0.
    EXPECT_EQ(StoredChunk(saved.graph, saved.offsets, 147).Bytes(),
              StoredChunk(original.graph, original.offsets, 147).Bytes())
        << "the tile chunk is written back as stored";

    Manager->Disconnect();
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    // The closing (-1, -1) entry must not be taken for a picture, which would give 145 here.
    EXPECT_EQ(Manager->Vga.PictureList.size(), 144u);
    EXPECT_EQ(Manager->Vga.CountVgaChunks(), 156);
}

TEST_F(VgaFamilyTest, TheGameNeverReadsPastAResavedChunk) {
    const VgaFileSet shipped(copy.dir.path());
    // The shipped files come first: they show that the decoder in this test agrees with data the
    // game is known to read.
    EXPECT_EQ(ChunksReadPastTheirEnd(shipped), std::vector<std::size_t>{});
    Connect();
    for (bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "rebuilt order" : "order as read");
        G->VgaRebuildConfirmed = rebuilt;
        G->SetVgaChanged(true);
        ASSERT_TRUE(Manager->SaveAll());
        const VgaFileSet saved(copy.dir.path());
        std::size_t decoded = 0;
        for (bool e : saved.expanded)
            decoded += e;
        // Keeps the next check from passing for want of work, since ChunksReadPastTheirEnd skips
        // whatever was not expanded.
        EXPECT_GT(decoded, 150u);
        EXPECT_EQ(ChunksReadPastTheirEnd(saved), std::vector<std::size_t>{});
    }
}

// A save compresses only what changed: every other chunk keeps its stored bytes, whatever
// padding or spare bytes the file gave it, in the order as read and in the rebuilt one.
TEST_F(VgaFamilyTest, AChangedPictureLeavesEveryOtherChunkAsStored) {
    Connect();
    const VgaFileSet original(copy.dir.path());
    auto storedOf = [](const VgaFileSet& files, std::size_t i) {
        return StoredChunk(files.graph, files.offsets, i).Bytes();
    };
    // The reference stays in use over both saves, so the same object is changed, saved and changed
    // back in each round.
    EVGABmp& changed = *Manager->Vga.PictureList[5];
    for (bool rebuilt : {false, true}) {
        SCOPED_TRACE(rebuilt ? "rebuilt order" : "order as read");
        // Flips the lowest bit of one pixel. The same operation at the end of the round restores
        // it, so both rounds start from the picture as read.
        changed.pixels[0] ^= 1;
        G->VgaRebuildConfirmed = rebuilt;
        G->SetVgaChanged(true);
        ASSERT_TRUE(Manager->SaveAll());
        const VgaFileSet saved(copy.dir.path());
        ASSERT_EQ(saved.chunks.size(), original.chunks.size());
        // Chunks are matched by content and not by number, because the rebuilt order moves them. A
        // multiset is needed since chunks may hold equal bytes, and each match uses up one copy.
        // Chunk 0 is left out, as the save writes its own table.
        std::multiset<Bytes> stored;
        for (std::size_t i = 1; i < original.chunks.size(); ++i)
            stored.insert(storedOf(original, i));
        std::vector<std::size_t> compressed;
        for (std::size_t i = 1; i < saved.chunks.size(); ++i) {
            const auto it = stored.find(storedOf(saved, i));
            if (it == stored.end())
                compressed.push_back(i);
            else
                stored.erase(it);
        }
        ASSERT_EQ(compressed.size(), 1u) << "only the changed picture is compressed again";
        // Pictures start at chunk 3, after the table and two fonts, so picture 5 is chunk 8 of the
        // file as read. Its first byte must differ by the flipped bit.
        EXPECT_EQ(saved.chunks[compressed[0]][0], original.chunks[3 + 5][0] ^ 1);
        changed.pixels[0] ^= 1;
    }
}

TEST_F(VgaFamilyTest, EveryReadAsksForTheRebuildAgain) {
    Connect();
    // Set before the disconnect, so that a value carried over to the next connection would show.
    G->VgaRebuildConfirmed = true;
    Manager->Disconnect();
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_FALSE(G->VgaRebuildConfirmed);
}

// Added items reach the file only through the order rebuilt by kind.
TEST_F(VgaFamilyTest, ConfirmedAdditionsRebuildTheChunkOrder) {
    Connect();
    EVgaFamily& vga = Manager->Vga;
    // Set before the items are added, so the rows already follow the rebuilt order when Kinds is
    // compared ahead of the save.
    G->VgaRebuildConfirmed = true;
    ASSERT_TRUE(vga.AddNewImage());
    EXPECT_EQ(G->PictureIndex, 144);
    EXPECT_EQ(G->PictureMax, 144);
    vga.AddNewPalette();
    vga.AddNewText();
    vga.TextList.back()->SetText("Get Psyched!");
    vga.AddNewEndScreen();
    vga.AddNewEndArt();
    vga.EndArtList.back()->SetText("^P\n^E");
    EXPECT_TRUE(G->VgaChanged());
    // The rows add up to 2 + 145 + 1 + 4 + 3 + 3 + 1 + 1 = 160, and the table makes 161 chunks.
    // Within a kind an added item comes after those that were read.
    const std::vector<std::string> rebuilt = Cat({Repeat("FONT", 2),
                                                  Repeat("PICTURE", 145),
                                                  {"RAW"},
                                                  Repeat("DEMO", 4),
                                                  Repeat("ENDART", 3),
                                                  Repeat("ENDSCREEN", 3),
                                                  {"PALETTE"},
                                                  {"TEXT"}});
    EXPECT_EQ(Kinds(), rebuilt);
    EXPECT_EQ(vga.CountVgaChunks(), 161);
    // The additions so far exist in memory alone, so the folder still gives the file as read. This
    // has to stay ahead of SaveAll.
    const VgaFileSet original(copy.dir.path());
    ASSERT_TRUE(Manager->SaveAll());

    const VgaFileSet saved(copy.dir.path());
    ASSERT_EQ(saved.chunks.size(), 161u);
    const std::vector<PictureSize> table = ReadPictureTable(saved.chunks[0], 1000);
    ASSERT_EQ(table.size(), 145u);
    for (std::size_t p = 0; p < 145; ++p) {
        // One byte per pixel, so a table entry that slipped against its picture would show as a
        // wrong size.
        EXPECT_EQ(saved.chunks[3 + p].size(), static_cast<std::size_t>(table[p].width * table[p].height)) << p;
        if (p < 144) {
            EXPECT_EQ(saved.chunks[3 + p], original.chunks[3 + p]) << p;
        }
    }
    EXPECT_EQ(table[144].width, vga.PictureList[144]->width);
    // The added picture takes chunk 147 and pushes the raw chunk to 148.
    EXPECT_EQ(StoredChunk(saved.graph, saved.offsets, 148).Bytes(),
              StoredChunk(original.graph, original.offsets, 147).Bytes());
    EXPECT_EQ(saved.chunks[149], original.chunks[151]) << "the demos follow the raw chunk";
    // Demos take 149 to 152, end art 153 to 155, end screens 156 to 158, then palette 159 and text
    // 160. The two end art chunks as read, 150 and 155, come before the added one at 155.
    EXPECT_EQ(saved.chunks[153], original.chunks[150]);
    EXPECT_EQ(saved.chunks[155], (Bytes{'^', 'P', '\n', '^', 'E'}));
    EXPECT_EQ(saved.chunks[156], original.chunks[148]);
    EXPECT_EQ(saved.chunks[159], Bytes(768, 0));
    EXPECT_EQ(saved.chunks[160], (Bytes{'G', 'e', 't', ' ', 'P', 's', 'y', 'c', 'h', 'e', 'd', '!'}));

    Manager->Disconnect();
    ASSERT_TRUE(ConnectAuto(copy.dir.path()));
    EXPECT_EQ(Kinds(), rebuilt) << "the file read back lists the same kinds";
}

TEST_F(VgaFamilyTest, AdditionsWithoutConfirmationKeepTheFileAsRead) {
    Connect();
    ASSERT_TRUE(Manager->Vga.AddNewImage());
    Manager->Vga.AddNewPalette();
    ASSERT_TRUE(Manager->SaveAll());
    const VgaFileSet saved(copy.dir.path());
    ASSERT_EQ(saved.chunks.size(), 156u);
    // With the order kept, chunk 147 is still the raw chunk. A table with a 145th entry would
    // describe that chunk as a picture.
    EXPECT_EQ(ReadPictureTable(saved.chunks[0], 1000).size(), 144u) << "the table matches the pictures written";
}

TEST_F(VgaFamilyTest, TheNewPictureNeedsItsTemplate) {
    Connect();
    TempDir empty;
    // An empty folder stands in for the program folder, so the template is not found. The slash is
    // part of the value because file names are appended to it directly. The refused addition must
    // leave the list and the changed flag as they were.
    G->ProgramDir = empty.path().string() + "/";
    EXPECT_FALSE(Manager->Vga.AddNewImage());
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(Manager->Vga.PictureList.size(), 144u);
    EXPECT_FALSE(G->VgaChanged());
}

QImage Bitmap(int w, int h, std::uint8_t fill) {
    QImage b(w, h, QImage::Format_Indexed8);
    b.setColorCount(256);
    b.fill(fill);
    return b;
}

// Codes: 200 + d has d + 1 bits for d < 8 (207: 8 bits), 0 and 1 have 9 bits.
HuffmanDict ChainDict() {
    HuffmanDict d{};
    for (int depth = 0; depth < 8; ++depth) {
        d[static_cast<std::size_t>(2 * (254 - depth))] = static_cast<std::uint16_t>(4000 + 253 - depth);
        d[static_cast<std::size_t>(2 * (254 - depth) + 1)] = static_cast<std::uint16_t>(200 + depth);
    }
    d[2 * 246] = 0;
    d[2 * 246 + 1] = 1;
    return d;
}

// 64000 pixels of 8 bits are 64000 bytes; each pixel of 9 bits adds a bit: 12279 of them make
// 65535 bytes, the last one partial; 12280 end on a byte boundary and need a spare byte, 65536.
TEST_F(VgaFamilyTest, Check64KLimit) {
    Connect();
    EVgaFamily& vga = Manager->Vga;
    EXPECT_TRUE(vga.Check64K(Bitmap(320, 200, 17))) << "one colour with the game's tree";
    EXPECT_FALSE(vga.Check64K(Bitmap(318, 200, 17))) << "the planar form needs a width divisible by 4";
    // 324 is divisible by 4, so this refusal has another cause than the one above.
    EXPECT_FALSE(vga.Check64K(Bitmap(324, 200, 17)));
    vga.VgaDict = ChainDict();
    auto withNineBitPixels = [](int n) {
        // Starts with 8-bit pixels throughout and turns the first n into 9-bit ones. Where they
        // lie does not matter, since the size depends on the total number of bits, whatever order
        // the planes are stored in.
        QImage b = Bitmap(320, 200, 207);
        for (int i = 0; i < n; ++i)
            b.scanLine(i / 320)[i % 320] = 0;
        return b;
    };
    EXPECT_TRUE(vga.Check64K(withNineBitPixels(12279)));
    EXPECT_FALSE(vga.Check64K(withNineBitPixels(12280)));
}

TEST_F(VgaFamilyTest, SeekChunkReadsTheStoredLengths) {
    Connect();
    EVgaFamily& vga = Manager->Vga;
    ASSERT_TRUE(vga.OpenVgaFiles());
    vga.SeekChunk(3);
    EXPECT_EQ(vga.ChunkExpandedLen, 96 * 88);
    // The distance to the next chunk's offset, less the four bytes of the length field.
    EXPECT_EQ(vga.ChunkCompressedLen, vga.VgaOffsets[4] - vga.VgaOffsets[3] - 4);
    // SeekChunk must leave the file just behind the length field, so the next byte read is the
    // first compressed one.
    std::uint8_t first = 0;
    ASSERT_EQ(vga.VgagraphHandle.Read(&first, 1), 1u);
    EXPECT_EQ(first, before.at("VGAGRAPH.WL1")[static_cast<std::size_t>(vga.VgaOffsets[3]) + 4]);
    vga.SeekChunk(147);
    EXPECT_EQ(vga.ChunkExpandedLen, 0) << "a length out of range reads as 0";
    vga.SeekChunk(500);
    EXPECT_EQ(vga.ChunkExpandedLen, 0);
    vga.CloseVgaFiles();
}

TEST_F(VgaFamilyTest, BytesWithoutACodeFailTheSave) {
    Connect();
    // This tree has codes for ten byte values, 200 to 207, 0 and 1, so the chunks cannot all be
    // compressed and the save has to stop.
    Manager->Vga.VgaDict = ChainDict();
    G->SetVgaChanged(true);
    EXPECT_FALSE(Manager->SaveAll());
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    const std::string& text = messages.sink.shown[0].text;
    // A result of 0 from rfind with position 0 means the text starts with these words. The chunk
    // number after them is left open.
    EXPECT_EQ(text.rfind("VGAGRAPH cannot be saved: chunk ", 0), 0u) << text;
    EXPECT_NE(text.find("that VGADICT has no code for, so they cannot be stored. VGAHEAD and VGAGRAPH are unchanged."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Unable to create file(s)"), std::string::npos) << "it is not a file that failed: " << text;
    EXPECT_EQ(ReadBytes(copy.File("VGAGRAPH.WL1")), before.at("VGAGRAPH.WL1"));
}

// Synthetic VGA files with the tree of WriteMinimalVgaFiles, in which compressed bytes equal
// expanded ones: a stored chunk is its 4-byte length and its bytes; one the writer encodes ends
// on a byte boundary and so gets a spare zero byte.
class DamagedVgaTest : public CoreTest {
protected:
    // Makes a complete game folder first. Write then replaces VGAGRAPH and VGAHEAD, while VGADICT
    // stays as made here.
    void SetUp() override { MakeGameFolder(dir.path(), "WL1", 10); }
    static Bytes Chunk(const Bytes& expanded) {
        Bytes c = Le32(static_cast<std::uint32_t>(expanded.size()));
        c.insert(c.end(), expanded.begin(), expanded.end());
        return c;
    }
    // Encoded({1, 2, 3, 4}) is the length 4 0 0 0, the four bytes and a zero: 9 bytes, where Chunk
    // gives 8.
    static Bytes Encoded(const Bytes& expanded) { return Join(Chunk(expanded), {0}); }
    // Chunk 0 a table of `pictures` 4x1 pictures, two empty fonts, then `chunks` as stored.
    void Write(int pictures, const std::vector<Bytes>& chunks, const std::vector<std::int32_t>* head = nullptr) {
        Bytes table;
        for (int i = 0; i < pictures; ++i)
            table.insert(table.end(), {4, 0, 1, 0});
        std::vector<Bytes> all = {Chunk(table), Chunk({}), Chunk({})};
        all.insert(all.end(), chunks.begin(), chunks.end());
        Bytes graph;
        std::vector<std::int32_t> offsets;
        for (const Bytes& c : all) {
            // The offset is taken before the chunk is appended, so it is the chunk's start; the
            // one pushed after the loop is the end of the file.
            offsets.push_back(static_cast<std::int32_t>(graph.size()));
            graph.insert(graph.end(), c.begin(), c.end());
        }
        offsets.push_back(static_cast<std::int32_t>(graph.size()));
        WriteBytes(dir.path() / "VGAGRAPH.WL1", graph);
        // A caller's own offsets replace the true ones while VGAGRAPH stays intact, which confines
        // the damage to VGAHEAD.
        WriteBytes(dir.path() / "VGAHEAD.WL1", BuildVgaHead(head ? *head : offsets));
    }
    TempDir dir;
};

TEST_F(DamagedVgaTest, NoPictureFailsTheConnectWithAMessage) {
    Write(0, {Chunk({1, 2, 3})});
    EXPECT_FALSE(ConnectAuto(dir.path()));
    EXPECT_TRUE(G->ConnectErrorShown);
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, kNoPicturesText);
    EXPECT_FALSE(Manager->Connected);
    // A single offset has no second one to end a chunk.
    WriteBytes(dir.path() / "VGAHEAD.WL1", {0, 0, 0});
    EXPECT_FALSE(ConnectAuto(dir.path())) << "a VGAHEAD of one entry holds no chunk";
}

// Whatever a chunk holds, it reads without leaving its buffers and is written back as it was.
TEST_F(DamagedVgaTest, ChunksNoObjectCanHoldAreWrittenBackAsStored) {
    // Each chunk breaks a different rule: a length above the data it has, a length of -1 when read
    // as signed, ten bytes promised with two present, 9000 bytes that decode but fit no kind, and
    // two bytes that cannot even hold a length.
    const Bytes oneByte = Chunk({'x'});
    const Bytes tooLong = Join(Le32(70000), {1, 2, 3});
    const Bytes negative = Join(Le32(0xFFFFFFFF), {9});
    const Bytes shortBits = Join(Le32(10), {'a', 'b'});
    const Bytes bigBinary = Chunk(Bytes(9000, 0));
    const Bytes noLength = {7, 7};
    const Bytes picture = Chunk({1, 2, 3, 4});
    const Bytes shortPicture = Chunk({1, 2});
    Write(2, {picture, shortPicture, oneByte, tooLong, negative, shortBits, bigBinary, noLength, Chunk({'h', 'i'})});
    ASSERT_TRUE(ConnectAuto(dir.path()));
    EXPECT_EQ(Kinds(), Cat({{"<NULL>", "<NULL>"}, Repeat("PICTURE", 2), Repeat("RAW", 6), {"TEXT"}}));
    EXPECT_TRUE(Manager->Vga.PictureList[1]->IsStored()) << "a picture shorter than its table entry";
    EXPECT_EQ(Manager->Vga.FontList.size(), 2u) << "empty font chunks keep their places";

    const Bytes graph = ReadBytes(dir.path() / "VGAGRAPH.WL1");
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    // The table is written anew with its closing entry. The valid picture and the text gain the
    // spare byte, while the RAW chunks stay as they were, even "oneByte" and "bigBinary", whose
    // data would decode. Comparing the whole file also proves order and the absence of gaps.
    Bytes expected = Encoded({4, 0, 1, 0, 4, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    for (const Bytes& c : {Chunk({}), Chunk({}), Encoded({1, 2, 3, 4}), shortPicture, oneByte, tooLong, negative,
                           shortBits, bigBinary, noLength, Encoded({'h', 'i'})})
        expected.insert(expected.end(), c.begin(), c.end());
    EXPECT_EQ(ReadBytes(dir.path() / "VGAGRAPH.WL1"), expected);
}

// Kept bytes are only those the game reads whole: a chunk without the spare byte its last code
// needs is compressed again; one with bytes to spare is written as stored until it changes.
TEST_F(DamagedVgaTest, OnlyChunksTheGameReadsWholeAreWrittenAsStored) {
    const Bytes spare = Join(Encoded({1, 2, 3, 4}), {0x55, 0x66});
    const Bytes noSpare = Chunk({5, 6, 7, 8});
    Write(3, {spare, noSpare, Encoded({9, 9, 9, 9}), Join(Encoded({'h', 'i'}), {0x77})});
    ASSERT_TRUE(ConnectAuto(dir.path()));
    ASSERT_EQ(Manager->Vga.PictureList.size(), 3u);
    // One edit among chunks of each sort: the first has bytes to spare, the second lacks the spare
    // byte, this one changes, and the text carries one extra byte.
    Manager->Vga.PictureList[2]->pixels[0] = 10;
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    Bytes expected = Encoded({4, 0, 1, 0, 4, 0, 1, 0, 4, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    for (const Bytes& c : {Chunk({}), Chunk({}), spare, Encoded({5, 6, 7, 8}), Encoded({10, 9, 9, 9}),
                           Join(Encoded({'h', 'i'}), {0x77})})
        expected.insert(expected.end(), c.begin(), c.end());
    EXPECT_EQ(ReadBytes(dir.path() / "VGAGRAPH.WL1"), expected);

    Manager->Vga.PictureList[0]->pixels[0] = 11;
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const Bytes graph = ReadBytes(dir.path() / "VGAGRAPH.WL1");
    // Once picture 0 changes, its two extra bytes 0x55 and 0x66 go too, so the old stored form
    // must no longer be found anywhere in the file.
    const Bytes first = Encoded({11, 2, 3, 4});
    EXPECT_TRUE(std::search(graph.begin(), graph.end(), first.begin(), first.end()) != graph.end())
        << "once changed, the picture is compressed again";
    EXPECT_TRUE(std::search(graph.begin(), graph.end(), spare.begin(), spare.end()) == graph.end());
}

TEST_F(DamagedVgaTest, DamagedOffsetsAndTreesNeverReadOutsideTheFiles) {
    const Bytes picture = Chunk({1, 2, 3, 4});
    struct Case {
        const char* what;
        std::vector<std::int32_t> head;
        int kinds;  // chunks listed after the fonts
    };
    // The file: table (8 bytes), two empty fonts (4 each), the picture (8): 24 bytes.
    const Case cases[] = {
        {"offset beyond the file", {0, 8, 12, 16, 24, 5000, 6000}, 3},
        {"absent chunks", {0, 8, 12, 16, 0xFFFFFF, 24, 0xFFFFFF, 24}, 4},
        {"decreasing offsets", {0, 8, 12, 16, 24, 20, 24}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(1, {picture}, &c.head);
        ASSERT_TRUE(ConnectAuto(dir.path()));
        EXPECT_EQ(static_cast<int>(Kinds().size()), 2 + c.kinds);
        EXPECT_EQ(Manager->Vga.PictureList[0]->pixels, (Bytes{1, 2, 3, 4}));
        G->SetVgaChanged(true);
        ASSERT_TRUE(Manager->SaveAll());
        Manager->Disconnect();
        // Reading back checks that absent and empty chunks kept their numbers, since the count of
        // rows must not change.
        ASSERT_TRUE(ConnectAuto(dir.path())) << "what was written reads again";
        EXPECT_EQ(static_cast<int>(Kinds().size()), 2 + c.kinds);
        Manager->Disconnect();
    }
}

// A tree with a child that refers to no node (byte '2' cannot be decoded) and one that refers to
// its own node (nor can 'B'): the chunks holding them are kept as stored.
TEST_F(DamagedVgaTest, ChunksADamagedTreeCannotDecodeAreKept) {
    const Bytes undecodable = Chunk({'B', '2', 'B'});
    Write(1, {Chunk({1, 2, 3, 4}), Chunk({'t', 'e', 'x', 't'}), undecodable});
    Bytes dict = ReadBytes(dir.path() / "VGADICT.WL1");
    // Each node takes four bytes, two 16-bit children. Byte 200 is therefore the clear-bit child
    // of node 50, and 0xFFFF is neither a byte value nor a node.
    dict[4 * 50] = dict[4 * 50 + 1] = 0xFF;  // node 50 (depth 7, bits 0110010): bit 0 to no node
    // VGADICT stores a child node as 256 plus its number: 130 + 1 * 256 = 386 is node 130 again.
    // 'B' runs into it on bit 6. Byte 2 of the picture has the same low six bits but a clear bit
    // 6, so it still decodes.
    dict[4 * 130 + 2] = 130;                 // node 130 (depth 6, bits 000010): bit 1 to itself
    dict[4 * 130 + 3] = 1;
    WriteBytes(dir.path() / "VGADICT.WL1", dict);
    ASSERT_TRUE(ConnectAuto(dir.path()));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"<NULL>", "<NULL>", "PICTURE", "TEXT", "RAW"}));
    EXPECT_EQ(Manager->Vga.TextList[0]->Text(), "text");
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const VgaFileSet saved(dir.path());
    EXPECT_EQ(StoredChunk(saved.graph, saved.offsets, 5).Bytes(), undecodable);
    Manager->Disconnect();
    ASSERT_TRUE(ConnectAuto(dir.path()));
    EXPECT_EQ(Kinds().back(), "RAW");
}

TEST_F(DamagedVgaTest, MoreThan1024ChunksAreAllKept) {
    std::vector<Bytes> chunks(1500, Chunk({}));
    chunks[0] = Chunk({1, 2, 3, 4});
    // The table and two fonts come first, so element 1400 is chunk 1403, and 1500 elements make
    // 1503 chunks. The text near the end shows that a late chunk keeps both its content and its
    // number.
    chunks[1400] = Chunk({'e', 'n', 'd'});
    Write(1, chunks);
    ASSERT_TRUE(ConnectAuto(dir.path()));
    EXPECT_EQ(Manager->Vga.CountVgaChunks(), 1503);
    ASSERT_EQ(Manager->Vga.TextList.size(), 1u);
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    const VgaFileSet saved(dir.path());
    ASSERT_EQ(saved.chunks.size(), 1503u);
    EXPECT_EQ(saved.chunks[1403], (Bytes{'e', 'n', 'd'}));
}

}  // namespace
