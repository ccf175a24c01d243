// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a tree into the families, building the game files and committing them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <set>

#include "formats/VgaFiles.h"
#include "formats/WavFile.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"
#include "modtree/ModTree.h"
#include "modtree/TmxMap.h"
#include "modtree/TreeFiles.h"
#include "modtree/TreeImages.h"
#include "modtree/TreeLayout.h"
#include "platform/Commit.h"
#include "platform/FolderLock.h"
#include "platform/GameFile.h"

namespace modtree {

namespace {

// Turns a tree of files into the game's own files by way of Manager's families. ReadTreeGame comes
// first, then LoadTree, BuildGameFiles and WriteGameFiles, and the game folder is not touched
// before the last of them. LoadTree connects the base if there is one, moves its pieces into a
// Base, empties the families and refills them piece by piece, with the tree's file before the
// base's piece. What cannot be used is gathered in Problems and not stopped at, so one run can
// report many files. Manager and G are shared state throughout, so two runs must not overlap.
constexpr std::size_t kMaxReported = 25;

// The base game's pieces, taken out of the families before the base is disconnected.
struct Base {
    // Set once the base has been connected. Section and MissingText use it to tell a base that
    // lacks a piece from a tree that names no base.
    bool present = false;
    std::string extension;
    QJsonObject levelsLayout, vswapLayout, vgaLayout, audiotLayout;
    std::vector<StoredLevel> levels;
    // Loading moves pieces out and leaves null pointers behind under their keys, so a lookup has
    // to test the pointer as well as the key.
    std::map<int, std::unique_ptr<EChunk>> walls, sprites, sounds;
    // The rows point at objects owned by the lists below. Moving those lists moves the owning
    // pointers and not the objects, so the addresses stay valid after the families are cleared.
    std::map<int, VCT> chunkMap;
    VgaList<EFont> fonts;
    VgaList<EVGABmp> pictures;
    VgaList<EEndScreen> endScreens;
    VgaList<EText> texts;
    VgaList<EPalette> palettes;
    VgaList<EEndArt> endArts;
    VgaList<EDemo> demos;
    VgaList<EVgaRaw> raws;
    std::vector<std::uint8_t> dictionary;
    std::vector<std::unique_ptr<EImf>> audiot;
};

// Collects what cannot be used, each with its tree path.
class Problems {
public:
    explicit Problems(fs::path tree) : tree_(std::move(tree)) {}
    void Add(const fs::path& file, const std::string& reason) { Add(TreePath(tree_, file) + ": " + reason); }
    void Add(const std::string& line) {
        // Only the first kMaxReported lines are kept, but the count goes on. With 30 problems Text
        // gives 25 lines and then "... and 5 more".
        if (lines_.size() < kMaxReported)
            lines_.push_back(line);
        ++count_;
    }
    bool Any() const { return count_ > 0; }
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_)
            text += line + "\n";
        if (count_ > lines_.size())
            text += "... and " + std::to_string(count_ - lines_.size()) + " more\n";
        if (!text.empty())
            text.pop_back();
        return text;
    }
    const fs::path& Tree() const { return tree_; }

private:
    fs::path tree_;
    std::vector<std::string> lines_;
    std::size_t count_ = 0;
};

// Takes the chunks over from the list and clears it, as it would hold nothing but null pointers.
// Of two chunks with the same index the later one stays.
std::map<int, std::unique_ptr<EChunk>> ByIndex(ChunkList& list) {
    std::map<int, std::unique_ptr<EChunk>> map;
    for (auto& chunk : list)
        if (chunk)
            map[chunk->index] = std::move(chunk);
    list.clear();
    return map;
}

// Finds the object by its address and moves it out, leaving a null slot that later searches step
// over. Null means the object is not in this list, which lets TakeBaseChunk try the next one.
template <class T>
std::unique_ptr<T> TakeFrom(VgaList<T>& list, const EVgaItem* object) {
    for (auto& item : list)
        if (item && item.get() == object)
            return std::move(item);
    return nullptr;
}

// Passing 0 levels makes ConnectReadOnly recognise the game by itself; a user-defined game has to
// bring its level count and extension. After success the families are empty again and the base
// lives in `base` alone.
std::string ConnectBase(const TreeGame& game, Base& base) {
    if (std::string error = ConnectReadOnly(game.base, game.userDefined ? game.levelCount : 0, game.extension);
        !error.empty())
        return "cannot read the base game '" + game.base.string() + "': " + error;
    base.present = true;
    base.extension = G->Extension;
    // The four layouts are taken while the families are still full; once the lists have been moved
    // out there would be nothing left to describe.
    base.levelsLayout = LevelsLayout();
    base.vswapLayout = VswapLayout();
    base.vgaLayout = VgaLayout();
    base.audiotLayout = AudiotLayout();
    for (int i = 0; i < G->LevelCount; ++i)
        base.levels.push_back(Manager->Levels.StoredLevelAt(i));
    EVswapFamily& v = Manager->Vswap;
    base.walls = ByIndex(v.WallList);
    base.sprites = ByIndex(v.SpriteList);
    base.sounds = ByIndex(v.DigiList);
    EVgaFamily& vga = Manager->Vga;
    base.chunkMap = G->VgaChunkMap;
    base.fonts = std::move(vga.FontList);
    base.pictures = std::move(vga.PictureList);
    base.endScreens = std::move(vga.EndScreenList);
    base.texts = std::move(vga.TextList);
    base.palettes = std::move(vga.PaletteList);
    base.endArts = std::move(vga.EndArtList);
    base.demos = std::move(vga.DemoList);
    base.raws = std::move(vga.RawList);
    // The dictionary is read from the base's file, which needs the folder still connected, so this
    // comes before ClearFamilies.
    ReadBytes(Manager->Folder.GameFile(vga.VgadictName), base.dictionary);
    base.audiot = std::move(Manager->Audiot.AudiotList);
    ClearFamilies();
    return {};
}

