// SPDX-License-Identifier: GPL-3.0-or-later
// The "Walls", "Sprites" and "Digitized sound" pages through their widgets, with the shareware
// data, scripted file dialogs and a sound output that records what it is handed.
#include <QAudioDevice>
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>
#include <optional>

#include "CapturingAudio.h"
#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/SoundFiles.h"
#include "platform/widgets/AudioOutput.h"
#include "platform/widgets/FileDialog.h"
#include "resources/ChunkBitmaps.h"
#include "lifecycle/ConvertedImports.h"
#include "ui/ESoundMgr.h"
#include "ui/ImportPreviews.h"
#include "ui/THelpViewer.h"
#include "ui/TMegaWarning.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector instead of an error, so a test that indexes
// the result needs a size check first.
Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads four bytes, least significant first: 01 10 00 00 gives 0x1001, which is 4097. The top byte
// is cast to unsigned before its shift, because as a promoted int a value of 128 or more would be
// shifted into the sign bit. Nothing checks the range, so `at + 3` must lie inside the vector.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Appends the low `size` bytes of `v`, least significant first, so Put(b, 6896, 4) adds F0 1A 00
// 00. `size` must not exceed 4, since a shift by 32 bits or more is undefined for this type.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Copies exactly four characters and no terminating zero, so a tag must be at least four
// characters long.
void PutTag(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A plain 44-byte-header PCM WAV, written here rather than by the code under test.
void WriteWav(const fs::path& file, const Bytes& samples, std::uint32_t rate = 6896, std::uint16_t channels = 1,
              std::uint16_t bits = 8) {
    // The bytes of one sample frame over all channels: 1 for 8-bit mono, 2 for 16-bit mono and
    // also 2 for 8-bit stereo.
    const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
    // RIFF chunks start at even offsets, so an odd sample count is followed by one filler byte. It
    // counts in the RIFF length but not in the length of the data chunk.
    const std::uint32_t pad = samples.size() % 2;
    Bytes b;
    PutTag(b, "RIFF");
    // The 36 bytes are the WAVE tag (4), the fmt chunk with its header (8 + 16) and the data
    // chunk's header (8). The RIFF tag and this length itself are left out: 4097 samples give 36 +
    // 4097 + 1 = 4134.
    Put(b, static_cast<std::uint32_t>(36 + samples.size() + pad), 4);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put(b, 16, 4);
    // Format tag 1 marks uncompressed PCM.
    Put(b, 1, 2);
    Put(b, channels, 2);
    Put(b, rate, 4);
    Put(b, rate * align, 4);
    Put(b, align, 2);
    Put(b, bits, 2);
    PutTag(b, "data");
    // The true sample count, without the pad byte, so that a reader can tell the filler from
    // sound.
    Put(b, static_cast<std::uint32_t>(samples.size()), 4);
    b.insert(b.end(), samples.begin(), samples.end());
    if (pad)
        b.push_back(0);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete when the function returns.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Test samples that run 3, 10, 17 and so on, modulo 256. Because 7 is odd, the values repeat only
// after 256 bytes, so a lost, doubled or shifted byte shows up in a comparison.
Bytes Ramp(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i)
        b[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return b;
}

// The palette indexes of an 8-bit 64x64 BMP, decoded here: row-major, top row first.
Bytes BmpIndexes(const Bytes& b) {
    // The BMP header holds the offset of the pixel data at byte 10 and the signed height at byte
    // 22. Both are read unchecked, so the caller must already know that the file is long enough.
    const std::uint32_t offset = Le32(b, 10);
    const auto height = static_cast<std::int32_t>(Le32(b, 22));
    Bytes pixels(4096);
    for (int y = 0; y < 64; ++y) {
        // A positive height means that the rows are stored bottom first, so picture row 0 is file
        // row 63. With a negative height the file order is already top first.
        const int fileRow = height > 0 ? 63 - y : y;
        // BMP rows are padded to a multiple of four bytes; a width of 64 needs no padding, so row
        // starts lie exactly 64 bytes apart.
        std::copy_n(b.begin() + offset + fileRow * 64, 64, pixels.begin() + y * 64);
    }
    return pixels;
}

// Returns a copy, so a snapshot taken before an import keeps the old pixels when the chunk itself
// changes.
Bytes Pixels(const EChunk& chunk) { return Bytes(chunk.Pixels().begin(), chunk.Pixels().end()); }

// A 64x64 8-bit BMP written byte by byte with its rows stored top row first (negative height)
// and a colour table unlike the game's (inverted greys).
void WriteTopDownBmp(const fs::path& file, const std::function<int(int, int)>& index) {
    Bytes b{'B', 'M'};
    // The file length: 14 bytes of file header and 40 of info header, 256 colours of 4 bytes and
    // 64 x 64 pixels, 5174 in all.
    Put(b, 54 + 1024 + 4096, 4);
    Put(b, 0, 4);
    Put(b, 54 + 1024, 4);
    Put(b, 40, 4);
    Put(b, 64, 4);
    // The cast keeps the two's complement bits, so -64 is stored as C0 FF FF FF, and the sign
    // tells a reader that the top row comes first.
    Put(b, static_cast<std::uint32_t>(-64), 4);
    Put(b, 1, 2);
    Put(b, 8, 2);
    Put(b, 0, 4);
    Put(b, 4096, 4);
    Put(b, 2835, 4);
    Put(b, 2835, 4);
    Put(b, 256, 4);
    Put(b, 0, 4);
    // Multiplying by 0x010101 repeats one grey level in the blue, green and red bytes and leaves
    // the fourth byte zero. Index 0 becomes white and index 255 black.
    for (int i = 0; i < 256; ++i)
        Put(b, static_cast<std::uint32_t>((255 - i) * 0x010101), 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            b.push_back(static_cast<std::uint8_t>(index(x, y)));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

// Opens the main window on the shareware data with sound output, file dialogs and message boxes
// replaced by recorders. A test scripts the answers first, then clicks, then compares what was
// recorded with the state in Manager and G.
class VswapPagesTest : public PageTest {
protected:
    // The recording output is installed before the window is set up, so a sound player made at any
    // later point gets it instead of the real device.
    void SetUp() override {
        REQUIRE_SHAREWARE();
        platform::SetAudioOutputFactory(
            [this](const platform::PcmFormat& format) -> std::unique_ptr<platform::AudioOutput> {
                // Logged before the check for a device, so a failed attempt counts as well; the
                // test without a device relies on that count.
                audio.opened.push_back(format);
                if (!audio.present)
                    return nullptr;
                return std::make_unique<CapturingOutput>(audio);
            });
        WindowTest::SetUp();
        // A fatal assertion in the base SetUp ends just that function, not this one. Without the
        // check the data would be connected to a window that may not be complete.
        if (HasFatalFailure())
            return;
        ConnectShareware();
    }
    void TearDown() override {
        // The factory's lambda holds `this`, so it must not outlive the fixture. The window goes
        // first and the empty factory is set last, which leaves nothing pointing at a destroyed
        // log for the next test.
        WindowTest::TearDown();
        platform::SetAudioOutputFactory({});
    }


    // The tab sits inside the Graphics page, so the outer page is brought up first and then the
    // tab within it.
    void ShowGraphicsTab(const char* tab) {
        window->MainPage->setCurrentWidget(Child<QWidget>("Graphics"));
        Child<QTabWidget>("GraphicsPageControl")->setCurrentWidget(Child<QWidget>(tab));
    }
    void ShowSoundPage() { window->MainPage->setCurrentWidget(Child<QWidget>("Sounds")); }
    // Answers the next file dialog with `path`, or cancels it.
    void Answer(std::optional<fs::path> path) {
        // An empty optional scripts a cancelled dialog. The list of shown dialogs is emptied as
        // well, so a test can expect a count of one after the next click, however many dialogs
        // came before.
        dialogs.sink.Script({path ? std::optional<std::string>(path->string()) : std::nullopt});
        dialogs.sink.shown.clear();
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.sink.shown)
            texts.push_back(m.text);
        return texts;
    }

    // Derived fixtures change its settings in their constructors. Those run before SetUp, so the
    // settings already hold when the first output is opened.
    AudioLog audio;
    platform::ScopedFileDialogRecorder dialogs;
    TempDir files;
};

// ---- Walls and sprites ------------------------------------------------------------------

struct RoundTrip {
    // The name of the tab widget, also used to name the exported file.
    const char* tab;
    // Picks the list that CurrentChunk looks in, and for sprites turns on the extra check of the
    // compiled data.
    int kind;
    const char* view;
    int from, to;  // list positions: exported, then imported into
};

// Sends one wall (position 5 to 9) and one sprite (position 50 to 3) out to a BMP and back in. The
// file is decoded by this test's own helpers, so an error made alike in export and import would
// still be noticed.
TEST_F(VswapPagesTest, ExportedWallOrSpriteReimportsWithTheSamePaletteIndexes) {
    const std::vector<std::uint32_t> palette = G->Palette->Rgb();
    for (const RoundTrip& c : {RoundTrip{"Tab_Walls", kChunkWall, "Image3", 5, 9},
                               RoundTrip{"Tab_Sprites", kChunkSprite, "Image4", 50, 3}}) {
        SCOPED_TRACE(c.tab);
        // The import of the previous round leaves the changed flag set, and the check after the
        // export needs it to start out false.
        G->SetChanged(false);
        ShowGraphicsTab(c.tab);
        auto* scroll = Child<QScrollBar>("ScrollBar1");
        scroll->setValue(c.from);
        const EChunk* source = Manager->Vswap.CurrentChunk(c.kind);
        ASSERT_NE(source, nullptr);
        // Kept as a copy, since it is compared both with the file and with the chunk that later
        // receives the import.
        const Bytes exported = Pixels(*source);
        EXPECT_EQ(Text("Label9"), QString::number(source->index));

        // The view shows every pixel as a 5 by 5 square in its game colour.
        const QImage shown = Child<QLabel>(c.view)->pixmap().toImage();
        ASSERT_EQ(shown.size(), QSize(320, 320));
        // Testing two opposite corners of each square is enough to catch a wrong scale or offset.
        // Pixel 63 covers 315 to 319, the last column and row of the 320.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (auto [dx, dy] : {std::pair{0, 0}, std::pair{4, 4}})
                    ASSERT_EQ(shown.pixel(x * 5 + dx, y * 5 + dy), palette[source->Pixel(x, y)]) << x << "," << y;

        const fs::path chosen = files.path() / (std::string(c.tab) + "-export");  // no extension typed
        Answer(chosen);
        Click("BtExportBmp");
        ASSERT_EQ(dialogs.sink.shown.size(), 1u);
        EXPECT_EQ(dialogs.sink.shown[0].kind, platform::FileDialogKind::Save);
        EXPECT_EQ(dialogs.sink.shown[0].title, "Export graphics");
        EXPECT_EQ(dialogs.sink.shown[0].filter, "256-color Bitmaps (*.bmp)|*.bmp");
        fs::path written = chosen;
        // Appends to the file name itself, where `/=` would start a new path component. The
        // extension is in capitals, which matters on a file system that tells case apart.
        written += ".BMP";
        const Bytes bmp = ReadBytes(written);
        // Stops here if the file is missing or short, because the reads below index it without
        // further checks.
        ASSERT_GE(bmp.size(), 54u + 1024 + 4096);
        // Byte 28 of the header is the number of bits per pixel.
        EXPECT_EQ(bmp[28], 8);
        for (int i = 0; i < 256; ++i)  // the colour table is the game palette (BGR0)
            ASSERT_EQ(qRgb(bmp[54 + 4 * i + 2], bmp[54 + 4 * i + 1], bmp[54 + 4 * i]),
                      palette[static_cast<std::size_t>(i)])
                << i;
        EXPECT_EQ(BmpIndexes(bmp), exported);
        // An export must not mark the file as changed; this also makes the opposite check after
        // the import meaningful.
        EXPECT_FALSE(G->VswapChanged());

        scroll->setValue(c.to);
        EChunk* target = Manager->Vswap.CurrentChunk(c.kind);
        // If both positions held the same picture, an import that did nothing would pass.
        ASSERT_NE(Pixels(*target), exported);
        Answer(written);
        Click("BtImportBmp");
        ASSERT_EQ(dialogs.sink.shown.size(), 1u);
        EXPECT_EQ(dialogs.sink.shown[0].kind, platform::FileDialogKind::Open);
        EXPECT_EQ(dialogs.sink.shown[0].title, "Import graphics");
        EXPECT_EQ(Pixels(*target), exported);
        EXPECT_TRUE(G->VswapChanged());
        EXPECT_TRUE(window->Action("Save_all")->isEnabled());
        // Point (2, 2) is the middle of the first 5 by 5 square, so it shows pixel 0 of the
        // imported image.
        EXPECT_EQ(Child<QLabel>(c.view)->pixmap().toImage().pixel(2, 2), palette[exported[0]]);
        if (c.kind == kChunkSprite) {  // compiled at once: the stored sprite decodes to the image
            // Decoding works on a copy, so the chunk in the list keeps the pixels that the import
            // gave it.
            EChunk decoded = *target;
            decoded.UpdateBitmap();
            EXPECT_EQ(Pixels(decoded), exported);
        }
    }
    EXPECT_TRUE(messages.sink.shown.empty());
}

// Imports one pattern from two files that differ in row order and colour table, on both tabs. All
// four rounds must end with the same indexes, so neither the table nor the storage order may leak
// into the result.
TEST_F(VswapPagesTest, ImportTakesPixelValuesAsGameIndexesTopRowFirstWhateverTheFile) {
    // A pattern that tells rows and columns apart, framed by transparent pixels so that the
    // sprite compiles within its limit.
    const auto pattern = [](int x, int y) { return y < 8 || x < 16 || x >= 48 ? 255 : (x * 3 + y * 5) % 250; };
    Bytes expected(4096);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            expected[static_cast<std::size_t>(y * 64 + x)] = static_cast<std::uint8_t>(pattern(x, y));
    const fs::path bottomUp = files.path() / "bottom-up.bmp";
    const fs::path topDown = files.path() / "top-down.bmp";
    WriteIndexedBmp(bottomUp, 64, 64, pattern);
    // Makes sure that this file really is stored bottom first; otherwise both files would test the
    // same row order.
    ASSERT_GT(static_cast<std::int32_t>(Le32(ReadBytes(bottomUp), 22)), 0);
    WriteTopDownBmp(topDown, pattern);
    for (const char* tab : {"Tab_Walls", "Tab_Sprites"}) {
        for (const fs::path& file : {bottomUp, topDown}) {
            SCOPED_TRACE(std::string(tab) + " " + file.filename().string());
            ShowGraphicsTab(tab);
            Child<QScrollBar>("ScrollBar1")->setValue(1);
            // The tab name is a C string, so one side is made a std::string; comparing two plain
            // pointers would compare addresses.
            EChunk* chunk = Manager->Vswap.CurrentChunk(tab == std::string("Tab_Walls") ? kChunkWall : kChunkSprite);
            // Each file on a tab goes into the same chunk and should give the same picture.
            // Blanking it first keeps the result of the first file from passing for that of the
            // second.
            chunk->Pixels().fill(0);
            messages.sink.shown.clear();
            messages.sink.Script({platform::MsgResult::No});  // the inverted greys: keep the indexes
            Answer(file);
            Click("BtImportBmp");
            EXPECT_EQ(Pixels(*chunk), expected);
            const QImage shown =
                Child<QLabel>(tab == std::string("Tab_Walls") ? "Image3" : "Image4")->pixmap().toImage();
            // Picture pixel (20, 30) is drawn around point (102, 152). Its index is 20 * 3 + 30 *
            // 5 = 210, looked up in the game palette and not in the file's table.
            EXPECT_EQ(shown.pixel(5 * 20 + 2, 5 * 30 + 2),
                      G->Palette->Rgb()[static_cast<std::size_t>(pattern(20, 30))]);
            // Only the file whose table is not the game palette asks.
            ASSERT_EQ(messages.sink.shown.size(), file == topDown ? 1u : 0u);
            if (file == topDown) {
                EXPECT_EQ(messages.sink.shown[0].text, kColourTableQuestion);
            }
        }
    }
}

TEST_F(VswapPagesTest, TransparentSpritePixelsShowInTheColourOfIndex255) {
    ShowGraphicsTab("Tab_Sprites");
    Child<QScrollBar>("ScrollBar1")->setValue(50);
    const EChunk* sprite = Manager->Vswap.CurrentChunk(kChunkSprite);
    // The test means nothing unless this sprite's corner is transparent, so that is made certain
    // first.
    ASSERT_EQ(sprite->Pixel(0, 0), kTransparent);
    const QRgb colour255 = G->Palette->Rgb()[255];
    EXPECT_EQ(Child<QLabel>("Image4")->pixmap().toImage().pixel(1, 1), colour255);
    // Guards the comparison above: if entries 0 and 255 had the same colour, it could not tell
    // which of them was used.
    EXPECT_NE(colour255, G->Palette->Rgb()[0]);
}

struct Refusal {
    // Also becomes the name of the temporary file, so it must be unique and valid as a file name.
    const char* name;
    const char* tab;
    std::function<void(const fs::path&)> make;
    // Null means that no message is expected and the conversion preview should open instead.
    const char* text;
    const char* title;
};

// Takes a snapshot of the chunk, its stored data and the picture on screen, offers a file that
// ends in a message or a cancelled preview, and then requires all three to be as before.
TEST_F(VswapPagesTest, RefusedBitmapsShowTheirMessageAndChangeNothing) {
    const std::vector<Refusal> cases = {
        // Files that do not fit the 8-bit rules open the conversion preview, here cancelled.
        {"24-bit wall", "Tab_Walls", [](const fs::path& f) { WriteTrueColourBmp(f, 64, 64); }, nullptr, nullptr},
        {"24-bit wall of the wrong size", "Tab_Walls", [](const fs::path& f) { WriteTrueColourBmp(f, 64, 65); },
         nullptr, nullptr},
        {"24-bit sprite", "Tab_Sprites", [](const fs::path& f) { WriteTrueColourBmp(f, 64, 64); }, nullptr, nullptr},
        {"64x65 wall", "Tab_Walls", [](const fs::path& f) { WriteIndexedBmp(f, 64, 65, [](int, int) { return 7; }); },
         nullptr, nullptr},
        {"65x64 sprite", "Tab_Sprites",
         [](const fs::path& f) { WriteIndexedBmp(f, 65, 64, [](int x, int) { return x; }); }, nullptr, nullptr},
        {"opaque sprite beyond 4096 bytes", "Tab_Sprites",
         [](const fs::path& f) { WriteIndexedBmp(f, 64, 64, [](int, int) { return 12; }); }, kSpriteBuildText,
         kSpriteBuildTitle},
        {"not a bitmap", "Tab_Walls", [](const fs::path& f) { std::ofstream(f) << "not a picture"; },
         kBmpUnreadableText, kBmpErrorTitle},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        ShowGraphicsTab(c.tab);
        Child<QScrollBar>("ScrollBar1")->setValue(4);
        const EChunk* chunk = Manager->Vswap.CurrentChunk(c.tab == std::string("Tab_Walls") ? kChunkWall
                                                                                            : kChunkSprite);
        const Bytes pixels = Pixels(*chunk);
        // Compared apart from the pixels, because a sprite's stored data is a compiled form that
        // could change while the decoded picture stays the same.
        const Bytes data = chunk->data;
        const QImage shown = Child<QLabel>(c.tab == std::string("Tab_Walls") ? "Image3" : "Image4")->pixmap().toImage();
        const fs::path file = files.path() / (std::string(c.name) + ".bmp");
        c.make(file);
        messages.sink.shown.clear();
        G->SetChanged(false);
        Answer(file);
        // The preview is modal and holds up the click until it closes, so the handler that rejects
        // it is set beforehand. The flag proves that the preview really appeared.
        bool previewed = false;
        if (!c.text)
            WhenModal<TImagePreview>([&](TImagePreview* preview) {
                previewed = true;
                preview->reject();
            });
        Click("BtImportBmp");
        if (c.text) {
            ASSERT_EQ(messages.sink.shown.size(), 1u);
            EXPECT_EQ(messages.sink.shown[0].text, c.text);
            EXPECT_EQ(messages.sink.shown[0].title, c.title);
            EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
        } else {
            EXPECT_TRUE(previewed);
            EXPECT_TRUE(messages.sink.shown.empty());
        }
        EXPECT_EQ(Pixels(*chunk), pixels);
        EXPECT_EQ(chunk->data, data);
        EXPECT_EQ(Child<QLabel>(c.tab == std::string("Tab_Walls") ? "Image3" : "Image4")->pixmap().toImage(), shown);
        EXPECT_FALSE(G->VswapChanged());
    }
    // Cancelling the dialog ends the import quietly.
    messages.sink.shown.clear();
    // With no file chosen, exactly one dialog appears and nothing else happens: no message and no
    // changed flag.
    Answer(std::nullopt);
    Click("BtImportBmp");
    EXPECT_EQ(dialogs.sink.shown.size(), 1u);
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_FALSE(G->VswapChanged());
}

// Two neighbouring wall images share one map ID, which is index / 2 + 1 in whole numbers: indexes
// 0 and 1 give 1, and index 2 gives 2.
TEST_F(VswapPagesTest, WallTabShowsIndexAndMapIdAndOnlyWallsShowTheDoorSetting) {
    ShowGraphicsTab("Tab_Walls");
    auto* scroll = Child<QScrollBar>("ScrollBar1");
    EXPECT_EQ(scroll->minimum(), 0);
    EXPECT_EQ(scroll->maximum(), G->WallMax);
    // Positions count from 0, so the maximum is one less than the length of the list.
    EXPECT_EQ(G->WallMax, static_cast<int>(Manager->Vswap.WallList.size()) - 1);
    for (auto [position, mapId] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 2}}) {
        scroll->setValue(position);
        ASSERT_EQ(Manager->Vswap.WallList[static_cast<std::size_t>(position)]->index, position);
        EXPECT_EQ(Text("Label9"), QString::number(position));
        EXPECT_EQ(Text("Label24"), QString::number(mapId));
    }
    // Past the empty pages inside the wall range the index is the page's own number.
    scroll->setValue(G->WallMax);
    // Taken from the chunk and not from the scroll position, since the two part ways once empty
    // pages have been passed over.
    const int last = Manager->Vswap.WallList.back()->index;
    EXPECT_EQ(Text("Label9"), QString::number(last));
    EXPECT_EQ(Text("Label24"), QString::number(last / 2 + 1));

    EXPECT_EQ(Text("Label23"), "MAP-ID (Walls only):");
    auto* doors = Child<QSpinBox>("UpDown1");
    EXPECT_EQ(doors->value(), 8);
    EXPECT_EQ(doors->minimum(), 8);
    EXPECT_NE(doors->findChild<QWidget*>("Edit2"), nullptr);
    for (const char* name : {"Label21", "Label22", "Label23", "Label24", "UpDown1"})
        EXPECT_TRUE(Child<QWidget>(name)->isVisible()) << name;
    ShowGraphicsTab("Tab_Sprites");
    for (const char* name : {"Label21", "Label22", "Label23", "Label24", "UpDown1"})
        EXPECT_FALSE(Child<QWidget>(name)->isVisible()) << name;
    EXPECT_EQ(scroll->maximum(), G->SpriteMax);

    // Each tab keeps its own position.
    scroll->setValue(7);
    ShowGraphicsTab("Tab_Walls");
    EXPECT_EQ(scroll->value(), G->WallMax);
    ShowGraphicsTab("Tab_Sprites");
    EXPECT_EQ(scroll->value(), 7);
    // The scroll bar is shared between the tabs, so each position is kept in G and put back when
    // its tab is shown.
    EXPECT_EQ(G->SpriteIndex, 7);
}

// Holding an arrow key on the scroll bar browses: Right and Down forward, Left and Up back.
TEST_F(VswapPagesTest, ArrowKeysOnTheScrollBarStepThroughTheItems) {
    ShowGraphicsTab("Tab_Sprites");
    auto* scroll = Child<QScrollBar>("ScrollBar1");
    scroll->setValue(0);
    scroll->setFocus();
    struct Step {
        Qt::Key key;
        int position;
    };
    // The steps mix both axes to show that they move the same position. The last Left is pressed
    // at 0 and must stay there instead of wrapping or going negative.
    for (const Step& step :
         {Step{Qt::Key_Right, 1}, Step{Qt::Key_Right, 2}, Step{Qt::Key_Left, 1}, Step{Qt::Key_Down, 2},
          Step{Qt::Key_Up, 1}, Step{Qt::Key_Left, 0}, Step{Qt::Key_Left, 0}}) {
        QTest::keyClick(scroll, step.key);
        EXPECT_EQ(G->SpriteIndex, step.position) << step.key;
        EXPECT_EQ(Text("Label9"),
                  QString::number(Manager->Vswap.SpriteList[static_cast<std::size_t>(step.position)]->index));
    }
    // The number keeps its place however long it is, and shows whole.
    const QRect place = Child<QLabel>("Label9")->geometry();
    // The last sprite has the longest number. Its label must keep the geometry recorded at an
    // early position and still have room for the whole text.
    scroll->setValue(G->SpriteMax);
    QLabel* number = Child<QLabel>("Label9");
    EXPECT_EQ(number->geometry(), place);
    EXPECT_GE(number->contentsRect().width(), number->fontMetrics().horizontalAdvance(number->text()));
    EXPECT_GE(number->contentsRect().height(), number->fontMetrics().height());
}

// The bar itself moves to 6, but position and label stay at 3 because another page is in front.
// Returning to the tab then sets the bar back to 3.
TEST_F(VswapPagesTest, ScrollingWhileTheGraphicsPageIsNotActiveChangesNothing) {
    ShowGraphicsTab("Tab_Walls");
    auto* scroll = Child<QScrollBar>("ScrollBar1");
    scroll->setValue(3);
    const QString shown = Text("Label9");
    ShowSoundPage();
    scroll->setValue(6);
    EXPECT_EQ(G->WallIndex, 3);
    EXPECT_EQ(Text("Label9"), shown);
    ShowGraphicsTab("Tab_Walls");
    EXPECT_EQ(scroll->value(), 3);
}

TEST_F(VswapPagesTest, AddNewObjectAsksTheExpertWarningOnceThenAddsWallsAndSprites) {
    ShowGraphicsTab("Tab_Walls");
    const std::size_t walls = Manager->Vswap.WallList.size();
    const int wallCount = Manager->Vswap.WallCount;
    // The number of door images at the end of the wall list; a new pair is inserted ahead of them,
    // so the positions checked below depend on this 8.
    Child<QSpinBox>("UpDown1")->setValue(8);

    // The warning is modal and blocks the click, so the answer has to be arranged first. Button2
    // declines, and the checks after the click show that nothing was added or remembered.
    WhenModal<TMegaWarning>([](TMegaWarning* w) { QTest::mouseClick(w->Button2, Qt::LeftButton); });
    Click("BitBtn4");
    EXPECT_EQ(Manager->Vswap.WallList.size(), walls);
    EXPECT_FALSE(G->VswapChanged());
    EXPECT_FALSE(G->VgaRebuildConfirmed);

    QString text;
    // The text is copied out while the dialog is open, because the widget need not exist any more
    // once the click returns.
    WhenModal<TMegaWarning>([&text](TMegaWarning* w) {
        text = w->Memo1->toPlainText();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    Click("BitBtn4");
    // Walls are added in pairs, two images to one map ID, whereas the sprite further down is added
    // singly.
    ASSERT_EQ(Manager->Vswap.WallList.size(), walls + 2);
    EXPECT_TRUE(G->VswapChanged());
    EXPECT_TRUE(text.startsWith("You want to add a new item to the VSWAP file.")) << text.toStdString();
    EXPECT_TRUE(G->VswapAddConfirmed);
    EXPECT_FALSE(G->VgaRebuildConfirmed) << "VGAGRAPH keeps the order it was read in";
    // The new pair stands before the 8 door images and is shown.
    const auto& added = Manager->Vswap.WallList[walls + 2 - 8 - 2];
    // The first new image takes the index that the first door image had before. The index is based
    // on the old WallCount, while the list position above comes from the old list length.
    EXPECT_EQ(added->index, wallCount - 8);
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkWall), added.get());
    EXPECT_EQ(Text("Label9"), QString::number(wallCount - 8));
    EXPECT_EQ(Text("Label24"), QString::number((wallCount - 8) / 2 + 1));
    auto* scroll = Child<QScrollBar>("ScrollBar1");
    EXPECT_EQ(scroll->maximum(), G->WallMax);
    EXPECT_EQ(scroll->value(), G->WallIndex);

    // Confirmed once: the sprite is added without asking (a dialog would be closed and noticed).
    ShowGraphicsTab("Tab_Sprites");
    const std::size_t sprites = Manager->Vswap.SpriteList.size();
    // The timer is started before the click. If a dialog did open, its own event loop would run
    // the timer, which closes it, so the test fails instead of hanging.
    bool asked = false;
    QTimer::singleShot(300, [&asked] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    Click("BitBtn4");
    // Longer than the 300 ms of the timer, so that it has fired before `asked` is read and before
    // that variable goes out of scope.
    QTest::qWait(350);
    EXPECT_FALSE(asked);
    ASSERT_EQ(Manager->Vswap.SpriteList.size(), sprites + 1);
    // A sprite goes to the end of the list, so its position equals the old length.
    EXPECT_EQ(G->SpriteIndex, static_cast<int>(sprites));
    EXPECT_EQ(scroll->value(), G->SpriteIndex);
    EXPECT_EQ(Text("Label9"), QString::number(Manager->Vswap.SpriteList.back()->index));
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(VswapPagesTest, ImagesTabShowsItsNoteWithoutWallControls) {
    ShowGraphicsTab("Tab_VGAGraph");
    EXPECT_TRUE(Child<QLabel>("Label42")->isVisible());
    EXPECT_TRUE(Text("Label42").startsWith("Please note that for IMAGES, the INDEX indicates the chunk-ID"));
    for (const char* name : {"Label21", "Label22", "Label23", "Label24", "UpDown1"})
        EXPECT_FALSE(Child<QWidget>(name)->isVisible()) << name;
    for (const char* name : {"BtExportBmp", "BtImportBmp", "BitBtn4"})
        EXPECT_TRUE(Child<QWidget>(name)->isEnabled()) << name;
    ShowGraphicsTab("Tab_Walls");
    for (const char* name : {"BtExportBmp", "BtImportBmp", "BitBtn4"})
        EXPECT_TRUE(Child<QWidget>(name)->isEnabled()) << name;
}

TEST_F(VswapPagesTest, HelpButtonsOpenTheirPages) {
    for (auto [show, button, page] :
         {std::tuple{"walls", "BtHelpBMP", "graphics.html"}, std::tuple{"sounds", "BtHelpWAV", "sounds.html"}}) {
        // Both sides of the loop are C strings, so one is made a std::string to compare the text
        // and not the address.
        if (show == std::string("walls"))
            ShowGraphicsTab("Tab_Walls");
        else
            ShowSoundPage();
        Click(button);
        EXPECT_TRUE(HelpViewer->isVisible());
        EXPECT_EQ(HelpViewer->Browser()->source().fileName(), page);
        // Closed again so that the visibility check of the second round cannot be met by the
        // window left from the first.
        HelpViewer->close();
    }
}

TEST_F(VswapPagesTest, ExportToAPlaceThatCannotBeWrittenSaysSo) {
    // A path below a regular file cannot be created by anyone, whatever rights the test runs with,
    // which makes the failure certain.
    std::ofstream(files.path() / "plain") << "a file, not a folder";
    ShowGraphicsTab("Tab_Walls");
    Answer(files.path() / "plain" / "wall.bmp");
    Click("BtExportBmp");
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].title, "Error");
    EXPECT_NE(messages.sink.shown[0].text.find("wall.bmp"), std::string::npos);
    ShowSoundPage();
    Answer(files.path() / "plain" / "sound.wav");
    Click("BtExportWav");
    // The list is not emptied in between, so the second message is entry 1.
    ASSERT_EQ(messages.sink.shown.size(), 2u);
    EXPECT_EQ(messages.sink.shown[1].text, kWavExportFailedText);
    EXPECT_EQ(messages.sink.shown[1].title, "Error");
}

// ---- Digitized sounds -------------------------------------------------------------------

TEST_F(VswapPagesTest, PlayDigitizedHandsExactlyTheSoundsBytesInTheFixedFormat) {
    // The output is opened when the first sound is played, and the bytes it gets are compared with
    // the stored chunk. That shows that nothing is converted, cut or padded on the way.
    EXPECT_TRUE(audio.opened.empty()) << "starting the editor opens no sound output";
    ShowSoundPage();
    auto* scroll = Child<QScrollBar>("ScrollBar2");
    EXPECT_EQ(scroll->maximum(), G->SoundMax);
    scroll->setValue(2);
    EXPECT_EQ(Text("Label11"), QString::number(Manager->Vswap.DigiList[2]->index));
    EXPECT_TRUE(audio.played.empty());  // no autoplay while the box is unchecked

    Click("BtPlaySnd");
    ASSERT_EQ(audio.opened.size(), 1u);  // one player, made at the first sound
    EXPECT_EQ(audio.opened[0], (platform::PcmFormat{6896, 1, 8, true}));
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0], Manager->Vswap.DigiList[2]->data);
    EXPECT_GT(audio.stopsBeforeLastPlay, 0);  // the previous sound is stopped first
    Click("BtPlaySnd");
    EXPECT_EQ(audio.played.size(), 2u);
    // The second click plays again through the output already open, so the count of opened outputs
    // stays at one.
    EXPECT_EQ(audio.opened.size(), 1u);
    EXPECT_TRUE(messages.sink.shown.empty());
}

