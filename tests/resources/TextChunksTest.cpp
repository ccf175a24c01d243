// SPDX-License-Identifier: GPL-3.0-or-later
// Texts, end-art texts and demos: their chunks and files.
#include <gtest/gtest.h>

#include "resources/TextChunks.h"
#include "support/VgaTestData.h"

namespace {

// Loads chunks and files into text and demo objects and checks what they keep, pack and export. A
// text is cut at its first zero byte; a demo may contain zeros but holds no more than 8192 bytes,
// and its level is byte 0 plus 1. Failed imports are followed by a check that the earlier content
// is still there.
TEST(TextChunk, EndsAtTheFirstZero) {
    const Bytes chunk = {'^', 'P', '\r', '\n', 'x', 0, 'y', 'z'};
    EEndArt art;
    ASSERT_TRUE(art.LoadChunk(chunk.data(), chunk.size()));
    EXPECT_EQ(art.Text(), "^P\r\nx");
    EXPECT_EQ(art.PackChunk(), (Bytes{'^', 'P', '\r', '\n', 'x'})) << "written back that much shorter";
    art.SetText("^E");
    EXPECT_EQ(art.PackChunk(), (Bytes{'^', 'E'}));
}

TEST(TextChunk, Files) {
    TempDir dir;
    const fs::path file = dir.path() / "t.txt";
    WriteBytes(file, {'a', 'b', 0, 'c'});
    EText text;
    ASSERT_TRUE(text.ImportFile(file.string()));
    EXPECT_EQ(text.Text(), "ab");
    EXPECT_FALSE(text.ImportFile((dir.path() / "none").string()));
    EXPECT_EQ(text.Text(), "ab");
    ASSERT_TRUE(text.ExportFile((dir.path() / "out.txt").string()));
    EXPECT_EQ(ReadBytes(dir.path() / "out.txt"), (Bytes{'a', 'b'}));
    // The parent here is a regular file, so nothing can be created below it.
    EXPECT_FALSE(text.ExportFile((file / "x").string()));
}

TEST(Demo, ChunkLevelAndFiles) {
    Bytes chunk(9000);
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<std::uint8_t>(i * 13 + 3);
    EDemo demo;
    EXPECT_EQ(demo.Length(), 0);
    // The load reports failure yet keeps the first 8192 bytes, which the next two checks rely on.
    EXPECT_FALSE(demo.LoadChunk(chunk.data(), chunk.size())) << "more than a demo holds";
    EXPECT_EQ(demo.PackChunk(), Bytes(chunk.begin(), chunk.begin() + 8192));
    EXPECT_EQ(demo.Level(), 4) << "byte 0 is 3";
    ASSERT_TRUE(demo.LoadChunk(chunk.data(), 1234));
    EXPECT_EQ(demo.Length(), 1234);

    TempDir dir;
    const fs::path file = dir.path() / "d.dem";
    WriteBytes(file, Bytes(9000, 0));
    // Unlike LoadChunk, the import of 9000 bytes succeeds and just cuts them to 8192.
    ASSERT_TRUE(demo.ImportFile(file.string()));
    EXPECT_EQ(demo.Length(), 8192);
    EXPECT_EQ(demo.Level(), 1);
    WriteBytes(file, {5, 6, 7});
    ASSERT_TRUE(demo.ImportFile(file.string()));
    EXPECT_EQ(demo.PackChunk(), (Bytes{5, 6, 7})) << "nothing of the longer demo before stays";
    EXPECT_FALSE(demo.ImportFile((dir.path() / "none").string()));
    EXPECT_EQ(demo.Length(), 3);
    ASSERT_TRUE(demo.ExportFile((dir.path() / "out.dem").string()));
    EXPECT_EQ(ReadBytes(dir.path() / "out.dem"), (Bytes{5, 6, 7}));
}

}  // namespace
