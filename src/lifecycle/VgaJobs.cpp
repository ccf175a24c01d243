// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA family's read and write jobs and its commit.
#include <new>
#include <string>

#include "formats/Damage.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"
#include "lifecycle/VgaFamily.h"

namespace {

// Reads the chunks of VGAGRAPH into objects and writes them back. A read loads the whole file into
// memory, takes the picture sizes from chunk 0 and gives each later chunk a map entry, whose
// object, if it has one, is owned by the list of its kind. A write takes its rows from ChunkRows,
// builds both files in memory and then commits them together. The two jobs share the dictionary of
// the last read or build, which decides whether a chunk's earlier compressed bytes can be written
// again as they are.
constexpr int kFirstPictureChunk = 3;

void AddExpanded(VgaGraphBuilder& builder, const std::vector<std::uint8_t>& bytes, int chunk, Huffman& codec,
                 const HuffmanDict& dict) {
    // A nonzero result counts the bytes without a code. Throwing here, while the files are still
    // being built in memory, is what makes "unchanged" in the message true.
    if (const std::size_t uncoded = builder.AddExpanded(bytes.data(), bytes.size(), codec, dict))
        throw WriteFailure::Saying("VGAGRAPH cannot be saved: chunk " + std::to_string(chunk) + " holds " +
                                   std::to_string(uncoded) + (uncoded == 1 ? " byte" : " bytes") +
                                   " that VGADICT has no code for, so they cannot be stored. VGAHEAD and "
                                   "VGAGRAPH are unchanged.");
}

}  // namespace

std::vector<PictureSize> EVgaFamily::PicturesOf(const VgaStoredChunk& table) {
    ExpandChunk(table, Codec, VgaDict, PictureTable);
    // The last entry of the count is no chunk, and three chunks precede the pictures: a count of
    // 10 means chunks 0 to 8, so at most 6 pictures (3 to 8). A count below 4 gives a negative
    // number, which would become a huge size_t without the max.
    const int pictureChunks = VgaChunkCount - 1 - kFirstPictureChunk;
    return ReadPictureTable(PictureTable, static_cast<std::size_t>(std::max(pictureChunks, 0)));
}

// Chunks 1 and 2 are the fonts and the chunks after them the pictures of the table, whatever
// they hold: each gets its object, kept as stored when it cannot hold the chunk, so that the
// table and the chunk numbers stay together.
void EVgaFamily::ReadChunk(const VgaStoredChunk& stored, int i, const std::vector<PictureSize>& pictures) {
    ChunkExpandedLen = stored.LengthInRange() ? stored.storedLength : 0;
    ChunkCompressedLen = static_cast<std::int32_t>(stored.CompressedSize());
    std::vector<std::uint8_t> expanded;
    const bool whole = ExpandChunk(stored, Codec, VgaDict, expanded);
    // A chunk that fails to expand is not empty: it keeps its font or picture kind, with its
    // stored bytes.
    const bool empty = whole && expanded.empty();
    VCT entry;
    if (i < kFirstPictureChunk) {
        auto font = std::make_unique<EFont>(i - 1);
        // The tests run left to right, so LoadChunk does not see the bytes of a failed expansion.
        if (empty || !whole || !font->LoadChunk(expanded.data(), expanded.size()))
            font->KeepStored(stored.Bytes());
        else
            KeepWrittenIfWhole(*font, stored.Bytes(), expanded.data(), expanded.size());
        // The raw pointer is taken before the move; the object itself stays where it is, so the
        // map entry remains valid as long as FontList owns the font.
        entry = {empty ? kVgaEmpty : kVgaFont, font.get()};
        FontList.push_back(std::move(font));
    } else if (static_cast<std::size_t>(i - kFirstPictureChunk) < pictures.size()) {
        auto picture = std::make_unique<EVGABmp>();
        // ImportBuffer gets no dimensions, so the size from the table is set first. Chunk 3 uses
        // table entry 0.
        picture->width = pictures[static_cast<std::size_t>(i - kFirstPictureChunk)].width;
        picture->height = pictures[static_cast<std::size_t>(i - kFirstPictureChunk)].height;
        if (empty || !whole || !picture->ImportBuffer(expanded.data(), expanded.size()))
            picture->KeepStored(stored.Bytes());
        else
            KeepWrittenIfWhole(*picture, stored.Bytes(), expanded.data(), expanded.size());
        entry = {empty ? kVgaEmpty : kVgaPicture, picture.get()};
        PictureList.push_back(std::move(picture));
        G->PictureMax += 1;
    } else {
        // A chunk that did not expand is treated as raw, so its stored bytes survive the next
        // save.
        const int kind = whole ? ClassifyChunk(expanded.data(), expanded.size()) : kVgaRaw;
        entry.kind = AddClassified(kind, expanded.data(), expanded.size(), stored.Bytes(), entry.object);
    }
    G->VgaChunkMap[i] = entry;
}