// Moving the bar plays a sound, but a move made by the page itself, on showing it or after adding
// a sound, must stay silent. The count of played sounds stays at two through both.
TEST_F(VswapPagesTest, AutoplayPlaysEachNewPositionButShowingThePageDoesNot) {
    ShowSoundPage();
    auto* check = Child<QCheckBox>("CheckBox8");
    EXPECT_FALSE(check->isChecked());
    // Clicks near the left edge, where the box is drawn; the middle of a wide check box can lie
    // beyond its label, where a click has no effect.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    ASSERT_TRUE(check->isChecked());
    auto* scroll = Child<QScrollBar>("ScrollBar2");
    scroll->setValue(4);
    // One step on from position 4 gives 5, so both a set value and a user's step are covered.
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(audio.played.size(), 2u);
    EXPECT_EQ(audio.played[0], Manager->Vswap.DigiList[4]->data);
    EXPECT_EQ(audio.played[1], Manager->Vswap.DigiList[5]->data);
    EXPECT_EQ(G->SoundIndex, 5);

    ShowGraphicsTab("Tab_Walls");
    ShowSoundPage();
    EXPECT_EQ(audio.played.size(), 2u);
    EXPECT_EQ(scroll->value(), 5);
    // Adding a sound shows the page again at the new sound: the bar moves, nothing plays.
    Click("BitBtn5");
    EXPECT_EQ(scroll->value(), G->SoundMax);
    EXPECT_EQ(audio.played.size(), 2u);
}

