// SPDX-License-Identifier: GPL-3.0-or-later
// The VGA pages through their widgets with the shareware data: the "Images" tab, the "Fonts",
// "Endscreens", "Endart/ReadThis!" and "Demos" pages, the layout editor, the chunk lister, and
// what a save writes after their edits.
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextLayout>
#include <map>
#include <optional>

#include "UiTestSupport.h"
#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/LineNumberMemo.h"
#include "resources/ChunkBitmaps.h"
#include "resources/EndScreen.h"
#include "support/RunCommand.h"
#include "support/VgaTestData.h"
#include "ui/ImportPreviews.h"
#include "ui/PageSupport.h"
#include "ui/TChunksLister.h"
#include "ui/THelpViewer.h"
#include "ui/TLayoutEditor.h"
#include "ui/TMegaWarning.h"

namespace {

// Each test starts with the main window connected to a scratch copy of the shareware, works
// through named widgets and actions, and compares what is shown with the lists in Manager->Vga and
// the change flags in G. A file dialog or modal window gets its answer scripted before the click
// that opens it. Tests that save then close the window and read the game folder again, with
// VgaFileSet or the command line tool. Picture index and chunk number differ by 3, because chunks
// 0 to 2 hold the picture table and the two fonts.
constexpr int kTitlePicture = 96;  // chunk 99, 320 x 200
constexpr int kChunkOfTitle = 99;

// The four bytes are taken lowest first, so 40 01 00 00 (hex) gives 320. The top byte is made
// unsigned before its shift, since a value of 0x80 or more would otherwise reach the sign bit of
// an int. `b` needs at least `at` + 4 bytes.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The palette indexes of an 8-bit BMP without row padding (a width divisible by 4), top row first.
Bytes BmpIndexes(const Bytes& b, int width, int height) {
    // A BMP stores the start of its pixel data at byte 10 and its height at byte 22. A positive
    // height means that the bottom row comes first, a negative one that the top row does.
    const std::uint32_t offset = Le32(b, 10);
    const bool bottomUp = static_cast<std::int32_t>(Le32(b, 22)) > 0;
    Bytes pixels;
    for (int y = 0; y < height; ++y) {
        // In a bottom-up picture of 320x200, row 0 is the last one stored: it starts 199 * 320 =
        // 63680 bytes after the offset.
        const std::size_t row = offset + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * width;
        pixels.insert(pixels.end(), b.begin() + static_cast<std::ptrdiff_t>(row),
                      b.begin() + static_cast<std::ptrdiff_t>(row + width));
    }
    return pixels;
}

// The lines of a text, each without its "\r\n"; a line end other than "\r\n" fails the test.
std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // "a\r\n\r\nb\r\n" gives "a", "" and "b", and an empty text gives no lines. If the last
        // line has no end, the expectation fails but the rest is still taken as a line, and `at`
        // moves to the end of the text so that the loop stops.
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "the text ends without \\r\\n";
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        lines.push_back(line);
        at = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Connects the shareware in SetUp and adds scripted file dialogs and a scratch folder to the page
// helpers. Most helpers are public, and Child and Click are made public again, because the
// captureless lambdas of the adder table below call them from outside the class.
class VgaPagesTest : public PageTest {
protected:
    void SetUp() override {
        REQUIRE_SHAREWARE();
        PageTest::SetUp();
        // A failed ASSERT inside PageTest::SetUp returns from that function alone. Without this
        // check the connection would be tried on a window that was not shown or activated.
        if (HasFatalFailure())
            return;
        ConnectShareware();
    }

public:
    using PageTest::Child;
    using PageTest::Click;

    void ShowPage(const char* name) { window->MainPage->setCurrentWidget(Child<QWidget>(name)); }
    // The page and its tab are brought up before the scroll bar moves, and the scroll bar's value
    // is what picks the picture. Qt clamps the value to the bar's range, so an index that is too
    // large lands on the last picture.
    void ShowImages(int index) {
        ShowPage("Graphics");
        Child<QTabWidget>("GraphicsPageControl")->setCurrentWidget(Child<QWidget>("Tab_VGAGraph"));
        Child<QScrollBar>("ScrollBar1")->setValue(index);
    }
    // Answers the next file dialog with `path`, or cancels it.
    void Answer(std::optional<fs::path> path) {
        // An empty optional in the script stands for a cancelled dialog. Clearing the record
        // afterwards is what lets ExpectDialog insist on exactly one dialog since this call.
        dialogs.sink.Script({path ? std::optional<std::string>(path->string()) : std::nullopt});
        dialogs.sink.shown.clear();
    }
    // Belongs after an Answer and the click that opens the dialog. The ASSERT on the count
    // protects the reads of shown[0], but when it fails it leaves this helper only and the calling
    // test goes on.
    void ExpectDialog(platform::FileDialogKind kind, const char* title, const char* filter) {
        ASSERT_EQ(dialogs.sink.shown.size(), 1u);
        EXPECT_EQ(dialogs.sink.shown[0].kind, kind);
        EXPECT_EQ(dialogs.sink.shown[0].title, title);
        EXPECT_EQ(dialogs.sink.shown[0].filter, filter);
    }
    // The next expert warning is answered with its thin "yes" button or its large "no" button.
    static void AnswerWarning(bool yes) {
        // Must be armed before the click that raises the warning, as that click waits in the modal
        // window. The timer keeps polling until a warning appears, so arm it only where one is
        // expected.
        WhenModal<TMegaWarning>(
            [yes](TMegaWarning* w) { QTest::mouseClick(yes ? w->Button1 : w->Button2, Qt::LeftButton); });
    }
    // "Save all", then the window closes and releases the game files.
    void SaveAndClose() {
        ASSERT_TRUE(window->Action("Save_all")->isEnabled());
        window->Action("Save_all")->trigger();
        // The flag is read straight after trigger(), so the save has to be complete by the time
        // the action returns.
        ASSERT_FALSE(G->Changed());
        // From here on `window` is null: Child, Click, Text and Action can no longer be used, and
        // a test can only go on with the files in `game`.
        window.reset();
    }
    // Opens the chunk lister from the Extra menu and runs `body` while it is shown; it is closed
    // with OK afterwards whatever `body` found.
    void WithLister(std::function<void(TChunksLister*)> body) {
        // Shows that the lister really opened. Without it, a menu action that did nothing would
        // skip all the checks in `body` and the test would still pass.
        bool ran = false;
        WhenModal<TChunksLister>([&](TChunksLister* lister) {
            ran = true;
            // An ASSERT that fails in `body` returns from `body` alone, so the OK click below
            // still runs and the modal window does not hold up the test.
            body(lister);
            QTest::mouseClick(lister->BitBtn1, Qt::LeftButton);
        });
        window->Action("ChunksListerAction")->trigger();
        EXPECT_TRUE(ran);
    }
    // Right-clicks row `row` of the list; returns whether "Export binary" and "Import binary"
    // were enabled in the context menu it opened.
    std::pair<bool, bool> RightClick(TChunksLister* lister, int row) {
        // Stays empty until the menu has been seen, which keeps "no menu" apart from a menu with
        // both entries disabled.
        std::optional<std::pair<bool, bool>> states;
        auto* timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
            // WhenModal cannot be used here, because it looks for the active modal widget and an
            // open menu is the active popup instead. Polling by timer also works while the menu
            // runs an event loop of its own.
            if (QApplication::activePopupWidget() == lister->PopupMenu1) {
                timer->stop();
                timer->deleteLater();
                // The two states are read while the menu is open, before close(). The timer is
                // stopped ahead of that, so a later tick cannot handle the menu twice.
                states = {lister->ExportBinary->isEnabled(), lister->ImportBinary->isEnabled()};
                lister->PopupMenu1->close();
            }
        });
        timer->start();
        QTableWidgetItem* item = lister->LV->item(row, 1);
        // A row added a moment ago may not have its final position yet. The wait repeats the
        // scrolling until the centre of the cell lies inside the viewport, where a click can reach
        // it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                lister->LV->scrollToItem(item);  // again once the new rows are laid out
                return lister->LV->viewport()->rect().contains(lister->LV->visualItemRect(item).center());
            },
            2000));
        // Taken only after the wait, since scrolling moves the cell's rectangle.
        const QRect cell = lister->LV->visualItemRect(item);
        // Through the window, as the platform delivers it, so that the press opens the context menu.
        QWidget* viewport = lister->LV->viewport();
        // The rectangle is in viewport coordinates while the event goes to the lister's top-level
        // window, so mapTo adds the offset of the list and its headers.
        QTest::mouseClick(lister->windowHandle(), Qt::RightButton, {}, viewport->mapTo(lister, cell.center()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return states.has_value(); }, 2000)) << "no context menu";
        // The tests trigger ExportBinary and ImportBinary afterwards without naming a row, so this
        // click must have made `row` the current one.
        EXPECT_EQ(lister->LV->currentRow(), row);
        return states.value_or(std::pair{false, false});
    }
    // Hands out a copy, so it has to be called again after a further click. To empty the record, a
    // test clears messages.sink.shown itself.
    std::vector<platform::MessageRecord> Messages() const { return messages.sink.shown; }