int EVgaFamily::AddClassified(int kind, const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t> stored,
                              EVgaItem*& object) {
    // Shared by the typed kinds: loads the item, or keeps the stored bytes when it rejects the
    // data, then hands ownership to the list and leaves a plain pointer in object.
    auto take = [&](auto& list, auto item) {
        if (!item->LoadChunk(data, length))
            item->KeepStored(std::move(stored));
        else
            KeepWrittenIfWhole(*item, stored, data, length);
        object = item.get();
        list.push_back(std::move(item));
        return kind;
    };
    switch (kind) {
    // With no object, BuildVgaFiles writes this row as an empty chunk.
    case kVgaEmpty: object = nullptr; return kind;
    case kVgaEndScreen: return take(EndScreenList, std::make_unique<EEndScreen>());
    case kVgaPalette: return take(PaletteList, std::make_unique<EPalette>());
    case kVgaEndArt: return take(EndArtList, std::make_unique<EEndArt>());
    case kVgaText: return take(TextList, std::make_unique<EText>());
    case kVgaDemo: return take(DemoList, std::make_unique<EDemo>());
    default: break;
    }
    RawList.push_back(std::make_unique<EVgaRaw>(std::move(stored)));
    object = RawList.back().get();
    return kVgaRaw;
}

void EVgaFamily::TH_ReadVGA() {
    Gauge& gauge = Gauges.Vgagraph;
    const char* context = "ThreadVGA::TH_ReadVGA()";
    gauge.SetRange(VgaChunkCount, 0);
    if (!OpenVgaFiles())
        ReportFatal(12, context);
    platform::FileBytes file;
    if (!VgagraphHandle.ReadAll(file))
        ReportFatal(12, context);
    const std::span<const std::uint8_t> graph = file.Span();
    FreeVgaChunks();
    // Remembers which dictionary the stored bytes are coded with. Both values are set before the
    // loop because KeepWrittenIfWhole needs the code lengths while chunks are read.
    writtenDict_ = VgaDict;
    writtenCodes_ = UniqueCodeLengths(VgaDict);
    ReadDamage = VgaHeadDamage(VgaOffsets, graph.size());
    G->VgaRebuildConfirmed = false;
    G->PictureIndex = 0;
    // ReadChunk adds 1 per picture, so this ends as the index of the last picture, or stays -1
    // without pictures.
    G->PictureMax = -1;
    // Out of memory the connect fails (FileThread); the files are closed first.
    try {
        const std::vector<VgaChunkSpan> spans = BoundedChunkSpans(VgaOffsets, graph.size(), ReadDamage);
        const std::vector<PictureSize> pictures = PicturesOf(
            StoredChunk(graph, spans.empty() ? VgaChunkSpan{} : spans[0]));
        // Chunk 0 was used above as the picture table, and the last entry of the count is no
        // chunk: a count of 10 reads chunks 1 to 8.
        for (int i = 1; i + 1 < VgaChunkCount; ++i) {
            gauge.Advance();
            ReadChunk(StoredChunk(graph, spans[static_cast<std::size_t>(i)]), i, pictures);
        }
    } catch (const std::bad_alloc&) {
        PictureTable = {};
        CloseVgaFiles();
        throw;
    }
    PictureTable = {};
    CloseVgaFiles();
}

std::vector<std::string> EVgaFamily::DamageLines() const {
    // The leading :: selects the free function; without it the name would find this member.
    return ::DamageLines(folder_.GameFile(VgaheadName).filename().string(),
                         DescribeVgaDamage(ReadDamage, folder_.GameFile(VgagraphName).filename().string()));
}

