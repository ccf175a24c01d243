// SPDX-License-Identifier: GPL-3.0-or-later
// The "Music/AdLib sounds" page through its widgets: the list with kinds and song names, raw
// import and export, adding through the expert warning, playing into a recording output,
// stopping, WAV export and the "Play as" choice of a file without section tags.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <optional>

#include "CapturingAudio.h"
#include "UiTestSupport.h"
#include "formats/AudioFiles.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "platform/widgets/FileDialog.h"
#include "ui/ESoundMgr.h"
#include "ui/MusicPage.h"
#include "ui/THelpViewer.h"
#include "ui/TMegaWarning.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A failed read is recorded as a failure but doesn't end the test, since gtest's fatal assertions
// can't be used in a function that returns a value. The caller then goes on with whatever was
// read.
Bytes ReadBytes(const fs::path& file) {
    Bytes b;
    EXPECT_TRUE(platform::ReadFileBytes(file, b)) << file;
    return b;
}

// The fixture puts a recorder at each end of the page. Files that the page asks for are answered
// by dialogs, and sound it starts ends up in audio, from which Pull reads the samples. A test
// connects a game first, then calls ShowPage, which sets the list pointer that Entry and the row
// changes depend on.
class MusicPageTest : public WindowTest {
protected:
    void SetUp() override {
        REQUIRE_SHAREWARE();
        // The factory goes in before the base class sets up the window, so an output opened that
        // early would be captured too. The lambda holds this fixture's address, which is why
        // TearDown has to take it out again.
        platform::SetAudioOutputFactory(
            [this](const platform::PcmFormat& format) -> std::unique_ptr<platform::AudioOutput> {
                // One entry is added for each output opened, so the length of this list tells a
                // test how many devices the program asked for, and the last entry tells the
                // format.
                audio.opened.push_back(format);
                return std::make_unique<CapturingOutput>(audio);
            });
        WindowTest::SetUp();
    }
    void TearDown() override {
        // The base class is torn down while the capturing factory is still in place. Only then is
        // the factory emptied, because its lambda must not outlive the audio log it writes to.
        WindowTest::TearDown();
        platform::SetAudioOutputFactory({});
    }
    void ShowPage() {
        window->MainPage->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("Music")));
        // The widget is found by its object name, so renaming it breaks the tests without a
        // compile error. The assertion below ends only this helper, not the test that called it.
        list = window->findChild<QListWidget*>(QStringLiteral("ListBox_IMF"));
        ASSERT_NE(list, nullptr);
    }
    void Click(const char* name) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Answer(std::optional<fs::path> path) {
        // One answer is queued for the next file dialog. Forgetting the dialogs shown so far lets
        // a test expect exactly one entry after each Answer and click, however many came before.
        dialogs.sink.Script({path ? std::optional<std::string>(path->string()) : std::nullopt});
        dialogs.sink.shown.clear();
    }
    // QListWidget gives null for a row it doesn't have, so the row must exist. Tests that depend
    // on the length check the count first.
    QString Entry(int row) const { return list->item(row)->text(); }
    // Pulls `samples` 16-bit samples from the playing stream, as the device would.
    std::vector<std::int16_t> Pull(std::size_t samples) {
        // A sample takes two bytes. The source may write fewer bytes than asked for, and the
        // result shrinks with it, so a short or empty vector means that the sound has ended. The
        // low byte comes first: 0x34, 0x12 gives 0x1234, and 0x00, 0xFF gives -256 after the cast.
        Bytes bytes(2 * samples);
        const std::size_t n = audio.stream(bytes.data(), bytes.size());
        std::vector<std::int16_t> out(n / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        return out;
    }

    TempDir files;
    AudioLog audio;
    platform::ScopedFileDialogRecorder dialogs;
    QListWidget* list = nullptr;
};