protected:
    platform::ScopedFileDialogRecorder dialogs;
    TempDir files;
};

// ---- Images ----------------------------------------------------------------------------------

TEST_F(VgaPagesTest, ImagesTabShowsEachPictureAtItsSizeInTheGameColoursWithItsChunkNumber) {
    ShowImages(0);
    // Picture 0 is chunk 3. The scroll bar's maximum of 143 below stands for 144 pictures, which
    // are chunks 3 to 146.
    EXPECT_EQ(Text("Label9"), "3");
    EXPECT_TRUE(Text("Label42").startsWith("Please note that for IMAGES, the INDEX indicates the chunk-ID"));
    EXPECT_TRUE(Text("Label42").endsWith("(ID->constant mapped in GFXV_WL1.H).")) << "the shareware's header";
    EXPECT_FALSE(Child<QLabel>("Label23")->isVisible()) << "the wall-only controls are hidden";
    EXPECT_EQ(Child<QScrollBar>("ScrollBar1")->maximum(), 143);

    Child<QScrollBar>("ScrollBar1")->setValue(kTitlePicture);
    EXPECT_EQ(Text("Label9"), QString::number(kChunkOfTitle));
    const EVGABmp* picture = Manager->Vga.CurrentPicture();
    ASSERT_NE(picture, nullptr);
    const QImage shown = Child<QLabel>("Image2")->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(320, 200));
    const std::vector<std::uint32_t> palette = G->Palette->Rgb();
    // Samples 29 rows of 107 pixels instead of all 64000. A pixel's index sits at y * 320 + x, so
    // (3, 7) is read from 2243, and the palette turns it into the colour the label must show.
    for (int y = 0; y < 200; y += 7)
        for (int x = 0; x < 320; x += 3)
            ASSERT_EQ(shown.pixel(x, y), palette[picture->pixels[static_cast<std::size_t>(y * 320 + x)]])
                << x << "," << y;

    // A small picture keeps its own size.
    Child<QScrollBar>("ScrollBar1")->setValue(5);
    EXPECT_EQ(Child<QLabel>("Image2")->pixmap().size(),
              QSize(Manager->Vga.CurrentPicture()->width, Manager->Vga.CurrentPicture()->height));

    Click("BtHelpBMP");
    EXPECT_EQ(HelpViewer->Browser()->source().fileName(), "graphics.html");
    EXPECT_EQ(HelpViewer->Browser()->source().fragment(), "images");
    HelpViewer->close();
}

TEST_F(VgaPagesTest, ExportedPictureReimportsWithTheSameIndexesAndSavesAsAnUnchangedGame) {
    ShowImages(kTitlePicture);
    // The pointer is kept across the import further down, so the later checks on `picture` also
    // require the import to fill this same object and not to put a new one in its place.
    EVGABmp* picture = Manager->Vga.CurrentPicture();
    const Bytes original = picture->pixels;
    const fs::path chosen = files.path() / "title";  // no extension typed
    Answer(chosen);
    Click("BtExportBmp");
    ExpectDialog(platform::FileDialogKind::Save, "Export graphics", "256-color Bitmaps (*.bmp)|*.bmp");
    // The name was given without an extension and the export adds ".BMP" in capitals, which
    // matters where file names are case-sensitive.
    const Bytes bmp = ReadBytes(files.path() / "title.BMP");
    // 54 bytes of headers, a colour table of 256 entries with 4 bytes each, and 320 * 200 pixels
    // of one byte.
    ASSERT_GE(bmp.size(), 54u + 1024 + 64000);
    EXPECT_EQ(bmp[28], 8);
    EXPECT_EQ(Le32(bmp, 18), 320u);
    // Colour table entries are stored as blue, green, red and a spare byte. Entry 2 starts at 54 +
    // 8 = 62, so its red is byte 64.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(qRgb(bmp[54 + 4 * i + 2], bmp[54 + 4 * i + 1], bmp[54 + 4 * i]),
                  G->Palette->Rgb()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(BmpIndexes(bmp, 320, 200), original);
    EXPECT_FALSE(G->VgaChanged());

    // Wiping the pixels in memory means that only the import can bring them back. It bypasses the
    // page, so the change flag is still false and must be set by the import itself.
    std::fill(picture->pixels.begin(), picture->pixels.end(), 0);
    Answer(files.path() / "title.BMP");
    Click("BtImportBmp");
    ExpectDialog(platform::FileDialogKind::Open, "Import graphics",
                 "Images|*.png;*.bmp;*.gif;*.jpg;*.jpeg;*.tga;*.tif;*.tiff;*.webp;*.pcx|256-color Bitmaps "
                 "(*.bmp)|*.bmp|"
                 "All files|*");
    EXPECT_EQ(picture->pixels, original);
    EXPECT_TRUE(G->VgaChanged());
    // The middle of the picture, pixel index 100 * 320 + 160 = 32160, shows that the label was
    // redrawn and not just the data replaced.
    EXPECT_EQ(Child<QLabel>("Image2")->pixmap().toImage().pixel(160, 100),
              G->Palette->Rgb()[original[100 * 320 + 160]]);
    EXPECT_TRUE(Messages().empty());
    SaveAndClose();

    // What the save wrote is byte for byte what a save of the untouched game writes.
    TempDir pristine;
    // The reference is a second copy that the command line tool saves again without edits. The
    // written files are compared with that copy, and only the title chunk with the shipped data.
    pristine.CopyFrom(SharewareDir());
    const CommandRun resave = RunCommand(std::string("'") + QUORVIK_CLI + "' resave '" + pristine.path().string() +
                                         "' --families vga");
    ASSERT_EQ(resave.exitCode, 0) << resave.err;
    for (const char* file : {"VGAHEAD.WL1", "VGAGRAPH.WL1"})
        EXPECT_EQ(ReadBytes(game.path() / file), ReadBytes(pristine.path() / file)) << file;
    const VgaFileSet saved(game.path()), shipped(SharewareDir());
    EXPECT_EQ(saved.chunks[kChunkOfTitle], shipped.chunks[kChunkOfTitle]);
}

