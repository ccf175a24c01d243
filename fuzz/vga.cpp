// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA set (input: VGAHEAD's length, VGAHEAD, VGADICT's length, VGADICT, VGAGRAPH) as the
// family reads it: the picture table, the fonts, the pictures and every other chunk into the
// object of its kind. Each object that took its chunk gives it back in a form it takes again
// unchanged, so that a second save writes what the first one did.
#include <memory>

#include "FuzzSupport.h"
#include "formats/VgaFiles.h"
#include "resources/EndScreen.h"
#include "resources/TextChunks.h"
#include "resources/VgaFont.h"
#include "resources/VgaPicture.h"

namespace {

// Walks the chunks as the offsets bound them, expands each and loads it into an object chosen by
// its position or its content. Chunk 0 gives the picture sizes, which must be read before the loop
// because they decide how many chunks count as pictures. An object that accepts its chunk goes
// through CheckRepacks.
constexpr int kFirstPictureChunk = 3;

// Compares the second packing with the first, not with the chunk loaded, so the first load may
// normalise. For a picture, shape supplies the size the new object needs.
template <typename T>
void CheckRepacks(T& item, const T& shape) {
    const Bytes packed = item.PackChunk();
    T again;
    // The branch is compiled for EVGABmp alone, so the other types need no width or height.
    if constexpr (std::is_same_v<T, EVGABmp>) {
        again.width = shape.width;
        again.height = shape.height;
    }
    Check(again.LoadChunk(packed.data(), packed.size()), "an object takes the chunk it packed");
    Check(again.PackChunk() == packed, "an object packs the chunk it took unchanged");
}


// A refused chunk is no failure; only accepted ones must repack.
template <typename T>
void LoadAndRepack(T& item, const Bytes& expanded) {
    if (item.LoadChunk(expanded.data(), expanded.size()))
        CheckRepacks(item, item);
}

void LoadClassified(int kind, const Bytes& expanded) {
    switch (kind) {
    case kVgaEndScreen: {
        EEndScreen s;
        LoadAndRepack(s, expanded);
        break;
    }
    case kVgaPalette: {
        EPalette p;
        LoadAndRepack(p, expanded);
        break;
    }
    case kVgaEndArt: {
        EEndArt a;
        LoadAndRepack(a, expanded);
        break;
    }
    case kVgaText: {
        EText t;
        LoadAndRepack(t, expanded);
        break;
    }
    case kVgaDemo: {
        EDemo d;
        LoadAndRepack(d, expanded);
        break;
    }
    default: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<Bytes> files = SplitFiles(data, size, 3);
    const std::vector<std::int32_t> offsets = ReadVgaHead(files[0]);
    HuffmanDict dict = ReadHuffmanDict(files[1].data(), files[1].size());
    Huffman::CookDict(dict);
    const Bytes& graph = files[2];
    const int chunks = static_cast<int>(offsets.size());
    Huffman codec;

    Bytes expanded;
    ExpandChunk(StoredChunk(graph, offsets, 0), codec, dict, expanded);
    // The last offset only ends the chunk before it: 10 offsets leave 6 possible pictures, chunks
    // 3 to 8. The floor of 0 keeps a short table from becoming a huge unsigned count.
    const std::vector<PictureSize> pictures =
        ReadPictureTable(expanded, static_cast<std::size_t>(std::max(chunks - 1 - kFirstPictureChunk, 0)));
    for (int i = 1; i + 1 < chunks; ++i) {
        const VgaStoredChunk stored = StoredChunk(graph, offsets, static_cast<std::size_t>(i));
        // An empty chunk is excused from the pointer test.
        Check(stored.size <= graph.size() &&
                  (stored.size == 0 ||
                   (stored.bytes >= graph.data() && stored.bytes + stored.size <= graph.data() + graph.size())),
              "a stored chunk lies inside VGAGRAPH");
        const bool whole = ExpandChunk(stored, codec, dict, expanded);
        if (!whole || expanded.empty())
            continue;
        // Chunks 1 and 2 become fonts 0 and 1.
        if (i < kFirstPictureChunk) {
            EFont font(i - 1);
            LoadAndRepack(font, expanded);
        } else if (static_cast<std::size_t>(i - kFirstPictureChunk) < pictures.size()) {
            EVGABmp picture;
            picture.width = pictures[static_cast<std::size_t>(i - kFirstPictureChunk)].width;
            picture.height = pictures[static_cast<std::size_t>(i - kFirstPictureChunk)].height;
            if (picture.ImportBuffer(expanded.data(), expanded.size()))
                CheckRepacks(picture, picture);
        } else {
            // Past the picture table position says nothing, so the bytes themselves decide the
            // kind.
            LoadClassified(ClassifyChunk(expanded.data(), expanded.size()), expanded);
        }
    }
    return 0;
}
