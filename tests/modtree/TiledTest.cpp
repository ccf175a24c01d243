// SPDX-License-Identifier: GPL-3.0-or-later
// Tiled itself reads the levels: its re-saved maps pack into the same GAMEMAPS, and its
// rasterizer draws the wall pages.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/GameFile.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

// Keeps a path with spaces in it, as in the level file names, one word for the shell.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// The arguments go to the shell as they are, so callers quote each path themselves.
CommandRun Cli(const std::string& args) { return RunCommand(std::string("'") + QUORVIK_CLI + "' " + args); }

// The shell's command -v exits with 0 only when it finds the program; its output is dropped
// because only the exit code matters.
bool Installed(const char* program) {
    return RunCommand(std::string("command -v ") + program + " >/dev/null").exitCode == 0;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in and must
// leave the test itself. The do and while make it a single statement.
#define REQUIRE_TILED()                                                                                  \
    do {                                                                                                 \
        REQUIRE_SHAREWARE();                                                                             \
        if (!Installed("tiled") || !Installed("tmxrasterizer"))                                          \
            GTEST_SKIP() << "Tiled is not installed (scripts/setup.sh installs Debian's tiled package)"; \
    } while (0)

std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    // A failed read is reported with the file's name, but the test goes on with the vector as it
    // is.
    EXPECT_TRUE(platform::ReadFileBytes(file, bytes)) << file;
    return bytes;
}

TEST(Tiled, ResavedMapsPackIntoTheSameLevels) {
    REQUIRE_TILED();
    TempDir game, tree, out;
    game.CopyFrom(SharewareDir());
    ASSERT_EQ(Cli("unpack " + Quote(game.path()) + " " + Quote(tree.path())).exitCode, 0);
    const fs::path levels = tree.path() / "levels";
    int maps = 0;
    for (const auto& e : fs::directory_iterator(levels)) {
        if (e.path().extension() != ".tmx")
            continue;
        // Runs inside the levels folder, so plain file names are enough. The offscreen platform
        // lets Tiled run without a display.
        const CommandRun run = RunCommand("cd " + Quote(levels) +
                                          " && QT_QPA_PLATFORM=offscreen tiled --export-map tmx " +
                                          Quote(e.path().filename()) + " resaved.tmx");
        ASSERT_EQ(run.exitCode, 0) << e.path() << "\n" << run.err;
        const std::string resaved = ReadText(levels / "resaved.tmx");
        EXPECT_NE(resaved.find("tiledversion="), std::string::npos) << "the file is Tiled's own";
        // The re-saved map replaces the original under the same name, so the pack below reads what
        // Tiled wrote.
        fs::rename(levels / "resaved.tmx", e.path());
        ++maps;
    }
    // Without this count the test would also pass if no map had been found and the unpacked tree
    // were packed unchanged.
    EXPECT_EQ(maps, 10);
    const CommandRun pack = Cli("pack " + Quote(tree.path()) + " " + Quote(out.path() / "game"));
    ASSERT_EQ(pack.exitCode, 0) << pack.err;
    // The game's own files are rewritten by the same program before the comparison, so a
    // difference in the bytes means different contents and not another way of packing them. This
    // has to come after the unpack, which reads the files as they were.
    ASSERT_EQ(Cli("resave " + Quote(game.path())).exitCode, 0);
    EXPECT_EQ(Bytes(out.path() / "game/GAMEMAPS.WL1"), Bytes(game.path() / "GAMEMAPS.WL1"));
    EXPECT_EQ(Bytes(out.path() / "game/MAPHEAD.WL1"), Bytes(game.path() / "MAPHEAD.WL1"));
}

TEST(Tiled, TheRasterizerDrawsTheWallPages) {
    REQUIRE_TILED();
    TempDir tree;
    ASSERT_EQ(Cli("unpack " + Quote(SharewareDir()) + " " + Quote(tree.path())).exitCode, 0);
    const fs::path png = tree.path() / "level0.png";
    const CommandRun run = RunCommand("cd " + Quote(tree.path() / "levels") +
                                      " && QT_QPA_PLATFORM=offscreen tmxrasterizer '00-Wolf1 Map1.tmx' " + Quote(png));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage map = QImage(png.c_str()).convertToFormat(QImage::Format_RGB32);
    // 64 cells of 64 pixels each way. Cell (0, 0) thus covers pixels 0 to 63, which the loop can
    // compare with the page directly, without scaling.
    ASSERT_EQ(map.size(), QSize(64 * 64, 64 * 64));
    // Cell (0, 0) of the first level holds wall code 1, whose light side is wall page 0.
    const QImage page = QImage((tree.path() / "walls/000.png").c_str()).convertToFormat(QImage::Format_RGB32);
    // Counted and checked once, so a wrong picture gives one message with the number of pixels and
    // not thousands of them.
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            differing += map.pixel(x, y) != page.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

}  // namespace
