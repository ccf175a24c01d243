// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "lifecycle/DisplayPalette.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "platform/MessageBox.h"
#include "support/TestData.h"

namespace {

// Tests the shared state object: which setters tell the main window, and how the family flags
// relate to the overall Changed flag. CountingWindow takes the window's place and records the
// calls, so a test can check that a repeated value stays silent. Setting a family raises Changed
// and clearing Changed clears the families, but clearing one family leaves Changed set. The
// remaining tests cover copying files, loading resources, the fatal error texts with their exit
// code, and the built-in palette.
struct CountingWindow : IMainWindow {
    void UpdateActionStates() override { ++updates; }
    void ApplyPasteMode(bool on) override { pasteModes.push_back(on); }
    int updates = 0;
    std::vector<bool> pasteModes;
};

class GlobalsTest : public ::testing::Test {
protected:
    // Globals keeps a pointer to the window. GoogleTest builds a new fixture for each test, so the
    // counts start at zero every time.
    void SetUp() override { g.Window = &window; }
    Globals g;
    CountingWindow window;
};

TEST_F(GlobalsTest, InitialValues) {
    // A separate object is used because SetUp has already altered g.
    Globals fresh;
    EXPECT_FALSE(fresh.Changed());
    EXPECT_EQ(fresh.ConnectState, 0);
    EXPECT_EQ(fresh.EditMode, 1);
    EXPECT_EQ(fresh.Tool, 1);
    EXPECT_TRUE(fresh.ShowStatics && fresh.ShowGuardsLevel1 && fresh.ShowGuardsLevel3 && fresh.ShowGuardsLevel4 &&
                fresh.ShowFloor && fresh.ShowSuperGuards);
    EXPECT_FALSE(fresh.MapsBusy || fresh.ReadMapsRequest || fresh.WriteVswapRequest || fresh.AudiotBusy);
    EXPECT_FALSE(fresh.Palette);
    ASSERT_FALSE(fresh.ProgramDir.empty());
    EXPECT_EQ(fresh.ProgramDir.back(), '/');
    EXPECT_TRUE(fs::exists(fs::path(fresh.ProgramDir) / "lifecycle_tests"));
}

TEST_F(GlobalsTest, FamilyFlagSetsChangedAndRefreshesOnce) {
    g.SetMapsChanged(true);
    EXPECT_TRUE(g.MapsChanged());
    EXPECT_TRUE(g.Changed());
    // This refresh comes from Changed going from false to true, not from the family flag itself.
    EXPECT_EQ(window.updates, 1);
    g.SetMapsChanged(true);
    g.SetVswapChanged(true);
    EXPECT_EQ(window.updates, 1) << "setting Changed again does not refresh";
    g.SetMapsChanged(false);
    EXPECT_FALSE(g.MapsChanged());
    EXPECT_TRUE(g.Changed()) << "clearing a family leaves Changed";
    EXPECT_TRUE(g.VswapChanged());
}

TEST_F(GlobalsTest, ClearingChangedClearsEveryFamilyEvenWhenAlreadyClear) {
    g.SetVgaChanged(true);
    g.SetAudiotChanged(true);
    g.SetChanged(false);
    EXPECT_FALSE(g.VgaChanged() || g.AudiotChanged() || g.Changed());
    // One refresh came from the first family set and one from clearing Changed. Setting the AUDIOT
    // flag added none, as Changed was already true.
    EXPECT_EQ(window.updates, 2);
    g.SetChanged(false);
    EXPECT_EQ(window.updates, 2) << "no refresh when Changed stays false";
}

TEST_F(GlobalsTest, SelectionClipboardAndPasteModeReportOnlyChanges) {
    g.SetHasSelection(true);
    g.SetHasSelection(true);
    g.SetClipboardFilled(true);
    g.SetClipboardFilled(false);
    // The first selection call counts one, its repeat none, and filling and emptying the clipboard
    // one each.
    EXPECT_EQ(window.updates, 3);
    g.SetPasteMode(true);
    g.SetPasteMode(true);
    g.SetPasteMode(false);
    // Paste mode is reported with its value, and the repeated true is left out.
    EXPECT_EQ(window.pasteModes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(g.PasteMode());
}

TEST_F(GlobalsTest, CopyFileAndResources) {
    TempDir dir;
    const std::string src = (dir.path() / "a").string(), dst = (dir.path() / "b").string();
    // The destination is the first argument and the source the second.
    EXPECT_FALSE(g.CopyFile(dst, src));
    EXPECT_FALSE(fs::exists(dst)) << "a missing source creates nothing";
    std::ofstream(src) << "12345";
    EXPECT_TRUE(g.CopyFile(dst, src));
    EXPECT_EQ(ReadText(dst), "12345");

    // Starts at a wrong value so that the 8 below must have been written by the call.
    std::size_t length = 99;
    std::vector<std::uint8_t> data;
    EXPECT_TRUE(g.LoadResourceData("probe.bin", length, data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "QVKPROBE");
    EXPECT_EQ(length, 8u);
    // A failed load resets both outputs, so a caller cannot take the bytes of the previous
    // resource for the new one.
    EXPECT_FALSE(g.LoadResourceData("NOT_THERE", length, data));
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(data.empty());
}

TEST(Fatal, MessagesForEveryKindOfCode) {
    struct Case {
        int code;
        const char* context;
        const char* expected;
    };
    // Codes 19 and -1 have no text and must leave the error part empty. Code 17 has its own
    // heading and depends on the context: the lost surfaces message stands alone, while the other
    // context is followed by an error line.
    const Case cases[] = {
        {1, "EMaps::EMaps()", "Exception raised by calling function: EMaps::EMaps()\n\nError: Out of memory (heap)"},
        {0, "EManager::Connect()",
         "Exception raised by calling function: EManager::Connect()\n\nError: Could not create logical palette"},
        {9, "ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK",
         "Exception raised by calling function: ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK\n\nError: Unable to "
         "create file(s)"},
        {18, "X::Y()", "Exception raised by calling function: X::Y()\n\nError: Sprite size exceeds 4096 bytes!"},
        {19, "X::Y()", "Exception raised by calling function: X::Y()\n\nError: "},
        {-1, "X::Y()", "Exception raised by calling function: X::Y()\n\nError: "},
        {17, "Unable to restore lost surfaces!", "DirectX failure:\n\nUnable to restore lost surfaces!"},
        {17, "TForm1::TForm1()", "DirectX failure:\n\nTForm1::TForm1()\n\nError: Failed to create UndoManager"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FatalMessage(c.code, c.context), c.expected) << "code " << c.code;
    const char* texts[] = {"Bitmap width not divisable by 4", "Failed to copy some file(s)", "Open files removed!",
                           "Failed to create/spawn AUDIOTThread"};
    EXPECT_EQ(FatalCodeText(7), texts[0]);
    EXPECT_EQ(FatalCodeText(10), texts[1]);
    EXPECT_EQ(FatalCodeText(12), texts[2]);
    EXPECT_EQ(FatalCodeText(16), texts[3]);
}

TEST(FatalDeathTest, ShowsTheBoxThenExitsWithCode1) {
    // This style runs the test program afresh for the child process instead of continuing from a
    // plain fork, which is unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReportFatal(1, "EMaps::EMaps()"), ::testing::ExitedWithCode(1),
                "Fatal Error - terminating QUORVIK: Exception raised by calling function: EMaps::EMaps\\(\\)");
    // The block runs only in the child process, so the sink set there does not reach the other
    // tests. The sink prints title and icon to stderr, which is where the death test looks for its
    // pattern.
    EXPECT_EXIT(
        {
            struct Echo : platform::MessageSink {
                platform::MsgResult Show(const platform::MessageRecord& m) override {
                    fprintf(stderr, "[%s|%d]", m.title.c_str(), static_cast<int>(m.icon));
                    return platform::MsgResult::Ok;
                }
            } echo;
            platform::SetMessageSink(&echo);
            ReportFatal(30, "A::B()");
        },
        ::testing::ExitedWithCode(1), "\\[Fatal Error - terminating QUORVIK\\|1\\]");
}

TEST(DisplayPalette, BuiltInTable) {
    const platform::LogicalPalette p = BuildDisplayPalette();
    EXPECT_EQ(p.version, 0x300);
    for (const auto& e : p.entries) {
        EXPECT_EQ(e.flags, 0);
        // Remainders cannot be negative, so a sum of zero means that each component is a multiple
        // of 4. That is what 6-bit VGA levels give when scaled to eight bits: 42 becomes 168
        // (0xA8) and 63 becomes 252 (0xFC).
        EXPECT_EQ(e.red % 4 + e.green % 4 + e.blue % 4, 0);
    }
    EXPECT_EQ(p.Rgb()[1], 0xFF0000A8u);
    EXPECT_EQ(p.Rgb()[15], 0xFFFCFCFCu);
    EXPECT_EQ(p.Rgb()[160], 0xFF282828u);
    EXPECT_EQ(p.Rgb()[255], 0xFF980088u);
}

}  // namespace
