// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli render on the shareware game.
#include <gtest/gtest.h>

#include <QImage>

#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

// Runs the render command on a temporary copy of the shareware files and checks the pictures it
// writes as well as the requests it turns down. Render quotes only the program path and appends
// the caller's arguments as they are, so each test puts its own paths in single quotes first. The
// picture test loads the written files back through QImage, while the refusal test looks only at
// the exit code and the error text.
CommandRun Render(const std::string& args) { return RunCommand("'" + std::string(QUORVIK_CLI) + "' render " + args); }

TEST(RenderCli, WritesTheStartViewInTheGamePaletteAsPngAndBmp) {
    REQUIRE_SHAREWARE();
    TempDir game, out;
    game.CopyFrom(SharewareDir());
    const std::string dir = "'" + game.path().string() + "'";
    for (const char* name : {"start.png", "start.bmp"}) {
        const std::string file = (out.path() / name).string();
        const CommandRun run = Render(dir + " --level 0 --out '" + file + "'");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage image(QString::fromStdString(file));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(304, 152));
        // The two pixel checks depend on this format: pixelIndex gives a palette index only for an
        // indexed image.
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << name;
        // The first level's ceiling (0x1d) over the top row, the floor (0x19) along the bottom.
        EXPECT_EQ(image.pixelIndex(0, 0), 0x1d) << name;
        EXPECT_EQ(image.pixelIndex(0, 151), 0x19) << name;
    }
    // Another spot, angle and size draw another picture.
    const std::string turned = (out.path() / "turned.png").string();
    const CommandRun run = Render(dir + " --level 0 --at 30.5,57.5 --angle 180 --size 640x400 --out '" + turned + "'");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(QImage(QString::fromStdString(turned)).size(), QSize(640, 400));
}

TEST(RenderCli, BadRequestsAreRefused) {
    REQUIRE_SHAREWARE();
    TempDir game, out;
    game.CopyFrom(SharewareDir());
    const std::string dir = "'" + game.path().string() + "' ";
    const std::string file = " --out '" + (out.path() / "x.png").string() + "'";
    // Each case leaves out or spoils one argument of a request, and the error text has to contain
    // the words in says. The spaces at the end of dir and at the start of file keep the joined
    // arguments apart.
    const struct {
        std::string args;
        int exitCode;
        const char* says;
    } cases[] = {
        {dir + "--level 0", 2, "--out"},
        {dir + file, 2, "--level"},
        {dir + "--level 0 --out x.gif", 2, ".png or .bmp"},
        {dir + "--level 0 --difficulty 4" + file, 2, "--difficulty"},
        {dir + "--level 0 --at 70,3" + file, 2, "--at"},
        {dir + "--level 0 --size 0x10" + file, 2, "--size"},
        {dir + "--level 12" + file, 2, "no level 12"},
    };
    for (const auto& c : cases) {
        const CommandRun run = Render(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
    }
}

}  // namespace