struct WavCase {
    const char* name;
    // The length of the sample data in bytes, not in samples: 1000 bytes are 500 samples in 16-bit
    // mono.
    std::size_t bytes;
    std::uint32_t rate;
    std::uint16_t channels, bits;
    bool accepted;          // as it stands
    std::size_t converted;  // else the samples of its conversion; 0: refused
};

// Each case ends in one of three ways: stored as it stands and played, stored after a confirmed
// conversion, or refused with a message. The limit of 65535 is the largest 16-bit length, tested
// on both sides.
TEST_F(VswapPagesTest, ImportWavTakesAtMost65535BytesOfTheFixedFormat) {
    // The expected lengths follow from the format: 1000 samples at 11025 Hz become 1000 * 6896 /
    // 11025 = 625 at the game's rate, rounded down. At 16 bits or in stereo, two bytes make one
    // result sample, so 1000 become 500.
    const std::vector<WavCase> cases = {
        {"65535 bytes", 65535, 6896, 1, 8, true, 0}, {"65536 bytes", 65536, 6896, 1, 8, false, 0},
        {"11025 Hz", 1000, 11025, 1, 8, false, 625}, {"16-bit", 1000, 6896, 1, 16, false, 500},
        {"stereo", 1000, 6896, 2, 8, false, 500},
    };
    ShowSoundPage();
    Child<QScrollBar>("ScrollBar2")->setValue(1);
    EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because the cases share one sound and an earlier import has
        // already replaced its data.
        const Bytes before = sound->data;
        const Bytes samples = Ramp(c.bytes);
        const fs::path file = files.path() / (std::string(c.name) + ".wav");
        WriteWav(file, samples, c.rate, c.channels, c.bits);
        messages.sink.shown.clear();
        audio.played.clear();
        G->SetChanged(false);
        Answer(file);
        // Previews are expected just for the convertible cases, so the accepting handler is set up
        // for those alone and must be in place before the click.
        bool previewed = false;
        if (c.converted)
            WhenModal<TSoundPreview>([&](TSoundPreview* preview) {
                previewed = true;
                preview->accept();
            });
        Click("BtImportWav");
        ASSERT_EQ(dialogs.sink.shown.size(), 1u);
        EXPECT_EQ(dialogs.sink.shown[0].title, "Import a WAV file");
        EXPECT_EQ(dialogs.sink.shown[0].filter,
                  "Sound files|*.wav;*.flac;*.ogg;*.oga;*.aiff;*.aif;*.au;*.voc|PCM-Wave files (*.WAV)|*.wav|All "
                  "files|*");
        if (c.converted) {
            EXPECT_TRUE(previewed);
            EXPECT_TRUE(messages.sink.shown.empty());
            EXPECT_EQ(sound->data.size(), c.converted);
            EXPECT_TRUE(G->VswapChanged());
        } else if (c.accepted) {
            EXPECT_TRUE(messages.sink.shown.empty());
            EXPECT_EQ(sound->data, samples);
            EXPECT_EQ(sound->length, c.bytes);
            EXPECT_TRUE(G->VswapChanged());
            ASSERT_EQ(audio.played.size(), 1u);  // played at once
            EXPECT_EQ(audio.played[0], samples);
        } else {
            ASSERT_EQ(messages.sink.shown.size(), 1u);
            // The text is built from the length of the rejected sound, here 65536.
            EXPECT_EQ(messages.sink.shown[0].text, SoundTooLongText(c.bytes));
            EXPECT_EQ(messages.sink.shown[0].title, "Error");
            EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
            EXPECT_EQ(sound->data, before);
            EXPECT_FALSE(G->VswapChanged());
            EXPECT_TRUE(audio.played.empty());
        }
    }
}

