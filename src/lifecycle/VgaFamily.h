// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA family: VGAHEAD, VGAGRAPH and VGADICT, the chunk objects read from them, their jobs
// and commit.
#pragma once

#include <cstdint>
#include <QtGlobal>
#include <memory>
#include <string>
#include <vector>

#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "lifecycle/FileFamily.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "resources/EndScreen.h"
#include "resources/TextChunks.h"
#include "resources/VgaFont.h"
#include "resources/VgaItem.h"
#include "resources/VgaPicture.h"

class QImage;

inline constexpr const char* kNoPicturesText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "The VGAGRAPH file holds no valid picture table (chunk 0), so its pictures cannot be read.\n\n"
                      "Check that VGAHEAD, VGAGRAPH and VGADICT belong together and are not damaged.");
inline constexpr const char* kNoPicturesTitle = QT_TRANSLATE_NOOP("Quorvik", "File format error");

template <class T>
using VgaList = std::vector<std::unique_ptr<T>>;

class EVgaFamily : public IFileFamily {
public:
    using IFileFamily::IFileFamily;

    std::vector<std::string> FileNames() const override { return {VgaheadName, VgagraphName, VgadictName}; }
    bool Open() override { return OpenVGA(); }
    void Close() override { CloseVGA(); }
    void Free() override { FreeVgaChunks(); }
    void RequestRead() override { RequestReadVga(); }
    void RequestWrite() override { RequestWriteVga(); }
    void ReadJob() override;
    void WriteJob() override;
    bool Changed() const override;
    void SetChanged(bool changed) override;

    // Reads the dictionary and the chunk offsets and checks the picture table, then closes the
    // files; false (all closed) when one of the three files cannot be opened, or after a message
    // when the picture table holds no picture.
    bool OpenVGA();
    bool OpenVgaFiles();
    void CloseVgaFiles();
    void CloseVGA();
    // Frees every chunk object and the chunk map (disconnecting).
    void FreeVgaChunks();

    void RequestReadVga();
    void RequestWriteVga();
    // Reads every chunk into its object and G.VgaChunkMap; a chunk no object can hold as it is
    // keeps its stored bytes. Clears G.VgaRebuildConfirmed. Fatal (code 12) when the files
    // cannot be read.
    void TH_ReadVGA();
    // Writes VGAHEAD and VGAGRAPH when the VGA files changed, in the order of ChunkRows; throws
    // WriteFailure when they cannot be written, the game files are then unchanged.
    void TH_WriteVGA();
    // VGAHEAD and VGAGRAPH as TH_WriteVGA writes them, a chunk whose object packs the bytes it was
    // read or last written with in its stored bytes; throws WriteFailure when a chunk holds a
    // byte VGADICT has no code for or the file passes what VGAHEAD can address.
    void BuildVgaFiles(std::vector<std::uint8_t>& head, std::vector<std::uint8_t>& graph, const std::string& context);

    // With VGAGRAPH open: the stored lengths of chunk i (0 for an expanded length out of range),
    // the file positioned at its compressed bytes.
    void SeekChunk(int i);
    // The chunks the writer writes, chunk 0 included.
    int CountVgaChunks() const { return static_cast<int>(ChunkRows().size()) + 1; }
    // Chunks 1.. as the writer writes them: in the order read, or, once G.VgaRebuildConfirmed is
    // set, rebuilt by kind (fonts, pictures, raw chunks, demos, end-art, end screens, palettes,
    // texts).
    std::vector<VCT> ChunkRows() const;

    // True when the bitmap is a picture the planar form can hold whose compressed form takes at
    // most 65535 bytes.
    bool Check64K(const QImage& bitmap);
    // Appends a picture from "empty_image.bmp" and makes it current; false after a message when
    // the template cannot be loaded.
    bool AddNewImage();
    // Each appends a new, empty item of its kind. All AddNew operations mark the VGA files
    // changed; the caller has confirmed first (which rebuilds the chunk order).
    void AddNewPalette();
    void AddNewEndScreen();
    void AddNewEndArt();
    void AddNewText();
    // The picture at G.PictureIndex; null when there is none.
    EVGABmp* CurrentPicture() const;

    const std::string VgaheadName = "VGAHEAD.";
    const std::string VgagraphName = "VGAGRAPH.";
    const std::string VgadictName = "VGADICT.";

    HuffmanDict VgaDict{};  // internal form
    std::int64_t VgaheadSize = 0;
    int VgaChunkCount = 0;                 // VGAHEAD entries
    std::vector<std::int32_t> VgaOffsets;  // every entry of VGAHEAD
    std::int32_t ChunkCompressedLen = 0, ChunkExpandedLen = 0;
    std::vector<std::uint8_t> PictureTable;  // expanded, while reading
    platform::ExclusiveFile VgadictHandle, VgaheadHandle, VgagraphHandle;
    Huffman Codec;
    // What the last read found damaged in VGAHEAD, and the line that says so naming the file
    // (none when whole).
    VgaDamage ReadDamage;
    std::vector<std::string> DamageLines() const override;

    // In file order within each list. RawList holds the chunks kept as stored that no other
    // kind takes (the 8x8 tiles of the games among them).
    VgaList<EFont> FontList;
    VgaList<EVGABmp> PictureList;
    VgaList<EEndScreen> EndScreenList;
    VgaList<EText> TextList;
    VgaList<EPalette> PaletteList;
    VgaList<EEndArt> EndArtList;
    VgaList<EDemo> DemoList;
    VgaList<EVgaRaw> RawList;

private:
    // The pictures of the stored picture table (kept expanded in PictureTable), at most as many
    // as chunks follow the fonts.
    std::vector<PictureSize> PicturesOf(const VgaStoredChunk& table);
    void ReadChunk(const VgaStoredChunk& stored, int i, const std::vector<PictureSize>& pictures);
    // Adds the chunks after the pictures (and those no object can hold) to their lists.
    int AddClassified(int kind, const std::uint8_t* data, std::size_t length, std::vector<std::uint8_t> stored,
                      EVgaItem*& object);
    void CommitVgaFiles(const std::vector<std::uint8_t>& head, const std::vector<std::uint8_t>& graph,
                        const std::string& context);
    // Keeps the stored bytes of a chunk the object took beside it (EVgaItem::KeepWritten) when
    // they hold `expanded` in the codes a save would give them and the game reads nothing past
    // them; otherwise a save compresses the object again.
    void KeepWrittenIfWhole(EVgaItem& item, const std::vector<std::uint8_t>& stored, const std::uint8_t* expanded,
                            std::size_t length) const;

    // The code lengths of the dictionary the kept chunk bytes are coded with (nullopt when its
    // codes are not one per byte), and that dictionary.
    std::optional<std::array<std::uint8_t, 256>> writtenCodes_;
    HuffmanDict writtenDict_{};
};
