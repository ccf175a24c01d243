// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/ModDiff.h"

#include <QJsonArray>
#include <set>

#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "modtree/TreeLayout.h"

namespace modtree {

namespace {

// Copies the loaded game into plain bytes and JSON values, compares two such copies and words the
// result for a reader. TakeSnapshot reads the global Manager and G, so it has to run while the
// game in question is loaded; the snapshot owns its bytes and outlives the next load.
// CompareSnapshots works on two snapshots alone and gives a JSON object of lists, and DiffText
// reads that object back by the same key names. A key renamed on one side has to be renamed on the
// other.
const char* const kChunkLists[] = {"pictures", "fonts", "texts", "endScreens", "demos", "palettes", "storedChunks"};

// End art shares "texts" with plain text, and any name without a branch of its own ends in
// "storedChunks". The result is thus one of the names in kChunkLists, which CompareSnapshots
// relies on when it copies the lists out.
const char* ListOfObject(const std::string& object) {
    if (object == "picture")
        return "pictures";
    if (object == "font")
        return "fonts";
    if (object == "text" || object == "endart")
        return "texts";
    if (object == "endscreen")
        return "endScreens";
    if (object == "demo")
        return "demos";
    if (object == "palette")
        return "palettes";
    return "storedChunks";
}

// Walks the union of both key sets, so a key held by one side alone counts as changed. The set
// also puts the result in ascending order: {1, 2} against {2, 3} with equal values at 2 gives [1,
// 3].
template <class T>
QJsonArray ChangedKeys(const std::map<int, T>& a, const std::map<int, T>& b) {
    std::set<int> keys;
    for (const auto& [k, v] : a)
        keys.insert(k);
    for (const auto& [k, v] : b)
        keys.insert(k);
    QJsonArray changed;
    for (const int k : keys) {
        auto x = a.find(k), y = b.find(k);
        if (x == a.end() || y == b.end() || !(x->second == y->second))
            changed.append(k);
    }
    return changed;
}

// Level names are raw Latin-1 bytes, while QString::fromStdString expects UTF-8. Without this step
// a byte such as 0xE9 would be malformed UTF-8; here it becomes the two bytes C3 A9.
std::string Latin1Text(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

}  // namespace

GameSnapshot TakeSnapshot() {
    GameSnapshot s;
    const ELevelFamily& levels = Manager->Levels;
    for (int i = 0; i < G->LevelCount; ++i) {
        const ELvlGrid& grid = levels.Maps->Grid(i);
        if (grid.Absent) {
            // An empty entry holds the place, so the position in `levels` stays the level number.
            s.levels.emplace_back();
            continue;
        }
        GameSnapshot::Level level;
        level.name = grid.Name;
        grid.GetPlanes(level.planes[0], level.planes[1]);
        const LevelBlock& third = levels.LevelBlocks[static_cast<std::size_t>(i)];
        // The third plane is kept packed, so it is expanded before comparing: two packings of the
        // same cells then count as equal.
        level.planes[2] = ExpandPlane(third.Data.data(), third.Data.size());
        s.levels.emplace_back(level);
    }
    const EVswapFamily& v = Manager->Vswap;
    // Keyed by the page's own index and not by its place in the list, because the list can skip
    // empty pages.
    for (const auto& wall : v.WallList)
        s.walls[wall->index].assign(wall->Pixels().begin(), wall->Pixels().end());
    for (const auto& sprite : v.SpriteList) {
        std::vector<std::uint8_t>& bytes = s.sprites[sprite->index];
        bytes.assign(sprite->Pixels().begin(), sprite->Pixels().end());
        // The compiled bytes follow the pixels, so a sprite that looks the same but is compiled
        // differently still shows as changed.
        bytes.insert(bytes.end(), sprite->data.begin(), sprite->data.end());
    }
    for (const auto& sound : v.DigiList)
        s.sounds[sound->index] = sound->data;
    // Chunk numbers start at 1 and advance for rows without an object too. Such a row adds its
    // name to the order but no entry to s.vga.
    int chunk = 1;
    QJsonArray order;
    for (const VCT& row : Manager->Vga.ChunkRows()) {
        const std::string object = VgaObjectName(row.object);
        order.append(QString::fromStdString(object));
        if (row.object)
            s.vga[chunk] = {object, row.object->IsStored() ? row.object->Stored() : row.object->PackChunk()};
        ++chunk;
    }
    for (const auto& imf : Manager->Audiot.AudiotList)
        s.audiot.push_back(imf->Data());

    const QJsonObject levelsLayout = LevelsLayout(), vswap = VswapLayout(), vga = VgaLayout(), audiot = AudiotLayout();
    s.layout["levelCount"] = levelsLayout["count"];
    s.layout["absentLevels"] = levelsLayout["absent"];
    s.layout["wallPages"] = vswap["walls"].toObject()["pages"];
    s.layout["emptyWallPages"] = vswap["walls"].toObject()["empty"];
    s.layout["spritePages"] = vswap["sprites"].toObject()["pages"];
    s.layout["emptySpritePages"] = vswap["sprites"].toObject()["empty"];
    s.layout["soundEntries"] = vswap["sounds"].toObject()["entries"];
    s.layout["lostSoundEntries"] = vswap["sounds"].toObject()["lostAtEnd"];
    s.layout["vgaChunks"] = vga["chunkCount"];
    s.layout["vgaOrder"] = order;
    s.layout["audiotChunks"] = audiot["chunks"];
    s.layout["audiotSections"] = audiot["sections"];
    return s;
}

QJsonObject CompareSnapshots(const GameSnapshot& a, const GameSnapshot& b) {
    QJsonArray levels;
    const std::size_t count = std::max(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Null stands both for a level past the end of the shorter game and for an absent one.
        // Trailing absent levels therefore give no entry here; the "levelCount" layout fact shows
        // them.
        const auto* x = i < a.levels.size() && a.levels[i] ? &*a.levels[i] : nullptr;
        const auto* y = i < b.levels.size() && b.levels[i] ? &*b.levels[i] : nullptr;
        if (!x && !y)
            continue;
        QJsonObject level{{"index", static_cast<int>(i)},
                          {"name", QString::fromStdString(Latin1Text((y ? y : x)->name))}};
        // A level that one side lacks has no cells to count, so the entry ends here without
        // "cells". DiffText tests for "presence" first for that reason.
        if (!x || !y) {
            level["presence"] = x ? "absent in B" : "absent in A";
            levels.append(level);
            continue;
        }
        QJsonArray cells;
        bool changed = x->name != y->name;
        for (std::size_t p = 0; p < 3; ++p) {
            int n = 0;
            // Both planes are read at the same k, so they must have the same size.
            for (std::size_t k = 0; k < x->planes[p].size(); ++k)
                n += x->planes[p][k] != y->planes[p][k];
            cells.append(n);
            changed = changed || n > 0;
        }
        if (!changed)
            continue;
        level["cells"] = cells;
        if (x->name != y->name)
            level["nameChanged"] = true;
        levels.append(level);
    }
    QJsonObject diff{{"levels", levels},
                     {"walls", ChangedKeys(a.walls, b.walls)},
                     {"sprites", ChangedKeys(a.sprites, b.sprites)},
                     {"sounds", ChangedKeys(a.sounds, b.sounds)}};
    std::map<std::string, QJsonArray> chunkLists;
    std::set<int> chunks;
    for (const auto& [k, v] : a.vga)
        chunks.insert(k);
    for (const auto& [k, v] : b.vga)
        chunks.insert(k);
    // A chunk is equal when its kind and its bytes both match. One whose kind changed is listed
    // once, under its kind in `b`; one missing from `b` goes under its kind in `a`.
    for (const int k : chunks) {
        auto x = a.vga.find(k), y = b.vga.find(k);
        if (x != a.vga.end() && y != b.vga.end() && x->second.object == y->second.object &&
            x->second.bytes == y->second.bytes)
            continue;
        chunkLists[ListOfObject((y != b.vga.end() ? y : x)->second.object)].append(k);
    }
    // Goes by the fixed names and not by what chunkLists holds, so that a list without changes is
    // still present, as an empty array.
    for (const char* list : kChunkLists)
        diff[list] = chunkLists[list];
    QJsonArray audiot;
    for (std::size_t i = 0; i < std::max(a.audiot.size(), b.audiot.size()); ++i)
        if (i >= a.audiot.size() || i >= b.audiot.size() || a.audiot[i] != b.audiot[i])
            audiot.append(static_cast<int>(i));
    diff["audiot"] = audiot;
    QJsonArray layout;
    // Walks the names of `a` alone, which is enough because TakeSnapshot writes the same set of
    // names for any game.
    for (const auto& [name, value] : a.layout)
        if (auto it = b.layout.find(name); it == b.layout.end() || it->second != value)
            layout.append(QString::fromStdString(name));
    diff["layout"] = layout;
    // Worked out before "equal" itself is added, while the values in `diff` are still lists.
    bool equal = true;
    for (const QJsonValue value : diff)
        equal = equal && value.toArray().isEmpty();
    diff["equal"] = equal;
    return diff;
}

// Writes the levels first, then the numbered pieces, then the layout facts. A level line reads,
// for example: level 3 "Name": 1 cell in walls, 0 in objects, 2 in the third plane.
std::string DiffText(const QJsonObject& diff) {
    if (diff["equal"].toBool())
        return "equal\n";
    std::string text;
    for (const auto& value : diff["levels"].toArray()) {
        const QJsonObject level = value.toObject();
        text += "level " + std::to_string(level["index"].toInt()) + " \"" + level["name"].toString().toStdString() +
                "\": ";
        if (level.contains("presence")) {
            text += level["presence"].toString().toStdString() + "\n";
            continue;
        }
        const QJsonArray cells = level["cells"].toArray();
        const int walls = cells[0].toInt();
        text += std::to_string(walls) + (walls == 1 ? " cell" : " cells") + " in walls, " +
                std::to_string(cells[1].toInt()) + " in objects, " + std::to_string(cells[2].toInt()) +
                " in the third plane" + (level["nameChanged"].toBool() ? ", name changed" : "") + "\n";
    }
    // The keys must match those CompareSnapshots writes, and their order is the order of the
    // lines. A list left out here would make the games unequal without any line saying why.
    const std::pair<const char*, const char*> lists[] = {{"walls", "wall page"},
                                                         {"sprites", "sprite"},
                                                         {"sounds", "digitized sound"},
                                                         {"pictures", "picture chunk"},
                                                         {"fonts", "font chunk"},
                                                         {"texts", "text chunk"},
                                                         {"endScreens", "end screen chunk"},
                                                         {"demos", "demo chunk"},
                                                         {"palettes", "palette chunk"},
                                                         {"storedChunks", "stored VGAGRAPH chunk"},
                                                         {"audiot", "AUDIOT chunk"}};
    for (const auto& [key, what] : lists)
        for (const auto& value : diff[key].toArray())
            text += std::string(what) + " " + std::to_string(value.toInt()) + "\n";
    for (const auto& value : diff["layout"].toArray())
        text += "layout: " + value.toString().toStdString() + "\n";
    return text;
}

}  // namespace modtree