// The base's object of VGAGRAPH chunk `chunk`, taken out of its list.
std::unique_ptr<EVgaItem> TakeBaseChunk(Base& base, int chunk) {
    auto it = base.chunkMap.find(chunk);
    if (it == base.chunkMap.end() || !it->second.object)
        return nullptr;
    const EVgaItem* object = it->second.object;
    // The row is emptied so that a chunk can be taken just once. A second request for the same
    // number gives null, and the caller then reports the piece as missing.
    it->second.object = nullptr;
    // The object sits in one of these lists, so the first hit ends the search. TakeFrom on the raw
    // list comes last and gives null if even that does not hold it.
    if (auto p = TakeFrom(base.fonts, object))
        return p;
    if (auto p = TakeFrom(base.pictures, object))
        return p;
    if (auto p = TakeFrom(base.endScreens, object))
        return p;
    if (auto p = TakeFrom(base.endArts, object))
        return p;
    if (auto p = TakeFrom(base.texts, object))
        return p;
    if (auto p = TakeFrom(base.palettes, object))
        return p;
    if (auto p = TakeFrom(base.demos, object))
        return p;
    return TakeFrom(base.raws, object);
}

// A key missing from the layout arrives as an empty array and gives an empty set. Duplicates fall
// together, and a value that is no number counts as 0.
std::set<int> IntSet(const QJsonArray& array) {
    std::set<int> set;
    for (const auto& value : array)
        set.insert(value.toInt());
    return set;
}

// A scan error is reported against the folder, and loading goes on with the files the scan did
// return.
NumberedFiles Scan(Problems& problems, const fs::path& folder, const std::string& extension,
                   const std::string& prefix = "") {
    NumberedFiles files = ScanNumbered(folder, extension, prefix);
    if (!files.error.empty())
        problems.Add(folder, files.error);
    return files;
}

// Files whose number the layout has no place for.
void Unplaced(Problems& problems, const NumberedFiles& files, const std::set<int>& places, const std::string& what) {
    // Such a file would otherwise be passed over in silence. With 64 wall pages the places are 0
    // to 63, so a file numbered 70 is reported here.
    for (const auto& [number, file] : files.files)
        if (!places.count(number))
            problems.Add(file, "the layout has no " + what + " " + std::to_string(number));
}

std::string MissingText(const Base& base) {
    return base.present ? "is missing and the base has no such piece" : "is missing and the tree names no base";
}

// A level comes from the first source that has it: its .tmx file, the layout's list of absent
// levels, then the base. A file therefore brings back a level the layout calls absent.
void LoadLevels(Problems& problems, const QJsonObject& layout, Base& base) {
    const fs::path folder = problems.Tree() / kLevelsFolder;
    const int count = layout["count"].toInt();
    // Checked before anything is sized by it. A missing "count" reads as 0 and is refused here
    // too.
    if (count < 1 || count > 999) {
        problems.Add(std::string(kManifestName) + ": the level count " + std::to_string(count) + " is outside 1..999");
        return;
    }
    // BuildGameFiles walks the levels by this global count, so it has to match the size of Maps
    // and LevelBlocks set below.
    G->LevelCount = count;
    const std::set<int> absent = IntSet(layout["absent"].toArray());
    const NumberedFiles files = Scan(problems, folder, ".tmx");
    std::set<int> places;
    for (int i = 0; i < count; ++i)
        places.insert(i);
    Unplaced(problems, files, places, "level");
    ELevelFamily& levels = Manager->Levels;
    levels.Maps = std::make_unique<EMaps>(count);
    levels.LevelBlocks.assign(static_cast<std::size_t>(count), LevelBlock{});
    Gauges.Gamemaps.SetRange(count, 0);
    for (int i = 0; i < count; ++i) {
        Gauges.Gamemaps.Position = i;
        ELvlGrid& grid = levels.Maps->Grid(i);
        LevelBlock& block = levels.LevelBlocks[static_cast<std::size_t>(i)];
        if (auto it = files.files.find(i); it != files.files.end()) {
            TmxLevel level;
            if (std::string error = ReadTmx(it->second, level); !error.empty()) {
                problems.Add(it->second, error);
                continue;
            }
            grid.SetPlanes(level.planes[0], level.planes[1]);
            grid.SetName(level.name);
            grid.Absent = false;
            // The stored third plane stays while the layer shows what it holds.
            if (level.thirdStored &&
                ExpandPlane(level.thirdStored->data(), level.thirdStored->size()) == level.planes[2])
                block.Data = *level.thirdStored;
            else
                block.Data = CompressPlane(level.planes[2]);
            // Size has to follow Data whichever of the two branches above filled it.
            block.Size = static_cast<int>(block.Data.size());
        } else if (absent.count(i)) {
            grid.Absent = true;
        } else if (static_cast<std::size_t>(i) < base.levels.size()) {
            // The base's own absent mark is copied along, so a level absent there stays absent
            // even if the layout does not list it.
            StoredLevel& stored = base.levels[static_cast<std::size_t>(i)];
            grid.SetPlanes(stored.Plane0, stored.Plane1);
            grid.SetName(stored.Name);
            grid.Absent = stored.Absent;
            block = stored.Third;
        } else {
            problems.Add(folder / (Numbered(i, LevelDigits(count)) + "-*.tmx"), MissingText(base));
        }
    }
}

