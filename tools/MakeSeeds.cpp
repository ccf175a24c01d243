// SPDX-License-Identifier: GPL-3.0-or-later
// Writes seed inputs for the fuzz targets into OUT/<target>/: small hand-made files (the corpus
// kept in the repository), or with --shareware DIR inputs cut from the game files of DIR (made
// at run time, never kept). Each input has the layout its target's header comment gives.
#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "formats/AudioFiles.h"
#include "formats/Huffman.h"
#include "formats/LevelFiles.h"
#include "formats/LvlFiles.h"
#include "formats/MapCodec.h"
#include "formats/SoundTable.h"
#include "formats/VgaFiles.h"
#include "formats/VswapFile.h"
#include "formats/WavFile.h"
#include "platform/GameFile.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EChunk.h"
#include "resources/VgaFont.h"
#include "resources/WsfFont.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Two modes fill the seed folders. By default main runs the four HandMade functions, which build
// inputs in memory from the project's own writers and literal bytes; with --shareware it runs only
// FromShareware, which cuts them from real game files. Most seeds end in Put, while exported
// bitmaps and fonts are written by path and get their folder made beside the call. This shared
// output root must be set before either mode starts.
fs::path g_out;

// The folder is created first because an ofstream does not create directories. A seed of the same
// name is replaced.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(g_out / target);
    std::ofstream out(g_out / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends the low size bytes of v, lowest first: Le(b, 4097, 2) adds 0x01, 0x10. The size must not
// exceed 4, as v has only 32 bits to shift.
void Le(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Files joined as SplitFiles takes them apart.
Bytes Join(const std::vector<Bytes>& files) {
    // The last file gets no length prefix and runs to the end of the input. Files of 3 and 5 bytes
    // give 4 + 3 + 5 = 12 bytes.
    Bytes b;
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (f + 1 < files.size())
            Le(b, static_cast<std::uint32_t>(files[f].size()), 4);
        b.insert(b.end(), files[f].begin(), files[f].end());
    }
    return b;
}

Bytes Read(const fs::path& path) {
    Bytes b;
    platform::ReadFileBytes(path, b);
    return b;
}

// A tree that gives every byte an 8-bit code: heap node h (1..255) is dictionary node 255 - h.
HuffmanDict BalancedDict() {
    HuffmanDict dict{};
    // The root h = 1 becomes node 254, and following the bits of a byte from the highest down
    // leads to its leaf.
    for (int h = 1; h < 256; ++h)
        for (int bit = 0; bit < 2; ++bit) {
            // Entries below 256 are bytes, larger ones are node numbers plus 256. For h = 1 the
            // children 2 and 3 are nodes 253 and 252, stored as 509 and 508; for h = 128 the
            // children 256 and 257 are bytes 0 and 1.
            const int child = 2 * h + bit;
            dict[static_cast<std::size_t>(2 * (255 - h) + bit)] = static_cast<std::uint16_t>(
                child >= 256 ? child - 256 : 256 + (255 - child));
        }
    return dict;
}

Bytes DictFile(const HuffmanDict& dict) {
    Bytes b;
    for (std::uint16_t v : dict)
        Le(b, v, 2);
    return b;
}

Bytes BmpBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file suffix to take it from.
    image.save(&buffer, "BMP");
    return Bytes(data.begin(), data.end());
}

QImage Indexed(int width, int height) {
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, 255 - i, i / 2));
    // The table must be set before the pixels: on an indexed image setPixel takes an index and
    // refuses one outside the table.
    image.setColorTable(colours);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x * 7 + y * 3) % 40 == 0 ? 255 : static_cast<uint>((x + y) % 200));
    return image;
}

// Draws columns left to right inclusive, both within 0..63, and compiles them into sprite data.
// Tops and bottoms vary by column, and the rows divisible by 9 stay transparent to split a column
// into runs: column 20 covers rows 10 to 17, 19 to 26, 28 to 35 and 37 to 44.
Bytes Sprite(int left, int right) {
    EChunk c;
    c.kind = kChunkSprite;
    c.Pixels().fill(kTransparent);
    for (int x = left; x <= right; ++x)
        for (int y = 10 + x % 5; y < 40 + x % 7; ++y)
            if (y % 9 != 0)
                c.Pixels()[static_cast<std::size_t>(64 * y + x)] = static_cast<std::uint8_t>(x + y);
    CompileSprite(c);
    return c.data;
}

