// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the main window (drops synthesised with QDropEvent): images and sounds through
// their conversion previews into the current item, game folders and files connected.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QUrl>
#include <fstream>

#include "CapturingAudio.h"
#include "UiTestSupport.h"
#include "lifecycle/DisplayPalette.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "platform/widgets/FileDialog.h"
#include "resources/EChunk.h"
#include "resources/TextChunks.h"
#include "resources/VgaPicture.h"
#include "support/RunCommand.h"
#include "mapeditor/MapRenderer.h"
#include "ui/DropImports.h"
#include "ui/MapPage.h"
#include "ui/ImportPreviews.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low `size` bytes of v, lowest first, as WAV fields are stored: Put(b, 44100, 4) adds
// 44 AC 00 00 in hex. `size` may be at most 4, since v has 32 bits.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A 16-bit stereo WAV at 44100 Hz of `frames` frames of a ramp.
void WriteStereoWav(const fs::path& file, std::size_t frames) {
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data header make 36, then 4 bytes per frame. 22050 frames give 88236.
    Put(b, static_cast<std::uint32_t>(36 + frames * 4), 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Value and byte width of each format field, in file order: chunk length, PCM, two channels,
    // frames per second, bytes per second (176400), bytes per frame, bits per sample.
    for (auto [v, n] : {std::pair{16u, 4}, {1u, 2}, {2u, 2}, {44100u, 4}, {44100u * 4, 4}, {4u, 2}, {16u, 2}})
        Put(b, v, n);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put(b, static_cast<std::uint32_t>(frames * 4), 4);
    for (std::size_t i = 0; i < frames; ++i) {
        // Climbs from -10000 to 9900 and starts again every 200 frames, so the peak is about 30%
        // of full scale and normalising has something to raise. The unsigned subtraction wraps
        // below zero; the cast to int16_t brings the negative value back.
        const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 200) * 100 - 10000));
        Put(b, v, 2);
        Put(b, v, 2);
    }
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class DropImportTest : public PageTest {
protected:
    void SetUp() override {
        REQUIRE_SHAREWARE();
        // Installed before the window is set up, so that sounds played from then on reach `audio`
        // instead of a real device. The lambda keeps `this`, which is why TearDown has to remove
        // it.
        platform::SetAudioOutputFactory([this](const platform::PcmFormat&) -> std::unique_ptr<platform::AudioOutput> {
            return std::make_unique<CapturingOutput>(audio);
        });
        WindowTest::SetUp();
        // A failed ASSERT in WindowTest::SetUp leaves only that function, so it has to be asked
        // for here before the window is used.
        if (HasFatalFailure())
            return;
        ConnectShareware();
    }
    void TearDown() override {
        // The window goes first, while the capturing factory is still in place; the factory must
        // then go before the fixture and its `audio` are destroyed.
        WindowTest::TearDown();
        platform::SetAudioOutputFactory({});
    }
    // A drag of one local path entering the window and dropped there; true when it was accepted.
    bool DropOnWindow(const fs::path& path) {
        // The events hold only a pointer to the mime data. It outlives both of them because
        // sendEvent returns after the event has been handled.
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
        const QPoint at(window->width() / 2, window->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // Qt sends no drop to a widget that refused the drag, so the helper stops here too. A
        // false result can therefore come from either event.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        // Acceptance only says that the drop was taken. The import may still be pending, so
        // callers wait for its effect with qWaitFor.
        return drop.isAccepted();
    }
    AudioLog audio;
    TempDir files;
    platform::ScopedFileDialogRecorder dialogs;
};

TEST_F(DropImportTest, APngOnTheImagesTabOpensThePreviewAndOkAppliesItAndSaveAllWritesIt) {
    window->MainPage->setCurrentWidget(Child<QWidget>("Graphics"));
    Child<QTabWidget>("GraphicsPageControl")->setCurrentWidget(Child<QWidget>("Tab_VGAGraph"));
    Child<QScrollBar>("ScrollBar1")->setValue(14);  // chunk 17
    EVGABmp* picture = Manager->Vga.CurrentPicture();
    ASSERT_NE(picture, nullptr);
    // Game colours the palette holds once, at the picture's size but 2 pixels narrower: padded.
    std::vector<int> unique;
    // A colour held at two palette indexes could be matched to either one, which would leave the
    // expected index open. Unique colours give each pixel a single right answer.
    for (int i = 0; i < 256; ++i)
        if (std::count(kDisplayColors.begin(), kDisplayColors.end(), kDisplayColors[static_cast<std::size_t>(i)]) == 1)
            unique.push_back(i);
    const int width = picture->width - 2, height = picture->height;
    QImage png(width, height, QImage::Format_RGB32);
    Bytes expected;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each row starts 3 colours further on than the one above, so shifted or swapped rows
            // do not compare equal. With more than 11 unique colours, pixel (5, 2) takes
            // unique[11].
            const int index = unique[static_cast<std::size_t>(x + 3 * y) % unique.size()];
            png.setPixel(x, y, 0xFF000000u | kDisplayColors[static_cast<std::size_t>(index)]);
            expected.push_back(static_cast<std::uint8_t>(index));
        }
        expected.insert(expected.end(), 2, 0);  // the padding, black by default
    }
    ASSERT_TRUE(png.save(QString::fromStdString((files.path() / "edited.png").string())));
    bool previewed = false;
    // Registered before the drop, because the preview is modal and has to be answered from inside
    // its own event loop. If it never opens, `previewed` stays false and the check below fails.
    WhenModal<TImagePreview>([&](TImagePreview* preview) {
        previewed = !preview->ConvertedView->pixmap().isNull() && preview->NearestColour->isChecked() &&
                    preview->PadColour != nullptr;
        preview->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_TRUE(DropOnWindow(files.path() / "edited.png"));
    // The changed flag is the sign that OK has been carried through to the picture; comparing
    // pixels before it is set could read the old ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return G->VgaChanged(); }, 5000));
    EXPECT_TRUE(previewed);
    EXPECT_EQ(picture->pixels, expected);
    EXPECT_TRUE(messages.sink.shown.empty());

    ASSERT_TRUE(window->Action("Save_all")->isEnabled());
    window->Action("Save_all")->trigger();
    EXPECT_FALSE(G->Changed());
    // After this only the local width, height and expected bytes are used, not `picture`.
    window.reset();  // lets go of the folder
    TempDir out;
    // The exported file comes from a separate process reading the saved folder, so the check
    // covers what is on disk and not what the editor holds in memory. The quotes keep a path with
    // spaces in one argument.
    const CommandRun r = RunCommand(std::string("'") + QUORVIK_CLI + "' export '" + game.path().string() + "' '" +
                                    out.path().string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QImage saved(QString::fromStdString((out.path() / "picture_017.bmp").string()));
    ASSERT_EQ(saved.size(), QSize(width + 2, height));
    Bytes written;
    // Reads palette indexes rather than colours, row by row with the two padding columns, so the
    // result lines up with `expected`.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width + 2; ++x)
            written.push_back(static_cast<std::uint8_t>(saved.pixelIndex(x, y)));
    EXPECT_EQ(written, expected);
}

TEST_F(DropImportTest, ASoundOnTheSoundsPageIsPreviewedPlayedAndApplied) {
    window->MainPage->setCurrentWidget(Child<QWidget>("Sounds"));
    Child<QScrollBar>("ScrollBar2")->setValue(3);
    EChunk* sound = Manager->Vswap.CurrentChunk(kChunkSound);
    // 22050 frames at 44100 Hz, half a second.
    WriteStereoWav(files.path() / "shot.wav", 44100 / 2);
    std::vector<std::uint8_t> previewed;
    WhenModal<TSoundPreview>([&](TSoundPreview* preview) {
        // Normalising may change the loudness but not the length, so the size taken before the
        // click must still hold after it.
        const std::size_t plain = preview->Result().size();
        preview->Normalise->click();
        EXPECT_EQ(preview->Result().size(), plain);
        EXPECT_TRUE(preview->ResultInfo->text().contains(QString::number(plain)));
        preview->PlayConverted->click();
        // Copied before accept() closes the preview and after normalising, so it is the version
        // that should be both played and stored.
        previewed = preview->Result();
        preview->accept();
    });
    ASSERT_TRUE(DropOnWindow(files.path() / "shot.wav"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return G->VswapChanged(); }, 5000));
    // 3448 bytes for half a second is about 6896 bytes a second; the tolerance of 1 allows for
    // rounding in the resampling.
    EXPECT_NEAR(static_cast<double>(previewed.size()), 3448, 1);
    EXPECT_EQ(sound->data, previewed);
    ASSERT_FALSE(audio.played.empty());
    EXPECT_EQ(audio.played.front(), previewed) << "Play plays the converted sound";
    // 255 is the top of an unsigned byte. The ramp stays far below full scale, so its peak gets
    // there only by being scaled up.
    EXPECT_EQ(*std::max_element(previewed.begin(), previewed.end()), 255) << "normalised";
}

TEST_F(DropImportTest, AGameFolderOrGameFileConnectsAfterTheSavePromptAndOtherDropsChangeNothing) {
    TempDir other;
    other.CopyFrom(SharewareDir());
    std::ofstream(files.path() / "notes.txt") << "not for the editor";
    EXPECT_FALSE(DropOnWindow(files.path() / "notes.txt")) << "refused while dragged";

    // An image on the map page: said where to drop it.
    QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString((files.path() / "a.png").string()));
    window->MainPage->setCurrentIndex(0);
    ASSERT_TRUE(DropOnWindow(files.path() / "a.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.sink.shown.empty(); }, 5000));
    EXPECT_EQ(messages.sink.shown[0].icon, platform::MsgIcon::Information);
    EXPECT_FALSE(G->Changed());

    // The order matters: the test starts connected to `game`, the first case moves to `other` and
    // the second moves back. Neither wait below can then succeed before its drop has worked. The
    // second case drops a file and expects its parent folder.
    struct Case {
        fs::path dropped;
        fs::path connects;
    } cases[] = {{other.path(), other.path()}, {game.path() / "VSWAP.WL1", game.path()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped.string());
        messages.sink.shown.clear();
        // Marks unsaved work so that the prompt appears; without it the scripted answer would have
        // nothing to answer.
        G->SetVswapChanged(true);
        messages.sink.Script({platform::MsgResult::No});  // "Save any changes?": discard them
        ASSERT_TRUE(DropOnWindow(c.dropped));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return fs::path(Manager->Folder.Directory) == c.connects && G->ConnectState == 1; },
                            10000))
            << Manager->Folder.Directory;
        ASSERT_FALSE(messages.sink.shown.empty());
        EXPECT_EQ(messages.sink.shown[0].text, "Save any changes?");
        EXPECT_FALSE(G->Changed());
    }
}