std::unique_ptr<EChunk> PageFromPng(Problems& problems, const fs::path& file, int kind, int index) {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (std::string error = ReadGamePng(file, kind == kChunkSprite, pixels, width, height); !error.empty()) {
        problems.Add(file, error);
        return nullptr;
    }
    // The copy below writes 64 * 64 = 4096 pixels into the page's fixed buffer, so another size
    // must be turned away before it.
    if (width != 64 || height != 64) {
        problems.Add(file,
                     "is " + std::to_string(width) + " by " + std::to_string(height) + " pixels; pages are 64 by 64");
        return nullptr;
    }
    auto chunk = std::make_unique<EChunk>();
    chunk->kind = kind;
    chunk->index = index;
    std::copy(pixels.begin(), pixels.end(), chunk->Pixels().begin());
    // A wall gets its data buffer here. A sprite has no compiled bytes yet; LoadPages may add them
    // from the stored folder.
    if (kind == kChunkWall)
        chunk->AllocSize(static_cast<std::uint16_t>(kWallBytes));
    else
        chunk->isEmpty = false;
    return chunk;
}

// Fills `list` in page order, taking each page from its PNG, the layout's empty pages or the base,
// in that order. A page with a problem is left out of the list, and LoadTree then discards the
// whole load.
void LoadPages(Problems& problems, const QJsonObject& layout, const char* folderName, int kind, const char* what,
               std::map<int, std::unique_ptr<EChunk>>& fromBase, const Base& base, ChunkList& list) {
    const fs::path folder = problems.Tree() / folderName;
    const int pages = layout["pages"].toInt();
    const std::set<int> empty = IntSet(layout["empty"].toArray());
    const NumberedFiles files = Scan(problems, folder, ".png");
    // These compiled bytes are looked up only for a sprite that has a PNG as well; a stored file
    // on its own does not supply the sprite.
    const NumberedFiles stored = Scan(problems, problems.Tree() / kStoredFolder, ".bin", "sprite-");
    std::set<int> places;
    for (int i = 0; i < pages; ++i)
        places.insert(i);
    Unplaced(problems, files, places, what);
    list.clear();
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<EChunk> chunk;
        if (auto it = files.files.find(i); it != files.files.end()) {
            chunk = PageFromPng(problems, it->second, kind, i);
            if (!chunk)
                continue;
            if (kind == kChunkSprite) {
                if (auto s = stored.files.find(i); s != stored.files.end()) {
                    // The chunk's length is a 16-bit field, so more than 65535 bytes would be cut
                    // short by the cast below.
                    if (!ReadBytes(s->second, chunk->data) || chunk->data.size() > 0xFFFF) {
                        problems.Add(s->second, "cannot be read as a stored sprite");
                        continue;
                    }
                    chunk->length = static_cast<std::uint16_t>(chunk->data.size());
                }
                // The trial compile runs on a copy. Whatever UpdateInternal changes, the chunk
                // that goes into the list keeps its bytes as they were read.
                EChunk check = *chunk;
                if (!check.UpdateInternal()) {
                    problems.Add(it->second, "cannot be compiled: the sprite " + SpriteCompileProblem(check));
                    continue;
                }
            }
        } else if (empty.count(i)) {
            // An empty page gets no list entry, so list positions and page numbers can part: of
            // pages 0, 1 and 2 with 1 empty, the list holds two chunks with indexes 0 and 2.
            continue;
        } else if (auto b = fromBase.find(i); b != fromBase.end() && b->second) {
            chunk = std::move(b->second);
        } else {
            problems.Add(folder / (Numbered(i, kPageDigits) + ".png"), MissingText(base));
            continue;
        }
        list.push_back(std::move(chunk));
    }
}

// The layout names the sound entries one by one, so the numbers may have gaps. The set hands them
// over in ascending order, which becomes the order of DigiList.
void LoadSounds(Problems& problems, const QJsonObject& layout, Base& base) {
    const fs::path folder = problems.Tree() / kSoundsFolder;
    const NumberedFiles files = Scan(problems, folder, ".wav");
    std::set<int> entries = IntSet(layout["entries"].toArray());
    Unplaced(problems, files, entries, "digitized sound");
    EVswapFamily& v = Manager->Vswap;
    v.DigiList.clear();
    for (const int entry : entries) {
        std::unique_ptr<EChunk> sound;
        if (auto it = files.files.find(entry); it != files.files.end()) {
            std::vector<std::uint8_t> bytes, samples;
            WavFormat format;
            if (!ReadBytes(it->second, bytes) || ParseWav(bytes, format, samples) != kWavOk) {
                problems.Add(it->second, "is no readable WAV file");
                continue;
            }
            // Besides the format this checks the sample count, which the 16-bit size given to
            // AllocSize below depends on.
            if (!AcceptableSound(format, samples.size())) {
                problems.Add(it->second, "must be 8-bit unsigned mono PCM at 6896 Hz of at most 65535 samples");
                continue;
            }
            sound = std::make_unique<EChunk>();
            sound->kind = kChunkSound;
            sound->index = entry;
            sound->AllocSize(static_cast<std::uint16_t>(samples.size()));
            std::copy(samples.begin(), samples.end(), sound->data.begin());
        } else if (auto b = base.sounds.find(entry); b != base.sounds.end() && b->second) {
            sound = std::move(b->second);
        } else {
            problems.Add(folder / (Numbered(entry, kPageDigits) + ".wav"), MissingText(base));
            continue;
        }
        v.DigiList.push_back(std::move(sound));
    }
    v.LostDigiCount = layout["lostAtEnd"].toInt();
}

