// SPDX-License-Identifier: GPL-3.0-or-later
// unpack, pack and diff through quorvik-cli on copies of the shareware game.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <functional>
#include <set>

#include "cli/JsonSchema.h"
#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "platform/GameFile.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

// The loops below build file names as stem, dot and extension. The round-trip test also expects
// exactly this number of files, 8, in a new game folder.
const char* const kStems[] = {"MAPHEAD", "GAMEMAPS", "VSWAP", "VGAHEAD", "VGAGRAPH", "VGADICT", "AUDIOHED", "AUDIOT"};

// Single quotes keep a path with spaces together as one shell word. The path itself must not
// contain a single quote.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

CommandRun Cli(const std::string& args) { return RunCommand(std::string("'") + QUORVIK_CLI + "' " + args); }

// ASSERT_EQ leaves only this helper, not the test that called it. After a failed command the test
// goes on, and later checks may fail as a consequence.
void ExpectRuns(const std::string& args) {
    const CommandRun run = Cli(args);
    ASSERT_EQ(run.exitCode, 0) << "quorvik-cli " << args << "\n" << run.err;
}

// A file that cannot be read is recorded as a failure without ending the test. Two unreadable
// files therefore cannot pass as equal unnoticed.
std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(platform::ReadFileBytes(file, bytes)) << file;
    return bytes;
}

// The file of `folder` whose name begins with `prefix`.
fs::path FileStartingWith(const fs::path& folder, const std::string& prefix) {
    // Directory order is unspecified, so the prefix should fit one file if a certain file is
    // wanted, as "03-" does for a level. An empty prefix fits every name and yields whichever
    // entry comes first.
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            return e.path();
    ADD_FAILURE() << "no file " << prefix << "* in " << folder;
    return {};
}

// A copy of the shareware game, turned into a user-defined game of `levels` levels when not 0,
// and a second copy resaved, which every pack must equal.
struct Game {
    // Commands under test read dir, while resaved is what their results are compared with.
    TempDir dir, resaved;
    std::string extension = "WL1";
    std::string userDefined;  // the option, or empty
};

// Builds the game in a fixed order: copy the shareware files, change the number of levels if
// asked, then duplicate the result and resave the duplicate. With 0 levels the extension argument
// is ignored and WL1 stays.
void MakeGame(Game& game, int levels, const std::string& extension) {
    game.dir.CopyFrom(SharewareDir());
    if (levels > 0) {
        ExpectRuns("levels " + Quote(game.dir.path()) + " --count " + std::to_string(levels) + " --extension " +
                   extension);
        // The levels command leaves .BAK files for what it rewrote. They are deleted before the
        // second copy is taken, so neither folder starts with backups; removing one that does not
        // exist is no error.
        for (const char* stem : kStems)
            fs::remove(game.dir.path() / (std::string(stem) + ".BAK"));
        game.extension = extension;
        // The leading space lets callers append the option directly after a quoted path, and an
        // empty string then adds nothing.
        game.userDefined = " --user-defined " + std::to_string(levels) + " " + extension;
    }
    game.resaved.CopyFrom(game.dir.path());
    ExpectRuns("resave " + Quote(game.resaved.path()) + game.userDefined);
}

// VGAGRAPH's chunks, each as it expands (or, when it does not expand whole, as stored).
std::vector<std::pair<bool, std::vector<std::uint8_t>>> VgaChunks(const fs::path& folder,
                                                                  const std::string& extension) {
    const std::vector<std::uint8_t> dictFile = Bytes(folder / ("VGADICT." + extension));
    HuffmanDict dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    // The dictionary is changed in place here and has to be in this form before the loop hands it
    // to ExpandChunk.
    Huffman::CookDict(dict);
    const std::vector<std::int32_t> offsets = ReadVgaHead(Bytes(folder / ("VGAHEAD." + extension)));
    const std::vector<std::uint8_t> graph = Bytes(folder / ("VGAGRAPH." + extension));
    Huffman codec;
    std::vector<std::pair<bool, std::vector<std::uint8_t>>> chunks;
    // The last offset marks an end, not a chunk, so 4 offsets give 3 chunks. Writing i + 1 <
    // size() rather than i < size() - 1 keeps an empty table from wrapping around to a huge limit.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        const VgaStoredChunk stored = StoredChunk(graph, offsets, i);
        std::vector<std::uint8_t> expanded;
        const bool whole = ExpandChunk(stored, codec, dict, expanded);
        // The flag is stored next to the bytes, so a chunk that expands never equals one that does
        // not, even if their bytes happen to match.
        chunks.emplace_back(whole, whole ? expanded : stored.Bytes());
    }
    return chunks;
}

