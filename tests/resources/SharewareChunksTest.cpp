// SPDX-License-Identifier: GPL-3.0-or-later
// Every chunk of the shareware VGAGRAPH through its object: recognised as the game lays it out
// and packed back to the bytes it was read from.
#include <gtest/gtest.h>

#include <memory>

#include "formats/VgaFiles.h"
#include "resources/EndScreen.h"
#include "resources/TextChunks.h"
#include "resources/VgaFont.h"
#include "resources/VgaPicture.h"
#include "support/VgaTestData.h"

namespace {

// Loads the chunks after 0, except 147, into objects of their kinds and expects each object to
// pack to the same bytes. Chunk 0 supplies the picture sizes, so it is read first. Fonts and
// pictures are known by position; from 148 on ClassifyChunk finds the kind from the bytes and
// ObjectOf turns that kind into an empty object to load.
std::unique_ptr<EVgaItem> ObjectOf(int kind) {
    switch (kind) {
    case kVgaEndScreen: return std::make_unique<EEndScreen>();
    case kVgaPalette: return std::make_unique<EPalette>();
    case kVgaEndArt: return std::make_unique<EEndArt>();
    case kVgaText: return std::make_unique<EText>();
    case kVgaDemo: return std::make_unique<EDemo>();
    default: return nullptr;
    }
}

TEST(SharewareChunks, EveryChunkPacksToWhatWasRead) {
    REQUIRE_SHAREWARE();
    const VgaFileSet files(SharewareDir());
    ASSERT_EQ(files.chunks.size(), 156u);
    // Three chunks come before the first picture, so the call is given 153 of the 156; the table
    // yields 144.
    const std::vector<PictureSize> table = ReadPictureTable(files.chunks[0], files.chunks.size() - 3);
    ASSERT_EQ(table.size(), 144u);

    for (std::size_t i = 1; i < 3; ++i) {
        EFont font(static_cast<int>(i) - 1);
        const Bytes& chunk = files.chunks[i];
        ASSERT_TRUE(font.LoadChunk(chunk.data(), chunk.size()));
        EXPECT_EQ(font.PackChunk(), chunk) << "font " << i;
    }
    for (std::size_t i = 3; i < 147; ++i) {
        EVGABmp picture;
        // The size is set from the table before the import; chunk 3 takes entry 0 and chunk 146
        // entry 143.
        picture.width = table[i - 3].width;
        picture.height = table[i - 3].height;
        const Bytes& chunk = files.chunks[i];
        ASSERT_TRUE(picture.ImportBuffer(chunk.data(), chunk.size())) << "picture " << i;
        EXPECT_EQ(picture.PackChunk(), chunk) << "picture " << i;
    }
    EXPECT_FALSE(files.expanded[147]) << "the 8x8 tiles store no length";

    const int kinds[] = {kVgaEndScreen, kVgaEndScreen, kVgaEndArt, kVgaDemo, kVgaDemo, kVgaDemo, kVgaDemo, kVgaEndArt};
    for (std::size_t i = 148; i < 156; ++i) {
        SCOPED_TRACE("chunk " + std::to_string(i));
        const Bytes& chunk = files.chunks[i];
        const int kind = ClassifyChunk(chunk.data(), chunk.size());
        // Stops the test on a wrong kind, so ObjectOf gets no unknown one here and the object is
        // not null.
        ASSERT_EQ(kind, kinds[i - 148]);
        std::unique_ptr<EVgaItem> object = ObjectOf(kind);
        ASSERT_TRUE(object->LoadChunk(chunk.data(), chunk.size()));
        EXPECT_EQ(object->PackChunk(), chunk);
    }
}

}  // namespace