TEST_F(VgaPagesTest, APictureThatCannotBeDecodedIsNeitherShownNorExportedButCanBeReplaced) {
    // A second connection, to a copy whose title picture claims more bytes than its bits hold.
    window.reset();
    // The old window is released before this line on purpose. Assigning the new one directly would
    // construct the second TForm1 while the first was still alive, and both work with the same G
    // and Manager.
    window = std::make_unique<TForm1>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    TempDir damaged;
    damaged.CopyFrom(SharewareDir());
    const VgaFileSet shipped(SharewareDir());
    Bytes graph = shipped.graph;
    const auto at = static_cast<std::size_t>(shipped.offsets[kChunkOfTitle]);
    // The chunk starts with its unpacked length, lowest byte first: 00 00 01 00 is 0x00010000 =
    // 65536, while a 320x200 picture has 64000. The bytes are overwritten in place, so the file
    // keeps its size and the offsets in VGAHEAD stay valid.
    graph[at] = 0x00, graph[at + 1] = 0x00, graph[at + 2] = 0x01, graph[at + 3] = 0x00;  // 65536
    WriteBytes(damaged.path() / "VGAGRAPH.WL1", graph);
    ASSERT_TRUE(window->ConnectAtStart(damaged.path().string(), false, 0, ""));
    ShowImages(kTitlePicture);
    ASSERT_TRUE(Manager->Vga.CurrentPicture()->IsStored());
    EXPECT_EQ(Text("Label9"), QString::number(kChunkOfTitle));
    EXPECT_TRUE(Child<QLabel>("Image2")->pixmap().isNull());
    EXPECT_TRUE(Text("Image2").contains("could not be read"));
    // No dialog is expected, but scripting one empties the record for the next check. If a dialog
    // did open, it would be given this path, and the check for the file would also notice the
    // export.
    Answer(files.path() / "none.bmp");
    Click("BtExportBmp");
    EXPECT_TRUE(dialogs.sink.shown.empty()) << "no file dialog";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(QString::fromStdString(Messages()[0].text).contains("cannot be shown or exported"));
    EXPECT_FALSE(fs::exists(files.path() / "none.bmp"));

    // The largest x + y is 63 + 39 = 102, so the indexes stay below 200. A width of 64 is
    // divisible by 4 and the file has 8 bits per pixel, so it imports without the conversion
    // preview.
    WriteIndexedBmp(files.path() / "new.bmp", 64, 40, [](int x, int y) { return (x + y) % 200; });
    Answer(files.path() / "new.bmp");
    Click("BtImportBmp");
    EXPECT_FALSE(Manager->Vga.CurrentPicture()->IsStored());
    EXPECT_EQ(Child<QLabel>("Image2")->pixmap().size(), QSize(64, 40));
    EXPECT_TRUE(G->VgaChanged());
}

// `make` writes the file to the path it is given. A null `text` marks a file that opens the
// conversion preview instead of an error message, and `title` is then null too.
struct PictureRefusal {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* text;
    const char* title;
};

// The byte value whose code in the game's tree is the longest: a picture of it alone compresses
// worst.
std::uint8_t WorstCompressedValue() {
    Huffman codec;
    std::size_t worst = 0;
    std::uint8_t value = 0;
    for (int v = 0; v < 256; ++v) {
        // A code of n bits makes this run of 1000 equal bytes about 125 * n bytes long, so the
        // compressed size ranks the values by code length. Among equals the lowest value wins,
        // because only a larger size replaces the worst one.
        const Bytes run(1000, static_cast<std::uint8_t>(v));
        Bytes out;
        const std::size_t size = codec.Compress(run.data(), run.size(), out, Manager->Vga.VgaDict);
        if (size > worst) {
            worst = size;
            value = static_cast<std::uint8_t>(v);
        }
    }
    return value;
}