TEST(DropKinds, ByNameAndKind) {
    TempDir dir;
    // Each file holds just "x", so the kinds expected below must come from the name. The
    // upper-case FLAC checks that case is ignored, and missing.png is left out on purpose: a path
    // that does not exist is None whatever its extension.
    for (const char* name : {"maphead.sdm", "VSWAP.WL1", "shot.FLAC", "brick.png", "notes.txt"})
        std::ofstream(dir.path() / name) << "x";
    const struct {
        fs::path path;
        DropKind kind;
    } cases[] = {
        {dir.path(), DropKind::GameFolder},
        {dir.path() / "maphead.sdm", DropKind::GameFolder},
        {dir.path() / "VSWAP.WL1", DropKind::GameFolder},
        {dir.path() / "shot.FLAC", DropKind::Sound},
        {dir.path() / "brick.png", DropKind::Image},
        {dir.path() / "notes.txt", DropKind::None},
        {dir.path() / "missing.png", DropKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyDrop(c.path.string()), c.kind) << c.path;
}

}  // namespace

namespace {

TEST_F(DropImportTest, ExportAsPngKeepsTheIndexesAndSpriteTransparencyAndDemosExportTheirBytes) {
    window->MainPage->setCurrentWidget(Child<QWidget>("Graphics"));
    Child<QTabWidget>("GraphicsPageControl")->setCurrentWidget(Child<QWidget>("Tab_Sprites"));
    Child<QScrollBar>("ScrollBar1")->setValue(50);
    const EChunk* sprite = Manager->Vswap.CurrentChunk(kChunkSprite);
    dialogs.sink.Script({(files.path() / "sprite").string()});  // no extension typed
    Click("BtExportPng");
    const QImage png(QString::fromStdString((files.path() / "sprite.png").string()));
    ASSERT_EQ(png.format(), QImage::Format_Indexed8);
    int transparent = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t index = sprite->Pixel(x, y);
            ASSERT_EQ(png.pixelIndex(x, y), index);
            // Transparent pixels need alpha 0 and all others 255, while the index itself is kept
            // in both cases.
            ASSERT_EQ(qAlpha(png.pixel(x, y)), index == kTransparent ? 0 : 255);
            transparent += index == kTransparent;
        }
    // Without a transparent pixel in this sprite the alpha check above would prove nothing.
    EXPECT_GT(transparent, 0);