// The same files byte for byte, but VGAHEAD and VGAGRAPH chunk by chunk as they expand: a resave
// writes the stored bytes of the chunks it did not change, which a pack compresses anew.
void ExpectSameGameFiles(const fs::path& packed, const fs::path& expected, const std::string& extension,
                         const std::set<std::string>& except = {}) {
    for (const char* stem : kStems) {
        // VGAHEAD holds the offsets into VGAGRAPH, which move when a chunk compresses to another
        // length. It is not left out altogether: VgaChunks reads it to find the chunks. The stems
        // in except are those a test expects to differ.
        if (except.count(stem) || std::string(stem) == "VGAHEAD")
            continue;
        const std::string name = std::string(stem) + "." + extension;
        // Comparing inside EXPECT_TRUE makes a failure print the message below instead of two
        // complete lists of chunks.
        if (std::string(stem) == "VGAGRAPH")
            EXPECT_TRUE(VgaChunks(packed, extension) == VgaChunks(expected, extension))
                << name << "'s chunks differ from the resaved game's";
        else
            EXPECT_EQ(Bytes(packed / name), Bytes(expected / name)) << name << " differs from the resaved game's";
    }
}

// Text that is not a JSON object yields an empty object, whose fields read as 0, "" or an empty
// array. Tests therefore check the exit code or the schema before they rely on single fields.
QJsonObject Json(const std::string& text) { return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object(); }

// Every violation of docs/json-schema/NAME.schema.json, one per line.
std::string Violations(const QJsonObject& value, const char* name) {
    const QJsonObject schema = Json(ReadText(fs::path(QUORVIK_JSON_SCHEMAS) / (std::string(name) + ".schema.json")));
    // A schema file that does not parse would come back as an empty object. It is reported here,
    // because a check against an empty schema would say nothing about the value.
    EXPECT_FALSE(schema.isEmpty()) << name;
    std::string text;
    for (const std::string& line : ValidateJson(value, schema))
        text += line + "\n";
    return text;
}

// Changes the code of one cell of a map's walls layer by rewriting its CSV.
void ChangeWallCell(const fs::path& tmx, int x, int y, int code) {
    std::string text = ReadText(tmx);
    // The first CSV block of the map is taken, so the walls layer has to come before the other
    // layers.
    const std::size_t data = text.find("<data encoding=\"csv\">");
    ASSERT_NE(data, std::string::npos);
    // The rows begin on the line after the tag. From there the loops skip y line ends and then x
    // commas: for cell (5, 7) they pass seven line ends and five commas and stop at the first
    // digit of the cell.
    std::size_t at = text.find('\n', data) + 1;
    for (int row = 0; row < y; ++row)
        at = text.find('\n', at) + 1;
    for (int column = 0; column < x; ++column)
        at = text.find(',', at) + 1;
    // A cell ends at a comma or, when it is the last one of the final row, at a line end.
    // Searching for both keeps the replacement within the cell.
    const std::size_t end = text.find_first_of(",\n", at);
    // The CSV holds the code plus one, since 0 stands for an empty cell in TMX. Code 3 is written
    // as 4.
    text.replace(at, end - at, std::to_string(code + 1));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the next command reads it. Binary mode keeps the line ends as they were.
    std::ofstream(tmx, std::ios::binary) << text;
}