TEST_F(VgaPagesTest, RefusedPicturesShowTheirMessageAndChangeNothing) {
    const std::uint8_t worst = WorstCompressedValue();
    {
        Huffman codec;
        const Bytes planar(64000, worst);
        Bytes out;
        // Checks the premise of the last case below. With 64000 equal bytes, a code of 8 bits
        // gives 64000 bytes and still fits, while one of 9 bits gives 72000 and goes beyond the
        // limit.
        ASSERT_GT(codec.Compress(planar.data(), planar.size(), out, Manager->Vga.VgaDict), 65535u)
            << "a 320x200 picture of value " << int(worst) << " must compress beyond 64K";
    }
    const std::vector<PictureRefusal> cases = {
        {"321x200", [](const fs::path& f) { WriteIndexedBmp(f, 321, 200, [](int, int) { return 1; }); },
         kPictureSizeText, kBmpErrorTitle},
        {"320x201", [](const fs::path& f) { WriteIndexedBmp(f, 320, 201, [](int, int) { return 1; }); },
         kPictureSizeText, kBmpErrorTitle},
        // Files that do not fit the 8-bit rules open the conversion preview (here cancelled),
        // unless no conversion can make them fit.
        {"24-bit 320x200", [](const fs::path& f) { WriteTrueColourBmp(f, 320, 200); }, nullptr, nullptr},
        {"24-bit 321x200: too large to convert", [](const fs::path& f) { WriteTrueColourBmp(f, 321, 200); },
         kPictureSizeText, kBmpErrorTitle},
        {"a width not divisible by 4",
         [](const fs::path& f) { WriteIndexedBmp(f, 318, 200, [](int, int) { return 1; }); }, nullptr, nullptr},
        {"beyond 64K compressed",
         [worst](const fs::path& f) { WriteIndexedBmp(f, 320, 200, [worst](int, int) { return worst; }); },
         kPicture64KText, kPicture64KTitle},
    };
    ShowImages(kTitlePicture);
    const EVGABmp* picture = Manager->Vga.CurrentPicture();
    const Bytes before = picture->pixels;
    for (const PictureRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder collects messages across the cases, so it is emptied here for the count of
        // one further down to hold.
        messages.sink.shown.clear();
        const fs::path file = files.path() / "refused.bmp";
        c.make(file);
        Answer(file);
        bool previewed = false;
        // Armed only where a preview is due. A timer left waiting would hold a reference to this
        // round's `previewed` after the round had ended.
        if (!c.text)
            WhenModal<TImagePreview>([&](TImagePreview* preview) {
                previewed = true;
                preview->reject();
            });
        Click("BtImportBmp");
        if (c.text) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0].text, c.text);
            EXPECT_EQ(Messages()[0].title, c.title);
            EXPECT_EQ(Messages()[0].icon, platform::MsgIcon::Error);
        } else {
            EXPECT_TRUE(previewed);
            EXPECT_TRUE(Messages().empty());
        }
        // `picture` was fetched before the loop, so one refusal that altered its pixels would also
        // fail the cases after it.
        EXPECT_EQ(picture->pixels, before);
        EXPECT_EQ(picture->width, 320);
        EXPECT_FALSE(G->VgaChanged());
    }
}

TEST_F(VgaPagesTest, AddingAPictureAsksOnceAndShowsTheNewPicture) {
    ShowImages(10);
    // One answer is armed for two clicks. A second warning would find nobody to close it, so the
    // test depends on the first "yes" being remembered in VgaRebuildConfirmed.
    AnswerWarning(true);
    Click("BitBtn4");
    // The 144 shipped pictures plus the new one. It gets index 144, the new end of the scroll bar,
    // and so the label reads 144 + 3 = 147.
    ASSERT_EQ(Manager->Vga.PictureList.size(), 145u);
    EXPECT_EQ(G->PictureIndex, 144);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar1")->maximum(), 144);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar1")->value(), 144);
    EXPECT_EQ(Text("Label9"), "147");
    EXPECT_FALSE(Child<QLabel>("Image2")->pixmap().isNull());
    EXPECT_TRUE(G->VgaChanged());
    EXPECT_TRUE(G->VgaRebuildConfirmed);
    Click("BitBtn4");  // confirmed: no second warning
    EXPECT_EQ(Manager->Vga.PictureList.size(), 146u);
}

// One way to add a chunk, with the list size that would grow. `add` receives the fixture as an
// argument, so its lambdas capture nothing and reach the window only through the fixture's public
// helpers.
struct Adder {
    const char* name;
    std::function<void(VgaPagesTest&)> add;
    std::function<std::size_t()> count;
};

TEST_F(VgaPagesTest, DecliningTheExpertWarningAddsNothing) {
    const std::vector<Adder> adders = {
        {"picture",
         [](VgaPagesTest& t) {
             t.ShowImages(0);
             t.Click("BitBtn4");
         },
         [] { return Manager->Vga.PictureList.size(); }},
        {"end screen",
         [](VgaPagesTest& t) {
             t.ShowPage("Endscreens");
             t.Click("BitBtn17");
         },
         [] { return Manager->Vga.EndScreenList.size(); }},
        {"end-art",
         [](VgaPagesTest& t) {
             t.ShowPage("Endart");
             t.Click("BitBtn19");
         },
         [] { return Manager->Vga.EndArtList.size(); }},
        {"palette", [](VgaPagesTest& t) { t.WithLister([](TChunksLister* l) { l->AddPalette->trigger(); }); },
         [] { return Manager->Vga.PaletteList.size(); }},
        {"text", [](VgaPagesTest& t) { t.WithLister([](TChunksLister* l) { l->AddText->trigger(); }); },
         [] { return Manager->Vga.TextList.size(); }},
    };
    for (const Adder& a : adders) {
        SCOPED_TRACE(a.name);
        const std::size_t before = a.count();
        // Armed anew for each adder, because a "no" must not count as confirmation. If it set
        // VgaRebuildConfirmed, the next adder would go ahead without asking.
        AnswerWarning(false);
        a.add(*this);
        EXPECT_EQ(a.count(), before);
        EXPECT_FALSE(G->VgaChanged());
        EXPECT_FALSE(G->VgaRebuildConfirmed);
    }
    // The list sizes above do not cover the page's own controls, so this makes sure that no entry
    // was added to the combo box either.
    EXPECT_EQ(Child<QComboBox>("ComboBox_Endarts")->count(), 2);
}

// ---- Fonts -----------------------------------------------------------------------------------

TEST_F(VgaPagesTest, FontsShowTheirHeightsAndPreviewsAtTwiceTheirSize) {
    ShowPage("Fonts");
    EXPECT_EQ(Text("LabelFont0Height"), "10");
    EXPECT_EQ(Text("LabelFont1Height"), "13");
    for (const char* name : {"BitBtn10", "BitBtn12"})
        EXPECT_EQ(Child<QPushButton>(name)->text(), "Export to WSF");
    for (const char* name : {"BitBtn11", "BitBtn13"})
        EXPECT_EQ(Child<QPushButton>(name)->text(), "Import from WSF");
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const EFont& font = *Manager->Vga.FontList[static_cast<std::size_t>(slot)];
        // In the preview a glyph takes its width plus one column of space. Two glyphs of width 5
        // and 7 need 6 + 8 = 14 columns, which are 28 pixels at double size.
        int width = 0;
        for (std::uint8_t w : font.width)
            width += w + 1;
        auto* box = Child<PaintBox>(slot == 0 ? "PaintBox_Font0" : "PaintBox_Font1");
        EXPECT_EQ(box->size(), QSize(2 * width, 2 * font.Height()));
        EXPECT_EQ(Child<QScrollArea>(slot == 0 ? "ScrollBoxFont0" : "ScrollBoxFont1")->size(), QSize(361, 65));
        // grab() renders the whole paint box, including the part that lies outside the 361x65
        // scroll area around it.
        const QImage painted = box->grab().toImage();
        const QImage& preview = font.Preview();
        // One preview pixel becomes a block of 2x2, and the check looks at its top left and bottom
        // right corners: preview (3, 1) must appear at (6, 2) and (7, 3). Every third column is
        // enough to keep the test quick.
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); x += 3)
                for (auto [dx, dy] : {std::pair{0, 0}, std::pair{1, 1}})
                    ASSERT_EQ(painted.pixel(2 * x + dx, 2 * y + dy), preview.pixel(x, y)) << x << "," << y;
    }
}