Bytes Pattern(std::size_t n, int seed) {
    Bytes b(n);
    // The i / 64 term keeps the bytes from repeating after 256: with seed 3, byte 0 is 3 but byte
    // 256 is 3 + 0 + 4 = 7.
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(seed + i * 13 + i / 64);
    return b;
}

void HandMadeLevels() {
    Plane row{};
    std::fill(row.begin(), row.begin() + 64, 1);
    Put("plane", "first_row", CompressPlane(row));
    // Outer layer: literals, a far reference repeating three words, an escaped 0xA7 literal.
    Put("plane", "references", {0x10, 0,    0x00, 0x20, 0xCD, 0xAB, 0x00, 0x08, 0x05, 0,
                                0x03, 0xA8, 0x01, 0x00, 0x00, 0xA7, 0x55, 0x01, 0xA7, 0x01});

    std::vector<StoredLevel> levels(3);
    // Cells are numbered 64 * row + column, so 1 fills the top row and the left column, and 19
    // stands at row 5, column 5.
    for (std::size_t i = 0; i < levels[0].Plane0.size(); ++i) {
        levels[0].Plane0[i] = static_cast<std::uint16_t>(i % 64 == 0 || i < 64 ? 1 : 108);
        levels[0].Plane1[i] = static_cast<std::uint16_t>(i == 64 * 5 + 5 ? 19 : i % 301 == 0 ? 108 : 0);
    }
    levels[0].Name = "Seed level";
    levels[0].Third.Data = {0x04, 0x00, 0xCD, 0xAB};
    levels[0].Third.Size = 4;
    levels[1].Absent = true;
    // The high byte 0xA7 is a Carmack reference tag, so this word has to be escaped when stored as
    // a literal. The name below is exactly 16 characters long.
    levels[2].Plane0.fill(0xA7A8);
    levels[2].Name = "Sixteen chars!!!";
    Bytes maphead, gamemaps;
    // Start comes before the levels and FinishMaphead after them. The count of 3 includes the
    // absent level, which keeps its slot.
    StartLevelFiles(maphead, gamemaps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, maphead, gamemaps);
    FinishMaphead(maphead, 3);
    Put("levels", "three_levels", Join({maphead, gamemaps}));

    Bytes record(kLevelRecordBytes);
    // Only low bytes are written, so the words hold 1 or 108. As k is even, k % 7 == 0 picks every
    // seventh word: k = 0, 14, 28.
    for (std::size_t k = 0; k < record.size(); k += 2)
        record[k] = static_cast<std::uint8_t>(k % 7 == 0 ? 1 : 108);
    Put("lvl", "floor_file", record);
    Bytes package = {'Q', 'K', '1', '.', '0'};
    // The record count follows the five tag bytes; no_record below has a count of 0 and ends
    // there.
    Le(package, 1, 4);
    package.insert(package.end(), record.begin(), record.end());
    Put("lvl", "one_record", package);
    Put("lvl", "no_record", {'Q', 'K', '1', '.', '0', 0, 0, 0, 0});
}

void HandMadeVswap() {
    VswapBuilder builder;
    const Bytes wall = Pattern(4096, 3), sprite = Sprite(20, 30), sound = Pattern(4097, 9);
    // Pages 0 and 1 come before the sprite at 2 and the sound pages from 3, the two starts given
    // to Finish. Changing the page order means changing those numbers too.
    builder.AddPage(wall.data(), 4096);
    builder.AddEmptyPage();
    builder.AddPage(sprite.data(), static_cast<std::uint16_t>(sprite.size()));
    // The sound is one byte longer than a page, so it continues on a second page of length 1.
    builder.AddPage(sound.data(), 4096);
    builder.AddPage(sound.data() + 4096, 1);
    Bytes info;
    // Pairs of start page and length, with pages counted from the first sound page. The sound
    // starts at 0 and takes 4097 bytes over two pages; the second pair points at page 2, this
    // table itself, with length 0. The resize then adds four 0xFF bytes.
    Le(info, 0, 2), Le(info, 4097, 2), Le(info, 2, 2), Le(info, 0, 2);
    info.resize(4 * 2 + 4, 0xFF);
    builder.AddPage(info.data(), static_cast<std::uint16_t>(info.size()));
    Bytes file;
    builder.Finish(2, 3, file);
    Put("vswap", "wall_sprite_sound", file);
    Put("sprite", "columns_20_to_30", sprite);
    // Left and right are equal here, at the last column of the 64.
    Put("sprite", "one_column", Sprite(63, 63));
}

