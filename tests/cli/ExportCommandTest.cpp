// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli export: level files and map images, AUDIOT chunks raw and rendered, and
// pictures, fonts and screens of VGAGRAPH.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "formats/Huffman.h"
#include "formats/LevelFiles.h"
#include "formats/VgaFiles.h"
#include "platform/GameFile.h"
#include "resources/EndScreen.h"

namespace {

// The shareware VGA chunks decoded here: chunk i expanded, or empty for a length out of range.
std::vector<Bytes> SharewareVgaChunks() {
    const Bytes dictFile = FileBytes(SharewareDir() / "VGADICT.WL1");
    HuffmanDict dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    // Changes the dictionary in place, once, before the loop hands it to ExpandChunk for every
    // chunk.
    Huffman::CookDict(dict);
    const Bytes graph = FileBytes(SharewareDir() / "VGAGRAPH.WL1");
    const std::vector<std::int32_t> offsets = ReadVgaHead(FileBytes(SharewareDir() / "VGAHEAD.WL1"));
    Huffman huffman;
    std::vector<Bytes> chunks;
    // The last offset starts no chunk, so 157 offsets give 156 chunks. Writing i + 1 < size()
    // instead of subtracting from the unsigned size keeps an empty table from wrapping round.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        Bytes chunk;
        // A chunk that can't be expanded still takes its place as an empty entry, so that an index
        // into the result stays equal to the chunk number.
        chunks.push_back(ExpandChunk(StoredChunk(graph, offsets, i), huffman, dict, chunk) ? chunk : Bytes{});
    }
    return chunks;
}

// Exports a copy of the game, then decodes the same levels from MAPHEAD and GAMEMAPS with
// ReadStoredLevel and compares them word by word with the files written.
TEST(CliExport, WritesALevelFileAndAMapImagePerLevel) {
    REQUIRE_SHAREWARE();
    TempDir game, out;
    game.CopyFrom(SharewareDir());
    const CliRun run = RunCli("export " + Quote(game.path()) + " " + Quote(out.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    QImage previous;
    for (int level = 0; level < 10; ++level) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "level_%03d", level);
        std::vector<std::uint8_t> lvl;
        ASSERT_TRUE(platform::ReadFileBytes(out.path() / (std::string(stem) + ".lvl"), lvl)) << stem;
        // 9 bytes of header, then two planes of 64 x 64 cells at 2 bytes each: 2 * 4096 * 2 =
        // 16384.
        ASSERT_EQ(lvl.size(), 9u + 16384u);
        EXPECT_EQ(std::string(lvl.begin(), lvl.begin() + 5), "QK1.0");
        EXPECT_EQ(Word(lvl, 5), 1);
        const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, level);
        for (std::size_t k = 0; k < 4096; ++k) {
            // The level file runs down each column while the stored plane runs along each row.
            // Word k = 1 is cell 64, the second row of the first column, and k = 64 is cell 1, the
            // top of the second column.
            const std::size_t cell = 64 * (k % 64) + k / 64;  // column by column
            ASSERT_EQ(Word(lvl, 9 + 2 * k), stored.Plane0[cell]) << stem << " word " << k;
            // The second plane starts after the 4096 words, or 8192 bytes, of the first.
            ASSERT_EQ(Word(lvl, 9 + 8192 + 2 * k), stored.Plane1[cell]) << stem << " word " << k;
        }
        std::vector<std::uint8_t> bmp;
        ASSERT_TRUE(platform::ReadFileBytes(out.path() / (std::string(stem) + ".bmp"), bmp));
        // A BMP's file header (14 bytes) and info header (40 bytes) take up 54 bytes, so this also
        // guards the read at offset 28.
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(Word(bmp, 28), 4) << "bits per pixel";
        const QImage image(QString::fromStdString((out.path() / (std::string(stem) + ".bmp")).string()));
        // 64 cells at 7 pixels each make 448 on either side.
        EXPECT_EQ(image.size(), QSize(448, 448));
        // Compares with the level just before. The first level meets a null image, which differs
        // from any loaded one.
        EXPECT_NE(image, previous) << "each level has its own image";
        previous = image;
    }
}