TEST_F(VgaPagesTest, FontExportedToWsfImportsIntoTheOtherFont) {
    ShowPage("Fonts");
    const fs::path chosen = files.path() / "font0";
    Answer(chosen);
    Click("BitBtn10");
    ExpectDialog(platform::FileDialogKind::Save, "Save a WSF font",
                 "Wolfenstein-style Font (*.wsf)|*.wsf|All files (*.*)|*.*");
    Bytes wsf = ReadBytes(files.path() / "font0.wsf");
    ASSERT_GT(wsf.size(), 263u);
    EXPECT_EQ(std::string(wsf.begin(), wsf.begin() + 6), "WSF1.0");
    // Byte 6, right after the six characters of the magic, holds the font's height, the same 10
    // that the page shows for font 0.
    EXPECT_EQ(wsf[6], 10);
    EXPECT_FALSE(G->VgaChanged());

    EFont& font1 = *Manager->Vga.FontList[1];
    // Packed before the import, so the later comparison is with font 0 as it was exported. It
    // covers the whole font, where the height label would only reveal a wrong height.
    const Bytes font0Chunk = Manager->Vga.FontList[0]->PackChunk();
    Answer(files.path() / "font0.wsf");
    Click("BitBtn13");
    ExpectDialog(platform::FileDialogKind::Open, "Open a WSF font",
                 "Wolfenstein-style Font (*.wsf)|*.wsf|All files (*.*)|*.*");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Text("LabelFont1Height"), "10");
    EXPECT_EQ(font1.PackChunk(), font0Chunk) << "font 1 is now font 0";
    EXPECT_EQ(Child<PaintBox>("PaintBox_Font1")->size(), Child<PaintBox>("PaintBox_Font0")->size());
    EXPECT_TRUE(G->VgaChanged());
}

TEST_F(VgaPagesTest, AWsfFileThatCannotBeLoadedLeavesTheFontAndSaysWhy) {
    ShowPage("Fonts");
    Answer(files.path() / "good.wsf");
    Click("BitBtn10");
    const Bytes good = ReadBytes(files.path() / "good.wsf");
    Bytes wrongMagic = good;
    wrongMagic[0] = 'w';
    // Each case spoils the good file in one way only, so the reason in the message can be tied to
    // that one defect.
    const struct {
        const char* name;
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {"262 bytes", Bytes(good.begin(), good.begin() + 262), "262 bytes"},
        {"wrong magic", wrongMagic, "does not begin with \"WSF1.0\""},
        {"cut short", Bytes(good.begin(), good.end() - 1), "ends too early"},
    };
    // The files come from font 0 with a height of 10 and are loaded into font 1 with a height of
    // 13. A load that stopped halfway would therefore show up in the label or in the packed bytes.
    EFont& font = *Manager->Vga.FontList[1];
    const Bytes before = font.PackChunk();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.sink.shown.clear();
        WriteBytes(files.path() / "bad.wsf", c.bytes);
        Answer(files.path() / "bad.wsf");
        Click("BitBtn13");
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].title, "Error importing WSF");
        EXPECT_NE(Messages()[0].text.find(c.reason), std::string::npos) << Messages()[0].text;
        EXPECT_EQ(font.PackChunk(), before);
        EXPECT_EQ(Text("LabelFont1Height"), "13");
        EXPECT_FALSE(G->VgaChanged());
    }
}

// ---- End screens -----------------------------------------------------------------------------

TEST_F(VgaPagesTest, EndScreensArePaintedOneToOneAndExchangedAsScreenDumps) {
    ShowPage("Endscreens");
    auto* screens = Child<QComboBox>("ComboBox_Screens");
    ASSERT_EQ(screens->count(), 2);
    EXPECT_EQ(screens->itemText(0), "Screen 0");
    EXPECT_EQ(screens->itemText(1), "Screen 1");
    EXPECT_EQ(screens->currentIndex(), 0);
    auto* box = Child<PaintBox>("PaintBoxScreen");
    // 80 columns of 8 pixels by 25 rows of 16, which is one pixel on the widget for each pixel of
    // the image.
    EXPECT_EQ(box->size(), QSize(640, 400));
    // Two QImages of different formats do not compare equal, so both sides are converted to RGB32
    // first.
    auto painted = [box] { return box->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto& list = Manager->Vga.EndScreenList;
    EXPECT_EQ(painted(), list[0]->Image().convertToFormat(QImage::Format_RGB32));
    screens->setCurrentIndex(1);
    EXPECT_EQ(G->EndScreenIndex, 1);
    EXPECT_EQ(painted(), list[1]->Image().convertToFormat(QImage::Format_RGB32));

    Answer(files.path() / "screen1");
    Click("BitBtn15");
    ExpectDialog(platform::FileDialogKind::Save, "Export Screen to RSD",
                 "Raw Screen Dump (*.rsd)|*.rsd|All files (*.*)|*.*");
    Bytes dump = ReadBytes(files.path() / "screen1.RSD");
    ASSERT_EQ(dump.size(), 4000u);
    // A cell takes two bytes in the dump, the character first and the attribute second, and 2000
    // cells make up the 4000 bytes. In memory the character is the low byte of the 16-bit cell.
    for (std::size_t i = 0; i < 2000; ++i)
        ASSERT_EQ(dump[2 * i] | (dump[2 * i + 1] << 8), list[1]->cells[i]) << i;

    // A dump of 4001 bytes is refused with the end screen's own message.
    Bytes tooLong = dump;
    tooLong.push_back(0);
    WriteBytes(files.path() / "long.rsd", tooLong);
    Answer(files.path() / "long.rsd");
    Click("BitBtn16");
    ExpectDialog(platform::FileDialogKind::Open, "Import Screen from RSD",
                 "Raw Screen Dump (*.rsd)|*.rsd|All files (*.*)|*.*");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, kScreenFormatErrorText);
    EXPECT_EQ(Messages()[0].icon, platform::MsgIcon::Error);
    EXPECT_FALSE(G->VgaChanged());

    // Into screen 0: its top left cell becomes a white-on-red "X".
    screens->setCurrentIndex(0);
    // 'X' is 0x58 and the attribute 0x4F has background 4 in its high half and foreground 15 in
    // its low half, so the cell reads 0x4F58. The rest of the dump is still screen 1, which is why
    // cell 1 is compared with that screen.
    dump[0] = 'X';
    dump[1] = 0x4F;
    WriteBytes(files.path() / "changed.rsd", dump);
    Answer(files.path() / "changed.rsd");
    Click("BitBtn16");
    EXPECT_EQ(list[0]->cells[0], 0x4F58);
    EXPECT_EQ(list[0]->cells[1], list[1]->cells[1]);
    EXPECT_EQ(painted().pixel(0, 0), qRgb(128, 0, 0)) << "the red background of the new cell";
    EXPECT_TRUE(G->VgaChanged());
}