void LoadVswap(Problems& problems, const QJsonObject& layout, Base& base) {
    EVswapFamily& v = Manager->Vswap;
    LoadPages(problems, layout["walls"].toObject(), kWallsFolder, kChunkWall, "wall page", base.walls, base,
              v.WallList);
    LoadPages(problems, layout["sprites"].toObject(), kSpritesFolder, kChunkSprite, "sprite", base.sprites, base,
              v.SpriteList);
    LoadSounds(problems, layout["sounds"].toObject(), base);
    // The counts include empty pages, while the Max values are the last positions in the lists.
    // Three wall pages with one empty give WallCount 3 and WallMax 1; an empty list gives -1.
    v.WallCount = layout["walls"].toObject()["pages"].toInt();
    v.SpriteCount = layout["sprites"].toObject()["pages"].toInt();
    G->WallIndex = G->SpriteIndex = G->SoundIndex = 0;
    G->WallMax = static_cast<int>(v.WallList.size()) - 1;
    G->SpriteMax = static_cast<int>(v.SpriteList.size()) - 1;
    G->SoundMax = static_cast<int>(v.DigiList.size()) - 1;
}

// The object of a VGAGRAPH chunk from its file; null after a problem.
std::unique_ptr<EVgaItem> VgaObjectFromFile(Problems& problems, const std::string& object, const QJsonObject& entry,
                                            const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    // Pictures and fonts go back to the file by its path through their own readers. The kinds
    // further down share the bytes that ReadBytes fetches once.
    if (object == "picture") {
        std::vector<std::uint8_t> pixels;
        int width = 0, height = 0;
        if (std::string error = ReadGamePng(file, false, pixels, width, height); !error.empty()) {
            problems.Add(file, error);
            return nullptr;
        }
        auto picture = std::make_unique<EVGABmp>();
        if (!picture->PushBitmapData(GameImage(pixels.data(), width, height, false))) {
            problems.Add(file, "is " + std::to_string(width) + " by " + std::to_string(height) +
                                   " pixels; pictures are at most 320 by 200 with a width divisible by 4");
            return nullptr;
        }
        return picture;
    }
    if (object == "font") {
        // The font's constructor takes a number counted from 0, while the layout counts chunks
        // from 1: chunk 1 becomes 0. StoredVgaObject does the same.
        auto font = std::make_unique<EFont>(entry["chunk"].toInt() - 1);
        // ImportWsf says only that it failed, so WsfImportProblem is asked for the reason. When it
        // finds nothing wrong with the file itself, what remains is the size.
        if (!font->ImportWsf(file.string())) {
            const std::string problem = EFont::WsfImportProblem(file.string());
            problems.Add(file, problem.empty() ? "the font is too large for its chunk" : problem);
            return nullptr;
        }
        return font;
    }
    if (!ReadBytes(file, bytes)) {
        problems.Add(file, "cannot be read");
        return nullptr;
    }
    if (object == "text" || object == "endart") {
        std::string text, problem;
        // Texts are UTF-8 in the tree and Latin-1 in the game. One that cannot be converted is
        // reported with the converter's reason.
        if (!Latin1FromUtf8(bytes, text, problem)) {
            problems.Add(file, problem);
            return nullptr;
        }
        // An end art is a kind of EText, so one pointer serves both, but the real class matters:
        // AddToVgaList picks the list by it.
        std::unique_ptr<EText> item = object == "text" ? std::make_unique<EText>() : std::make_unique<EEndArt>();
        item->SetText(std::move(text));
        return item;
    }
    if (object == "endscreen") {
        // The size is settled here, before ImportFile reads the file again by its path.
        if (bytes.size() != kScreenDumpBytes) {
            problems.Add(file, "holds " + std::to_string(bytes.size()) + " bytes; an end screen holds 4000");
            return nullptr;
        }
        auto screen = std::make_unique<EEndScreen>();
        screen->ImportFile(file.string());
        return screen;
    }
    if (object == "palette") {
        if (bytes.size() != kPaletteBytes) {
            problems.Add(file, "holds " + std::to_string(bytes.size()) + " bytes; a palette holds 768");
            return nullptr;
        }
        auto palette = std::make_unique<EPalette>();
        palette->LoadChunk(bytes.data(), bytes.size());
        return palette;
    }
    if (object == "demo") {
        auto demo = std::make_unique<EDemo>();
        if (!demo->LoadChunk(bytes.data(), bytes.size())) {
            problems.Add(file, "holds " + std::to_string(bytes.size()) + " bytes; a demo holds at most 8192");
            return nullptr;
        }
        return demo;
    }
    problems.Add(file, "is in a folder the layout's chunk kind '" + object + "' does not take");
    return nullptr;
}

// An object of the layout's kind that keeps `stored` as its bytes.
std::unique_ptr<EVgaItem> StoredVgaObject(const std::string& object, const QJsonObject& entry,
                                          std::vector<std::uint8_t> stored) {
    // Builds an object of the right class around bytes that are not decoded here. The class
    // decides which list of the VGA family it joins, and KeepStored gives it the bytes.
    std::unique_ptr<EVgaItem> item;
    if (object == "font") {
        item = std::make_unique<EFont>(entry["chunk"].toInt() - 1);
    } else if (object == "picture") {
        // The width and height come from the layout entry, since the stored bytes are not unpacked
        // here to find them.
        auto picture = std::make_unique<EVGABmp>();
        picture->width = static_cast<std::int16_t>(entry["width"].toInt());
        picture->height = static_cast<std::int16_t>(entry["height"].toInt());
        item = std::move(picture);
    } else if (object == "text") {
        item = std::make_unique<EText>();
    } else if (object == "endart") {
        item = std::make_unique<EEndArt>();
    } else if (object == "endscreen") {
        item = std::make_unique<EEndScreen>();
    } else if (object == "palette") {
        item = std::make_unique<EPalette>();
    } else if (object == "demo") {
        item = std::make_unique<EDemo>();
    } else {
        // A kind without a class of its own becomes a raw chunk. It takes the bytes in its
        // constructor, so it returns before KeepStored, which would find `stored` already moved
        // away.
        return std::make_unique<EVgaRaw>(std::move(stored));
    }
    item->KeepStored(std::move(stored));
    return item;
}