TEST(ModTreeRoundTrip, PackedTreeEqualsTheResavedGame) {
    REQUIRE_SHAREWARE();
    // A level count of 0 means the shareware game as it is; the other two rows turn it into
    // user-defined games with 60 and 99 levels.
    const struct {
        int levels;
        const char* extension;
    } cases[] = {{0, "WL1"}, {60, "W60"}, {99, "W99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + c.extension);
        Game game;
        MakeGame(game, c.levels, c.extension);
        TempDir tree, out;
        ExpectRuns("unpack " + Quote(game.dir.path()) + " " + Quote(tree.path() / "mod") + game.userDefined);
        // Only unpack is told the level count and extension. Pack gets no such option, so it has
        // to take both from the tree.
        ExpectRuns("pack " + Quote(tree.path() / "mod") + " " + Quote(out.path() / "game"));
        ExpectSameGameFiles(out.path() / "game", game.resaved.path(), game.extension);
        // ExpectSameGameFiles looks only at the names it knows, so a stray ninth file, such as a
        // backup, would show up only in this count.
        EXPECT_EQ(std::distance(fs::directory_iterator(out.path() / "game"), fs::directory_iterator()), 8)
            << "a new game folder holds the eight files only";
    }
}

TEST(ModTreeRoundTrip, TreeHoldsTheLayoutAndNamedPieces) {
    REQUIRE_SHAREWARE();
    TempDir tree;
    ExpectRuns("unpack " + Quote(SharewareDir()) + " " + Quote(tree.path()));
    const QJsonObject manifest = Json(ReadText(tree.path() / "quorvik-mod.json"));
    EXPECT_EQ(Violations(manifest, "quorvik-mod"), "");
    EXPECT_EQ(manifest["schemaVersion"].toInt(), 1);
    EXPECT_EQ(manifest["game"].toString(), "WL1");
    EXPECT_EQ(manifest["levelCount"].toInt(), 10);
    EXPECT_EQ(manifest["sources"].toObject()["VSWAP.WL1"].toString(),
              "698f217257e2cbb951a4d110ba09140291f38d0121b3784d1d6be59c03a6b47b");
    // VGA chunks are numbered from one in messages and file names but from zero in the array.
    // Chunk 147 is therefore element 146 here and stored/vga-147.bin below.
    EXPECT_EQ(manifest["vga"].toObject()["chunks"].toArray()[146].toObject()["kind"].toString(), "RAW")
        << "chunk 147, the 8x8 tiles, is kept as stored";
    EXPECT_TRUE(fs::exists(tree.path() / "stored/vga-147.bin"));
    // Level files start with the index counted from zero in two digits, so the ten levels run from
    // 00 to 09.
    EXPECT_TRUE(fs::exists(tree.path() / "levels/00-Wolf1 Map1.tmx"));
    EXPECT_TRUE(fs::exists(tree.path() / "levels/09-Wolf1 Secret.tmx"));
    EXPECT_TRUE(fs::exists(tree.path() / "audio/music/261-CORNER.imf"));
    // An image that cannot be loaded is null and has an invalid format, so the format check also
    // covers a missing or broken file.
    const QImage wall((tree.path() / "walls/000.png").c_str());
    EXPECT_EQ(wall.format(), QImage::Format_Indexed8);
    EXPECT_EQ(wall.size(), QSize(64, 64));
    const QImage sprite((tree.path() / "sprites/000.png").c_str());
    EXPECT_EQ(qAlpha(sprite.color(255)), 0) << "sprites are transparent where index 255 is";
}

TEST(ModTreeRoundTrip, PackOverAGameFolderCommitsWithBackups) {
    REQUIRE_SHAREWARE();
    Game game;
    MakeGame(game, 0, "WL1");
    TempDir tree, target;
    // The target starts as the original game, not the resaved one, so the .BAK files can be
    // compared with the shareware files afterwards. Pack must back up all eight files, also those
    // whose contents stay the same.
    target.CopyFrom(SharewareDir());
    ExpectRuns("unpack " + Quote(game.dir.path()) + " " + Quote(tree.path()));
    ExpectRuns("pack " + Quote(tree.path()) + " " + Quote(target.path()));
    ExpectSameGameFiles(target.path(), game.resaved.path(), "WL1");
    for (const char* stem : kStems)
        EXPECT_EQ(Bytes(target.path() / (std::string(stem) + ".BAK")),
                  Bytes(SharewareDir() / (std::string(stem) + ".WL1")))
            << stem << ".BAK holds the file as it was";
}

TEST(ModTreeRoundTrip, TreeOfOneLevelPacksOverItsBase) {
    REQUIRE_SHAREWARE();
    Game game;
    MakeGame(game, 0, "WL1");
    TempDir full, partial, out;
    ExpectRuns("unpack " + Quote(game.dir.path()) + " " + Quote(full.path()));
    // The partial tree gets one level, the tilesets and a manifest, and nothing else. All other
    // content of the packed game has to come from the base.
    fs::create_directories(partial.path() / "levels");
    const fs::path level = FileStartingWith(full.path() / "levels", "03-");
    fs::copy_file(level, partial.path() / "levels" / level.filename());
    // The tilesets are linked, not copied, so the full tree has to exist for as long as the
    // partial one is packed.
    fs::create_symlink(full.path() / "levels/tilesets", partial.path() / "levels/tilesets");
    // The base is the game folder, not the full tree. Its path is put into the JSON without
    // escaping, so it must not contain quotes or backslashes.
    std::ofstream(partial.path() / "quorvik-mod.json")
        << "{\"schemaVersion\": 1, \"base\": \"" << game.dir.path().string() << "\"}\n";
    ExpectRuns("pack " + Quote(partial.path()) + " " + Quote(out.path() / "game"));
    // The one level is still unedited at this point, so the result must equal the resaved game in
    // every file.
    ExpectSameGameFiles(out.path() / "game", game.resaved.path(), "WL1");

    ChangeWallCell(partial.path() / "levels" / level.filename(), 5, 7, 3);
    // Removing the first result makes the second pack write a new folder again instead of
    // committing over an existing game.
    fs::remove_all(out.path() / "game");
    ExpectRuns("pack " + Quote(partial.path()) + " " + Quote(out.path() / "game"));
    // The level family holds the changed level; every other family is the base's.
    ExpectSameGameFiles(out.path() / "game", game.resaved.path(), "WL1", {"MAPHEAD", "GAMEMAPS"});
    // The two level files were left out of the comparison above, so a pack that ignored the edit
    // would pass without this line. The cell chosen must not already hold code 3, or the files
    // would come out equal.
    EXPECT_NE(Bytes(out.path() / "game/GAMEMAPS.WL1"), Bytes(game.resaved.path() / "GAMEMAPS.WL1"));
}

// Comparing complete arrays checks the order and the number of entries as well as their values.
QJsonArray Ints(std::initializer_list<int> values) {
    QJsonArray array;
    for (const int v : values)
        array.append(v);
    return array;
}

TEST(ModTreeDiff, AnEditInTheTreeChangesExactlyItsPiece) {
    REQUIRE_SHAREWARE();
    Game game;
    MakeGame(game, 0, "WL1");
    TempDir tree, out;
    ExpectRuns("unpack " + Quote(game.dir.path()) + " " + Quote(tree.path()));
    // Diff accepts a game folder on one side and a tree on the other. Its exit code is 0 when they
    // are equal and 1 when they differ.
    const CommandRun same = Cli("diff " + Quote(game.dir.path()) + " " + Quote(tree.path()));
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "equal\n");

    QImage wall((tree.path() / "walls/010.png").c_str());
    // For an indexed image setPixel takes a palette index, while for other formats it takes a
    // colour. The edit below would mean something else if the format were different.
    ASSERT_EQ(wall.format(), QImage::Format_Indexed8);
    // The pixel is sure to change: 31 becomes 30, and any other index becomes 31.
    wall.setPixel(3, 3, wall.pixelIndex(3, 3) == 31 ? 30 : 31);
    ASSERT_TRUE(wall.save((tree.path() / "walls/010.png").c_str()));
    ChangeWallCell(FileStartingWith(tree.path() / "levels", "03-"), 0, 0, 3);
    // The music of chunk 262 is copied over the file of chunk 261, which keeps its name. Only
    // chunk 261 may then show up in the diff.
    fs::copy_file(FileStartingWith(tree.path() / "audio/music", "262-"),
                  FileStartingWith(tree.path() / "audio/music", "261-"), fs::copy_options::overwrite_existing);
    ExpectRuns("pack " + Quote(tree.path()) + " " + Quote(out.path() / "game"));

    // The packed game is compared with the resaved one, as the first was written anew too. What
    // remains are the three edits.
    const CommandRun run = Cli("diff " + Quote(game.resaved.path()) + " " + Quote(out.path() / "game") + " --json");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    QJsonObject diff = Json(run.out);
    EXPECT_EQ(Violations(diff, "diff"), "");
    EXPECT_EQ(diff["schemaVersion"].toInt(), 1);
    const QJsonArray levels = diff["levels"].toArray();
    ASSERT_EQ(levels.size(), 1);
    EXPECT_EQ(levels[0].toObject()["index"].toInt(), 3);
    // The three numbers count changed cells in the walls, the objects and the third plane, in the
    // order the text output below spells out.
    EXPECT_EQ(levels[0].toObject()["cells"].toArray(), Ints({1, 0, 0}));
    EXPECT_EQ(diff["walls"].toArray(), Ints({10}));
    EXPECT_EQ(diff["audiot"].toArray(), Ints({261}));
    // An absent key also reads as an empty array, so this loop shows that no change is reported
    // but not that the key exists.
    for (const char* unchanged : {"sprites", "sounds", "pictures", "fonts", "texts", "endScreens", "demos", "palettes",
                                  "storedChunks", "layout"})
        EXPECT_EQ(diff[unchanged].toArray(), QJsonArray()) << unchanged;
    // This time the tree itself is compared, without packing it first, and must show the same
    // three edits. The level is given by its index from zero, hence level 3 for the one named
    // "Wolf1 Map4".
    const CommandRun text = Cli("diff " + Quote(game.resaved.path()) + " " + Quote(tree.path()));
    EXPECT_EQ(text.out,
              "level 3 \"Wolf1 Map4\": 1 cell in walls, 0 in objects, 0 in the third plane\n"
              "wall page 10\nAUDIOT chunk 261\n");
}