void HandMadeSounds() {
    const Bytes samples = {128, 140, 120};
    Put("wav", "three_samples", WavBytes(SoundFormat(), samples.data(), samples.size(), 3));
    // A list chunk before the format, a format with extra bytes, the data last.
    Bytes wav = {'R', 'I', 'F', 'F'};
    // Counts what follows this field: 4 for WAVE, 12 for LIST with its pad byte, 28 for the format
    // chunk and 10 for the data chunk, 54 in all. Update it when a chunk below changes.
    Le(wav, 4 + 12 + 28 + 8 + 2, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'L', 'I', 'S', 'T'});
    // The length is 3 although four bytes follow: RIFF pads odd chunks to an even size without
    // counting the pad.
    Le(wav, 3, 4);
    wav.insert(wav.end(), {'a', 'b', 'c', 0});
    wav.insert(wav.end(), {'f', 'm', 't', ' '});
    // The usual 16 bytes, a 2-byte extra size and the two extra bytes 7, 7. The format tag is 2,
    // not the 1 of plain PCM.
    Le(wav, 20, 4);
    Le(wav, 2, 2), Le(wav, 1, 2), Le(wav, 6896, 4), Le(wav, 6896, 4), Le(wav, 1, 2), Le(wav, 8, 2), Le(wav, 2, 2);
    wav.insert(wav.end(), {7, 7, 'd', 'a', 't', 'a'});
    Le(wav, 2, 4);
    wav.insert(wav.end(), {1, 2});
    Put("wav", "list_and_extra_format", wav);

    AudiotBuilder builder;
    const Bytes pc = {3, 0, 0, 0, 5, 0, 40, 0, 20};
    Bytes pcTagged = pc;
    pcTagged.insert(pcTagged.end(), {'!', 'I', 'D', '!'});
    Bytes adlib = {4, 0, 0, 0, 9, 0};
    // Keeps the six bytes above and adds 17 of filler, so the four data bytes announced by the
    // length start at offset 23.
    adlib.resize(6 + 16 + 1, 0x21);
    adlib.insert(adlib.end(), {50, 60, 0, 70, '!', 'I', 'D', '!'});
    const Bytes tag = {'!', 'I', 'D', '!'};
    Bytes imf;
    // The length 8 covers two commands of register, value and 16-bit delay. The 86 bytes added
    // after them lie outside that length and begin with the song name.
    Le(imf, 8, 2);
    imf.insert(imf.end(), {0x20, 0x01, 10, 0, 0xB0, 0x32, 0, 1});
    imf.resize(imf.size() + 86, 0);
    std::copy_n("Seed song", 9, imf.end() - 86);
    // The !ID! tag occurs both at the end of a chunk and as a whole chunk.
    for (const Bytes* chunk : std::initializer_list<const Bytes*>{&pc, &pcTagged, &adlib, &tag, &imf})
        builder.AddChunk(chunk->data(), chunk->size());
    Bytes audiohed, audiot;
    builder.Finish(audiohed, audiot);
    Put("audiot", "sections", Join({audiohed, audiot}));
}