// An odd length is the edge case, as the pad byte must be written to the file and then dropped on
// import. Starting from 4097 samples, the sound must come back with 4097 and not 4098.
TEST_F(VswapPagesTest, ExportedOddLengthSoundEndsInOnePadByteAndReimportsUnchanged) {
    ShowSoundPage();
    auto* scroll = Child<QScrollBar>("ScrollBar2");
    scroll->setValue(0);
    const Bytes samples = Ramp(4097);
    WriteWav(files.path() / "odd.wav", samples);
    Answer(files.path() / "odd.wav");
    Click("BtImportWav");
    ASSERT_EQ(Manager->Vswap.CurrentChunk(kChunkSound)->data, samples);

    const fs::path chosen = files.path() / "exported";  // no extension typed
    Answer(chosen);
    Click("BtExportWav");
    ASSERT_EQ(dialogs.sink.shown.size(), 1u);
    EXPECT_EQ(dialogs.sink.shown[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs.sink.shown[0].title, "Export to a WAV file");
    EXPECT_EQ(dialogs.sink.shown[0].filter, "PCM-Wave files (*.WAV)|*.wav");
    const fs::path written = files.path() / "exported.WAV";
    const Bytes wav = ReadBytes(written);
    // The exported file has 56 bytes ahead of the samples, 12 more than the plain header WriteWav
    // makes, so the importer is shown to cope with both layouts.
    ASSERT_EQ(wav.size(), 56u + 4097 + 1);
    // The RIFF length leaves out the first 8 bytes of the file: 4154 - 8 = 4146.
    EXPECT_EQ(Le32(wav, 4), 48u + 4097 + 1);
    // The data length is the real one, without the pad byte; this is what lets the import drop it.
    EXPECT_EQ(Le32(wav, 52), 4097u);
    EXPECT_EQ(Bytes(wav.begin() + 56, wav.end() - 1), samples);
    EXPECT_EQ(wav.back(), 0);

    // Exported from one sound, imported into another: the same bytes.
    scroll->setValue(3);
    Answer(written);
    Click("BtImportWav");
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkSound)->data, samples);
    EXPECT_TRUE(messages.sink.shown.empty());
}