TEST_F(MusicPageTest, ListsEveryChunkWithItsKindAndTheSongNames) {
    ConnectShareware();
    ShowPage();
    // The chunks come in three blocks of 87, for PC speaker, AdLib and digitized sounds, followed
    // by 27 songs: 3 * 87 + 27 = 288. The rows checked below are the first of each block and one
    // song without music.
    ASSERT_EQ(list->count(), 288);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Entry(0), "Chunk 0, 15 Bytes - PC speaker sound");
    EXPECT_EQ(Entry(87), "Chunk 87, 41 Bytes - AdLib sound");
    EXPECT_EQ(Entry(174), "Chunk 174, 0 Bytes - digitized sound");
    EXPECT_EQ(Entry(261), "Chunk 261, 7546 Bytes - music \"CORNER\"");
    // A song can have bytes and a name and still count as empty. The tests for playing and WAV
    // export use this row as a chunk without sound.
    EXPECT_EQ(Entry(262), "Chunk 262, 88 Bytes - music \"DUNGEON\", empty");
    const std::pair<const char*, const char*> labels[] = {
        {"Label35", "Chunks in AUDIOT file:"},
        {"Label36", "Please note: This file contains PC-Sounds, AdLib sounds AND IMF-Music!"},
        {"Label37", "The type can't be auto-detected, but you'll run into trouble if you import a"},
        {"Label38", "MIDI-File to a positon where Wolf3D wants a RAW AdLib-sound."},
        {"Label39", "You should _REALLY_ read the help for this function before you start to"},
        {"Label40", "import ANYTHING...!"},
        {"Label41", "A quick hint: For normal, Music is > 7 KBytes."},
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(window->findChild<QLabel*>(name)->text(), text) << name;
    EXPECT_TRUE(window->findChild<QLabel*>("Label34")->text().contains("help"));
    for (const auto& [name, text] : {std::pair{"BitBtn25", "Add new chunk"},
                                     {"BitBtn26", "Import RAW BINARY DATA"},
                                     {"BitBtn27", "Export RAW BINARY DATA"},
                                     {"BitBtn28", "&Help"},
                                     {"BtPlayImf", "Play"},
                                     {"BtStopImf", "Stop"},
                                     {"BtExportImfWav", "Export to WAV"}})
        EXPECT_EQ(window->findChild<QPushButton*>(name)->text(), text) << name;
    EXPECT_FALSE(window->findChild<QComboBox*>("ComboPlayAs")->isVisible()) << "the tags tell the kinds";

    Click("BitBtn28");
    EXPECT_TRUE(HelpViewer->isVisible());
    EXPECT_EQ(HelpViewer->Browser()->source().fileName(), "music.html");
    HelpViewer->close();
}

TEST_F(MusicPageTest, AddingAsksTheExpertWarningAndSelectsTheNewChunk) {
    ConnectShareware();
    ShowPage();
    // The answer is arranged before the click, because the click doesn't return until the modal
    // warning has been closed.
    WhenModal<TMegaWarning>([](TMegaWarning* w) { QTest::mouseClick(w->Button2, Qt::LeftButton); });
    Click("BitBtn25");
    EXPECT_EQ(list->count(), 288);
    // The widget and the list behind it are checked separately, as a row could be added to one
    // without the other.
    EXPECT_EQ(Manager->Audiot.AudiotList.size(), 288u);
    EXPECT_FALSE(G->AudiotChanged()) << "declining adds nothing";

    WhenModal<TMegaWarning>([](TMegaWarning* w) { QTest::mouseClick(w->Button1, Qt::LeftButton); });
    Click("BitBtn25");
    ASSERT_EQ(list->count(), 289);
    // The new chunk goes to the end, so its row is the old count, 288, and no existing chunk
    // changes its number.
    EXPECT_EQ(list->currentRow(), 288);
    EXPECT_EQ(Entry(288), "Chunk 288, 0 Bytes - music, empty");
    EXPECT_TRUE(G->AudiotChanged());
    Click("BitBtn25");  // confirmed once: no second warning
    EXPECT_EQ(list->count(), 290);
}