TEST(CliAudiot, ExportWritesEveryChunkRawAndWithRenderingTheSounds) {
    REQUIRE_SHAREWARE();
    TempDir game, plain, rendered;
    game.CopyFrom(SharewareDir());
    CliRun run = RunCli("export " + Quote(game.path()) + " " + Quote(plain.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string audiot = ReadText(game.path() / "AUDIOT.WL1");
    int raw = 0, wav = 0;
    for (const auto& e : fs::directory_iterator(plain.path())) {
        // rfind with position 0 can match only at the start, so it tests for a prefix, and the
        // bool adds 0 or 1. WAV files would count here too; the separate count of 0 shows that all
        // 202 are raw chunks.
        raw += e.path().filename().string().rfind("audiot_", 0) == 0;
        wav += e.path().filename().string().rfind("audiot_", 0) == 0 && e.path().extension() == ".wav";
    }
    EXPECT_EQ(raw, 288 - 86) << "every chunk but the 86 empty ones";
    EXPECT_EQ(wav, 0) << "sounds are rendered on request only";
    // Chunk 0 lies at the very start of AUDIOT, so its file must equal the first 15 bytes.
    EXPECT_EQ(ReadText(plain.path() / "audiot_000_pcspeaker.raw"), audiot.substr(0, 15));
    EXPECT_EQ(ReadText(plain.path() / "audiot_261_music_CORNER.raw").size(), 7546u);
    EXPECT_EQ(ReadText(plain.path() / "audiot_262_music_DUNGEON.raw").size(), 88u);
    EXPECT_FALSE(fs::exists(plain.path() / "audiot_174_digitized.raw")) << "an empty chunk gives no file";

    run = RunCli("export " + Quote(game.path()) + " " + Quote(rendered.path()) + " --render-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> song;
    ASSERT_TRUE(platform::ReadFileBytes(rendered.path() / "audiot_261_music_CORNER.wav", song));
    // At 44100 samples a second, each tick of 1/700 second lasts 63 samples. The song's 42893
    // ticks give 2702259 samples of 2 bytes, after a 44-byte WAV header.
    ASSERT_EQ(song.size(), 44u + 2u * 42893 * 63) << "the sum of the delays at 700 Hz";
    // In the WAV header, offset 24 holds the sample rate and offset 34 the bits per sample.
    EXPECT_EQ(Long(song, 24), 44100u);
    EXPECT_EQ(Word(song, 34), 16);
    EXPECT_TRUE(fs::exists(rendered.path() / "audiot_000_pcspeaker.wav"));
    EXPECT_TRUE(fs::exists(rendered.path() / "audiot_087_adlib.wav"));
    EXPECT_FALSE(fs::exists(rendered.path() / "audiot_174_digitized.wav"));
    EXPECT_FALSE(fs::exists(rendered.path() / "audiot_262_music_DUNGEON.wav")) << "an empty song has no sound";
}

TEST(CliAudiot, RenderingOnManyThreadsWritesTheFilesOfOneThread) {
    REQUIRE_SHAREWARE();
    TempDir one, many;
    const CliRun serial = RunCli("export " + Quote(SharewareDir()) + " " + Quote(one.path()) +
                                 " --render-audio --jobs 1");
    ASSERT_EQ(serial.exitCode, 0) << serial.err;
    const CliRun parallel = RunCli("export " + Quote(SharewareDir()) + " " + Quote(many.path()) +
                                   " --render-audio --jobs 8");
    ASSERT_EQ(parallel.exitCode, 0) << parallel.err;
    // The two runs write to different folders, so equal output also means that neither the
    // folder's path nor the order in which threads finish may show in the messages.
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_EQ(parallel.err, serial.err);
    // Directory iteration has no fixed order; a sorted set makes the two listings comparable.
    auto names = [](const fs::path& dir) {
        std::set<std::string> set;
        for (const auto& e : fs::directory_iterator(dir))
            set.insert(e.path().filename().string());
        return set;
    };
    const std::set<std::string> files = names(one.path());
    ASSERT_EQ(names(many.path()), files);
    int wavs = 0;
    for (const std::string& name : files) {
        wavs += fs::path(name).extension() == ".wav" && name.rfind("audiot_", 0) == 0;
        // Compared inside EXPECT_TRUE so that a mismatch prints the file's name, not the binary
        // contents of both files.
        EXPECT_TRUE(ReadText(many.path() / name) == ReadText(one.path() / name)) << name;
    }
    EXPECT_EQ(wavs, 185) << "87 PC speaker and 87 AdLib sounds and the 11 songs that hold notes";
}

// Pictures against the planar chunks decoded here, fonts against their chunks, screen dumps
// against the end screen chunks.
TEST(CliVga, ExportWritesPicturesFontsAndScreens) {
    REQUIRE_SHAREWARE();
    TempDir out;
    const CliRun run = RunCli("export " + Quote(SharewareDir()) + " " + Quote(out.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Bytes> chunks = SharewareVgaChunks();
    ASSERT_EQ(chunks.size(), 156u);
    // Builds a path in the output folder with the chunk number padded to three digits, such as
    // "picture_003.bmp".
    auto name = [&](const char* prefix, int chunk, const char* ext) {
        char file[32];
        std::snprintf(file, sizeof file, "%s_%03d.%s", prefix, chunk, ext);
        return out.path() / file;
    };
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(out.path()))
        pictures += e.path().filename().string().rfind("picture_", 0) == 0;
    // Chunks 3 to 146 inclusive: 146 - 3 + 1 = 144.
    EXPECT_EQ(pictures, 144);
    for (int chunk = 3; chunk <= 146; ++chunk) {
        SCOPED_TRACE("picture " + std::to_string(chunk));
        // Chunk 0 is a table of width and height words, 4 bytes for each picture, beginning with
        // chunk 3. Chunk 5 thus has its width at offset 8 and its height at offset 10.
        const int w = Word(chunks[0], 4 * (chunk - 3)), h = Word(chunks[0], 4 * (chunk - 3) + 2);
        const Bytes bmp = FileBytes(name("picture", chunk, "bmp"));
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(Word(bmp, 28), 8) << "bits per pixel";
        const QImage image(QString::fromStdString(name("picture", chunk, "bmp").string()));
        ASSERT_EQ(image.size(), QSize(w, h));
        // Must hold before the color and pixelIndex checks below, which work on palette indices.
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image.color(1), qRgb(0x00, 0x00, 0xA8)) << "the game palette";
        EXPECT_EQ(image.color(15), qRgb(0xFC, 0xFC, 0xFC));
        const Bytes& planar = chunks[static_cast<std::size_t>(chunk)];
        // Bytes in one row of one plane. The four planes follow each other, q * h bytes each, and
        // plane x % 4 holds every fourth column. In a picture 8 wide and 2 high, q is 2 and pixel
        // (5, 1) is byte 1 * 2 * 2 + 1 * 2 + 1 = 7.
        const int q = w / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(image.pixelIndex(x, y), planar[static_cast<std::size_t>((x % 4) * q * h + y * q + x / 4)])
                    << x << "," << y;
    }
    for (int chunk = 1; chunk <= 2; ++chunk) {
        SCOPED_TRACE("font " + std::to_string(chunk));
        const Bytes wsf = FileBytes(name("font", chunk, "wsf"));
        const Bytes& font = chunks[static_cast<std::size_t>(chunk)];
        // The font chunk has 770 bytes before its pixels, with the 256 widths last, at 514 to 769.
        // The exported file replaces them with 263: 6 of signature, 1 of height and 256 of widths.
        // The pixels keep their count.
        ASSERT_EQ(wsf.size(), 263u + font.size() - 770u);
        EXPECT_EQ(std::string(wsf.begin(), wsf.begin() + 6), "WSF1.0");
        EXPECT_EQ(wsf[6], font[0]) << "height";
        EXPECT_TRUE(std::equal(wsf.begin() + 7, wsf.begin() + 263, font.begin() + 514)) << "widths";
        // Any non-zero font pixel is written as 255 and zero stays 0, so the colour value itself
        // isn't kept.
        for (std::size_t i = 770; i < font.size(); ++i)
            ASSERT_EQ(wsf[263 + i - 770], font[i] ? 255 : 0) << i;
    }
    for (int chunk = 148; chunk <= 149; ++chunk) {
        const Bytes rsd = FileBytes(name("endscreen", chunk, "rsd"));
        const Bytes& screen = chunks[static_cast<std::size_t>(chunk)];
        // The dump leaves out the chunk's first 7 bytes and keeps the next 4000, which is 80 x 25
        // characters at 2 bytes each.
        EXPECT_EQ(rsd, Bytes(screen.begin() + 7, screen.begin() + 4007));
        const QImage png(QString::fromStdString(name("endscreen", chunk, "png").string()));
        EXPECT_EQ(png.size(), QSize(640, 400));
        EEndScreen shown;
        ASSERT_TRUE(shown.LoadChunk(screen.data(), screen.size()));
        // QImage treats images of different formats as unequal, so both are brought to RGB32
        // before their pixels are compared.
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown.Image().convertToFormat(QImage::Format_RGB32))
            << "the screen as the end screen page shows it";
    }
    // The text chunks, like the demos below, are written exactly as expanded, with no header or
    // conversion.
    EXPECT_EQ(FileBytes(name("endart", 150, "txt")), chunks[150]);
    EXPECT_EQ(FileBytes(name("endart", 155, "txt")), chunks[155]);
    for (int chunk = 151; chunk <= 154; ++chunk)
        EXPECT_EQ(FileBytes(name("demo", chunk, "raw")), chunks[static_cast<std::size_t>(chunk)]);
}

}  // namespace
