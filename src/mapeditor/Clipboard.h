// SPDX-License-Identifier: GPL-3.0-or-later
// The map multi-clipboard: rectangular pieces of levels with both planes, newest last.
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/Maps.h"

class EClipboardObject {
public:
    // A piece of width by height cells (each clamped to 1..64), all codes 0.
    EClipboardObject(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Cell (x, y) of the piece, (0, 0) its top-left; x and y must lie inside the piece.
    MapCell& Cell(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    const MapCell& Cell(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

    std::string description;
    // 7 * width by 7 * height pixels as the map view draws the piece; null until a preview
    // renderer has drawn it.
    std::unique_ptr<QImage> preview;

private:
    int width_;
    int height_;
    std::vector<MapCell> cells_;
};

// Draws a piece's preview (the map view's symbols); installed by the map view.
class IClipboardPreviewRenderer {
public:
    virtual ~IClipboardPreviewRenderer() = default;
    virtual void RenderPreview(EClipboardObject& piece) = 0;
};

// The wait window that RenderAll drives (the GUI's; none headless).
class IClipboardWaitWindow {
public:
    virtual ~IClipboardWaitWindow() = default;
    virtual void Show(const std::string& text, int maximum) = 0;
    virtual void SetPosition(int position) = 0;
    virtual void Hide() = 0;
};

class EClipboard {
public:
    EClipboard();
    EClipboard(const EClipboard&) = delete;
    EClipboard& operator=(const EClipboard&) = delete;

    // The current selection of the current level, described "Selection copied at: hh:nn:ss".
    void AddNewClipboardObject();
    // A whole level from two planes of 4096 words in column order (word 64 * x + y);
    // number is the record index of a level file, -1 for a floor file (*.flr).
    void AddNewFromLVL(const std::uint16_t* plane0, const std::uint16_t* plane1, const std::string& path, int number);
    void RenderObject(int index);
    void RenderAll();
    // Remove and Clear end paste mode when the floating piece goes.
    void Remove(int index);
    void Clear();
    // The descriptions, oldest first (the manager's list).
    std::vector<std::string> Descriptions() const;
    // Makes the piece the floating paste object at the top-left corner; nothing for a bad index.
    void StartPaste(int index);
    void PasteLast();

    int Count() const { return static_cast<int>(objects_.size()); }
    EClipboardObject& Object(int index) { return *objects_[static_cast<std::size_t>(index)]; }

    IClipboardPreviewRenderer* PreviewRenderer = nullptr;
    IClipboardWaitWindow* WaitWindow = nullptr;

private:
    void Append(std::unique_ptr<EClipboardObject> piece);
    void Dropped(const EClipboardObject* piece);

    std::vector<std::unique_ptr<EClipboardObject>> objects_;
};

extern std::unique_ptr<EClipboard> ClipboardManager;
