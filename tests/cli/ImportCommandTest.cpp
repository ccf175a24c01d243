// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli import on a copy of the shareware folder: the imported pieces export as expected,
// every other exported file stays byte for byte the same, refusals and connect failures.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <map>

#include "formats/WavFile.h"
#include "lifecycle/DisplayPalette.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs the command line tool as a child process on a temporary copy of the shareware folder and
// judges an import by what a later export writes. The fixture exports once into the before map, a
// test imports, ExportAgain exports to a second folder, and ExpectOthersUnchanged compares the two
// maps except for the names that were meant to change. Test pictures use only palette colours that
// occur once, so each colour leads back to a single index. The refusal test hashes the game files
// themselves instead of exporting again.
struct CliResult {
    int exitCode = -1;
    std::string out, err;
};

CliResult RunCli(const QStringList& args) {
    QProcess p;
    p.start(QUORVIK_CLI, args);
    p.waitForFinished(120000);
    // A child that crashed is reported as -1, which no expected code in these tests equals, so a
    // crash cannot pass for a refusal.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }

Bytes Read(const fs::path& file) {
    Bytes b;
    platform::ReadFileBytes(file, b);
    return b;
}

// Every exported file by name.
std::map<std::string, Bytes> Exported(const fs::path& dir) {
    std::map<std::string, Bytes> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = Read(e.path());
    return files;
}

// Comparing two of these maps covers the file names as well as the contents: a new, missing or
// altered file makes them differ.
std::map<std::string, QByteArray> GameFileHashes(const fs::path& dir) {
    std::map<std::string, QByteArray> hashes;
    for (const auto& e : fs::directory_iterator(dir)) {
        const Bytes b = Read(e.path());
        hashes[e.path().filename().string()] = QCryptographicHash::hash(
            QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size())),
            QCryptographicHash::Sha256);
    }
    return hashes;
}

// The palette indexes whose colour the palette holds once: a file of those colours maps back exactly.
std::vector<int> UniqueColourIndexes() {
    // A colour that stands at two indexes is left out at both, because an importer that sees only
    // the colour could pick either one.
    std::vector<int> unique;
    for (int i = 0; i < 256; ++i)
        if (std::count(kDisplayColors.begin(), kDisplayColors.end(), kDisplayColors[static_cast<std::size_t>(i)]) == 1)
            unique.push_back(i);
    return unique;
}

// An RGB PNG of game colours and the indexes it stands for.
QImage GameColourImage(int width, int height, std::vector<int>& indexes) {
    const std::vector<int> unique = UniqueColourIndexes();
    QImage image(width, height, QImage::Format_RGB32);
    indexes.clear();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The weights for x and y differ, so a picture with its axes swapped gives other
            // indexes. At x = 2, y = 1 the sum is 17, taken modulo the length of the list, which
            // therefore must not be empty.
            const int index = unique[static_cast<std::size_t>(x * 3 + y * 11) % unique.size()];
            // Collected row by row from the top, the same order in which BmpIndexes reads them
            // back, so the two lists compare directly.
            indexes.push_back(index);
            image.setPixel(x, y, 0xFF000000u | kDisplayColors[static_cast<std::size_t>(index)]);
        }
    return image;
}

// Compares by palette index instead of colour, so a wrong index with the right colour is still
// noticed. pixelIndex needs an image with a colour table, as an 8-bit BMP gives.
std::vector<int> BmpIndexes(const Bytes& file) {
    QImage image;
    EXPECT_TRUE(image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"));
    std::vector<int> indexes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            indexes.push_back(image.pixelIndex(x, y));
    return indexes;
}

class ImportCli : public ::testing::Test {
protected:
    // The first export must come before any import, since it is the reference for the comparisons.
    // A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        REQUIRE_SHAREWARE();
        game.CopyFrom(SharewareDir());
        const CliResult r = RunCli({"export", Q(game.path()), Q(scratch.path() / "before")});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        before = Exported(scratch.path() / "before");
    }
    // Writes to a folder of its own, so the files of the first export stay on disk as possible
    // import sources. It checks with EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::map<std::string, Bytes> ExportAgain() {
        const CliResult r = RunCli({"export", Q(game.path()), Q(scratch.path() / "after")});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return Exported(scratch.path() / "after");
    }
    // Every exported file but `changed` is as before.
    void ExpectOthersUnchanged(const std::map<std::string, Bytes>& after, const std::vector<std::string>& changed) {
        // The loop below walks only the old names, so the equal count is what exposes an added
        // file.
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [name, bytes] : before) {
            if (std::find(changed.begin(), changed.end(), name) != changed.end())
                continue;
            // This has to stop the function, because at() throws for a name that is not there.
            // Names in the changed list are skipped before this point, so their presence is for
            // the caller to check.
            ASSERT_TRUE(after.count(name)) << name;
            EXPECT_TRUE(after.at(name) == bytes) << name << " changed";
        }
    }
    // Only game is handed to the tool as the game folder; exports and most import sources live in
    // scratch, so they never count as game files.
    TempDir game, scratch;
    std::map<std::string, Bytes> before;
};