TEST_F(VgaPagesTest, AnAddedScreenIsSelectedAndShowingThePageAgainSelectsScreen0) {
    ShowPage("Endscreens");
    auto* screens = Child<QComboBox>("ComboBox_Screens");
    // Starting on screen 1 separates the cases: selecting the new screen has to move the index to
    // 2, and coming back to the page has to move it to 0.
    screens->setCurrentIndex(1);
    AnswerWarning(true);
    Click("BitBtn17");
    ASSERT_EQ(screens->count(), 3);
    EXPECT_EQ(screens->itemText(2), "Screen 2");
    EXPECT_EQ(screens->currentIndex(), 2);
    EXPECT_EQ(G->EndScreenIndex, 2);
    const EEndScreen& added = *Manager->Vga.EndScreenList[2];
    // An added screen starts blank: 0x0720 is a space, 0x20, with attribute 0x07, light grey on
    // black.
    for (std::uint16_t cell : added.cells)
        ASSERT_EQ(cell, 0x0720);
    EXPECT_EQ(Child<PaintBox>("PaintBoxScreen")->Picture(), added.Image());
    EXPECT_TRUE(G->VgaChanged());

    // A detour over another page is needed, because selecting the page that is already in front
    // changes nothing and would not show it afresh.
    ShowPage("Demos");
    ShowPage("Endscreens");
    EXPECT_EQ(screens->count(), 3);
    EXPECT_EQ(screens->currentIndex(), 0);
    EXPECT_EQ(G->EndScreenIndex, 0);
    EXPECT_EQ(Child<PaintBox>("PaintBoxScreen")->Picture(), Manager->Vga.EndScreenList[0]->Image());
    // The export must follow the selection too. The dump has to come from screen 0, not from the
    // added screen that was selected before the page was left.
    Answer(files.path() / "first.rsd");
    Click("BitBtn15");
    const Bytes dump = ReadBytes(files.path() / "first.rsd");
    ASSERT_EQ(dump.size(), 4000u);
    EXPECT_EQ(dump[0] | (dump[1] << 8), Manager->Vga.EndScreenList[0]->cells[0]);
}

// ---- End-art and the layout editor ------------------------------------------------------------

TEST_F(VgaPagesTest, EndartShowsTheLayoutInAFixedPitchMemoWithLineNumbersAndTabStops) {
    ShowPage("Endart");
    auto* layouts = Child<QComboBox>("ComboBox_Endarts");
    ASSERT_EQ(layouts->count(), 2);
    EXPECT_EQ(layouts->itemText(0), "Layout 0");
    EXPECT_EQ(layouts->itemText(1), "Layout 1");
    auto* memo = Child<platform::LineNumberMemo>("MemoEndart");
    EXPECT_TRUE(memo->isReadOnly());
    const std::string& text = Manager->Vga.EndArtList[0]->Text();
    // The memo joins lines with "\n" alone, so the expected text is converted below. This makes
    // sure that there are "\r\n" ends to convert, as otherwise the comparison would prove little.
    ASSERT_NE(text.find("\r\n"), std::string::npos);
    EXPECT_EQ(memo->toPlainText().toStdString(), QString::fromLatin1(text.c_str()).replace("\r\n", "\n").toStdString());
    EXPECT_TRUE(memo->font().fixedPitch());
    EXPECT_EQ(memo->font().pixelSize(), 13);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_GT(memo->Gutter()->width(), 0);
    EXPECT_GE(memo->viewport()->x(), memo->Gutter()->width()) << "the text starts right of the gutter";
    // Tab stops are set in pixels, so they are checked against the width of a space in the memo's
    // own font. Eight spaces in is column 9 when columns are counted from 1.
    const qreal column = QFontMetricsF(memo->font()).horizontalAdvance(' ');
    const QList<QTextOption::Tab> tabs = memo->document()->defaultTextOption().tabs();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 8 * column) << "column 9";
    EXPECT_DOUBLE_EQ(tabs[1].position, 16 * column) << "column 17";
    // A tab after one character reaches column 9.
    memo->setPlainText("A\tB");
    const QTextLine line = memo->document()->firstBlock().layout()->lineAt(0);
    ASSERT_TRUE(line.isValid());
    // Cursor position 0 is before the "A" and 2 is after the tab, so the distance is the first tab
    // stop. Half a pixel is allowed for rounding in the text layout.
    EXPECT_NEAR(line.cursorToX(2) - line.cursorToX(0), 8 * column, 0.5);

    // The "A\tB" above went into the widget only, not into the end-art list. Changing the layout
    // has to replace it with the stored text of layout 1.
    layouts->setCurrentIndex(1);
    EXPECT_EQ(G->EndArtIndex, 1);
    EXPECT_EQ(memo->toPlainText().toStdString(),
              QString::fromLatin1(Manager->Vga.EndArtList[1]->Text().c_str()).replace("\r\n", "\n").toStdString());
}

TEST_F(VgaPagesTest, CancellingTheLayoutEditorChangesNothing) {
    ShowPage("Endart");
    const std::string before = Manager->Vga.EndArtList[0]->Text();
    bool shown = false;
    WhenModal<TLayoutEditor>([&](TLayoutEditor* editor) {
        shown = true;
        EXPECT_EQ(editor->windowTitle(), "Layout-Editor");
        EXPECT_FALSE(editor->DCMemo1->isReadOnly());
        EXPECT_EQ(editor->DCMemo1->toPlainText(), Child<platform::LineNumberMemo>("MemoEndart")->toPlainText());
        for (const char* legend : {"^C<hex digit>", "Change text color", "^E [ENTER]", "End of Layout (all pages)",
                                   "^G<y>,<x>,<pic> [ENTER]", "Draw a graphic and push margins", "^P [ENTER]",
                                   "Start new page, MUST be the first command in a layout", "^L<x><y>",
                                   "Locate to a specific spot, x in pixels, y in lines"}) {
            bool found = false;
            // The legends are looked up by their text among all labels of the editor, so neither
            // their names nor their order matter.
            for (QLabel* label : editor->findChildren<QLabel*>())
                found |= label->text() == QString::fromLatin1(legend);
            EXPECT_TRUE(found) << legend;
        }
        QTest::keyClicks(editor->DCMemo1, "typed and thrown away");
        QTest::mouseClick(editor->CancelButton, Qt::LeftButton);
    });
    // Click returns once the modal editor has closed, so `shown` is still in scope whenever the
    // lambda writes to it.
    Click("BitBtn21");
    EXPECT_TRUE(shown);
    EXPECT_EQ(Manager->Vga.EndArtList[0]->Text(), before);
    EXPECT_FALSE(G->VgaChanged());
    EXPECT_FALSE(Child<platform::LineNumberMemo>("MemoEndart")->toPlainText().contains("thrown away"));
}

