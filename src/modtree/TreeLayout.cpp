// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/TreeLayout.h"

#include <QJsonArray>
#include <algorithm>

#include "formats/AudioChunks.h"
#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"

namespace modtree {

namespace {

// Describes the loaded game's levels, pages, pictures and sounds as JSON objects, so that counts,
// gaps and kinds are on record beside the content. The layout functions only read the global G and
// Manager, which must already hold a game. PagesOf takes the highest chunk index plus one as the
// page count and lists the indices no chunk has: chunks 0, 1 and 3 give 4 pages with 2 empty.
// VgaLayout and AudiotLayout name each chunk's kind through the small helpers.
QJsonObject PagesOf(const ChunkList& list) {
    int pages = 0;
    for (const auto& chunk : list)
        pages = std::max(pages, chunk->index + 1);
    std::vector<bool> held(static_cast<std::size_t>(pages), false);
    for (const auto& chunk : list)
        held[static_cast<std::size_t>(chunk->index)] = true;
    QJsonArray empty;
    for (int i = 0; i < pages; ++i)
        if (!held[static_cast<std::size_t>(i)])
            empty.append(i);
    return QJsonObject{{"pages", pages}, {"empty", empty}};
}

const char* AudioKindKey(AudioKind kind) {
    switch (kind) {
    case AudioKind::PcSpeaker: return "pcSpeaker";
    case AudioKind::AdLib: return "adlib";
    case AudioKind::Digitized: return "digitized";
    case AudioKind::Music: return "music";
    default: return "unknown";
    }
}

}  // namespace

// Levels are numbered from 0, so 100 levels end at 99 and still fit two digits; 101 levels need
// three.
int LevelDigits(int levelCount) { return levelCount > 100 ? 3 : 2; }

QJsonObject LevelsLayout() {
    QJsonArray absent;
    for (int i = 0; i < G->LevelCount; ++i)
        if (Manager->Levels.Maps->Grid(i).Absent)
            absent.append(i);
    return QJsonObject{{"count", G->LevelCount}, {"absent", absent}};
}

QJsonObject VswapLayout() {
    const EVswapFamily& v = Manager->Vswap;
    QJsonArray entries;
    for (const auto& sound : v.DigiList)
        entries.append(sound->index);
    return QJsonObject{{"walls", PagesOf(v.WallList)},
                       {"sprites", PagesOf(v.SpriteList)},
                       {"sounds", QJsonObject{{"entries", entries}, {"lostAtEnd", v.LostDigiCount}}}};
}

// The first matching cast decides, so a class derived from another one listed here has to be
// tested before its base. Null gives "none", and an object of no listed class gives "raw".
std::string VgaObjectName(const EVgaItem* object) {
    if (!object)
        return "none";
    if (dynamic_cast<const EFont*>(object))
        return "font";
    if (dynamic_cast<const EVGABmp*>(object))
        return "picture";
    if (dynamic_cast<const EEndArt*>(object))
        return "endart";
    if (dynamic_cast<const EText*>(object))
        return "text";
    if (dynamic_cast<const EDemo*>(object))
        return "demo";
    if (dynamic_cast<const EEndScreen*>(object))
        return "endscreen";
    if (dynamic_cast<const EPalette*>(object))
        return "palette";
    return "raw";
}

// Reverses VgaKindLabel by trying every kind; the match is exact, and -1 means no kind has the
// label.
int VgaKindOfLabel(const std::string& label) {
    for (int kind = 0; kind < kVgaKindCount; ++kind)
        if (label == VgaKindLabel(kind))
            return kind;
    return -1;
}

QJsonObject VgaLayout() {
    QJsonArray chunks;
    // Chunk numbers start at 1 here, unlike the level, page and audio numbers, which start at 0.
    int number = 1;
    for (const VCT& row : Manager->Vga.ChunkRows()) {
        QJsonObject chunk{{"chunk", number++},
                          {"kind", VgaKindLabel(row.kind)},
                          {"object", QString::fromStdString(VgaObjectName(row.object))}};
        if (row.object && row.object->IsStored())
            chunk["stored"] = true;
        if (const auto* picture = dynamic_cast<const EVGABmp*>(row.object)) {
            chunk["width"] = picture->width;
            chunk["height"] = picture->height;
        }
        chunks.append(chunk);
    }
    return QJsonObject{{"chunkCount", Manager->Vga.CountVgaChunks()}, {"chunks", chunks}};
}

QJsonObject AudiotLayout() {
    const EAudiotFamily& a = Manager->Audiot;
    const std::vector<AudioKind> kinds = a.ChunkKinds();
    QJsonObject sections;
    QJsonArray empty;
    QJsonObject songs;
    for (std::size_t i = 0; i < a.AudiotList.size(); ++i) {
        const AudioKind kind = i < kinds.size() ? kinds[i] : AudioKind::Unknown;
        const char* key = AudioKindKey(kind);
        // A section is a half-open range of chunk numbers: kinds A, A, B give A [0, 2] and B [2,
        // 3]. The first chunk of a kind sets both ends and later ones move only the second, so a
        // kind that returns after another one stretches across it. The array is a copy and has to
        // be stored back.
        QJsonArray range = sections[key].toArray();
        if (range.isEmpty())
            range = {static_cast<int>(i), static_cast<int>(i) + 1};
        else
            range[1] = static_cast<int>(i) + 1;
        sections[key] = range;
        if (a.AudiotList[i]->Length() == 0)
            empty.append(static_cast<int>(i));
        // Only music that parses and carries a name is listed, under its chunk number as text,
        // because JSON keys are strings.
        if (kind == AudioKind::Music)
            if (const auto music = ParseImfMusic(a.AudiotList[i]->Data()); music && !music->Name.empty())
                songs[QString::number(i)] = QString::fromLatin1(music->Name.data(),
                                                                static_cast<qsizetype>(music->Name.size()));
    }
    return QJsonObject{{"chunks", static_cast<int>(a.AudiotList.size())},
                       {"sections", sections},
                       {"empty", empty},
                       {"songs", songs}};
}

}  // namespace modtree