void HandMadePictures() {
    Put("bmp", "indexed_64x64", BmpBytes(Indexed(64, 64)));
    Put("bmp", "indexed_8x4", BmpBytes(Indexed(8, 4)));
    Put("bmp", "rgb_64x64", BmpBytes(Indexed(64, 64).convertToFormat(QImage::Format_RGB32)));

    const HuffmanDict dict = BalancedDict();
    // The codec works with the cooked copy, while the seeds store the plain tree, as a dictionary
    // file does.
    HuffmanDict cooked = dict;
    Huffman::CookDict(cooked);
    Huffman codec;
    Bytes compressed;
    const Bytes text = {'H', 'e', 'l', 'l', 'o', 0, 255, 128};
    // Compress returns the number of bytes used, and the resize trims the buffer to it.
    compressed.resize(codec.Compress(text.data(), text.size(), compressed, cooked));
    Bytes huffman = DictFile(dict);
    huffman.insert(huffman.end(), compressed.begin(), compressed.end());
    Put("huffman", "balanced_tree", huffman);

    // Font: height 2, 'A' 2 wide, 'B' 1 wide.
    Bytes font;
    Le(font, 2, 2);
    // Pixels start at 2 + 512 + 256 = 770, after the height, the offsets and the widths. 'A' takes
    // 2 * 2 = 4 bytes, so 'B' starts at 774. A change of size moves these offsets.
    for (int c = 0; c < 256; ++c)
        Le(font, c == 'A' ? 770 : c == 'B' ? 774 : 0, 2);
    for (int c = 0; c < 256; ++c)
        font.push_back(c == 'A' ? 2 : c == 'B' ? 1 : 0);
    font.insert(font.end(), {15, 0, 0, 15, 15, 15});
    Bytes screen(kEndScreenHeader.begin(), kEndScreenHeader.end());
    const Bytes cells = Pattern(4000, 1);
    screen.insert(screen.end(), cells.begin(), cells.end());
    screen.push_back(0x1A);
    // The picture has 16 bytes to match the single 8 by 2 entry of the picture table.
    const Bytes picture = Pattern(16, 5), palette = Pattern(768, 2), demo = {1, 0, 3, 4, 0, 9};
    const Bytes endArt = {'^', 'P', '1', '\n', 'x'}, label = {'T', 'e', 'x', 't'};
    VgaGraphBuilder builder;
    const Bytes table = BuildPictureTable({{8, 2}});
    // Order matters: the picture table is chunk 0 and the fonts are chunks 1 and 2, the same
    // places FromShareware takes fonts from.
    for (const Bytes* chunk :
         std::initializer_list<const Bytes*>{&table, &font, &font, &picture, &palette, &endArt, &label, &demo, &screen})
        builder.AddExpanded(chunk->data(), chunk->size(), codec, cooked);
    // Stored without the codec, and shorter than the four-byte length that leads a compressed
    // chunk.
    builder.AddStored({1, 2, 3});
    Bytes graph, head;
    builder.Finish(graph, head);
    Put("vga", "every_kind", Join({head, DictFile(dict), graph}));

    EWSF wsf;
    // Unlike the chunk font above, this layout has a one-byte height and no offset table; the
    // widths follow directly.
    Bytes raw = {2};
    for (int c = 0; c < 256; ++c)
        raw.push_back(c == 'A' ? 2 : c == 'B' ? 1 : 0);
    raw.insert(raw.end(), {255, 0, 0, 255, 255, 255});
    if (wsf.LoadRawBuffer(raw.data(), raw.size()))
        Put("wsf", "two_characters", wsf.SaveBuffer());
    Put("rsd", "pattern", cells);
}


