// SPDX-License-Identifier: GPL-3.0-or-later
// The map lists: every code of the current object type and of the floor table, in pick-list
// order and indexed by code, with their 14 by 14 images.
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Object categories: 0 static object, 1..3 guards of difficulty 1, 3, 4, 4 superguard, and
// markers (player starts, turning points, ...), drawn with the statics and counted nowhere.
inline constexpr int kMarkerCategory = 5;

struct EListItem {
    int code = 0;
    int objectState = 0;
    int foreground = 0;
    int background = 0;
    int graphicType = 0;
    std::string description;
};

struct SymbolInfo {
    int foreground = 0;
    int background = 0;
    int graphicType = 0;
};

// The wait window while the lists are built (the GUI's; none headless).
class IListProgress {
public:
    virtual ~IListProgress() = default;
    virtual void Show(const std::string& text, int maximum) = 0;
    virtual void Advance() = 0;
};

// The three pick list views (the GUI's; none headless).
class IPickListViews {
public:
    virtual ~IPickListViews() = default;
    // Replaces the items of the view of `mode` (1 walls, 2 objects, 3 floor); item i shows
    // image i and the description of item i. `advance` is called once per item.
    virtual void Fill(int mode, const std::vector<QImage>& images, const std::vector<EListItem>& items,
                      const std::function<void()>& advance) = 0;
};

inline constexpr int kFastListSize = 500;

class EListManager {
public:
    // Creates the lists and installs the object category lookup of the level statistics.
    EListManager();
    ~EListManager();
    EListManager(const EListManager&) = delete;
    EListManager& operator=(const EListManager&) = delete;

    // Rebuilds everything from the tables when out of date; without usable tables the lists
    // stay out of date (map editing unavailable).
    void UpdateLists();
    // Marks the lists out of date and clears G->ListsReady.
    void Invalidate();
    bool OutOfDate() const { return outOfDate_; }

    void ClearLists();
    void GenerateFastLists();
    void GenerateFloor();
    void GenerateMapObj();
    void GenerateImageLists();
    void FillListViews();

    // Mode 1 walls, 2 objects, 3 floor; null outside the list or for another mode.
    const EListItem* ItemAt(int index, int mode) const;
    // The code of ItemAt, 0 when there is none.
    int CodeAt(int index, int mode) const;
    // Position of the first item with the code in the mode's list; 0 when there is none.
    int IndexOfCode(int code, int mode) const;
    // The fastMapList entry for modes 1 and 3, the fastObjectList entry for mode 2; null for
    // other modes and codes outside 0..499.
    const EListItem* FastItem(int code, int mode) const;
    // Symbols and categories by code; codes outside 0..499 are the black square and static.
    SymbolInfo MapSymbol(int code) const;
    SymbolInfo ObjectSymbol(int code) const;
    int ObjectCategory(int code) const;

    const std::vector<EListItem>& FloorList() const { return floorList_; }
    const std::vector<EListItem>& WallList() const { return wallList_; }
    const std::vector<EListItem>& ObjectList() const { return objectList_; }

    std::vector<QImage> FloorImages, WallImages, ObjectImages;
    IListProgress* Progress = nullptr;
    IPickListViews* Views = nullptr;

private:
    std::vector<EListItem> floorList_, wallList_, objectList_;
    std::vector<EListItem> fastMapList_, fastObjectList_;
    bool outOfDate_ = true;
};

extern std::unique_ptr<EListManager> ListManager;