TEST(ModTreeDiff, NamesTheLayoutFactsThatDiffer) {
    REQUIRE_SHAREWARE();
    Game game;
    // Two levels more than the shareware game's ten, and another extension. The layout list below
    // must name only the level count, so the change from WL1 to W12 is not reported there.
    MakeGame(game, 12, "W12");
    TempDir tree;
    ExpectRuns("unpack " + Quote(game.dir.path()) + " " + Quote(tree.path()) + game.userDefined);
    const CommandRun run = Cli("diff " + Quote(SharewareDir()) + " " + Quote(tree.path()) + " --json");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const QJsonObject diff = Json(run.out);
    EXPECT_EQ(Violations(diff, "diff"), "");
    EXPECT_EQ(diff["layout"].toArray(), QJsonArray({"levelCount"}));
    EXPECT_EQ(diff["levels"].toArray().size(), 2) << "levels 10 and 11 are new";
}

// Each fault of a tree stops the pack with the file's path and the reason; nothing is written.
TEST(ModTreePack, UnusableFilesStopThePackAndWriteNothing) {
    REQUIRE_SHAREWARE();
    TempDir original;
    // Unpacked once and then copied for each case, so the damage of one case does not reach the
    // next.
    ExpectRuns("unpack " + Quote(SharewareDir()) + " " + Quote(original.path()));
    const struct {
        const char* name;
        // Gets the root of a fresh copy of the tree and damages one file in it. Both path and
        // reason must then occur in the error output. Where spoil picks its file with an empty
        // prefix, path names only the folder.
        std::function<void(const fs::path&)> spoil;
        const char* path;
        const char* reason;
    } cases[] = {
        {"unknown layer",
         [](const fs::path& t) {
             const fs::path map = FileStartingWith(t / "levels", "02-");
             std::string text = ReadText(map);
             // The 12 characters replaced are name="third" with its quotes. The search text goes
             // on to the width attribute, so another element with that name is not hit. Were it
             // not found, replace would throw instead of leaving the tree undamaged.
             text.replace(text.find("name=\"third\" width"), 12, "name=\"fourth\"");
             std::ofstream(map, std::ios::binary) << text;
         },
         "levels/02-Wolf1 Map3.tmx", "has the layer 'fourth'"},
        {"colour not in the palette",
         [](const fs::path& t) {
             QImage wall((t / "walls/004.png").c_str());
             // An indexed image can hold only colours of its table, so it is converted first. Only
             // then can the pixel take the colour (1, 2, 3), which the message gives as #010203.
             wall = wall.convertToFormat(QImage::Format_RGB32);
             wall.setPixel(10, 20, qRgb(1, 2, 3));
             ASSERT_TRUE(wall.save((t / "walls/004.png").c_str()));
         },
         "walls/004.png", "pixel (10, 20) has the colour #010203, which is not in the game palette"},
        {"wall of the wrong size",
         [](const fs::path& t) {
             QImage wall((t / "walls/006.png").c_str());
             ASSERT_TRUE(wall.copy(0, 0, 32, 64).save((t / "walls/006.png").c_str()));
         },
         "walls/006.png", "is 32 by 64 pixels; pages are 64 by 64"},
        {"missing file without a base", [](const fs::path& t) { fs::remove(t / "sounds/003.wav"); }, "sounds/003.wav",
         "is missing and the tree names no base"},
        {"end screen of the wrong size",
         [](const fs::path& t) { fs::resize_file(FileStartingWith(t / "endscreens", ""), 3999); }, "endscreens/",
         "holds 3999 bytes; an end screen holds 4000"},
        {"text that is not Latin-1",
         [](const fs::path& t) { std::ofstream(FileStartingWith(t / "texts", ""), std::ios::app) << "\xE2\x82\xAC"; },
         "texts/", "holds the character U+20AC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir tree, out;
        fs::copy(original.path(), tree.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        c.spoil(tree.path());
        // Packing goes over an existing game, so the checks below can show both that no file was
        // replaced and that no backup was made.
        out.CopyFrom(SharewareDir());
        const CommandRun run = Cli("pack " + Quote(tree.path()) + " " + Quote(out.path()));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.path), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        for (const char* stem : kStems) {
            EXPECT_EQ(Bytes(out.path() / (std::string(stem) + ".WL1")),
                      Bytes(SharewareDir() / (std::string(stem) + ".WL1")));
            EXPECT_FALSE(fs::exists(out.path() / (std::string(stem) + ".BAK")));
        }
    }
}

TEST(ModTreePack, RefusesAFolderWithOnlySomeGameFiles) {
    REQUIRE_SHAREWARE();
    TempDir tree, out;
    ExpectRuns("unpack " + Quote(SharewareDir()) + " " + Quote(tree.path()));
    // One of the eight files makes the folder neither a new target nor a complete game. The count
    // of 1 at the end shows that pack added nothing to it.
    fs::copy_file(SharewareDir() / "VSWAP.WL1", out.path() / "VSWAP.WL1");
    const CommandRun run = Cli("pack " + Quote(tree.path()) + " " + Quote(out.path()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("holds only some of the game files"), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

TEST(ModTreeUnpack, RefusesAFolderThatIsNoTree) {
    REQUIRE_SHAREWARE();
    TempDir tree;
    std::ofstream(tree.path() / "notes.txt") << "mine\n";
    const CommandRun run = Cli("unpack " + Quote(SharewareDir()) + " " + Quote(tree.path()));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("is not empty and holds no quorvik-mod.json"), std::string::npos) << run.err;
    // The refusal must leave the user's own file as it was.
    EXPECT_EQ(ReadText(tree.path() / "notes.txt"), "mine\n");
}

TEST(ModTreeUnpack, AnEarlierTreeIsReplacedAndItsOtherFilesStay) {
    REQUIRE_SHAREWARE();
    TempDir tree;
    ExpectRuns("unpack " + Quote(SharewareDir()) + " " + Quote(tree.path()));
    // This file lies in a folder that unpack fills itself, so the second run must clear it away.
    // The .git folder is not part of the tree's layout and has to survive.
    std::ofstream(tree.path() / "walls/999-old.png") << "stale";
    fs::create_directories(tree.path() / ".git");
    std::ofstream(tree.path() / ".git/HEAD") << "ref\n";
    // Unlike the folder with only notes.txt in the test above, this one holds a quorvik-mod.json
    // from the first run, so unpack accepts it although it is not empty.
    ExpectRuns("unpack " + Quote(SharewareDir()) + " " + Quote(tree.path()));
    EXPECT_FALSE(fs::exists(tree.path() / "walls/999-old.png"));
    EXPECT_EQ(ReadText(tree.path() / ".git/HEAD"), "ref\n");
}

}  // namespace
