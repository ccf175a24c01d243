// SPDX-License-Identifier: GPL-3.0-or-later
// AUDIOT chunks as raw bytes: loading, packing, and the raw file export and import.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/GameFile.h"
#include "resources/EImf.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A null pointer is accepted together with length 0 and leaves the chunk empty, and the chunk can
// still be loaded with real bytes afterwards.
TEST(EImf, ZeroLengthChunkStaysZeroLength) {
    EImf imf;
    EXPECT_EQ(imf.Length(), 0u);
    imf.LoadChunk(nullptr, 0);
    EXPECT_EQ(imf.Length(), 0u);
    EXPECT_TRUE(imf.PackChunk().empty());
    const Bytes bytes = {9, 8, 7};
    imf.LoadChunk(bytes.data(), 3);
    EXPECT_EQ(imf.PackChunk(), bytes);
}

// The file holds the chunk's bytes and nothing else, with no header or length, so it is compared
// directly with the source before being read back.
TEST(EImf, ExportThenImportGivesTheSameBytes) {
    TempDir dir;
    const auto path = dir.path() / "chunk.raw";
    Bytes bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 13);
    EImf source, target;
    source.LoadChunk(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    ASSERT_TRUE(source.ExportFile(path.string()));
    Bytes onDisk;
    ASSERT_TRUE(platform::ReadFileBytes(path, onDisk));
    EXPECT_EQ(onDisk, bytes);
    ASSERT_TRUE(target.ImportFile(path.string()));
    EXPECT_EQ(target.PackChunk(), bytes);

    // The target still holds 1000 bytes here, so a length of 0 shows that importing replaces the
    // old content and that an empty file counts as success.
    std::ofstream(path, std::ios::trunc).close();
    ASSERT_TRUE(target.ImportFile(path.string()));
    EXPECT_EQ(target.Length(), 0u) << "an empty file gives an empty chunk";
}

// Both failed imports must leave the three loaded bytes in place.
TEST(EImf, FilesThatCannotBeOpenedChangeNothing) {
    TempDir dir;
    const Bytes bytes = {1, 2, 3};
    EImf imf;
    imf.LoadChunk(bytes.data(), 3);
    EXPECT_FALSE(imf.ImportFile((dir.path() / "missing.raw").string()));
    EXPECT_FALSE(imf.ImportFile(dir.path().string())) << "a folder is no file";
    EXPECT_EQ(imf.PackChunk(), bytes);

    // A regular file cannot have children, so creating a file below it fails whatever rights the
    // user has.
    const auto blocker = dir.path() / "file";
    std::ofstream(blocker).put('x');
    EXPECT_FALSE(imf.ExportFile((blocker / "chunk.raw").string())) << "the parent is a regular file";
}

}  // namespace