// Hands the object to its list in Manager's VGA family; returns it.
EVgaItem* AddToVgaList(std::unique_ptr<EVgaItem> item) {
    EVgaFamily& vga = Manager->Vga;
    // Kept because `item` gives up ownership inside `put`. The object then belongs to its list,
    // and this address goes into G->VgaChunkMap.
    EVgaItem* raw = item.get();
    // Works out the list's element class and hands the object over as that. The cast is unchecked,
    // so `put` may be called only after the matching dynamic_cast has succeeded.
    auto put = [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type::element_type;
        list.push_back(std::unique_ptr<T>(static_cast<T*>(item.release())));
    };
    // The order matters for EEndArt and EText: an end art also passes the test for EText, so
    // tested later it would land in TextList.
    if (dynamic_cast<EFont*>(raw))
        put(vga.FontList);
    else if (dynamic_cast<EVGABmp*>(raw))
        put(vga.PictureList);
    else if (dynamic_cast<EEndArt*>(raw))
        put(vga.EndArtList);
    else if (dynamic_cast<EText*>(raw))
        put(vga.TextList);
    else if (dynamic_cast<EEndScreen*>(raw))
        put(vga.EndScreenList);
    else if (dynamic_cast<EPalette*>(raw))
        put(vga.PaletteList);
    else if (dynamic_cast<EDemo*>(raw))
        put(vga.DemoList);
    else
        put(vga.RawList);
    return raw;
}

// Gives the folder and, through `extension`, the file ending of a kind. End screens and demos keep
// the ".bin" set first. Null means the kind has no folder, and its bytes can come from the stored
// folder or the base.
const char* FolderOfObject(const std::string& object, const char*& extension) {
    extension = ".bin";
    if (object == "picture")
        return extension = ".png", kPicturesFolder;
    if (object == "font")
        return extension = ".wsf", kFontsFolder;
    if (object == "text" || object == "endart")
        return extension = ".txt", kTextsFolder;
    if (object == "endscreen")
        return kEndScreensFolder;
    if (object == "demo")
        return kDemosFolder;
    if (object == "palette")
        return extension = ".pal", kPalettesFolder;
    return nullptr;
}

void LoadVga(Problems& problems, const QJsonObject& layout, Base& base, std::vector<std::uint8_t>& dictionary) {
    EVgaFamily& vga = Manager->Vga;
    const fs::path tree = problems.Tree();
    dictionary.clear();
    if (fs::exists(tree / kDictionaryFile)) {
        if (!ReadBytes(tree / kDictionaryFile, dictionary) || dictionary.size() < kHuffmanDictBytes)
            problems.Add(tree / kDictionaryFile, "must hold the 1020 bytes of the dictionary");
    } else if (!base.dictionary.empty()) {
        dictionary = base.dictionary;
    } else {
        problems.Add(tree / kDictionaryFile, MissingText(base));
    }
    // `dictionary` keeps the raw bytes that BuildGameFiles writes out as VGADICT; CookDict works
    // on the parsed VgaDict alone.
    vga.VgaDict = ReadHuffmanDict(dictionary.data(), dictionary.size());
    Huffman::CookDict(vga.VgaDict);

    // Each folder is scanned once, before the chunks are walked. "endart" is not named in the loop
    // because it shares the folder of "text".
    std::map<std::string, NumberedFiles> folders;
    for (const char* object : {"picture", "font", "text", "endscreen", "demo", "palette"}) {
        const char* extension = nullptr;
        const char* folder = FolderOfObject(object, extension);
        if (!folders.count(folder))
            folders[folder] = Scan(problems, tree / folder, extension);
    }
    const NumberedFiles stored = Scan(problems, tree / kStoredFolder, ".bin", "vga-");
    const QJsonArray chunks = layout["chunks"].toArray();
    // Places are kept by folder, so a file in the wrong one is noticed: if the layout makes chunk
    // 5 a picture, a font file numbered 5 has no place.
    std::map<std::string, std::set<int>> placesOf;
    std::set<int> allChunks;
    G->VgaChunkMap.clear();
    G->VgaRebuildConfirmed = false;
    Gauges.Vgagraph.SetRange(static_cast<int>(chunks.size()), 0);
    for (const auto& value : chunks) {
        Gauges.Vgagraph.Advance();
        const QJsonObject entry = value.toObject();
        const int chunk = entry["chunk"].toInt();
        const std::string object = entry["object"].toString().toStdString();
        const int kind = VgaKindOfLabel(entry["kind"].toString().toStdString());
        // Noted before the kind is checked, so a stored file of a chunk with an unknown kind is
        // not reported a second time as having no place.
        allChunks.insert(chunk);
        if (kind < 0) {
            problems.Add(std::string(kManifestName) + ": chunk " + std::to_string(chunk) + " has the unknown kind '" +
                         entry["kind"].toString().toStdString() + "'");
            continue;
        }
        const char* extension = nullptr;
        const char* folder = FolderOfObject(object, extension);
        if (folder)
            placesOf[folder].insert(chunk);
        std::unique_ptr<EVgaItem> item;
        const NumberedFiles* own = folder ? &folders[folder] : nullptr;
        // The tree's own file goes first, then the stored bytes, then the base. Without a folder
        // `own` is null and the iterator is a blank one, so `own` has to be tested before `it` is
        // compared.
        if (auto it = own ? own->files.find(chunk) : std::map<int, fs::path>::const_iterator();
            own && it != own->files.end()) {
            item = VgaObjectFromFile(problems, object, entry, it->second);
            if (!item)
                continue;
        } else if (auto s = stored.files.find(chunk); s != stored.files.end()) {
            std::vector<std::uint8_t> bytes;
            if (!ReadBytes(s->second, bytes)) {
                problems.Add(s->second, "cannot be read");
                continue;
            }
            item = StoredVgaObject(object, entry, std::move(bytes));
        } else if (object == "none") {
            // The chunk keeps its number and kind in the map with a null object, so the chunks
            // after it keep their places.
            G->VgaChunkMap[chunk] = {kind, nullptr};
            continue;
        } else if (auto b = TakeBaseChunk(base, chunk)) {
            item = std::move(b);
        } else {
            // Names the file that would have filled the gap: the stored one when the layout marks
            // the chunk as stored or its kind has no folder, else the ordinary file.
            const fs::path expected = folder && !entry["stored"].toBool()
                                          ? tree / folder / (Numbered(chunk, kChunkDigits) + extension)
                                          : tree / kStoredFolder / ("vga-" + Numbered(chunk, kChunkDigits) + ".bin");
            problems.Add(expected, MissingText(base));
            continue;
        }
        // Chunks are added in the layout's order, so each VGA list follows that order too. The
        // list owns the object and the map merely points at it.
        G->VgaChunkMap[chunk] = {kind, AddToVgaList(std::move(item))};
    }
    // Runs after the chunk loop, once the places are complete. A folder the layout does not use
    // gets an empty set, so any numbered file in it is reported.
    for (const auto& [folder, files] : folders)
        Unplaced(problems, files, placesOf[folder], std::string("chunk in ") + folder + " for");
    Unplaced(problems, stored, allChunks, "VGAGRAPH chunk");
    vga.VgaChunkCount = static_cast<int>(chunks.size()) + 2;
    G->PictureIndex = 0;
    G->PictureMax = static_cast<int>(vga.PictureList.size()) - 1;
}