TEST_F(VswapPagesTest, AddNewSoundAppendsAndShowsItWithoutTheExpertWarning) {
    ShowSoundPage();
    const std::size_t sounds = Manager->Vswap.DigiList.size();
    const int lastIndex = Manager->Vswap.DigiList.back()->index;
    Click("BitBtn5");
    ASSERT_EQ(Manager->Vswap.DigiList.size(), sounds + 1);
    EXPECT_FALSE(G->VgaRebuildConfirmed);
    EXPECT_TRUE(G->VswapChanged());
    // The new sound continues the numbering of the last one, while its position is the old length
    // of the list.
    EXPECT_EQ(Text("Label11"), QString::number(lastIndex + 1));
    auto* scroll = Child<QScrollBar>("ScrollBar2");
    EXPECT_EQ(scroll->maximum(), static_cast<int>(sounds));
    EXPECT_EQ(scroll->value(), static_cast<int>(sounds));
    Click("BtPlaySnd");
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0], Manager->Vswap.DigiList.back()->data);
}

// Runs the same page with every attempt to open an output failing, to show that browsing and
// importing do not depend on sound.
class NoSoundDeviceTest : public VswapPagesTest {
protected:
    NoSoundDeviceTest() { audio.present = false; }
};

TEST_F(NoSoundDeviceTest, ThePageWorksSilentlyWithoutAMessage) {
    // Asking for a device makes the attempt to open one; the count of one on the next line
    // includes that failed try.
    EXPECT_FALSE(SoundManager->HasDevice());
    EXPECT_EQ(audio.opened.size(), 1u);
    ShowSoundPage();
    auto* check = Child<QCheckBox>("CheckBox8");
    check->setChecked(true);
    // With autoplay checked, this move tries to play a sound, and that is what brings up the
    // notice on the status bar.
    Child<QScrollBar>("ScrollBar2")->setValue(3);
    EXPECT_EQ(G->SoundIndex, 3);
    EXPECT_EQ(window->StatusBar1->currentMessage(), "No sound output device") << "said on the status bar";
    // Emptied so that a repeated notice after the next click would be seen; the bar must stay
    // empty.
    window->StatusBar1->clearMessage();
    Click("BtPlaySnd");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "") << "said once";
    const Bytes samples = Ramp(301);
    WriteWav(files.path() / "s.wav", samples);
    Answer(files.path() / "s.wav");
    Click("BtImportWav");
    EXPECT_EQ(Manager->Vswap.CurrentChunk(kChunkSound)->data, samples);
    EXPECT_TRUE(messages.sink.shown.empty());
    EXPECT_TRUE(audio.played.empty());
}