TEST_F(ImportCli, APictureAWallAndAFlacSoundExportAsImportedAndNothingElseChanges) {
    // The replacement takes its size from the picture it replaces. If the export lacks this name,
    // operator[] adds an empty entry and the null check below ends the test.
    const QImage old = QImage::fromData(QByteArray(reinterpret_cast<const char*>(before["picture_017.bmp"].data()),
                                                   static_cast<qsizetype>(before["picture_017.bmp"].size())));
    ASSERT_FALSE(old.isNull());
    std::vector<int> pictureIndexes, wallIndexes;
    ASSERT_TRUE(GameColourImage(old.width(), old.height(), pictureIndexes).save(Q(scratch.path() / "edited.png")));
    ASSERT_TRUE(GameColourImage(64, 64, wallIndexes).save(Q(scratch.path() / "brick.png")));
    // A FLAC at the game's rate: the samples arrive unchanged but for the depth.
    Bytes samples;
    std::vector<short> pcm;
    for (int i = 0; i < 3000; ++i) {
        // Runs from 28 to 227 around the middle value 128: i = 0 gives 28, i = 28 gives 224, and i
        // = 29 wraps round to 31.
        samples.push_back(static_cast<std::uint8_t>(128 + (i * 7) % 200 - 100));
        // Moves the unsigned 8-bit sample to signed 16-bit: 28 becomes -25600 and 227 becomes
        // 25344, both within range. The low byte is zero, so going back to 8 bits loses nothing.
        pcm.push_back(static_cast<short>((samples.back() - 128) * 256));
    }
    SF_INFO info{};
    info.samplerate = 6896;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* flac = sf_open((scratch.path() / "shot.flac").c_str(), SFM_WRITE, &info);
    ASSERT_NE(flac, nullptr) << sf_strerror(nullptr);
    ASSERT_EQ(sf_write_short(flac, pcm.data(), static_cast<sf_count_t>(pcm.size())),
              static_cast<sf_count_t>(pcm.size()));
    // Closing completes the file, so it must happen before the tool reads it.
    sf_close(flac);

    for (const QStringList& args : {QStringList{"picture", "17", Q(scratch.path() / "edited.png")},
                                    QStringList{"wall", "14", Q(scratch.path() / "brick.png")},
                                    QStringList{"sound", "5", Q(scratch.path() / "shot.flac")}}) {
        // Each import is a process of its own working on the files the previous one saved, so an
        // import that dropped an earlier change would fail the checks below.
        const CliResult r = RunCli(QStringList{"import", Q(game.path())} + args);
        ASSERT_EQ(r.exitCode, 0) << args.join(' ').toStdString() << ": " << r.err;
    }
    const auto after = ExportAgain();
    EXPECT_EQ(BmpIndexes(after.at("picture_017.bmp")), pictureIndexes);
    EXPECT_EQ(BmpIndexes(after.at("wall_014.bmp")), wallIndexes);
    WavFormat format;
    Bytes data;
    ASSERT_EQ(ParseWav(after.at("sound_005.wav"), format, data), kWavOk);
    EXPECT_EQ(data, samples);
    ExpectOthersUnchanged(after, {"picture_017.bmp", "wall_014.bmp", "sound_005.wav"});
    EXPECT_TRUE(fs::exists(game.path() / "VSWAP.BAK")) << "saved as Save all saves";
}