// AUDIOT's warning is its own: it names AUDIOT, and confirming it leaves VGAGRAPH's chunk order
// (the game's fixed chunk numbers) as it was read.
TEST_F(MusicPageTest, AddingAChunkNeverReordersVgagraph) {
    ConnectShareware();
    ShowPage();
    QString text;
    // The text is copied while the warning is open, because the dialog may be gone by the time the
    // click returns.
    WhenModal<TMegaWarning>([&](TMegaWarning* w) {
        text = w->Memo1->toPlainText();
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    });
    Click("BitBtn25");
    EXPECT_TRUE(text.startsWith("You want to add a new item to the AUDIOT file.")) << text.toStdString();
    EXPECT_TRUE(text.contains("Adding things to AUDIOT is a feature for EXPERTS only."));
    EXPECT_TRUE(G->AudiotAddConfirmed);
    EXPECT_FALSE(G->VgaRebuildConfirmed);

    // The kinds are taken in the order of the chunk numbers, so a chunk that moved would change
    // this sequence even if the number of chunks stayed the same.
    std::vector<int> kinds;
    for (const auto& [number, chunk] : G->VgaChunkMap)
        kinds.push_back(chunk.kind);
    // No picture is edited here, so VGAGRAPH is marked as changed by hand. The comparison below is
    // only worth something if the save has to deal with that file.
    G->SetVgaChanged(true);
    ASSERT_TRUE(Manager->SaveAll());
    // Connecting again makes the second list come from the saved files rather than from what was
    // still in memory.
    Manager->Disconnect();
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    std::vector<int> after;
    for (const auto& [number, chunk] : G->VgaChunkMap)
        after.push_back(chunk.kind);
    EXPECT_EQ(after, kinds) << "the end screens stay at 148 and 149";
    EXPECT_EQ(Manager->Audiot.AudiotList.size(), 289u);
    EXPECT_FALSE(G->AudiotAddConfirmed) << "a new read asks again";
}

TEST_F(MusicPageTest, RawExportThenImportGivesTheSameBytes) {
    ConnectShareware();
    ShowPage();
    const fs::path raw = files.path() / "corner.imf";
    list->setCurrentRow(261);
    Answer(raw);
    Click("BitBtn27");
    ASSERT_EQ(dialogs.sink.shown.size(), 1u);
    EXPECT_EQ(dialogs.sink.shown[0].kind, platform::FileDialogKind::Save);
    EXPECT_EQ(dialogs.sink.shown[0].title, "Save RAW chunk");
    EXPECT_EQ(dialogs.sink.shown[0].filter, "All files (*.*)|*.*");
    EXPECT_EQ(ReadBytes(raw), Manager->Audiot.AudiotList[261]->PackChunk());
    EXPECT_FALSE(G->AudiotChanged());

    // The import goes to a different song's row, so that equal bytes afterwards prove that the
    // file was read. Importing over row 261 would look the same if nothing had happened.
    list->setCurrentRow(270);
    Answer(raw);
    Click("BitBtn26");
    ASSERT_EQ(dialogs.sink.shown.size(), 1u);
    EXPECT_EQ(dialogs.sink.shown[0].kind, platform::FileDialogKind::Open);
    EXPECT_EQ(dialogs.sink.shown[0].title, "Import RAW chunk");
    EXPECT_TRUE(G->AudiotChanged());
    EXPECT_EQ(Manager->Audiot.AudiotList[270]->PackChunk(), ReadBytes(raw));
    EXPECT_EQ(list->currentRow(), 270);
    // The name came along with the bytes, so it is taken from the chunk's data and not from its
    // number.
    EXPECT_EQ(Entry(270), "Chunk 270, 7546 Bytes - music \"CORNER\"");

    // A file of zero bytes is a valid import: it empties the chunk, which keeps its row and its
    // kind.
    ASSERT_TRUE(platform::WriteNewFile(files.path() / "empty", {}));
    Answer(files.path() / "empty");
    Click("BitBtn26");
    EXPECT_EQ(Entry(270), "Chunk 270, 0 Bytes - music, empty");
}

