// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/ListManager.h"

#include <new>

#include "formats/Maps.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Symbols.h"
#include "mapeditor/TypesManager.h"

// Builds the editor's lists of walls, objects and floors from the types tables, with a small
// symbol image for each entry, and answers lookups by list position or by code. Invalidate only
// marks the lists as old; UpdateLists rebuilds them once the tables are ready. Its steps depend on
// their order: defaults for every code, table rows over them, images from the rows, then the
// views. Throughout, mode 1 means walls, 2 objects and 3 floors.
std::unique_ptr<EListManager> ListManager;

namespace {

constexpr int kImageSize = 14;

EListItem ItemFromRow(const platform::Table& table) {
    // The object state is not read here; GenerateMapObj adds it for object rows.
    EListItem item;
    item.code = static_cast<int>(table.AsInteger("ID"));
    item.foreground = static_cast<int>(table.AsInteger("Sym_VG"));
    item.background = static_cast<int>(table.AsInteger("Sym_HG"));
    item.graphicType = static_cast<int>(table.AsInteger("Sym_GT"));
    item.description = table.AsString("Description");
    return item;
}

// A code outside this range still gets its place in the ordinary list, but FastItem does not find
// it.
bool InFastRange(int code) { return code >= 0 && code < kFastListSize; }

void Advance(IListProgress* progress) {
    if (progress)
        progress->Advance();
}

}  // namespace

EListManager::EListManager() {
    // The lookup goes through the global pointer rather than `this`, and gives 0 while no manager
    // is set.
    SetObjectCategoryLookup(
        [](unsigned int code) { return ListManager ? ListManager->ObjectCategory(static_cast<int>(code)) : 0; });
}

// Withdraws the lookup the constructor installed, so it does not outlive the manager.
EListManager::~EListManager() { SetObjectCategoryLookup(nullptr); }

void EListManager::Invalidate() {
    outOfDate_ = true;
    if (G)
        G->ListsReady = false;
}

void EListManager::UpdateLists() {
    // When the tables are not ready the flag stays set, so a later call tries again.
    if (!outOfDate_ || !TypesManager || !TypesManager->TablesReady())
        return;
    // Cleared before the work starts: a call made during the rebuild returns at once, and an
    // Invalidate during it still counts for the next call.
    outOfDate_ = false;
    ClearLists();
    GenerateFastLists();
    GenerateFloor();
    GenerateMapObj();
    GenerateImageLists();
    FillListViews();
    G->ListsReady = true;
    G->RedrawMap = true;
    if (G->Window)
        G->Window->UpdateActionStates();
}

void EListManager::ClearLists() {
    floorList_.clear();
    wallList_.clear();
    objectList_.clear();
    fastMapList_.clear();
    fastObjectList_.clear();
    FloorImages.clear();
    WallImages.clear();
    ObjectImages.clear();
    if (Views) {
        // The views are emptied with a callback that does nothing, so that clearing does not move
        // the progress display.
        Views->Fill(1, {}, {}, [] {});
        Views->Fill(2, {}, {}, [] {});
        Views->Fill(3, {}, {}, [] {});
    }
}

void EListManager::GenerateFastLists() {
    try {
        fastMapList_.resize(kFastListSize);
        fastObjectList_.resize(kFastListSize);
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EListManager::GenerateFastLists()");
    }
    // Every code gets an entry first, so one that the tables lack shows as "Unknown 57", for
    // example, instead of having no item. This must come before GenerateFloor and GenerateMapObj,
    // which overwrite these entries.
    for (int code = 0; code < kFastListSize; ++code) {
        EListItem item;
        item.code = code;
        item.foreground = 15;
        item.description = "Unknown " + std::to_string(code);
        fastMapList_[static_cast<std::size_t>(code)] = item;
        fastObjectList_[static_cast<std::size_t>(code)] = item;
    }
}

void EListManager::GenerateFloor() {
    platform::Table& floor = TypesManager->FloorTable;
    try {
        for (floor.First(); !floor.Eof(); floor.Next()) {
            const EListItem item = ItemFromRow(floor);
            floorList_.push_back(item);
            // Floors share the fast map list with walls. If a code occurs more than once, the last
            // row read wins here, and a wall row wins over a floor row because walls are read
            // later; the ordinary lists keep every row.
            if (InFastRange(item.code))
                fastMapList_[static_cast<std::size_t>(item.code)] = item;
        }
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EListManager::GenerateFloor()");
    }
}