void EVgaFamily::TH_WriteVGA() {
    if (!G->VgaChanged()) {
        Gauges.Vgagraph.SetRange(1, 1);
        return;
    }
    const std::string context = "ThreadVGA::TH_WriteVGA()";
    std::vector<std::uint8_t> head, graph;
    // Both files are complete before the commit starts, so a failure while building leaves the
    // files on disk alone.
    BuildVgaFiles(head, graph, context);
    CommitVgaFiles(head, graph, context);
}

void EVgaFamily::BuildVgaFiles(std::vector<std::uint8_t>& head, std::vector<std::uint8_t>& graph,
                               const std::string& context) {
    Gauge& gauge = Gauges.Vgagraph;
    const std::vector<VCT> rows = ChunkRows();
    gauge.SetRange(static_cast<int>(rows.size()) + 1, 0);
    // The picture table lists the pictures written, in their order.
    std::vector<PictureSize> sizes;
    // Tests the object rather than row.kind: ReadChunk marks an empty picture kVgaEmpty but still
    // gives it an object, and leaving it out would shift the sizes of all later pictures.
    for (const VCT& row : rows)
        if (const auto* picture = dynamic_cast<const EVGABmp*>(row.object))
            sizes.push_back({picture->width, picture->height});
    VgaGraphBuilder builder;
    AddExpanded(builder, BuildPictureTable(sizes), 0, Codec, VgaDict);
    gauge.Advance();
    // An object whose chunk is unchanged writes its bytes as kept, coded with the same dictionary;
    // one compressed again keeps its new bytes for the next save.
    const bool sameDict = VgaDict == writtenDict_;
    // Used for the error message of AddExpanded; it starts at 1 because the picture table is chunk
    // 0.
    int chunk = 1;
    for (const VCT& row : rows) {
        if (!row.object) {
            builder.AddEmpty();
        } else if (row.object->IsStored()) {
            builder.AddStored(row.object->Stored());
        } else {
            const std::vector<std::uint8_t> packed = row.object->PackChunk();
            // WrittenFor is given the freshly packed content, so an edited object gets no kept
            // bytes and is compressed in the branch below.
            if (const std::vector<std::uint8_t>* kept = sameDict ? row.object->WrittenFor(packed) : nullptr) {
                builder.AddStored(*kept);
            } else {
                AddExpanded(builder, packed, chunk, Codec, VgaDict);
                row.object->KeepWritten(builder.LastChunk(), packed);
            }
        }
        ++chunk;
        gauge.Advance();
    }
    writtenDict_ = VgaDict;
    writtenCodes_ = UniqueCodeLengths(VgaDict);
    // Finish fills both outputs; when it fails, the throw comes before CommitVgaFiles is reached.
    if (!builder.Finish(graph, head))
        throw WriteFailure(9, context + " - VGAGRAPH.QVK",
                           "The file would pass the 16 MB that VGAHEAD can address. VGAHEAD and VGAGRAPH are "
                           "unchanged.");
}

// The offsets in VGAHEAD fit only the VGAGRAPH built with them, so both go into a single
// CommitFamily call.
void EVgaFamily::CommitVgaFiles(const std::vector<std::uint8_t>& head, const std::vector<std::uint8_t>& graph,
                                const std::string& context) {
    CommitFamily(folder_,
                 {{folder_.GameFile(VgaheadName), head, "VGAHEAD"},
                  {folder_.GameFile(VgagraphName), graph, "VGAGRAPH"}},
                 CommitContexts(context));
}

void EVgaFamily::ReadJob() { TH_ReadVGA(); }

void EVgaFamily::WriteJob() { TH_WriteVGA(); }

// Keeps the stored bytes for reuse when they are long enough to hold the whole content. Four bytes
// precede the compressed data: content that needs 10 compressed bytes is kept from a chunk of 14
// bytes or more, while one of 13 is cut short and gets compressed again on saving. Without usable
// code lengths nothing is kept.
void EVgaFamily::KeepWrittenIfWhole(EVgaItem& item, const std::vector<std::uint8_t>& stored,
                                    const std::uint8_t* expanded, std::size_t length) const {
    if (!writtenCodes_ || stored.size() < 4)
        return;
    const std::optional<std::size_t> needed = CompressedBytes(*writtenCodes_, expanded, length);
    if (needed && stored.size() - 4 >= *needed)
        item.KeepWritten(stored, std::span(expanded, length));
}
