// SPDX-License-Identifier: GPL-3.0-or-later
// AUDIOHED and AUDIOT: the chunks an offset table bounds, malformed tables, and the files as built.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/AudioFiles.h"
#include "formats/Damage.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

// Tests the AUDIOHED offset table and the AUDIOT data in both directions, cutting a file into
// chunks and building the two files from chunks. Two neighboring entries bound one chunk, so a
// single bad entry can affect the chunks on both sides of it. Table encodes offsets the way the
// file stores them, and Counting fills data with 1, 2, 3 and so on, so that a wrong cut shows in
// the values. The reader mends bad bounds and counts what it did, whereas the builder refuses a
// chunk that its offsets could not reach.
AudioBytes Table(const std::vector<std::uint32_t>& offsets) {
    AudioBytes b;
    for (std::uint32_t o : offsets)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(o >> (8 * i)));
    return b;
}

// The values wrap in buffers longer than 255 bytes: the byte at index 255 is 256 cut to eight
// bits, which is 0.
AudioBytes Counting(std::size_t n) {
    AudioBytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i + 1);
    return b;
}

TEST(AudioFiles, TableEntriesAreWholeLittleEndianWords) {
    AudioBytes head = Table({0, 0x01020304, 0xFFFFFFFF});
    head.push_back(0x7F);  // a partial entry
    EXPECT_EQ(ReadAudiohed(head), (std::vector<std::uint32_t>{0, 0x01020304, 0xFFFFFFFF}));
    EXPECT_TRUE(ReadAudiohed({1, 2, 3}).empty());
}