// Here the output opens but reports that it does not take the format, which is a case apart from
// having no device at all.
class RefusedFormatTest : public VswapPagesTest {
protected:
    RefusedFormatTest() { audio.formatSupported = false; }
};

// The warning does not stop playback: the bytes are still handed to the output. A second click
// plays without showing the message again.
TEST_F(RefusedFormatTest, IsReportedOnceAndTheDeviceIsKept) {
    EXPECT_TRUE(messages.sink.shown.empty()) << "nothing is said before a sound is played";
    ShowSoundPage();
    Click("BtPlaySnd");
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "Cannot set output wave format!");
    EXPECT_EQ(messages.sink.shown[0].title, "DirectSound error");
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Error);
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0], Manager->Vswap.DigiList[0]->data);
    Click("BtPlaySnd");
    EXPECT_EQ(messages.sink.shown.size(), 1u);
}

// scripts/test.sh runs it where no sound server answers and sets QUORVIK_REQUIRE_NO_AUDIO_DEVICE,
// so that a device found there fails the test instead of skipping it.
TEST(QtAudioOutput, WithoutAnOutputDeviceThereIsNoPlayer) {
    // The test needs a machine without sound output. Elsewhere it is skipped, unless the
    // environment variable promises that there is none, in which case a device found is an error.
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        if (qEnvironmentVariableIsSet("QUORVIK_REQUIRE_NO_AUDIO_DEVICE"))
            FAIL() << "a sound output device was found where there is none: "
                   << QMediaDevices::defaultAudioOutput().description().toStdString();
        GTEST_SKIP() << "this machine has a sound output device";
    }
    // An empty factory selects the platform's own output, whatever an earlier test in this process
    // had installed.
    platform::SetAudioOutputFactory({});
    EXPECT_EQ(platform::OpenAudioOutput(DigitizedSoundFormat()), nullptr);
}