TEST_F(ImportCli, FilesThatFitTheImportRulesAreTakenAsTheyStand) {
    // Another wall's and another sound's exported files: the 8-bit BMP and the WAV come back
    // byte for byte.
    for (const QStringList& args : {QStringList{"wall", "14", Q(scratch.path() / "before" / "wall_020.bmp")},
                                    QStringList{"sound", "5", Q(scratch.path() / "before" / "sound_002.wav")}}) {
        const CliResult r = RunCli(QStringList{"import", Q(game.path())} + args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const auto after = ExportAgain();
    // Whole files are compared, headers included, against the copy that SetUp read into memory.
    EXPECT_TRUE(after.at("wall_014.bmp") == before.at("wall_020.bmp"));
    EXPECT_TRUE(after.at("sound_005.wav") == before.at("sound_002.wav"));
    ExpectOthersUnchanged(after, {"wall_014.bmp", "sound_005.wav"});
}

TEST_F(ImportCli, AnImfFileReplacesAMusicChunkAndItsTrailerNameIsShown) {
    // CORNER's exported chunk is a type 1 file with the trailer; imported over DUNGEON.
    const fs::path corner = scratch.path() / "before" / "audiot_261_music_CORNER.raw";
    ASSERT_TRUE(fs::exists(corner));
    // The number is the one in the exported file name, 262, not a count of music pieces.
    const CliResult r = RunCli({"import", Q(game.path()), "music", "262", Q(corner)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"CORNER\""), std::string::npos) << r.out;
    const auto after = ExportAgain();
    ASSERT_TRUE(after.count("audiot_262_music_CORNER.raw"));
    EXPECT_TRUE(after.at("audiot_262_music_CORNER.raw") == before.at("audiot_261_music_CORNER.raw"));
    // The exported name carries the track name, so a correct import makes the DUNGEON name vanish
    // and a CORNER name appear at 262. With that written into before, the comparison needs no
    // exceptions and covers every file.
    auto renamed = before;
    renamed.erase("audiot_262_music_DUNGEON.raw");
    renamed["audiot_262_music_CORNER.raw"] = before.at("audiot_261_music_CORNER.raw");
    before = renamed;
    ExpectOthersUnchanged(after, {});
}

TEST_F(ImportCli, RefusalsExitOneWithTheReasonAndAFolderThatDoesNotConnectExitsThree) {
    QImage small(32, 32, QImage::Format_RGB32);
    small.fill(qRgb(200, 0, 0));
    ASSERT_TRUE(small.save(Q(scratch.path() / "small.png")));
    const auto hashes = GameFileHashes(game.path());
    // All rows pass the same 32 by 32 PNG, so the kind and number decide the reason: a wrong size
    // for wall 14, a number out of range for wall 2000. Picture 147 is one past the last picture
    // in the chunk list the info test expects. An unknown kind is an error in the command itself
    // and exits with 2, not 1.
    struct Case {
        QStringList args;
        int exitCode;
        const char* reason;
    } cases[] = {
        {{"wall", "14", Q(scratch.path() / "small.png")}, 1, "64x64"},
        {{"wall", "2000", Q(scratch.path() / "small.png")}, 1, "no wall 2000"},
        {{"picture", "147", Q(scratch.path() / "small.png")}, 1, "no picture"},
        {{"sound", "5", Q(scratch.path() / "small.png")}, 1, "Unable to import file"},
        {{"music", "5", Q(scratch.path() / "small.png")}, 1, "no music chunk"},
        {{"wallpaper", "14", Q(scratch.path() / "small.png")}, 2, "unknown KIND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliResult r = RunCli(QStringList{"import", Q(game.path())} + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
    // This has to stand before the --scale import, which is accepted and may change the files.
    EXPECT_EQ(GameFileHashes(game.path()), hashes) << "refused imports write nothing";

    // The same picture was refused for its size above, so the option alone makes the difference.
    const CliResult scaled = RunCli(
        {"import", Q(game.path()), "wall", "14", Q(scratch.path() / "small.png"), "--scale"});
    EXPECT_EQ(scaled.exitCode, 0) << scaled.err;

    TempDir empty;
    const CliResult none = RunCli({"import", Q(empty.path()), "wall", "14", Q(scratch.path() / "small.png")});
    EXPECT_EQ(none.exitCode, 3) << none.err;
}

}  // namespace