void LoadAudiot(Problems& problems, const QJsonObject& layout, Base& base) {
    const fs::path tree = problems.Tree();
    const int count = layout["chunks"].toInt();
    const std::set<int> empty = IntSet(layout["empty"].toArray());
    // One map for the three sound folders and the stored folder, as a chunk number means the same
    // in each.
    std::map<int, fs::path> files;
    std::set<int> places;
    for (int i = 0; i < count; ++i)
        places.insert(i);
    const std::pair<const char*, const char*> folders[] = {{kPcSpeakerFolder, ".pcs"},
                                                           {kAdLibFolder, ".adl"},
                                                           {kMusicFolder, ".imf"}};
    for (const auto& [folder, extension] : folders) {
        const NumberedFiles found = Scan(problems, tree / folder, extension);
        Unplaced(problems, found, places, "AUDIOT chunk");
        // insert leaves an existing number alone, so the earlier folder wins: with chunk 10 in
        // both the PC speaker and AdLib folders, the .pcs file is used. The stored files come
        // last.
        files.insert(found.files.begin(), found.files.end());
    }
    const NumberedFiles stored = Scan(problems, tree / kStoredFolder, ".bin", "audiot-");
    Unplaced(problems, stored, places, "AUDIOT chunk");
    files.insert(stored.files.begin(), stored.files.end());
    auto& list = Manager->Audiot.AudiotList;
    list.clear();
    Gauges.Audiot.SetRange(count, 0);
    for (int i = 0; i < count; ++i) {
        Gauges.Audiot.Position = i;
        // A blank item is made first and pushed in any case, even for an empty chunk or after a
        // problem. The list position thus stays the chunk number, which TakeSnapshot and the base
        // lookup below count on.
        auto imf = std::make_unique<EImf>();
        if (auto it = files.find(i); it != files.end()) {
            if (!imf->ImportFile(it->second.string()))
                problems.Add(it->second, "cannot be read");
        } else if (empty.count(i)) {
        } else if (static_cast<std::size_t>(i) < base.audiot.size()) {
            imf = std::move(base.audiot[static_cast<std::size_t>(i)]);
        } else {
            problems.Add("AUDIOT chunk " + std::to_string(i) + ": its file " + MissingText(base));
        }
        list.push_back(std::move(imf));
    }
    Manager->Audiot.AudiotChunkCount = count;
}

// The manifest's section, else the base's layout; empty with a problem when neither has one.
QJsonObject Section(Problems& problems, const QJsonObject& manifest, const char* key, const QJsonObject& fromBase,
                    const Base& base) {
    // The manifest's section replaces the base's as a whole and is not merged with it. A "levels"
    // section that gives just "count" therefore has no absent levels, whatever the base says.
    if (manifest.contains(key))
        return manifest[key].toObject();
    if (!base.present)
        problems.Add(std::string(kManifestName) + ": has no \"" + key + "\" layout and names no base");
    return fromBase;
}

}  // namespace

