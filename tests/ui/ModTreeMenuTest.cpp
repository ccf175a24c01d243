// SPDX-License-Identifier: GPL-3.0-or-later
// File "Unpack to folder..." and "Pack from folder...": the connected game out to a tree and a
// changed tree back into the game folder, with the progress window and the messages.
#include <QAction>
#include <QImage>

#include "UiTestSupport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "platform/widgets/FileDialog.h"
#include "ui/TMultiProgress.h"

namespace {

struct ShowCounter : QObject {
    explicit ShowCounter(QObject* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        shows += e->type() == QEvent::Show;
        return false;
    }
    int shows = 0;
};

const EChunk* Wall(int index) {
    for (const auto& wall : Manager->Vswap.WallList)
        if (wall->index == index)
            return wall.get();
    return nullptr;
}

}  // namespace

TEST_F(WindowTest, UnpackAndPackFromTheFileMenu) {
    REQUIRE_SHAREWARE();
    ConnectShareware();
    ASSERT_EQ(G->ConnectState, 1);
    TempDir tree;
    platform::ScopedFileDialogRecorder dialogs;
    const ShowCounter progress(MultiProgress);
    // Each dialog and message box takes its answer in turn.
    dialogs.sink.Script({tree.path().string(), tree.path().string(), tree.path().string()});
    messages.sink.Script({platform::MsgResult::Yes, platform::MsgResult::Yes, platform::MsgResult::Ok});

    window->Action("UnpackTree")->trigger();
    EXPECT_TRUE(fs::exists(tree.path() / "quorvik-mod.json"));
    EXPECT_TRUE(fs::exists(tree.path() / "levels/00-Wolf1 Map1.tmx"));
    EXPECT_GE(progress.shows, 1) << "the progress window is shown while unpacking";
    EXPECT_TRUE(messages.sink.shown.empty());

    // A wall pixel changed in the tree reaches the game folder and the connected game.
    QImage wall((tree.path() / "walls/010.png").c_str());
    const int index = wall.pixelIndex(5, 6) == 31 ? 30 : 31;
    wall.setPixel(5, 6, static_cast<uint>(index));
    ASSERT_TRUE(wall.save((tree.path() / "walls/010.png").c_str()));
    const int shownBefore = progress.shows;
    window->Action("PackTree")->trigger();
    ASSERT_EQ(messages.sink.shown.size(), 1u);
    EXPECT_EQ(messages.sink.shown[0].title, "Pack from folder");
    EXPECT_EQ(messages.sink.shown[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_GT(progress.shows, shownBefore);
    ASSERT_EQ(G->ConnectState, 1) << "the game folder is connected again";
    ASSERT_NE(Wall(10), nullptr);
    EXPECT_EQ(Wall(10)->Pixel(5, 6), index);
    EXPECT_TRUE(fs::exists(game.path() / "VSWAP.BAK"));

    // A tree that cannot be packed says why, and the game stays as it was, connected.
    fs::remove(tree.path() / "walls/004.png");
    std::vector<std::uint8_t> before;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "VSWAP.WL1", before));
    window->Action("PackTree")->trigger();
    ASSERT_EQ(messages.sink.shown.size(), 3u);
    EXPECT_NE(messages.sink.shown[2].text.find("walls/004.png: is missing and the tree names no base"),
              std::string::npos)
        << messages.sink.shown[2].text;
    EXPECT_EQ(messages.sink.shown[2].icon, platform::MsgIcon::Error);
    std::vector<std::uint8_t> after;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "VSWAP.WL1", after));
    EXPECT_EQ(after, before);
    EXPECT_EQ(G->ConnectState, 1);
}
