// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the connected game as a tree.
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "formats/AudioChunks.h"
#include "formats/VgaFiles.h"
#include "formats/WavFile.h"
#include "lifecycle/EManager.h"
#include "lifecycle/GameValues.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"
#include "modtree/ModTree.h"
#include "modtree/Tilesets.h"
#include "modtree/TmxMap.h"
#include "modtree/TreeFiles.h"
#include "modtree/TreeImages.h"
#include "modtree/TreeLayout.h"

namespace modtree {

namespace {

// The pieces unpack writes, removed before an earlier tree is written again.
const char* const kTreeFolders[] = {kLevelsFolder,   kWallsFolder,    kSpritesFolder, kSoundsFolder,
                                    kPicturesFolder, kFontsFolder,    kTextsFolder,   kEndScreensFolder,
                                    kDemosFolder,    kPalettesFolder, "audio",        kStoredFolder};

// Returns an empty string on success and a message otherwise, as the unpack steps below do. A
// missing or empty folder is accepted as it is. A folder with content has its generated subfolders
// cleared, so pieces of an earlier unpack do not mix with the new ones. Other entries in the
// tree's root stay.
std::string PrepareTree(const fs::path& tree) {
    std::error_code ec;
    if (fs::exists(tree, ec) && !fs::is_directory(tree, ec))
        return "the path '" + tree.string() + "' is no folder";
    if (fs::is_directory(tree, ec) && !fs::is_empty(tree, ec)) {
        // The manifest marks the folder as an earlier tree. Without this test the loop below could
        // delete unrelated folders that happen to be called "sounds" or "levels".
        if (!fs::exists(tree / kManifestName, ec))
            return "the folder '" + tree.string() + "' is not empty and holds no " + kManifestName;
        for (const char* folder : kTreeFolders)
            fs::remove_all(tree / folder, ec);
    }
    // "audio" is cleared above but not created here, because the next loop makes it as the parent
    // of its three subfolders. Success is judged by is_directory, since create_directories also
    // returns false for a folder that already exists.
    for (const char* folder : kTreeFolders)
        if (std::string(folder) != "audio" &&
            (fs::create_directories(tree / folder, ec), !fs::is_directory(tree / folder)))
            return "cannot create the folder '" + (tree / folder).string() + "'";
    for (const char* folder : {kTilesetsFolder, kPcSpeakerFolder, kAdLibFolder, kMusicFolder})
        if (fs::create_directories(tree / folder, ec), !fs::is_directory(tree / folder))
            return "cannot create the folder '" + (tree / folder).string() + "'";
    return {};
}

std::string CannotWrite(const fs::path& path) { return "cannot write " + path.string(); }

std::string UnpackLevels(const fs::path& tree) {
    Gauge& gauge = Gauges.Gamemaps;
    gauge.SetRange(G->LevelCount, 0);
    std::string error;
    // The sheets come before the levels because WriteTmx needs them for each map.
    const std::array<TmxSheet, 3> sheets = WriteTileSheets(tree / kTilesetsFolder, error);
    if (!error.empty())
        return error;
    const ELevelFamily& levels = Manager->Levels;
    for (int i = 0; i < G->LevelCount; ++i) {
        gauge.Position = i;
        const ELvlGrid& grid = levels.Maps->Grid(i);
        // An absent level gets no file but still uses up its number: with level 3 absent, the next
        // file is numbered 4, so file numbers stay level indexes.
        if (grid.Absent)
            continue;
        TmxLevel level;
        level.name = grid.Name;
        grid.GetPlanes(level.planes[0], level.planes[1]);
        const LevelBlock& third = levels.LevelBlocks[static_cast<std::size_t>(i)];
        // The first two planes come from the grid, the third from its own block, whose bytes are
        // stored compressed and are expanded here.
        level.planes[2] = ExpandPlane(third.Data.data(), third.Data.size());
        // The stored third plane is kept unless compressing the layer gives it back.
        if (CompressPlane(level.planes[2]) != third.Data)
            level.thirdStored = third.Data;
        const fs::path file = tree / kLevelsFolder / PieceName(i, LevelDigits(G->LevelCount), grid.Name, ".tmx");
        if (!WriteTmx(file, level, sheets))
            return CannotWrite(file);
    }
    // The loop leaves the gauge at the last index, 59 for 60 levels, so the end position is set
    // here, also when the last levels are absent.
    gauge.Position = G->LevelCount;
    return {};
}

std::string UnpackVswap(const fs::path& tree) {
    Gauge& gauge = Gauges.Vswap;
    const EVswapFamily& v = Manager->Vswap;
    // The range is the sum of the three lists and matches one Advance per piece written: 10 walls,
    // 20 sprites and 5 sounds make 35 steps.
    gauge.SetRange(static_cast<int>(v.WallList.size() + v.SpriteList.size() + v.DigiList.size()), 0);
    for (const auto& wall : v.WallList) {
        const fs::path file = tree / kWallsFolder / PieceName(wall->index, kPageDigits, "", ".png");
        if (!SavePng(GameImage(wall->Pixels().data(), 64, 64, false), file))
            return CannotWrite(file);
        gauge.Advance();
    }
    for (const auto& sprite : v.SpriteList) {
        const fs::path file = tree / kSpritesFolder / PieceName(sprite->index, kPageDigits, "", ".png");
        if (!SavePng(GameImage(sprite->Pixels().data(), 64, 64, true), file))
            return CannotWrite(file);
        // A sprite whose stored layout the compiler would not write again keeps it beside.
        EChunk compiled = *sprite;
        // The compiler works on the copy, so sprite->data still holds the stored bytes for the
        // comparison. A failed compile and a differing result are treated alike: the PNG is
        // written and the stored bytes go beside it.
        if (!CompileSprite(compiled) || compiled.data != sprite->data) {
            const fs::path stored = tree / kStoredFolder / PieceName(sprite->index, kPageDigits, "", ".bin");
            // The stored folder is shared with VGA and audio chunks, which have prefixes of their
            // own. The prefix keeps sprite 12 apart from chunk 12 of another family.
            const fs::path named = stored.parent_path() / ("sprite-" + stored.filename().string());
            if (!WriteBytes(named, sprite->data))
                return CannotWrite(named);
        }
        gauge.Advance();
    }
    for (const auto& sound : v.DigiList) {
        const fs::path file = tree / kSoundsFolder / PieceName(sound->index, kPageDigits, "", ".wav");
        const std::vector<std::uint8_t> wav = WavBytes(SoundFormat(), sound->data.data(), sound->data.size(),
                                                       static_cast<std::uint32_t>(sound->data.size()));
        // An empty result from WavBytes counts as a failure, so no empty sound file is left in the
        // tree.
        if (wav.empty() || !WriteBytes(file, wav))
            return CannotWrite(file);
        gauge.Advance();
    }
    return {};
}

// Writes one chunk to the folder and format that suit its object. The casts below rely on the name
// from VgaObjectName matching the object's real class, so a new kind needs both places changed
// together.
std::string UnpackVgaChunk(const fs::path& tree, int chunk, const VCT& row) {
    auto path = [&](const char* folder, const char* extension) {
        return tree / folder / PieceName(chunk, kChunkDigits, "", extension);
    };
    if (!row.object)
        return {};
    // This comes before the choice by kind: an object that reports itself as stored is written
    // byte for byte, whatever its kind.
    if (row.object->IsStored()) {
        const fs::path file = tree / kStoredFolder / ("vga-" + Numbered(chunk, kChunkDigits) + ".bin");
        return WriteBytes(file, row.object->Stored()) ? std::string() : CannotWrite(file);
    }
    const std::string object = VgaObjectName(row.object);
    if (object == "picture") {
        const auto& picture = static_cast<const EVGABmp&>(*row.object);
        const fs::path file = path(kPicturesFolder, ".png");
        return SavePng(GameImage(picture.pixels.data(), picture.width, picture.height, false), file)
                   ? std::string()
                   : CannotWrite(file);
    }
    if (object == "font") {
        const fs::path file = path(kFontsFolder, ".wsf");
        return static_cast<EFont&>(*row.object).ExportWsf(file.string()) ? std::string() : CannotWrite(file);
    }
    if (object == "text" || object == "endart") {
        const fs::path file = path(kTextsFolder, ".txt");
        // The tree keeps texts as UTF-8. The Latin-1 byte E9, for example, becomes the two bytes
        // C3 A9.
        return WriteBytes(file, Utf8FromLatin1(static_cast<const EText&>(*row.object).Text())) ? std::string()
                                                                                               : CannotWrite(file);
    }
    if (object == "endscreen") {
        const fs::path file = path(kEndScreensFolder, ".bin");
        // ExportFile reports failure by throwing, so the exception is turned into the message
        // string the callers expect. Exceptions of other types pass through.
        try {
            static_cast<const EEndScreen&>(*row.object).ExportFile(file.string());
        } catch (const ScreenDumpError&) {
            return CannotWrite(file);
        }
        return {};
    }
    // The kinds with a format of their own have returned by now. A demo goes to its folder, and
    // whatever else arrives here is written as a palette, both as the bytes PackChunk gives.
    const fs::path file = object == "demo" ? path(kDemosFolder, ".bin") : path(kPalettesFolder, ".pal");
    return WriteBytes(file, row.object->PackChunk()) ? std::string() : CannotWrite(file);
}

std::string UnpackVga(const fs::path& tree) {
    Gauge& gauge = Gauges.Vgagraph;
    const std::vector<VCT> rows = Manager->Vga.ChunkRows();
    gauge.SetRange(static_cast<int>(rows.size()), 0);
    std::vector<std::uint8_t> dictionary;
    // The dictionary is copied from the game folder on disk, not rebuilt from memory. Failing to
    // read it stops the step before a chunk is written.
    if (!ReadBytes(Manager->Folder.GameFile(Manager->Vga.VgadictName), dictionary))
        return "cannot read " + Manager->Folder.GameFile(Manager->Vga.VgadictName).string();
    if (!WriteBytes(tree / kDictionaryFile, dictionary))
        return CannotWrite(tree / kDictionaryFile);
    // Numbering starts at 1, so the first row is written as chunk 001. The number also advances
    // for rows without an object, which keeps later files on their own chunk numbers.
    int chunk = 1;
    for (const VCT& row : rows) {
        if (std::string error = UnpackVgaChunk(tree, chunk++, row); !error.empty())
            return error;
        gauge.Advance();
    }
    return {};
}

std::string UnpackAudiot(const fs::path& tree) {
    Gauge& gauge = Gauges.Audiot;
    const EAudiotFamily& a = Manager->Audiot;
    gauge.SetRange(static_cast<int>(a.AudiotList.size()), 0);
    const std::vector<AudioKind> kinds = a.ChunkKinds();
    for (std::size_t i = 0; i < a.AudiotList.size(); ++i) {
        gauge.Position = static_cast<int>(i);
        const EImf& chunk = *a.AudiotList[i];
        if (chunk.Length() == 0)
            continue;
        const int number = static_cast<int>(i);
        fs::path file;
        // The list of kinds may be shorter than the list of chunks. With 3 kinds and 5 chunks,
        // chunks 3 and 4 count as Unknown and go to the stored folder.
        switch (i < kinds.size() ? kinds[i] : AudioKind::Unknown) {
        case AudioKind::PcSpeaker: file = tree / kPcSpeakerFolder / PieceName(number, kChunkDigits, "", ".pcs"); break;
        case AudioKind::AdLib: file = tree / kAdLibFolder / PieceName(number, kChunkDigits, "", ".adl"); break;
        case AudioKind::Music: {
            // Parsing serves just to find a name for the file. Music that cannot be parsed is
            // still written, under its number alone.
            const auto music = ParseImfMusic(chunk.Data());
            file = tree / kMusicFolder / PieceName(number, kChunkDigits, music ? music->Name : "", ".imf");
            break;
        }
        default: file = tree / kStoredFolder / ("audiot-" + Numbered(number, kChunkDigits) + ".bin"); break;
        }
        if (!WriteBytes(file, chunk.Data()))
            return CannotWrite(file);
    }
    return {};
}

// Maps each game file's name to the SHA-256 of its bytes. A file that cannot be read is left out
// of the map and does not fail the unpack.
QJsonObject Sources() {
    QJsonObject sources;
    for (const fs::path& file : Manager->Folder.AllGameFiles()) {
        std::vector<std::uint8_t> bytes;
        if (ReadBytes(file, bytes))
            sources[QString::fromStdString(file.filename().string())] = QString::fromStdString(Sha256Of(bytes));
    }
    return sources;
}

}  // namespace

// Runs the whole unpack: folders first, because the steps write into them without creating them,
// then the four families, then the manifest. The first error ends the run and is returned, and the
// pieces written up to then stay in the tree.
std::string UnpackConnected(const fs::path& tree) {
    if (std::string error = PrepareTree(tree); !error.empty())
        return error;
    Gauges.ResetAll();
    for (auto step : {UnpackLevels, UnpackVswap, UnpackVga, UnpackAudiot})
        if (std::string error = step(tree); !error.empty())
            return error;
    const KnownGame* game = FindKnownGame(G->Extension);
    // The game is named by its extension only when it is a base game and both extension and level
    // count agree. A known extension with 61 levels where the table has 60 is recorded as
    // "user-defined".
    const bool known = game && IsBaseGame(*game) && G->Extension == game->extension &&
                       G->LevelCount == game->levelCount;
    const QJsonObject manifest{
        {"schemaVersion", kSchemaVersion},
        {"game", known ? QString::fromStdString(G->Extension) : QStringLiteral("user-defined")},
        {"extension", QString::fromStdString(G->Extension)},
        {"levelCount", G->LevelCount},
        {"sources", Sources()},
        {"levels", LevelsLayout()},
        {"vswap", VswapLayout()},
        {"vga", VgaLayout()},
        {"audiot", AudiotLayout()},
    };
    // The manifest comes last, so on a first unpack its presence means that all four steps
    // succeeded.
    if (!WriteJson(tree / kManifestName, manifest))
        return CannotWrite(tree / kManifestName);
    return {};
}

}  // namespace modtree