TEST_F(MusicPageTest, PlayStreamsTheSelectedSongAndStopStopsIt) {
    ConnectShareware();
    ShowPage();
    list->setCurrentRow(261);
    Click("BtPlayImf");
    ASSERT_TRUE(audio.stream) << "playing starts at once, without rendering the song first";
    ASSERT_EQ(audio.opened.size(), 1u) << "the digitized player is opened only for a digitized sound";
    EXPECT_EQ(audio.opened.back(), (platform::PcmFormat{44100, 1, 16, false}));
    EXPECT_TRUE(SoundManager->RenderedPlaying());
    // 50 blocks of 4410 samples are 220500 samples, five seconds at 44100 per second. Each sample
    // is widened to int before abs, so that -32768 has a positive counterpart.
    int peak = 0;
    for (int block = 0; block < 50; ++block)
        for (std::int16_t s : Pull(4410))
            peak = std::max(peak, std::abs(int{s}));
    EXPECT_GT(peak, 1000) << "the first five seconds of the song are not silent";

    // The number of stops is noted just before the click, as starting a sound may already have
    // stopped the output. Only the increase belongs to the button.
    const int stops = audio.stops;
    Click("BtStopImf");
    EXPECT_GT(audio.stops, stops);
    EXPECT_FALSE(audio.stream);
    EXPECT_FALSE(SoundManager->RenderedPlaying());

    list->setCurrentRow(0);  // a PC speaker sound plays to its end: 8 steps of 315 samples
    Click("BtPlayImf");
    ASSERT_TRUE(audio.stream);
    // More is asked for than the sound holds, so the size of the answer is its whole length: 8 *
    // 315 = 2520 samples. At 44100 samples per second, steps of 315 samples make 140 steps per
    // second.
    EXPECT_EQ(Pull(10000).size(), 8u * 315);
    EXPECT_TRUE(Pull(10000).empty());
    EXPECT_EQ(audio.opened.size(), 1u) << "the stream's device is opened once";
    for (int row : {174, 262}) {  // a digitized placeholder and an empty song hold no sound
        list->setCurrentRow(row);
        Click("BtPlayImf");
        EXPECT_FALSE(audio.stream) << row;
    }
}

TEST_F(MusicPageTest, ExportToWavRendersTheChunk) {
    ConnectShareware();
    ShowPage();
    list->setCurrentRow(87);
    // The path has no extension on purpose: the page is expected to add .WAV, and the file is read
    // back under that name.
    const fs::path wav = files.path() / "adlib";
    Answer(wav);
    Click("BtExportImfWav");
    ASSERT_EQ(dialogs.sink.shown.size(), 1u);
    EXPECT_EQ(dialogs.sink.shown[0].title, "Export to a WAV file");
    const Bytes f = ReadBytes(files.path() / "adlib.WAV");
    const Bytes& chunk = Manager->Audiot.AudiotList[87]->Data();
    // The size is a 44-byte header plus two bytes for each sample, with 315 samples to a step. Ten
    // steps would give 44 + 2 * 315 * 10 = 6344 bytes. Only the first byte of the chunk is used as
    // the number of steps, so this sum holds for sounds of fewer than 256 steps.
    ASSERT_EQ(f.size(), 44u + 2u * 315 * chunk[0]) << "the sound's length of steps";
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");

    list->setCurrentRow(262);  // an empty song: nothing to render, no dialog
    // The answer is queued although no dialog should use it. The call also clears the record of
    // the first export, without which the check for no dialog would fail.
    Answer(wav);
    Click("BtExportImfWav");
    EXPECT_TRUE(dialogs.sink.shown.empty());
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].text, "This chunk holds no sound that can be rendered.");
}

