// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/Clipboard.h"

#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "mapeditor/MapEditor.h"

// Keeps copied or imported map pieces in a list and hands one of them to the editor as the
// floating paste object. Copying the selection and importing a level both build a piece, fill the
// two codes of its cells and pass it to Append, which takes ownership, draws the preview and sets
// the clipboard-filled flag. Pasting shares only a raw pointer to the piece through G, so a piece
// must be withdrawn from G before it is destroyed.
std::unique_ptr<EClipboard> ClipboardManager;

namespace {

// Keeps a side within 1..64, so 0 becomes 1 and 100 becomes 64; a piece therefore has at least one
// cell.
int Side(int cells) { return std::clamp(cells, 1, 64); }

}  // namespace

EClipboardObject::EClipboardObject(int width, int height) : width_(Side(width)), height_(Side(height)) {
    try {
        cells_.resize(static_cast<std::size_t>(width_ * height_));
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EClipboardObject::EClipboardObject() - pData");
    }
    // X and Y hold the cell's position within the piece, not on the map; filling in the codes
    // later leaves them alone.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Cell(x, y).X = x;
            Cell(x, y).Y = y;
        }
}

EClipboard::EClipboard() = default;

void EClipboard::Append(std::unique_ptr<EClipboardObject> piece) {
    objects_.push_back(std::move(piece));
    // Has to follow the push: only then is Count() - 1 the index of the new piece.
    RenderObject(Count() - 1);
    G->SetClipboardFilled(true);
}

void EClipboard::AddNewClipboardObject() {
    if (!Manager->Levels.Maps)
        return;
    // The selection's corners may be stored in either order: SelLeft 10 and SelRight 7 give left 7
    // and width 4. The outer min cuts the piece at the map's edge: from left 60, a width of 10
    // shrinks to 64 - 60 = 4.
    const int left = std::clamp(std::min(G->SelLeft, G->SelRight), 0, 63);
    const int top = std::clamp(std::min(G->SelTop, G->SelBottom), 0, 63);
    const int width = std::min(std::abs(G->SelRight - G->SelLeft) + 1, 64 - left);
    const int height = std::min(std::abs(G->SelBottom - G->SelTop) + 1, 64 - top);
    std::unique_ptr<EClipboardObject> piece;
    try {
        piece = std::make_unique<EClipboardObject>(width, height);
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EClipboard::AddNewClipboardObject()");
    }
    for (int y = 0; y < piece->Height(); ++y)
        for (int x = 0; x < piece->Width(); ++x) {
            piece->Cell(x, y).MapCode = MapEditor->GetMapCode(left + x, top + y);
            piece->Cell(x, y).ObjectCode = MapEditor->GetObjectCode(left + x, top + y);
        }
    piece->description = "Selection copied at: " + QTime::currentTime().toString("hh:mm:ss").toStdString();
    Append(std::move(piece));
}

void EClipboard::AddNewFromLVL(const std::uint16_t* plane0, const std::uint16_t* plane1, const std::string& path,
                               int number) {
    std::unique_ptr<EClipboardObject> piece;
    try {
        piece = std::make_unique<EClipboardObject>(64, 64);
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EClipboard::AddNewFromLVL()");
    }
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 64; ++y) {
            // Cell (2, 3) comes from word 64 * 2 + 3 = 131, while the piece stores its own cells
            // row by row, at 3 * 64 + 2 = 194.
            piece->Cell(x, y).MapCode = plane0[64 * x + y];
            piece->Cell(x, y).ObjectCode = plane1[64 * x + y];
        }
    piece->description = number == -1 ? "Imported map from floor file '" + path + "'"
                                      : "Imported map from '" + path + "', map #" + std::to_string(number);
    Append(std::move(piece));
}

void EClipboard::RenderObject(int index) {
    // Without a renderer the piece keeps its null preview until a later call finds one installed.
    if (index >= 0 && index < Count() && PreviewRenderer)
        PreviewRenderer->RenderPreview(Object(index));
}

void EClipboard::RenderAll() {
    if (Count() > 0 && WaitWindow)
        WaitWindow->Show("Rendering clipboard...", Count());
    for (int i = 0; i < Count(); ++i) {
        RenderObject(i);
        if (WaitWindow)
            WaitWindow->SetPosition(i);
    }
    if (WaitWindow)
        WaitWindow->Hide();
}

void EClipboard::Dropped(const EClipboardObject* piece) {
    if (piece && G->PasteObject == piece) {
        G->PasteObject = nullptr;
        G->SetPasteMode(false);
    }
}

void EClipboard::Remove(int index) {
    if (index < 0 || index >= Count())
        return;
    // Must come before the erase, while the piece that G->PasteObject may point at still exists.
    Dropped(objects_[static_cast<std::size_t>(index)].get());
    objects_.erase(objects_.begin() + index);
    if (objects_.empty())
        G->SetClipboardFilled(false);
}

void EClipboard::Clear() {
    for (const auto& piece : objects_)
        Dropped(piece.get());
    objects_.clear();
    G->SetClipboardFilled(false);
}

std::vector<std::string> EClipboard::Descriptions() const {
    std::vector<std::string> lines;
    for (const auto& piece : objects_)
        lines.push_back(piece->description);
    return lines;
}

void EClipboard::StartPaste(int index) {
    if (index < 0 || index >= Count())
        return;
    EClipboardObject& piece = Object(index);
    // The pointer survives later additions: when the vector grows it moves the unique_ptrs, not
    // the pieces. It is set, like the selection, before paste mode starts, so code reacting to the
    // mode finds both ready.
    G->PasteObject = &piece;
    G->SelLeft = 0;
    G->SelTop = 0;
    G->SelRight = piece.Width() - 1;
    G->SelBottom = piece.Height() - 1;
    // The window shows the map page and places the cursor on the map when paste mode starts.
    G->SetPasteMode(true);
    G->RedrawMap = true;
}

// On an empty clipboard the index is -1, which StartPaste turns away.
void EClipboard::PasteLast() { StartPaste(Count() - 1); }