void FromShareware(const fs::path& dir) {
    const Bytes maphead = Read(dir / "MAPHEAD.WL1"), gamemaps = Read(dir / "GAMEMAPS.WL1");
    Put("levels", "shareware", Join({maphead, gamemaps}));
    for (int level = 0; level < 2; ++level) {
        const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, level);
        Put("plane", "shareware_" + std::to_string(level), CompressPlane(stored.Plane0));
        Bytes record(kLevelRecordBytes);
        for (std::size_t k = 0; k < 4096; ++k) {
            // The record runs down columns while the plane runs along rows, so the cells are
            // transposed: k = 1 reads cell 64 and k = 64 reads cell 1.
            const std::size_t cell = 64 * (k % 64) + k / 64;
            record[2 * k] = static_cast<std::uint8_t>(stored.Plane0[cell]);
            record[2 * k + 1] = static_cast<std::uint8_t>(stored.Plane0[cell] >> 8);
            record[kLevelPlaneBytes + 2 * k] = static_cast<std::uint8_t>(stored.Plane1[cell]);
            record[kLevelPlaneBytes + 2 * k + 1] = static_cast<std::uint8_t>(stored.Plane1[cell] >> 8);
        }
        Put("lvl", "shareware_floor_" + std::to_string(level), record);
    }
    // Planes as stored, with their Carmack references.
    const std::size_t h = maphead[2] | (maphead[3] << 8) | (maphead[4] << 16) | (std::size_t{maphead[5]} << 24);
    // h is the header position of level 0, taken from the four bytes after the first word of
    // MAPHEAD. That header opens with three 4-byte plane starts, which puts the length of plane 0
    // at h + 12.
    const std::size_t at = gamemaps[h] | (gamemaps[h + 1] << 8) | (gamemaps[h + 2] << 16);
    const std::size_t length = gamemaps[h + 12] | (gamemaps[h + 13] << 8);
    Put("plane", "shareware_stored", Bytes(gamemaps.begin() + at, gamemaps.begin() + at + length));

    const Bytes vswap = Read(dir / "VSWAP.WL1");
    Put("vswap", "shareware", vswap);
    const VswapImage image = ReadVswapImage(vswap);
    // Multiplying by 0x010101 copies i into red, green and blue: 16 gives 0xFF101010.
    const std::vector<std::uint32_t> grey = [] {
        std::vector<std::uint32_t> p;
        for (std::uint32_t i = 0; i < 256; ++i)
            p.push_back(0xFF000000u | i * 0x010101u);
        return p;
    }();
    for (std::size_t k : {std::size_t{image.SpriteStart}, std::size_t{image.SpriteStart} + 50}) {
        Put("sprite", "shareware_" + std::to_string(k), image.Pages[k].Data);
        EChunk sprite;
        sprite.kind = kChunkSprite;
        sprite.data = image.Pages[k].Data;
        sprite.UpdateBitmap();
        const fs::path bmp = g_out / "bmp" / ("shareware_sprite_" + std::to_string(k));
        fs::create_directories(bmp.parent_path());
        ExportChunkBmp(sprite, bmp.string(), grey);
    }
    std::vector<const Bytes*> soundPages;
    // The last page is the sound table, not samples, so the loop stops before it. Empty pages
    // become null entries instead of being skipped, because the table refers to pages by position.
    // The pointers refer into image, which must stay alive and unchanged.
    for (std::size_t k = image.SoundStart; k + 1 < image.Pages.size(); ++k)
        soundPages.push_back(image.Pages[k].Data.empty() ? nullptr : &image.Pages[k].Data);
    const SoundTable sounds = CookSoundTable(image.Pages.back().Data, soundPages);
    for (std::size_t s = 0; s < sounds.Sounds.size() && s < 2; ++s) {
        const Bytes& samples = sounds.Sounds[s].Samples;
        Put("wav", "shareware_" + std::to_string(s),
            WavBytes(SoundFormat(), samples.data(), samples.size(), static_cast<std::uint32_t>(samples.size())));
    }

    const Bytes head = Read(dir / "VGAHEAD.WL1"), dictFile = Read(dir / "VGADICT.WL1"),
                graph = Read(dir / "VGAGRAPH.WL1");
    Put("vga", "shareware", Join({head, dictFile, graph}));
    const std::vector<std::int32_t> offsets = ReadVgaHead(head);
    HuffmanDict dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    Huffman::CookDict(dict);
    Huffman codec;
    for (std::size_t i = 0; i < 3; ++i) {
        const VgaStoredChunk stored = StoredChunk(graph, offsets, i);
        // The input is the plain dictionary followed by the compressed bytes alone, without the
        // chunk's length prefix.
        Bytes huffman(dictFile.begin(), dictFile.begin() + static_cast<std::ptrdiff_t>(kHuffmanDictBytes));
        huffman.insert(huffman.end(), stored.Compressed(), stored.Compressed() + stored.CompressedSize());
        Put("huffman", "shareware_chunk_" + std::to_string(i), huffman);
        Bytes expanded;
        // Chunk 0 is the picture table, so only chunks 1 and 2 are tried as fonts.
        if (i > 0 && ExpandChunk(stored, codec, dict, expanded)) {
            EFont font;
            const fs::path wsf = g_out / "wsf" / ("shareware_font_" + std::to_string(i));
            fs::create_directories(wsf.parent_path());
            if (font.LoadChunk(expanded.data(), expanded.size()))
                font.ExportWsf(wsf.string());
        }
    }
    Put("audiot", "shareware", Join({Read(dir / "AUDIOHED.WL1"), Read(dir / "AUDIOT.WL1")}));
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[2] is read only when it exists.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--shareware")) {
        std::fprintf(stderr, "usage: %s OUT [--shareware GAMEDIR]\n", argv[0]);
        return 2;
    }
    g_out = argv[1];
    if (argc == 4) {
        FromShareware(argv[3]);
        return 0;
    }
    HandMadeLevels();
    HandMadeVswap();
    HandMadeSounds();
    HandMadePictures();
    return 0;
}