// The names stand in the order in which BuildGameFiles adds its files.
const std::vector<std::string>& GameFileStems() {
    static const std::vector<std::string> stems = {"MAPHEAD",  "GAMEMAPS", "VSWAP",    "VGAHEAD",
                                                   "VGAGRAPH", "VGADICT",  "AUDIOHED", "AUDIOT"};
    return stems;
}

// Disconnects before emptying the lists, so the lists are not cleared under a connected game.
// Loading and connecting both start from here, and failures come back here.
void ClearFamilies() {
    Manager->Disconnect();
    EVswapFamily& v = Manager->Vswap;
    v.WallList.clear();
    v.SpriteList.clear();
    v.DigiList.clear();
    v.Raw_SOUND.clear();
    v.PageList.clear();
    v.WallCount = v.SpriteCount = v.SoundCount = v.LostDigiCount = 0;
    Manager->Levels.LevelBlocks.clear();
    Manager->Vga.FreeVgaChunks();
    // Comes last, so that emptying the families does not leave the game marked as changed.
    G->SetChanged(false);
}

// Until WriteGameFiles is called nothing reaches the game folder, which is what lets the two
// messages before it say that nothing was written.
std::string PackTreeInto(const fs::path& tree, const fs::path& gameDir, const fs::path& baseOverride, TreeGame& game) {
    if (std::string error = ReadTreeGame(tree, baseOverride, game); !error.empty())
        return error;
    std::vector<std::uint8_t> dictionary;
    if (std::string error = LoadTree(tree, game, dictionary); !error.empty())
        return "the tree cannot be packed; nothing was written:\n" + error;
    GameFiles files;
    std::string error = BuildGameFiles(dictionary, files);
    // The built files hold their own bytes, so the families can go before writing, and they go
    // whether or not the build worked.
    ClearFamilies();
    if (!error.empty())
        return "the game files cannot be built; nothing was written: " + error;
    return WriteGameFiles(gameDir, files);
}

std::string ConnectReadOnly(const fs::path& dir, int levels, const std::string& extension) {
    ClearFamilies();
    // With 0 levels the game is recognised from the folder; otherwise the count and extension set
    // below have to be in place before Connect runs.
    G->AutoDetectGame = levels == 0;
    if (levels > 0) {
        G->LevelCount = levels;
        G->Extension = extension;
    }
    Manager->Folder.ReadOnly = true;
    const bool connected = Manager->Connect(dir.string());
    // Put back before the result is looked at, so both the success and the failure path leave the
    // folder flag as a later connection expects it.
    Manager->Folder.ReadOnly = false;
    if (connected)
        return {};
    // The recorded failure is preferred. Failing that, an error already shown to the user is
    // referred to, and the general answer is the last resort.
    std::string reason = !Manager->ConnectFailure.empty() ? Manager->ConnectFailure
                         : G->ConnectErrorShown           ? "the message above says why"
                                                          : "no game was recognised";
    ClearFamilies();
    return reason;
}

std::string ReadTreeGame(const fs::path& tree, const fs::path& baseOverride, TreeGame& game) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(tree / kManifestName, bytes))
        return "the tree '" + tree.string() + "' has no " + kManifestName;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                                      static_cast<qsizetype>(bytes.size())),
                                                           &parseError);
    // Covers both text that does not parse and valid JSON whose top level is, say, an array. The
    // parse error tells the two apart for the message.
    if (!document.isObject())
        return std::string(kManifestName) + ": " +
               (parseError.error != QJsonParseError::NoError ? parseError.errorString().toStdString()
                                                             : "is no JSON object");
    const QJsonObject manifest = document.object();
    // A missing or non-numeric version reads as -1 and is refused below along with 0.
    const int version = manifest["schemaVersion"].toInt(-1);
    if (version < 1)
        return std::string(kManifestName) + ": has no schemaVersion";
    if (version > kSchemaVersion)
        return std::string(kManifestName) + ": schemaVersion " + std::to_string(version) +
               " is newer than this program reads (" + std::to_string(kSchemaVersion) + ")";
    // Cleared only once the version is accepted; on the earlier errors the caller's `game` stays
    // as it was.
    game = TreeGame{};
    game.extension = manifest["extension"].toString().toStdString();
    game.levelCount = manifest["levelCount"].toInt();
    game.userDefined = manifest["game"].toString() == u"user-defined";
    const std::string base = manifest["base"].toString().toStdString();
    // The override is used as given, so a relative one counts from the working directory, while
    // the manifest's own relative base is joined to the tree.
    if (!baseOverride.empty())
        game.base = baseOverride;
    else if (!base.empty())
        game.base = fs::path(base).is_absolute() ? fs::path(base) : tree / base;
    // With a base LoadTree can fall back on its extension and its layouts, so these two values are
    // required only without one.
    if (game.base.empty() && (game.extension.empty() || game.levelCount <= 0))
        return std::string(kManifestName) + ": needs \"extension\" and \"levelCount\" without a base";
    return {};
}

std::string LoadTree(const fs::path& tree, const TreeGame& game, std::vector<std::uint8_t>& dictionary) {
    ClearFamilies();
    Gauges.ResetAll();
    std::vector<std::uint8_t> bytes;
    // Reads the manifest again for its layout sections. The result is not tested, as ReadTreeGame
    // has to have accepted the same tree before.
    ReadBytes(tree / kManifestName, bytes);
    const QJsonObject manifest = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                                                    static_cast<qsizetype>(bytes.size())))
                                     .object();
    Base base;
    if (!game.base.empty())
        if (std::string error = ConnectBase(game, base); !error.empty())
            return error;
    Problems problems(tree);
    // Set after ConnectBase, since connecting the base works with the same global. The manifest's
    // extension goes before the base's, and BuildGameFiles names the files by it.
    G->Extension = game.extension.empty() ? base.extension : game.extension;
    // The four loads run one after another even when an earlier one met problems, so the report
    // covers the whole tree.
    LoadLevels(problems, Section(problems, manifest, "levels", base.levelsLayout, base), base);
    LoadVswap(problems, Section(problems, manifest, "vswap", base.vswapLayout, base), base);
    LoadVga(problems, Section(problems, manifest, "vga", base.vgaLayout, base), base, dictionary);
    LoadAudiot(problems, Section(problems, manifest, "audiot", base.audiotLayout, base), base);
    if (problems.Any()) {
        ClearFamilies();
        return problems.Text();
    }
    return {};
}