    window->MainPage->setCurrentWidget(Child<QWidget>("Demos"));
    ASSERT_FALSE(Manager->Vga.DemoList.empty());
    // Entry 0 of the box stands for DemoList.front(), which the exported bytes are compared with
    // below.
    ASSERT_EQ(Child<QComboBox>("ComboBox_Demo")->currentIndex(), 0);
    dialogs.sink.shown.clear();
    dialogs.sink.Script({(files.path() / "demo0.raw").string()});
    Click("BtExportDemo");
    Bytes written;
    ASSERT_TRUE(platform::ReadFileBytes(files.path() / "demo0.raw", written));
    const EDemo& demo = *Manager->Vga.DemoList.front();
    // Only the first `length` bytes of the buffer belong in the file.
    EXPECT_EQ(written, Bytes(demo.demo.begin(), demo.demo.begin() + demo.length));
    EXPECT_TRUE(messages.sink.shown.empty());
}

}  // namespace

namespace {

TEST_F(DropImportTest, SaveViewAsPngWritesTheLevelAsTheViewShowsItTexturedAndZoomed) {
    window->ViewControl->setCurrentWidget(window->ViewEdit);
    auto* view = window->findChild<TMapView*>("DDrawPaint");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    window->Action("TexturedView")->trigger();
    window->Action("Zoom2")->trigger();
    // 64 cells of 14 pixels at double zoom; at 1x a cell is 7 pixels and the level 448.
    ASSERT_EQ(view->Shown().size(), QSize(896, 896));
    dialogs.sink.shown.clear();
    dialogs.sink.Script({(files.path() / "level").string()});
    window->Action("SavePNG")->trigger();
    // Taken before the view mode is reset, which would change what the view shows.
    const QImage shown = view->Shown().convertToFormat(QImage::Format_RGB32);
    MapPage->SetViewMode(1, false);  // the next window opens at 1x without textures
    const QImage png(QString::fromStdString((files.path() / "level.png").string()));
    ASSERT_EQ(png.size(), QSize(896, 896));
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown);
    // Halved to the 1x size so that it can be compared with the 448-pixel screen.
    EXPECT_NE(png.scaled(448, 448), DirectXManager->Screen()) << "the game's images, not symbols";
}

}  // namespace
