// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA family's connect check, its chunk order, the 64K check and the added items.
#include "lifecycle/VgaFamily.h"

#include <QImage>

#include "formats/VgaFiles.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "resources/ChunkBitmaps.h"

// Checks the VGA files on connecting, hands read and write requests to the worker, and supplies
// the chunk order for saving. OpenVGA loads the dictionary and offsets that SeekChunk and Check64K
// later depend on, and leaves the files closed. The typed lists own the chunk objects, while G's
// chunk map points into them and records the order read. Added items enter only the lists, so
// ChunkRows returns them once the rebuild is confirmed.
bool EVgaFamily::OpenVGA() {
    if (!OpenVgaFiles()) {
        CloseVgaFiles();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    VgadictHandle.ReadAll(bytes);
    VgaDict = ReadHuffmanDict(bytes.data(), bytes.size());
    Huffman::CookDict(VgaDict);

    VgaheadHandle.ReadAll(bytes);
    VgaheadSize = static_cast<std::int64_t>(bytes.size());
    VgaOffsets = ReadVgaHead(bytes);
    VgaChunkCount = static_cast<int>(VgaOffsets.size());

    // Only the picture table is read here; the worker reads the rest.
    const VgaChunkSpan span = ChunkSpan(VgaOffsets,
                                        static_cast<std::size_t>(std::max<std::int64_t>(VgagraphHandle.Size(), 0)), 0);
    std::vector<std::uint8_t> table(span.end - span.begin);
    // A short read counts as a failure, just like a failed seek.
    const bool read = VgagraphHandle.Seek(static_cast<std::int64_t>(span.begin)) &&
                      VgagraphHandle.Read(table.data(), table.size()) == table.size();
    CloseVgaFiles();
    // The table was read on its own, so it gets offsets as if it were a whole file: a table of 357
    // bytes gives {0, 357}.
    const std::vector<std::int32_t> alone = {0, static_cast<std::int32_t>(table.size())};
    const bool pictures = read && !PicturesOf(StoredChunk(table, alone, 0)).empty();
    // PicturesOf leaves the expanded table here; the check needs only to know whether it lists a
    // picture.
    PictureTable.clear();
    if (!pictures) {
        platform::ShowMessage(kNoPicturesText, kNoPicturesTitle, platform::MsgIcon::Exclamation);
        // Tells this failure, already explained to the user, from files that would not open, for
        // which this method shows no message.
        G->ConnectErrorShown = true;
        return false;
    }
    return true;
}

// Opening stops at the first failure and leaves the earlier files open, so the caller must call
// CloseVgaFiles in that case too.
bool EVgaFamily::OpenVgaFiles() {
    return folder_.OpenGameFile(VgadictHandle, VgadictName) && folder_.OpenGameFile(VgaheadHandle, VgaheadName) &&
           folder_.OpenGameFile(VgagraphHandle, VgagraphName);
}

void EVgaFamily::CloseVgaFiles() {
    VgagraphHandle.Close();
    VgadictHandle.Close();
    VgaheadHandle.Close();
}

void EVgaFamily::CloseVGA() { CloseVgaFiles(); }

// The map goes before the lists because its entries point to the objects that the lists own.
void EVgaFamily::FreeVgaChunks() {
    if (G) {
        G->VgaChunkMap.clear();
        G->PictureIndex = G->PictureMax = 0;
    }
    FontList.clear();
    PictureList.clear();
    EndScreenList.clear();
    TextList.clear();
    PaletteList.clear();
    EndArtList.clear();
    DemoList.clear();
    RawList.clear();
}

void EVgaFamily::RequestReadVga() {
    // Busy is set before the request: the worker may wake at once and clears busy last, so the
    // other order could leave the family busy with no job to run.
    G->VgaBusy = true;
    G->ReadVgaRequest = true;
}

void EVgaFamily::RequestWriteVga() {
    G->VgaBusy = true;
    G->WriteVgaRequest = true;
}

// For a chunk spanning bytes 100 to 160, the length field takes 100 to 103, the compressed length
// is 56 and the file ends up at 104. A negative i is treated as chunk 0.
void EVgaFamily::SeekChunk(int i) {
    const std::int64_t size = VgagraphHandle.Size();
    const VgaChunkSpan span = ChunkSpan(VgaOffsets, static_cast<std::size_t>(std::max<std::int64_t>(size, 0)),
                                        static_cast<std::size_t>(std::max(i, 0)));
    std::uint8_t length[4] = {};
    // Zeroed first, so a failed seek, a span under 4 bytes or a short read leaves both lengths 0.
    ChunkExpandedLen = ChunkCompressedLen = 0;
    if (!VgagraphHandle.Seek(static_cast<std::int64_t>(span.begin)) || span.end - span.begin < 4 ||
        VgagraphHandle.Read(length, 4) != 4)
        return;
    const std::int32_t stored = StoredLength(length);
    // An expanded length out of range becomes 0, yet the compressed length below is still set.
    ChunkExpandedLen = stored >= 0 && stored <= kMaxExpandedLength ? stored : 0;
    ChunkCompressedLen = static_cast<std::int32_t>(span.end - span.begin - 4);
}

// The rows hold plain pointers to objects owned by the lists, so they must not be used after
// FreeVgaChunks.
std::vector<VCT> EVgaFamily::ChunkRows() const {
    std::vector<VCT> rows;
    if (!G->VgaRebuildConfirmed) {
        for (const auto& [chunk, entry] : G->VgaChunkMap)
            rows.push_back(entry);
        return rows;
    }
    // RebuiltChunkOrder sees only how many items each kind has and answers with kind and index
    // pairs, which the lambda resolves to objects. The counts must therefore match the lists.
    VgaKindCounts counts{};
    counts[kVgaFont] = FontList.size();
    counts[kVgaPicture] = PictureList.size();
    counts[kVgaRaw] = RawList.size();
    counts[kVgaDemo] = DemoList.size();
    counts[kVgaEndArt] = EndArtList.size();
    counts[kVgaEndScreen] = EndScreenList.size();
    counts[kVgaPalette] = PaletteList.size();
    counts[kVgaText] = TextList.size();
    auto object = [this](const VgaChunkRef& ref) -> EVgaItem* {
        switch (ref.kind) {
        case kVgaFont: return FontList[ref.index].get();
        case kVgaPicture: return PictureList[ref.index].get();
        case kVgaRaw: return RawList[ref.index].get();
        case kVgaDemo: return DemoList[ref.index].get();
        case kVgaEndArt: return EndArtList[ref.index].get();
        case kVgaEndScreen: return EndScreenList[ref.index].get();
        case kVgaPalette: return PaletteList[ref.index].get();
        default: return TextList[ref.index].get();
        }
    };
    for (const VgaChunkRef& ref : RebuiltChunkOrder(counts))
        rows.push_back({ref.kind, object(ref)});
    return rows;
}

// Packs into a scratch picture, so no list changes. The result depends on VgaDict: a bitmap may
// fit with one game's dictionary and not with another's.
bool EVgaFamily::Check64K(const QImage& bitmap) {
    EVGABmp scratch;
    if (!scratch.PushBitmapData(bitmap))
        return false;
    const std::vector<std::uint8_t> planar = scratch.PackChunk();
    return FitsIn64K(planar.data(), planar.size(), Codec, VgaDict);
}

bool EVgaFamily::AddNewImage() {
    auto picture = std::make_unique<EVGABmp>();
    // Loaded before it joins the list, so a bad template leaves the pictures and the changed mark
    // as they were.
    if (!LoadPictureTemplate(G->ProgramDir + "empty_image.bmp", *picture)) {
        platform::ShowMessage(
            QT_TRANSLATE_NOOP("Quorvik",
                              "The template file 'empty_image.bmp' in the program folder is missing or is not "
                              "a bitmap with 256 colors of at most 320x200 pixels and a width divisible by 4!"),
            QT_TRANSLATE_NOOP("Quorvik", "Error"), platform::MsgIcon::Error);
        return false;
    }
    PictureList.push_back(std::move(picture));
    // PictureMax is the last index, not a count: with 10 pictures it goes from 9 to 10, which is
    // where the new one sits.
    G->PictureMax += 1;
    G->PictureIndex = G->PictureMax;
    G->SetVgaChanged(true);
    return true;
}

// Unlike AddNewImage, this and the three methods below move no current index.
void EVgaFamily::AddNewPalette() {
    PaletteList.push_back(std::make_unique<EPalette>());
    G->SetVgaChanged(true);
}

void EVgaFamily::AddNewEndScreen() {
    EndScreenList.push_back(std::make_unique<EEndScreen>());
    G->SetVgaChanged(true);
}

void EVgaFamily::AddNewEndArt() {
    EndArtList.push_back(std::make_unique<EEndArt>());
    G->SetVgaChanged(true);
}

void EVgaFamily::AddNewText() {
    TextList.push_back(std::make_unique<EText>());
    G->SetVgaChanged(true);
}

EVGABmp* EVgaFamily::CurrentPicture() const {
    const int at = G->PictureIndex;
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // list keeps ownership of the picture returned.
    return at >= 0 && static_cast<std::size_t>(at) < PictureList.size()
               ? PictureList[static_cast<std::size_t>(at)].get()
               : nullptr;
}

bool EVgaFamily::Changed() const { return G->VgaChanged(); }

void EVgaFamily::SetChanged(bool changed) { G->SetVgaChanged(changed); }