TEST_F(VgaPagesTest, TheLayoutEditorsOkWithoutEditsKeepsEveryByte) {
    ShowPage("Endart");
    auto* layouts = Child<QComboBox>("ComboBox_Endarts");
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        layouts->setCurrentIndex(i);
        // In the string added below, the letter x ends the escape \xA0. A hex digit such as "a" in
        // its place would be read as part of the number.
        EEndArt& endart = *Manager->Vga.EndArtList[static_cast<std::size_t>(i)];
        // A no-break space, which a plain-text round trip would turn into a space.
        endart.SetText(endart.Text() + "\xA0x\r\n");
        // The text was changed in the list without telling the page, so the memo on the page still
        // shows the old one. The editor must load from the list, or OK would drop the added line.
        const std::string before = endart.Text();
        WhenModal<TLayoutEditor>([](TLayoutEditor* editor) { QTest::mouseClick(editor->OKButton, Qt::LeftButton); });
        Click("BitBtn21");
        EXPECT_EQ(endart.Text(), before);
    }
}

TEST_F(VgaPagesTest, AnEditedEndartIsSavedAndReadBackByTheCommandLineExport) {
    ShowPage("Endart");
    WhenModal<TLayoutEditor>([](TLayoutEditor* editor) {
        // Ctrl+Home goes to the start of the text, three steps down reach the fourth line, and
        // Home makes sure that the typing begins at its first character.
        QTest::keyClick(editor->DCMemo1, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(editor->DCMemo1, Qt::Key_Down);
        QTest::keyClick(editor->DCMemo1, Qt::Key_Home);
        QTest::keyClicks(editor->DCMemo1, "Edited here. ");
        QTest::mouseClick(editor->OKButton, Qt::LeftButton);
    });
    Click("BitBtn21");
    const std::string edited = Manager->Vga.EndArtList[0]->Text();
    // The "\r\n" directly before the typed words shows both that they start a line and that the
    // edited text went back with the game's line ends.
    EXPECT_NE(edited.find("\r\nEdited here. Arrows move."), std::string::npos) << edited.substr(0, 120);
    EXPECT_TRUE(G->VgaChanged());
    EXPECT_TRUE(Child<platform::LineNumberMemo>("MemoEndart")->toPlainText().contains("Edited here. Arrows move."));
    SaveAndClose();

    // The export runs as a separate process on the saved folder, so it sees only what the save
    // wrote and nothing held in memory here.
    const CommandRun run = RunCommand(std::string("'") + QUORVIK_CLI + "' export '" + game.path().string() + "' '" +
                                      (files.path() / "out").string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string exported = ReadText(files.path() / "out" / "endart_150.txt");
    EXPECT_EQ(exported, edited);
    const VgaFileSet shipped(SharewareDir());
    const std::string original(shipped.chunks[150].begin(), shipped.chunks[150].end());
    // The text ends at the first zero byte of the chunk. If there is none, find gives npos and
    // substr keeps the whole chunk.
    std::string expected = original.substr(0, original.find('\0'));
    expected.insert(expected.find("Arrows move."), "Edited here. ");
    EXPECT_EQ(exported, expected) << "the edit and nothing else, with the game's line ends";
}

// ---- Demos -----------------------------------------------------------------------------------

TEST_F(VgaPagesTest, DemosAreListedWithLevelAndSizeAndALongFileImportsAs8192Bytes) {
    ShowPage("Demos");
    auto* demos = Child<QComboBox>("ComboBox_Demo");
    const char* items[] = {"DEMO0 (Level 1, 3460 Bytes)", "DEMO1 (Level 3, 3856 Bytes)", "DEMO2 (Level 5, 2017 Bytes)",
                           "DEMO3 (Level 7, 1903 Bytes)"};
    ASSERT_EQ(demos->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(demos->itemText(i), items[i]);
    EXPECT_EQ(demos->currentIndex(), 0);

    // Longer than the 8192 bytes that an import keeps, so the last 808 bytes must be dropped.
    Bytes file(9000);
    // 13 is odd, so the pattern runs through all 256 byte values before it repeats, and a shifted
    // or shortened copy would not match.
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i * 13 + 1);
    // The first byte of a demo is its level counted from 0, so 3 is listed as "Level 4".
    file[0] = 3;
    WriteBytes(files.path() / "demo.dmo", file);
    demos->setCurrentIndex(2);
    Answer(std::nullopt);
    Click("BitBtn22");
    ExpectDialog(platform::FileDialogKind::Open, "Import demo", "All files (*.*)|*.*");
    EXPECT_EQ(demos->itemText(2), items[2]) << "cancelled: nothing changes";
    EXPECT_FALSE(G->VgaChanged());

    Answer(files.path() / "demo.dmo");
    Click("BitBtn22");
    EXPECT_EQ(demos->itemText(2), "DEMO2 (Level 4, 8192 Bytes)");
    EXPECT_EQ(demos->currentIndex(), 2);
    EXPECT_EQ(Manager->Vga.DemoList[2]->PackChunk(), Bytes(file.begin(), file.begin() + 8192));
    EXPECT_TRUE(G->VgaChanged());
    SaveAndClose();
    const VgaFileSet saved(game.path());
    // The demos are chunks 151 to 154, so the one at index 2 is chunk 153. It is compared with the
    // first 8192 bytes of the file, the part that was imported.
    EXPECT_EQ(saved.chunks[153], Bytes(file.begin(), file.begin() + 8192));
}

// ---- The chunk lister ------------------------------------------------------------------------

TEST_F(VgaPagesTest, SavedListingOfTheSharewareFollowsThePaddingLineByLine) {
    const VgaFileSet shipped(SharewareDir());
    // A chunk's size in the file is the distance between its offset and the next one. The lister
    // gives this size for chunk 147, and the expected row below relies on it being 1891.
    const std::size_t tiles = static_cast<std::size_t>(shipped.offsets[148] - shipped.offsets[147]);
    ASSERT_EQ(tiles, 1891u);
    WithLister([&](TChunksLister* lister) {
        EXPECT_EQ(lister->windowTitle(), "Chunks list");
        // One picture table, 2 fonts, 144 pictures, 1 raw chunk, 2 end screens, 2 end-arts and 4
        // demos.
        ASSERT_EQ(lister->LV->rowCount(), 156);
        EXPECT_EQ(lister->LV->horizontalHeaderItem(0)->text(), "id");
        EXPECT_EQ(lister->LV->horizontalHeaderItem(1)->text(), "Type");
        EXPECT_EQ(lister->LV->horizontalHeaderItem(2)->text(), "Info");
        EXPECT_EQ(lister->LV->columnWidth(1), 150);
        EXPECT_EQ(lister->LV->item(147, 1)->text(), "RAW");
        Answer(files.path() / "listing");
        QTest::mouseClick(lister->BitBtn2, Qt::LeftButton);
        ExpectDialog(platform::FileDialogKind::Save, "Save list to a textfile",
                     "Text files (*.txt)|*.txt|All files (*.*)|*.*");
        QTest::mouseClick(lister->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(HelpViewer->Browser()->source().fileName(), "chunks.html");
        HelpViewer->close();
    });
    const std::vector<std::string> lines = CrLfLines(ReadText(files.path() / "listing.txt"));
    // A heading and an empty line come before the rows, so chunk n is found at lines[n + 2].
    ASSERT_EQ(lines.size(), 2u + 156u);
    EXPECT_EQ(lines[0], "id   Type          Info");
    EXPECT_EQ(lines[1], "");
    // The id is padded to 5 characters and the type to 14. Rows without any info keep the padding,
    // so the spaces at the end of the ENDSCREEN and ENDART strings belong to the expected text and
    // must not be trimmed.
    const std::map<int, std::string> exact = {
        {0, "0    STRUCTPIC     Pictable data"},
        {1, "1    FONT          Height: 10"},
        {2, "2    FONT          Height: 13"},
        {147, "147  RAW           Stored: 1891 Bytes"},
        {148, "148  ENDSCREEN     "},
        {149, "149  ENDSCREEN     "},
        {150, "150  ENDART        "},
        {151, "151  DEMO          Level 1, 3460 Bytes"},
        {154, "154  DEMO          Level 7, 1903 Bytes"},
        {155, "155  ENDART        "},
    };
    for (const auto& [row, line] : exact)
        EXPECT_EQ(lines[static_cast<std::size_t>(row) + 2], line) << row;
    // Every picture row with the size of its entry in the picture table.
    for (int row = 3; row <= 146; ++row) {
        const Bytes& table = shipped.chunks[0];
        // The table in chunk 0 has four bytes per picture, a 16-bit width and then a 16-bit
        // height, lowest byte first. The title picture in row 99 is read from byte 4 * 96 = 384.
        const auto at = static_cast<std::size_t>(4 * (row - 3));
        const int width = static_cast<std::int16_t>(table[at] | (table[at + 1] << 8));
        const int height = static_cast<std::int16_t>(table[at + 2] | (table[at + 3] << 8));
        std::string id = std::to_string(row);
        // Resizing pads the number with spaces on the right, so "99" becomes "99   ".
        id.resize(5, ' ');
        EXPECT_EQ(lines[static_cast<std::size_t>(row) + 2],
                  id + "PICTURE       Width: " + std::to_string(width) + ", Height: " + std::to_string(height));
    }
}

TEST_F(VgaPagesTest, PalettesAndTextsAreAddedExportedAndImportedThroughTheContextMenu) {
    // More than the 768 bytes that a palette of 256 colours with 3 components needs, so the import
    // has to cut it. The values stay within 0 to 63, the range of a 6-bit VGA colour component.
    Bytes palette(1000);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<std::uint8_t>(i % 64);
    WriteBytes(files.path() / "big.pal", palette);
    // The zero byte after "Hello" ends the text, so "World" must not be imported.
    WriteBytes(files.path() / "text.txt", Bytes{'H', 'e', 'l', 'l', 'o', 0, 'W', 'o', 'r', 'l', 'd'});
    WithLister([&](TChunksLister* lister) {
        // Checked first, while the rows still have their shipped order: row 10 is a picture, which
        // can be neither exported nor imported from this menu, although adding chunks stays
        // possible.
        EXPECT_EQ(RightClick(lister, 10), std::pair(false, false)) << "a picture";
        EXPECT_TRUE(lister->AddPalette->isEnabled());
        EXPECT_TRUE(lister->AddText->isEnabled());

        // Only one warning is answered for the two additions. A second one would stay open and
        // block the trigger below.
        AnswerWarning(true);
        lister->AddPalette->trigger();
        lister->AddText->trigger();  // confirmed once: no second warning
        // Rebuilt by kind: fonts, pictures, the tiles, demos, end-art, end screens, palettes, texts.
        ASSERT_EQ(lister->LV->rowCount(), 158);
        // Row 147 is the first after the pictures, so the entry at position 9 puts the palette in
        // row 156 and the one at position 10 puts the text in row 157. The later checks use these
        // two numbers.
        const char* order[] = {"RAW",    "DEMO",      "DEMO",      "DEMO",    "DEMO", "ENDART",
                               "ENDART", "ENDSCREEN", "ENDSCREEN", "PALETTE", "TEXT"};
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(lister->LV->item(147 + i, 1)->text(), order[i]) << 147 + i;
        EXPECT_TRUE(G->VgaChanged());

        // Besides reporting the menu states, this click selects the row that the import and export
        // below work on.
        EXPECT_EQ(RightClick(lister, 156), std::pair(true, true)) << "the palette";
        Answer(files.path() / "big.pal");
        lister->ImportBinary->trigger();
        ExpectDialog(platform::FileDialogKind::Open, "Import", "All files (*.*)|*.*");
        const EPalette& added = *Manager->Vga.PaletteList.back();
        EXPECT_EQ(Bytes(added.colours.begin(), added.colours.end()), Bytes(palette.begin(), palette.begin() + 768));
        // Exporting again after the import shows that the palette kept 768 bytes, and that the
        // file gets exactly those and no header.
        Answer(files.path() / "exported.pal");
        lister->ExportBinary->trigger();
        ExpectDialog(platform::FileDialogKind::Save, "Export", "All files (*.*)|*.*");
        EXPECT_EQ(ReadBytes(files.path() / "exported.pal"), Bytes(palette.begin(), palette.begin() + 768));

        EXPECT_EQ(RightClick(lister, 157), std::pair(true, true)) << "the text";
        Answer(files.path() / "text.txt");
        lister->ImportBinary->trigger();
        EXPECT_EQ(Manager->Vga.TextList.back()->Text(), "Hello");
    });
    // Opened again, the lister shows the same palette and text.
    WithLister([](TChunksLister* lister) {
        ASSERT_EQ(lister->LV->rowCount(), 158);
        EXPECT_EQ(lister->LV->item(156, 1)->text(), "PALETTE");
        EXPECT_EQ(lister->LV->item(157, 1)->text(), "TEXT");
    });
    // The shareware has no palette of its own, so one entry means that the single trigger added
    // exactly one and that reopening the lister added none.
    EXPECT_EQ(Manager->Vga.PaletteList.size(), 1u);
    SaveAndClose();
    const VgaFileSet saved(game.path());
    ASSERT_EQ(saved.chunks.size(), 158u);
    // The saved chunk numbers are the rows that the lister showed after the additions, 156 for the
    // palette and 157 for the text.
    EXPECT_EQ(saved.chunks[156], Bytes(palette.begin(), palette.begin() + 768));
    // The text is written as its five characters, without a closing zero byte.
    EXPECT_EQ(saved.chunks[157], (Bytes{'H', 'e', 'l', 'l', 'o'}));
}

}  // namespace
