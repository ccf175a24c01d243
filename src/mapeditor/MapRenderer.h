// SPDX-License-Identifier: GPL-3.0-or-later
// The map view's drawing: QImage surfaces, symbols assembled from colour squares and masks, the
// composed level with its selection frame or floating paste object, and the clipboard previews.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mapeditor/Clipboard.h"
#include "mapeditor/EditorLinks.h"
#include "mapeditor/ZoomedMap.h"

struct MapCell;
struct SymbolInfo;

inline constexpr int kMapViewSide = 448;
inline constexpr int kCellPixels = 7;

// The colour sheet "Farben": 28 by 28, palette index i fills the 7 by 7 square at
// ((i mod 4) * 7, (i div 4) * 7); an indexed image whose table holds the 16 colours in order.
QImage FarbenBitmap();
// The mask sheet "Masken": 35 by 35, 25 white-on-black masks of 7 by 7 in a 5 by 5 grid.
QImage MaskenBitmap();
// The 16 entries of the saved map image's colour table, in the file's order.
QList<QRgb> MapImageColorTable();

// The map lists as the editing operations see them (positions without an entry are nullopt).
class ListManagerCodeLists : public IMapCodeLists {
public:
    std::optional<int> CodeAtPosition(int index, int mode) const override;
    int IndexOfCode(int code, int mode) const override;
};

class EDirectX : public IMapEditView, public IClipboardPreviewRenderer {
public:
    // Creates the surfaces (CreateSurfaces); a failure is fatal error 17 with the step's message.
    EDirectX();
    ~EDirectX() override;
    EDirectX(const EDirectX&) = delete;
    EDirectX& operator=(const EDirectX&) = delete;

    // One symbol into the cell (column, row) of MAP (target 1) or CLIPBOARD (target 2).
    void DrawElement(int column, int row, int foreground, int background, int graphicType, bool clearFirst, int target);
    // A cell of the current level with the view filters, into MAP (and at the view's zoom or
    // textured into the zoomed surface).
    void PaintCell(const MapCell& cell);
    // All 4096 cells of `level` into MAP; nothing without a level store.
    void DrawLevel(int level);
    // All 4096 cells of `level` as DrawLevel paints them, straight into `image` as indexes of
    // MapImageColorTable(): an 8-bit indexed 448 by 448 image with that table, made anew only when
    // `image` is not one already. Nothing without a level store.
    void DrawLevelIndexed(int level, QImage& image);
    // The periodic redraw: does nothing unless G->ListsReady and G->RedrawMap; then composes the
    // shown image (Screen) and hands it to Present.
    void RenderMap();
    // The paste object and the dotted selection frame onto SELECTOR.
    void RenderSelectionRect();
    // MAP into `bitmap` (448 by 448); false (bitmap untouched) while busy.
    bool CopyMapToBitmap(QImage& bitmap) const;
    // The top-left area of CLIPBOARD, as large as `bitmap`, into it; false while busy.
    bool CopyClipboardToBitmap(QImage& bitmap) const;
    bool RestoreSurfaces();
    void ReleaseSurfaces();
    // Releases everything and reports fatal error 17 with `message`.
    [[noreturn]] void Fail(const std::string& message);

    // IMapEditView
    void DrawCell(int x, int y) override;
    void ButtonChoiceChanged(int mode, int button) override;
    // IClipboardPreviewRenderer: draws the piece into CLIPBOARD and copies it into its preview.
    void RenderPreview(EClipboardObject& piece) override;

    const QImage& MapSurface() const { return mapSurface_; }
    const QImage& ClipboardSurface() const { return clipboardSurface_; }
    const QImage& SelectorSurface() const { return selectorSurface_; }
    // The 448 by 448 image RenderMap composes; what it shows at 1x without textures.
    const QImage& Screen() const { return screen_; }
    // The image RenderMap last handed to Present: Screen, or the zoomed or textured view.
    const QImage& Shown() const { return shown_; }
    // Zoom 1..4 and the game's own images instead of symbols; a change asks for a full redraw.
    void SetViewMode(int zoom, bool textured);
    // Textured floors in the level's ceiling colour instead of the game's floor colour.
    void SetCeilingFloors(bool on);
    const EZoomedMap& Zoomed() const { return zoomed_; }
    bool Busy() const { return busy_; }

    // The map widget's side: shows the composed image; the dropper's new button choice.
    std::function<void(const QImage&)> Present;
    std::function<void(int mode, int button)> ChoiceChanged;

private:
    // A symbol as DrawElement assembles it, row by row: the map image colour index of every pixel
    // it draws (0, black, elsewhere), and 0xFF in `keep` where the cell shows through.
    struct Stamp {
        std::array<std::uint8_t, 49> colour{};
        std::array<std::uint8_t, 49> keep{};
    };

    void CreateSurfaces();
    void MaskedPass(QImage& target, QPoint cell, int color, QRect mask);
    // DrawElement into the 7 by 7 square at `cell` of any surface.
    void DrawSymbol(QImage& surface, QPoint cell, int foreground, int background, int graphicType, bool clearFirst);
    void PaintSymbols(const MapCell& cell);
    const Stamp& StampOf(const SymbolInfo& symbol);
    void PutStamp(uchar* cell, qsizetype stride, const SymbolInfo& symbol, bool clearFirst);

    QImage mapSurface_, clipboardSurface_, selectorSurface_, elementSurface_, colorSurface_, maskSurface_;
    QImage screen_, shown_;
    EZoomedMap zoomed_{[this](QImage& surface, QPoint at, const SymbolInfo& s, bool clearFirst) {
        DrawSymbol(surface, at, s.foreground, s.background, s.graphicType, clearFirst);
    }};
    bool busy_ = true;
    std::vector<std::int16_t> stampSlots_;  // by graphic type, foreground, background: index or -1
    std::vector<Stamp> stamps_;
    Stamp oddStamp_{};  // a symbol outside those ranges, made each time
};

extern std::unique_ptr<EDirectX> DirectXManager;

// Creates DirectXManager once and installs it as the editing core's view, the clipboard's
// preview renderer and the map lists; fatal code 6 with `context` when it cannot be created.
void CreateDirectXManager(const char* context);
// Uninstalls and destroys it.
void DestroyDirectXManager();