TEST_F(MusicPageTest, WithoutTagsThePlayAsChoiceIsRememberedForTheFolder) {
    // The same chunks with the three tags broken.
    game.CopyFrom(SharewareDir());
    Bytes audiot = ReadBytes(game.path() / "AUDIOT.WL1");
    const auto offsets = ReadAudiohed(ReadBytes(game.path() / "AUDIOHED.WL1"));
    // These are the last chunks of the three blocks of 87. The offset of the following chunk minus
    // one is the last byte of the tagged one, so for chunk 86 it is offsets[87] - 1. Replacing a
    // byte in place keeps every offset in AUDIOHED valid.
    for (std::size_t chunk : {86u, 173u, 260u})
        audiot[offsets[chunk + 1] - 1] = '?';
    ASSERT_TRUE(platform::WriteNewFile(game.path() / "AUDIOT.WL1", audiot));
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    ShowPage();
    auto* combo = window->findChild<QComboBox*>("ComboPlayAs");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_EQ(Entry(261), "Chunk 261, 7546 Bytes");
    EXPECT_EQ(combo->currentIndex(), 0);

    list->setCurrentRow(261);
    // Without tags the kind comes from the combo box alone. Its first choice is PC speaker, so
    // even a song is taken for one until the user chooses otherwise.
    EXPECT_EQ(window->findChild<MusicPage*>()->SelectedKind(), AudioKind::PcSpeaker);
    combo->setCurrentIndex(2);
    // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the signal
    // is sent by hand to reach the page's handler.
    emit combo->activated(2);
    EXPECT_EQ(window->findChild<MusicPage*>()->SelectedKind(), AudioKind::Music);

    // Leaving the page makes the later ShowPage a real change of page. Setting the page that is
    // already current would emit no signal.
    window->MainPage->setCurrentIndex(0);
    Manager->Disconnect();
    ASSERT_TRUE(window->ConnectAtStart(game.path().string(), false, 0, ""));
    ShowPage();
    EXPECT_EQ(combo->currentIndex(), 2) << "remembered for this folder";
}

// Needs an output device, e.g. a PulseAudio null sink (scripts/test.sh starts one when it can).
TEST(QtAudioOutput, StreamsPullTheSourceToItsEndAndStopAtOnce) {
    if (QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "no sound output device";
    // An empty factory selects the real output, whatever an earlier test had installed.
    platform::SetAudioOutputFactory({});
    const auto output = platform::OpenAudioOutput(RenderedSoundFormat());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->FormatSupported());
    // A quarter of a second of a tone, handed out in whatever blocks the device asks for.
    std::size_t left = 2 * 44100 / 4, pulls = 0;
    // The source captures left and pulls by reference, so the test can refill it and count its
    // calls. It hands out whole samples only: a request for 4097 bytes yields at most 4096. Once
    // left is 0 it returns 0, which marks the end of the sound.
    auto source = [&](std::uint8_t* buffer, std::size_t bytes) {
        ++pulls;
        const std::size_t n = std::min(left, bytes & ~std::size_t{1});
        for (std::size_t i = 0; i < n; ++i)
            buffer[i] = static_cast<std::uint8_t>(i % 64 < 32 ? 0x20 : 0xE0);
        left -= n;
        return n;
    };
    ASSERT_TRUE(output->PlayStream(source));
    // Waiting this way keeps the event loop running, which a plain sleep would not do.
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->Playing(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !output->Playing(); }, 3000)) << "it ends with the source";
    EXPECT_EQ(left, 0u);

    left = 2 * 44100 * 60;  // a minute
    ASSERT_TRUE(output->PlayStream(source));
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->Playing(); }, 2000));
    output->Stop();
    EXPECT_FALSE(output->Playing());
    // The count is taken after Stop, and the wait below leaves the event loop running, so a pull
    // that was still pending would show up as a higher number.
    const std::size_t afterStop = pulls;
    QTest::qWait(200);
    EXPECT_EQ(pulls, afterStop) << "nothing is pulled after Stop";
    // The source started with 60 seconds, so having more than 50 left means that under ten were
    // fetched. An output that read the whole song ahead would fail here.
    EXPECT_GT(left, 2u * 44100 * 50) << "only what was played was rendered";
}

}  // namespace
