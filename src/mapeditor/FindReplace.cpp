// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/FindReplace.h"

#include <algorithm>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/Undo.h"

namespace {

// Gives both planes' codes as unsigned, so one comparison serves both; a plane other than 2 reads
// the map codes.
unsigned CodeAt(const EMaps& maps, int plane, int x, int y, int level) {
    return plane == 2 ? maps.GetObjectCode(x, y, level) : static_cast<unsigned>(maps.GetMapCode(x, y, level));
}

}  // namespace

std::vector<GuardKind> GuardKinds(const GameFacts& facts) {
    std::vector<GuardKind> kinds;
    // Counting upwards leaves each kind's codes in ascending order, as FindQuery::codes needs
    // them, and orders the kinds by their first code.
    for (unsigned code = 0; code < facts.spawns.size(); ++code) {
        const std::string& name = facts.KindName(code);
        if (facts.Kind(code) != SpawnKind::Actor || name.empty())
            continue;
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const GuardKind& k) { return k.name == name; });
        if (it == kinds.end())
            it = kinds.insert(kinds.end(), {name, {}});
        it->codes.push_back(code);
    }
    return kinds;
}

std::vector<FoundCell> FindCells(const FindQuery& query) {
    std::vector<FoundCell> found;
    if (!Manager || !Manager->Levels.Maps)
        return found;
    const EMaps& maps = *Manager->Levels.Maps;
    const int current = Manager->Levels.CurrentLevel;
    int firstLevel = current, lastLevel = current;
    int left = 0, top = 0, right = 63, bottom = 63;
    if (query.scope == FindQuery::AllLevels) {
        firstLevel = 0;
        lastLevel = maps.Count() - 1;
    } else if (query.scope == FindQuery::Selection) {
        if (!G->HasSelection())
            return found;
        left = std::min(G->SelLeft, G->SelRight);
        right = std::max(G->SelLeft, G->SelRight);
        top = std::min(G->SelTop, G->SelBottom);
        bottom = std::max(G->SelTop, G->SelBottom);
    }
    // Going level by level keeps the cells of one level next to each other, which ReplaceCells
    // relies on to group them.
    for (int level = firstLevel; level <= lastLevel; ++level) {
        if (maps.Grid(level).Absent)
            continue;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const unsigned code = CodeAt(maps, query.plane, x, y, level);
                // A code list replaces the range altogether. It must be ascending, because
                // binary_search may miss a code in an unsorted list.
                if (query.codes.empty() ? code >= query.low && code <= query.high
                                        : std::binary_search(query.codes.begin(), query.codes.end(), code))
                    found.push_back({level, x, y, code});
            }
    }
    return found;
}

int ReplaceCells(const FindQuery& query, unsigned code, std::vector<std::pair<int, int>>* perLevel) {
    std::vector<FoundCell> found = FindCells(query);
    // Cells that already hold the new code are neither counted nor recorded, so a level with
    // nothing else to change gets no undo step.
    found.erase(std::remove_if(found.begin(), found.end(), [code](const FoundCell& c) { return c.code == code; }),
                found.end());
    if (found.empty() || !MapEditor)
        return 0;
    const int shown = Manager->Levels.CurrentLevel;
    int changed = 0;
    // The inner loop advances i through one level's cells, so this loop turns once per level:
    // cells of levels 0, 0 and 2 take two turns, the second starting at i = 2.
    for (std::size_t i = 0; i < found.size();) {
        const int level = found[i].level;
        // The recording and writing calls below take no level, so the right one has to be current
        // before they start.
        if (level != Manager->Levels.CurrentLevel)
            MapEditor->SetCurrentLevel(level);
        int here = 0;
        if (UndoManager)
            UndoManager->StartRecording(query.plane);
        for (; i < found.size() && found[i].level == level; ++i) {
            // The order matters: Record runs while the cell still holds its old code, RecordAfter
            // once it holds the new one.
            if (UndoManager)
                UndoManager->Record(found[i].x, found[i].y);
            if (query.plane == 2)
                MapEditor->SetObjectCode(found[i].x, found[i].y, code);
            else
                MapEditor->SetMapCode(found[i].x, found[i].y, static_cast<int>(code));
            if (UndoManager)
                UndoManager->RecordAfter(found[i].x, found[i].y);
            ++here;
        }
        changed += here;
        if (here > 0 && perLevel)
            perLevel->push_back({level, here});
    }
    // The loop leaves the last changed level current; this goes back to the one that was shown at
    // the start.
    if (Manager->Levels.CurrentLevel != shown)
        MapEditor->SetCurrentLevel(shown);
    if (changed > 0) {
        G->SetMapsChanged(true);
        MapEditor->RequestFullRedraw();
    }
    return changed;
}