TEST(AudioFiles, ChunksStayInsideTheFile) {
    const AudioBytes audiot = Counting(10);
    // The damage text is the complete line for the user, and it is empty when there is nothing to
    // report.
    struct Case {
        const char* what;
        std::vector<std::uint32_t> offsets;
        std::vector<AudioBytes> chunks;
        std::string damage;
    };
    // With offsets 20, 30, 4 over ten bytes, the first chunk starts past the end. The second runs
    // from 30 back to 4; it also starts past the end but is counted only as ending before it
    // starts, so one chunk never appears under two headings.
    const Case cases[] = {
        {"regular, with a zero-length chunk", {0, 3, 3, 10}, {{1, 2, 3}, {}, {4, 5, 6, 7, 8, 9, 10}}, ""},
        {"gaps and unused bytes are skipped", {2, 4}, {{3, 4}}, ""},
        {"end beyond the file is cut",
         {8, 50},
         {{9, 10}},
         "AUDIOHED.WL1 is damaged: 1 chunk reaches past the end of AUDIOT.WL1 and was cut to it."},
        {"start beyond the file gives an empty chunk",
         {20, 30, 4},
         {{}, {}},
         "AUDIOHED.WL1 is damaged: 1 chunk ends before it starts and was left empty; 1 chunk starts past the end "
         "of AUDIOT.WL1 and was left empty."},
        {"decreasing offsets give an empty chunk",
         {6, 2, 4},
         {{}, {3, 4}},
         "AUDIOHED.WL1 is damaged: 1 chunk ends before it starts and was left empty."},
        {"largest offsets",
         {0xFFFFFFF0u, 0xFFFFFFFFu},
         {{}},
         "AUDIOHED.WL1 is damaged: 1 chunk starts past the end of AUDIOT.WL1 and was left empty."},
        {"one entry holds no chunk", {0}, {}, ""},
        {"no entry", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The damage record is an optional argument; the round-trip tests below call the reader
        // without it.
        AudiotDamage damage;
        EXPECT_EQ(ReadAudiotChunks(c.offsets, audiot, &damage), c.chunks);
        EXPECT_EQ(DamageLine("AUDIOHED.WL1", DescribeAudiotDamage(damage, "AUDIOT.WL1")), c.damage);
    }
}

// Entries that go back and forth make every other chunk the whole file; the chunks together
// stop at four times its size.
TEST(AudioFiles, ChunksThatRepeatTheFileStopAtFourTimesItsSize) {
    const AudioBytes audiot = Counting(1000);
    std::vector<std::uint32_t> offsets;
    // The 1000 entries bound 999 chunks. The even ones run from 0 to 1000 and hold the whole file,
    // and the odd ones run from 1000 to 0.
    for (int i = 0; i < 500; ++i)
        offsets.insert(offsets.end(), {0, 1000});
    AudiotDamage damage;
    const std::vector<AudioBytes> chunks = ReadAudiotChunks(offsets, audiot, &damage);
    ASSERT_EQ(chunks.size(), 999u);
    std::size_t held = 0;
    for (const AudioBytes& chunk : chunks)
        held += chunk.size();
    EXPECT_EQ(held, 4000u);
    // Chunks 0, 2, 4 and 6 use up the budget of 4 * 1000 bytes, so chunk 8 is the first whole-file
    // chunk left empty. Of the 500 such chunks, 496 go over the budget, and the 499 odd ones count
    // as backwards.
    EXPECT_EQ(chunks[6], audiot);
    EXPECT_TRUE(chunks[8].empty());
    EXPECT_EQ(damage.Backwards, 499);
    EXPECT_EQ(damage.OverBudget, 496);
}

TEST(AudioFiles, BuiltFilesRunTheOffsetsFromZero) {
    AudiotBuilder builder;
    const AudioBytes a = Counting(5), b = Counting(3);
    ASSERT_TRUE(builder.AddChunk(a.data(), a.size()));
    ASSERT_TRUE(builder.AddChunk(nullptr, 0));
    ASSERT_TRUE(builder.AddChunk(b.data(), b.size()));
    ASSERT_TRUE(builder.AddChunk(nullptr, 0));
    EXPECT_EQ(builder.ChunkCount(), 4u);
    AudioBytes head, audiot;
    builder.Finish(head, audiot);
    // Each entry is the sum of the sizes so far: 5, 0, 3, 0 give 0, 5, 5, 8, 8. An empty chunk
    // shows up as two equal neighbors.
    EXPECT_EQ(ReadAudiohed(head), (std::vector<std::uint32_t>{0, 5, 5, 8, 8}));
    EXPECT_EQ(audiot, (AudioBytes{1, 2, 3, 4, 5, 1, 2, 3}));
    EXPECT_EQ(ReadAudiotChunks(ReadAudiohed(head), audiot), (std::vector<AudioBytes>{a, {}, b, {}}));

    // The first Finish emptied the builder, so nothing of the earlier chunks may turn up in this
    // second result.
    builder.Finish(head, audiot);
    EXPECT_EQ(head, Table({0})) << "an empty builder writes the one end entry";
    EXPECT_TRUE(audiot.empty());
}

TEST(AudioFiles, RefusesChunksPastThirtyTwoBitOffsets) {
    // The data is never read for a refused chunk, so a small buffer stands for a huge one.
    AudiotBuilder builder;
    const AudioBytes a = Counting(4);
    ASSERT_TRUE(builder.AddChunk(a.data(), a.size()));
    // Four bytes are already held, and 0xFFFFFFFF - 3 more would put the end at 0x100000000, one
    // past the largest 32-bit offset. The refusal must leave the chunk count as it was.
    EXPECT_FALSE(builder.AddChunk(a.data(), std::size_t{0xFFFFFFFF} - 3));
    EXPECT_EQ(builder.ChunkCount(), 1u);
}

TEST(AudioFiles, SharewareFilesRebuildByteForByte) {
    REQUIRE_SHAREWARE();
    AudioBytes head, audiot;
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "AUDIOHED.WL1", head));
    ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "AUDIOT.WL1", audiot));
    const std::vector<AudioBytes> chunks = ReadAudiotChunks(ReadAudiohed(head), audiot);
    ASSERT_EQ(chunks.size(), 288u);
    // An empty chunk in the middle of the file must be passed on to the builder like the others,
    // or all later chunks would move down by one number.
    EXPECT_TRUE(chunks[174].empty());
    AudiotBuilder builder;
    for (const AudioBytes& c : chunks)
        ASSERT_TRUE(builder.AddChunk(c.data(), c.size()));
    AudioBytes head2, audiot2;
    builder.Finish(head2, audiot2);
    // Equal bytes are possible only because the shipped chunks lie one after another from offset
    // 0; the builder writes no gaps, so a file with gaps would come out shorter.
    EXPECT_EQ(head2, head);
    EXPECT_EQ(audiot2, audiot);
}

}  // namespace
