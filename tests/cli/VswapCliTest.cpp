// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped shareware VSWAP through quorvik-cli: resave, info and export, checked with the
// test's own reader.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "lifecycle/DisplayPalette.h"
#include "support/TestData.h"
#include "support/VswapBytes.h"

namespace {

// Checks how quorvik-cli resaves, describes and exports the shareware VSWAP file, using pages
// parsed by the test's own reader as the reference. The fixture copies the game to a temporary
// folder and keeps the VSWAP bytes from before any command has run. Sounds and NonEmpty work out
// from the parsed pages which sounds and how many filled pages to expect. RunCli starts the
// program and hands back its exit code and both output streams.
struct CliResult {
    int exitCode = -1;
    std::string out, err;
};

// Starts the program with an argument list and no shell, so paths need no quoting here. It waits
// at most two minutes, and a process that crashes is reported with exit code -1.
CliResult RunCli(const QStringList& args) {
    QProcess p;
    p.start(QUORVIK_CLI, args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

// The digitized sounds as the game would assemble them; absent when a page is missing.
std::map<int, Bytes> Sounds(const ParsedVswap& v) {
    std::map<int, Bytes> sounds;
    if (v.d >= v.n)
        return sounds;
    // The last page is a table with four bytes per sound: the first page, counted from the start
    // of the sound range, and the length in bytes.
    const Bytes& info = v.pages.back();
    for (std::size_t e = 0; 4 * e + 4 <= info.size(); ++e) {
        const std::size_t first = U16(info, 4 * e), length = U16(info, 4 * e + 2);
        Bytes sound;
        bool whole = length > 0;
        // The page count is the length divided by 4096 and rounded up: 4096 bytes need one page
        // and 4097 need two.
        for (std::size_t p = 0; whole && p < (length + 4095) / 4096; ++p) {
            const std::size_t page = v.d + first + p;
            // The test page + 1 < n keeps the table page from being read as sound data. One empty
            // or out-of-range page ends the loop and drops the whole sound.
            whole = page + 1 < v.n && v.lengths[page] > 0;
            if (whole)
                sound.insert(sound.end(), v.pages[page].begin(), v.pages[page].end());
        }
        // A stored page can be shorter than 4096 bytes, so the joined pages may still fall short
        // of the length. When they are longer, the rest is cut off.
        if (whole && sound.size() >= length) {
            sound.resize(length);
            // The key is the position in the table, so sounds keep their numbers when others
            // between them are absent.
            sounds[static_cast<int>(e)] = sound;
        }
    }
    return sounds;
}

// Counts the pages with data from from up to but not including to; each comparison adds 0 or 1.
std::size_t NonEmpty(const ParsedVswap& v, std::size_t from, std::size_t to) {
    std::size_t n = 0;
    for (std::size_t k = from; k < to; ++k)
        n += v.lengths[k] > 0;
    return n;
}

class Shareware : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once and keeps the test body from running, so the copy
        // below is not attempted without a source.
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found";
        dir.CopyFrom(SharewareDir());
        // This has to be read before a test runs resave, which replaces the file under the same
        // name.
        original = ReadBytes(dir.path() / "VSWAP.WL1");
    }
    QString Dir() const { return QString::fromStdString(dir.path().string()); }
    TempDir dir;
    Bytes original;
};

TEST_F(Shareware, ResaveKeepsEveryWallSpriteAndSound) {
    const CliResult r = RunCli({"resave", Dir(), "--families", "vswap"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir.path() / "VSWAP.BAK"), original);
    const Bytes written = ReadBytes(dir.path() / "VSWAP.WL1");
    const ParsedVswap a = ParseVswap(original), b = ParseVswap(written);
    // Pages 0 to 105 are walls, 106 to 541 are sprites, and 542 to 662 are sound data with the
    // table as the last page.
    ASSERT_EQ(a.n, 663);
    ASSERT_EQ(a.s, 106);
    ASSERT_EQ(a.d, 542);

    // The header takes 6 bytes, and each page adds a four-byte offset and a two-byte length; with
    // 663 pages the data would start at 6 + 3978 = 3984. Pages must follow without gaps, and an
    // empty page also carries the current position as its offset.
    std::uint32_t at = 6 + 6u * b.n;
    for (std::size_t k = 0; k < b.n; ++k) {
        ASSERT_EQ(b.offsets[k], at) << "page " << k;
        at += b.lengths[k];
    }
    EXPECT_EQ(written.size(), at);

    // Walls and sprites keep their numbers; only empty pages at the end of a range go.
    auto lastUsed = [&](std::size_t from, std::size_t to) {
        // Gives the number of pages up to and including the last filled one, or 0 if none is
        // filled: lengths 5, 0, 7, 0 give 3. Empty pages in the middle still count.
        std::size_t last = from;
        for (std::size_t k = from; k < to; ++k)
            if (a.lengths[k])
                last = k + 1;
        return last - from;
    };
    ASSERT_EQ(b.s, lastUsed(0, a.s));
    ASSERT_EQ(b.d, b.s + lastUsed(a.s, a.d));
    std::size_t emptyWalls = 0;
    for (std::size_t k = 0; k < b.s; ++k) {
        EXPECT_EQ(b.pages[k], a.pages[k]) << "wall page " << k;
        emptyWalls += a.lengths[k] == 0;
    }
    EXPECT_GT(emptyWalls, 0u) << "the shareware wall range has empty pages";
    // Sprites are matched by their position in the range, because the range may start at a lower
    // page once empty wall pages at its front are gone.
    for (std::size_t i = 0; i < std::size_t{b.d} - b.s; ++i) {
        const Bytes& before = a.pages[a.s + i];
        const Bytes& after = b.pages[b.s + i];
        ASSERT_EQ(before.empty(), after.empty()) << "sprite " << i;
        if (before.empty())
            continue;
        EXPECT_EQ(after, before) << "sprite " << i << " was not edited and keeps its stored bytes";
    }

    // Sounds are compared as assembled data and not page by page, since their pages move when the
    // ranges before them shrink.
    const auto soundsBefore = Sounds(a), soundsAfter = Sounds(b);
    EXPECT_GT(soundsBefore.size(), 10u);
    EXPECT_EQ(soundsAfter, soundsBefore);

    const CliResult info = RunCli({"info", Dir(), "--json"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonObject vswap = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["vswap"].toObject();
    EXPECT_EQ(vswap["walls"].toInt(), static_cast<int>(NonEmpty(a, 0, a.s)));
    EXPECT_EQ(vswap["sprites"].toInt(), static_cast<int>(NonEmpty(a, a.s, a.d)));
    EXPECT_EQ(vswap["sounds"].toInt(), static_cast<int>(soundsBefore.size()));
}

TEST_F(Shareware, ExportWritesEveryWallSpriteAndSound) {
    TempDir out;
    const CliResult r = RunCli({"export", Dir(), QString::fromStdString((out.path() / "x").string())});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const ParsedVswap v = ParseVswap(original);
    const auto sounds = Sounds(v);
    std::size_t files = 0;
    for (const auto& e :
         fs::directory_iterator(out.path() / "x")) {  // the VSWAP files; the other families have their own
        const std::string name = e.path().filename().string();
        files += e.is_regular_file() &&
                 (name.rfind("wall_", 0) == 0 || name.rfind("sprite_", 0) == 0 || name.rfind("sound_", 0) == 0);
    }
    // Empty pages produce no file, so the total is the filled wall and sprite pages plus the
    // sounds that could be assembled.
    EXPECT_EQ(files, NonEmpty(v, 0, v.d) + sounds.size());

    // The page field is the page number in VSWAP. Sprites begin at page 106, so sprite 50 is page
    // 156.
    struct Page {
        const char* file;
        std::size_t page;
        bool wall;
    } pages[] = {{"wall_000.bmp", 0, true},
                 {"wall_099.bmp", 99, true},
                 {"sprite_000.bmp", 106, false},
                 {"sprite_050.bmp", 156, false}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.file);
        const fs::path file = out.path() / "x" / p.file;
        // In a BMP the 14-byte file header is followed by the info header, whose bit depth is at
        // byte 14, hence offset 28. Reading it from the file shows the stored depth whatever
        // QImage makes of it.
        EXPECT_EQ(U16(ReadBytes(file), 28), 8) << "8 bits per pixel";
        QImage img(QString::fromStdString(file.string()));
        ASSERT_EQ(img.format(), QImage::Format_Indexed8);
        ASSERT_EQ(img.colorCount(), 256);
        // The mask drops the alpha byte that a QImage color carries in its top bits.
        EXPECT_EQ(img.color(37) & 0xFFFFFF, kDisplayColors[37]);
        const Image expected = p.wall ? DecodeWallPage(v.pages[p.page]) : DecodeSpritePage(v.pages[p.page]);
        Image got{};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                got[static_cast<std::size_t>(y * 64 + x)] = static_cast<std::uint8_t>(img.pixelIndex(x, y));
        EXPECT_EQ(got, expected);
    }
    for (const auto& [number, sound] : sounds) {
        char name[32];
        std::snprintf(name, sizeof name, "sound_%03d.wav", number);
        const Bytes wav = ReadBytes(out.path() / "x" / name);
        // Sound data starts at byte 56 of the file. The size is a lower bound because RIFF pads
        // chunks of odd length.
        ASSERT_GE(wav.size(), 56 + sound.size()) << name;
        EXPECT_EQ(Bytes(wav.begin() + 56, wav.begin() + 56 + static_cast<long>(sound.size())), sound) << name;
    }

    // A regular file stands where the export needs a parent folder, so creating sub below it must
    // fail whatever the user's permissions are.
    WriteBytes(out.path() / "file", Bytes{1});
    const CliResult bad = RunCli({"export", Dir(), QString::fromStdString((out.path() / "file" / "sub").string())});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("cannot create"), std::string::npos) << bad.err;
}

}  // namespace