void EListManager::GenerateMapObj() {
    platform::Table& rows = TypesManager->Table1;
    // The walk is not a move the symbols page should follow.
    platform::DataSource& source = TypesManager->SymbolSource;
    // The earlier state is remembered so that a source that was already disabled stays disabled
    // after the walk.
    const bool reporting = source.Enabled();
    source.SetEnabled(false);
    if (Progress)
        Progress->Show(QT_TRANSLATE_NOOP("Quorvik", "Creating object lists..."), rows.RecordCount());
    try {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            EListItem item = ItemFromRow(rows);
            if (rows.AsBoolean("IsAMap")) {
                wallList_.push_back(item);
                if (InFastRange(item.code))
                    fastMapList_[static_cast<std::size_t>(item.code)] = item;
            } else {
                item.objectState = static_cast<int>(rows.AsInteger("Objectstate"));
                objectList_.push_back(item);
                if (InFastRange(item.code))
                    fastObjectList_[static_cast<std::size_t>(item.code)] = item;
            }
            Advance(Progress);
        }
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EListManager::GenerateMapObj()");
    }
    source.SetEnabled(reporting);
}

void EListManager::GenerateImageLists() {
    // Each item advances the progress twice, once when its image is drawn and once when the views
    // are filled: 100 items make 200 steps.
    const int total = static_cast<int>(floorList_.size() + wallList_.size() + objectList_.size());
    if (Progress)
        Progress->Show(QT_TRANSLATE_NOOP("Quorvik", "Creating final image lists..."), 2 * total);
    const EStretchPixel painter(kImageSize);
    auto draw = [&](const std::vector<EListItem>& items, std::vector<QImage>& images) {
        for (const EListItem& item : items) {
            QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
            // QImage reports a failed allocation as a null image, not as an exception, so the
            // catch below would miss it.
            if (image.isNull())
                ReportFatal(1, "EListManager::GenerateImageLists() - nBmp");
            painter.Draw(image, item.foreground, item.background, item.graphicType);
            // Images are added in item order, so image i belongs to item i when both lists go to a
            // view.
            images.push_back(image);
            Advance(Progress);
        }
    };
    try {
        draw(floorList_, FloorImages);
        draw(wallList_, WallImages);
        draw(objectList_, ObjectImages);
    } catch (const std::bad_alloc&) {
        ReportFatal(1, "EListManager::GenerateImageLists() - nBmp");
    }
}

void EListManager::FillListViews() {
    if (!Views) {
        // Without views the second half of the progress steps is still made, so the total
        // announced by GenerateImageLists is reached.
        for (std::size_t i = 0; i < floorList_.size() + wallList_.size() + objectList_.size(); ++i)
            Advance(Progress);
        return;
    }
    const auto advance = [this] { Advance(Progress); };
    Views->Fill(3, FloorImages, floorList_, advance);
    Views->Fill(1, WallImages, wallList_, advance);
    Views->Fill(2, ObjectImages, objectList_, advance);
}

// Gives null for an unknown mode and for an index outside the list; IndexOfCode relies on that to
// find the end.
const EListItem* EListManager::ItemAt(int index, int mode) const {
    const std::vector<EListItem>* list = mode == 1   ? &wallList_
                                         : mode == 2 ? &objectList_
                                         : mode == 3 ? &floorList_
                                                     : nullptr;
    if (!list || index < 0 || index >= static_cast<int>(list->size()))
        return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

int EListManager::CodeAt(int index, int mode) const {
    const EListItem* item = ItemAt(index, mode);
    return item ? item->code : 0;
}

// A linear search that returns the first match. The result 0 stands both for the first entry and
// for a code that is not in the list.
int EListManager::IndexOfCode(int code, int mode) const {
    for (int i = 0;; ++i) {
        const EListItem* item = ItemAt(i, mode);
        if (!item)
            return 0;
        if (item->code == code)
            return i;
    }
}

// Here the code itself is the index. Modes 1 and 3 read the same list, since walls and floors
// share the map codes. Before the first rebuild the lists are empty and each lookup gives null.
const EListItem* EListManager::FastItem(int code, int mode) const {
    const std::vector<EListItem>* list = (mode == 1 || mode == 3) ? &fastMapList_
                                         : mode == 2              ? &fastObjectList_
                                                                  : nullptr;
    if (!list || code < 0 || code >= static_cast<int>(list->size()))
        return nullptr;
    return &(*list)[static_cast<std::size_t>(code)];
}

SymbolInfo EListManager::MapSymbol(int code) const {
    const EListItem* item = FastItem(code, 1);
    // Only codes outside the fast list get this fallback; a code inside it that no table row names
    // has the "Unknown" entry's symbol.
    return item ? SymbolInfo{item->foreground, item->background, item->graphicType}
                : SymbolInfo{0, 0, kSymbolTypeCount};
}

SymbolInfo EListManager::ObjectSymbol(int code) const {
    const EListItem* item = FastItem(code, 2);
    return item ? SymbolInfo{item->foreground, item->background, item->graphicType}
                : SymbolInfo{0, 0, kSymbolTypeCount};
}

int EListManager::ObjectCategory(int code) const {
    const EListItem* item = FastItem(code, 2);
    // Codes outside the fast list have category 0.
    return item ? item->objectState : 0;
}
