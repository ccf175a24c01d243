// SPDX-License-Identifier: GPL-3.0-or-later
// A VGAGRAPH font chunk with its editable WSF form and its preview.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/ChunkLayouts.h"
#include "resources/VgaItem.h"
#include "resources/WsfFont.h"

class EFont : public EVgaItem {
public:
    // Slot 0 is the font of chunk 1 (shown in PaintBox_Font0), slot 1 that of chunk 2.
    explicit EFont(int slot = 0) : slot_(slot) {}
    EFont(const EFont&) = delete;
    EFont& operator=(const EFont&) = delete;

    // Takes the header and pixels, converts them to the WSF form and builds the preview. False
    // when the font cannot pass through the WSF form unchanged (shorter than 770 bytes, a height
    // above 255, a pixel area other than the characters' sum); it then has no pixels and its WSF
    // form stays as it was.
    bool LoadChunk(const std::uint8_t* data, std::size_t length) override;
    // FromWsf, then 770 + pixelBytes bytes: height, location, width, pixels.
    std::vector<std::uint8_t> PackChunk() override;
    int Height() const { return service_.GetHeight(); }

    // The chunk fields into the WSF form (ink as 255); false when LoadRawBuffer refuses them.
    bool ToWsf();
    // The WSF form into the chunk fields (ink as 15) with their locations.
    void FromWsf();
    // The preview: every character on one row with a 1-pixel gap, black on red.
    void BuildPreview();
    // location[c] = 770 + the pixel bytes of the characters before c, in 16 bits; 0 for a
    // character of width 0, as the games store it.
    void ComputeLocations();

    // Replaces the font by a WSF file; false (font unchanged) when the file cannot be loaded
    // or the font's chunk would pass 65536 bytes.
    bool ImportWsf(const std::string& path);
    // Why ImportWsf refuses the file, in a sentence for the user; empty when it takes it.
    static std::string WsfImportProblem(const std::string& path);
    // False when the font has no WSF form (kept as stored) or the file cannot be written.
    bool ExportWsf(const std::string& path);

    int Slot() const { return slot_; }
    const QImage& Preview() const { return preview; }
    EWSF& Wsf() { return wsf_; }
    EFontBaseService& Service() { return service_; }

    std::vector<std::uint8_t> pixels;
    int pixelBytes = 0;
    std::uint16_t height = 0;
    FontLocations location{};
    FontWidths width{};
    QImage preview;  // 24 bits per pixel

private:
    int slot_;
    EWSF wsf_;
    EFontBaseService service_{&wsf_};
};