std::string BuildGameFiles(const std::vector<std::uint8_t>& dictionary, GameFiles& files) {
    files.clear();
    const std::string dot = "." + G->Extension;
    // The writers report trouble by throwing WriteFailure, which is turned into a returned message
    // here so that callers deal with text alone.
    try {
        std::vector<StoredLevel> levels;
        for (int i = 0; i < G->LevelCount; ++i)
            levels.push_back(Manager->Levels.StoredLevelAt(i));
        std::vector<std::uint8_t> maphead, gamemaps, head, graph, audiohed, audiot;
        ELevelFamily::BuildLevelFiles(levels, maphead, gamemaps);
        files.emplace_back("MAPHEAD" + dot, std::move(maphead));
        files.emplace_back("GAMEMAPS" + dot, std::move(gamemaps));
        files.emplace_back("VSWAP" + dot, Manager->Vswap.BuildVswapFile("ThreadVSWAP::TH_WriteVSWAP()"));
        Manager->Vga.BuildVgaFiles(head, graph, "ThreadVGA::TH_WriteVGA()");
        files.emplace_back("VGAHEAD" + dot, std::move(head));
        files.emplace_back("VGAGRAPH" + dot, std::move(graph));
        files.emplace_back("VGADICT" + dot, dictionary);
        Manager->Audiot.BuildAudiotFiles(audiohed, audiot, "ThreadAUDIOT::TH_WriteAUDIOT()");
        files.emplace_back("AUDIOHED" + dot, std::move(audiohed));
        files.emplace_back("AUDIOT" + dot, std::move(audiot));
    } catch (const WriteFailure& failure) {
        // Drops what was built before the failure, so that a caller cannot get half a game.
        files.clear();
        return failure.Detail().empty() ? "the game files cannot be built (" + failure.Context() + ")"
                                        : failure.Detail();
    }
    return {};
}

std::string WriteGameFiles(const fs::path& dir, const GameFiles& files) {
    std::error_code ec;
    // The error code is not looked at: the test below settles the matter, and a folder that was
    // there already is fine.
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir))
        return "cannot create the folder '" + dir.string() + "'";
    // Taken before the folder is examined and held until the function returns, so the files found
    // below are still the ones being replaced.
    platform::FolderLock lock;
    if (!lock.Acquire(dir, platform::FolderLock::Mode::Exclusive))
        return "the folder '" + dir.string() + "' is connected elsewhere (another editor or command holds it)";
    std::vector<platform::CommitFile> commit;
    int present = 0;
    for (const auto& [name, bytes] : files) {
        // A file that is there is written to the path FindFile gave; a new one gets dir / name.
        // The label is the name up to the dot, "VSWAP" for "VSWAP.WL1", and appears in the failure
        // message.
        const auto found = platform::FindFile(dir, name);
        present += found ? 1 : 0;
        commit.push_back({found ? *found : dir / name, bytes, name.substr(0, name.find('.'))});
    }
    if (present == static_cast<int>(files.size())) {
        if (const auto failure = platform::CommitFiles(dir, commit))
            return "writing " + failure->label + " failed: " + failure->reason + ". " + failure->state;
        return {};
    }
    // With some files present, neither way fits: the commit replaces a complete game, and the way
    // for a new game below may delete what it renamed.
    if (present > 0)
        return "the folder '" + dir.string() +
               "' holds only some of the game files; pack into a folder with all or none";
    // A new game: each file is written whole and flushed under a temporary name, then renamed.
    std::vector<fs::path> temporaries;
    auto undo = [&] {
        for (const fs::path& t : temporaries)
            platform::RemoveFile(t);
    };
    for (const platform::CommitFile& file : commit) {
        const fs::path temporary = platform::SiblingFile(file.game, "QVK");
        if (!platform::WriteFlushedCopy(temporary, file.bytes, 0644)) {
            // The reason is taken before undo, because removing files can overwrite errno. The
            // rename step below keeps to the same order.
            const std::string reason = platform::SystemReason(errno);
            undo();
            return "cannot write " + temporary.string() + ": " + reason + "; nothing was written";
        }
        temporaries.push_back(temporary);
    }
    // Renaming starts once the last temporary file is written, so a full disk shows up before any
    // game file has its final name.
    for (std::size_t i = 0; i < commit.size(); ++i)
        if (!platform::RenameFile(temporaries[i], commit[i].game)) {
            const std::string reason = platform::SystemReason(errno);
            // Takes back the files renamed so far. No older file is lost by this, since this path
            // is reached only when the folder held none of them.
            for (std::size_t k = 0; k < i; ++k)
                platform::RemoveFile(commit[k].game);
            undo();
            return "cannot rename " + temporaries[i].string() + ": " + reason + "; nothing was written";
        }
    // The contents were flushed as they were written; this flushes the folder's entries, so that
    // the new names last through a crash too.
    platform::SyncDirectory(dir);
    return {};
}

}  // namespace modtree