// Needs an output device, e.g. a PulseAudio null sink (scripts/test.sh starts one when it can).
TEST(QtAudioOutput, PlaysEachSoundOnceToItsEnd) {
    if (QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "no sound output device";
    platform::SetAudioOutputFactory({});
    const auto output = platform::OpenAudioOutput(DigitizedSoundFormat());
    // Fatal, because the pointer is used from here on.
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->FormatSupported());
    // An empty sound is turned down and must not leave the player in the playing state.
    EXPECT_FALSE(output->Play({}));
    EXPECT_FALSE(output->Playing());

    ASSERT_TRUE(output->Play(Ramp(6896 * 3)));  // three seconds
    // Playback starts asynchronously, so the state is polled while events are processed and not
    // read straight after Play.
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->Playing(); }, 2000));
    // A new sound replaces the one still playing; played once, it ends by itself.
    ASSERT_TRUE(output->Play(Ramp(6896 / 5)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->Playing(); }, 2000));
    // The second sound has 6896 / 5 = 1379 samples, about a fifth of a second. The limit is
    // shorter than the three seconds of the first sound, so a first sound restarted or queued
    // behind it would run past the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !output->Playing(); }, 2500));
    // Stopping after the sound has ended by itself must be harmless and leave the player idle.
    output->Stop();
    EXPECT_FALSE(output->Playing());
}
