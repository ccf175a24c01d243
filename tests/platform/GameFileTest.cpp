// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>

#include "platform/GameFile.h"
#include "support/LockingChild.h"
#include "support/TestData.h"

using namespace platform;

namespace {

// Tests file lookup that ignores case, exclusive opening, whole-file reads, copying and injected
// faults, each in its own TempDir. The files come from Write, whose temporary stream closes at the
// end of the statement, so the next line already sees the full contents. Binary mode keeps the
// bytes as given.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

TEST(FindFile, MatchesIgnoringCaseAndPrefersTheExactName) {
    TempDir dir;
    Write(dir.path() / "maphead.wl1", "a");
    EXPECT_EQ(FindFile(dir.path(), "MAPHEAD.WL1"), dir.path() / "maphead.wl1");
    EXPECT_EQ(FindFile(dir.path(), "MapHead.Wl1"), dir.path() / "maphead.wl1");
    EXPECT_FALSE(FindFile(dir.path(), "MAPHEAD.WL6"));
    // Both spellings now exist side by side, which needs a file system that tells case apart.
    Write(dir.path() / "MAPHEAD.WL1", "b");
    EXPECT_EQ(FindFile(dir.path(), "MAPHEAD.WL1"), dir.path() / "MAPHEAD.WL1");
    fs::create_directory(dir.path() / "Vswap.SOD");
    EXPECT_TRUE(FindFile(dir.path(), "VSWAP.SOD")) << "any kind of entry counts";
    // With no match, GamePath still gives a path, using the name as it was asked for.
    EXPECT_EQ(GamePath(dir.path(), "NEW.QVK"), dir.path() / "NEW.QVK");
    EXPECT_FALSE(FindFile(dir.path() / "missing", "X"));
}

TEST(ExclusiveFile, RefusesMissingFoldersAndFilesLockedByAnotherProcess) {
    TempDir dir;
    const fs::path file = dir.path() / "GAMEMAPS.WL1";
    ExclusiveFile f;
    EXPECT_FALSE(f.Open(file)) << "missing";
    EXPECT_FALSE(f.Open(dir.path())) << "a folder";
    Write(file, "TED5v1.0");
    {
        // The inner block ends the holder's life before the next Open, which expects the file to
        // be free again.
        LockingChild holder(file);
        EXPECT_FALSE(f.Open(file)) << "locked elsewhere";
    }
    ASSERT_TRUE(f.Open(file));
    EXPECT_EQ(f.Size(), 8);
    ExclusiveFile second;
    EXPECT_FALSE(second.Open(file)) << "a second open in this process is refused too";
    f.Close();
    EXPECT_TRUE(second.Open(file));
}

TEST(ExclusiveFile, ReadAllGivesTheWholeFileFromItsStartWhateverWasReadBefore) {
    TempDir dir;
    const fs::path file = dir.path() / "VSWAP.WL1";
    const std::string big(70001, '\x5A');
    // The explicit length 4 keeps the zero bytes; without it the string would end at the first one
    // and be empty.
    const std::string cases[] = {big, "short", "", std::string("\0\1\2\0", 4)};
    // One buffer serves all cases, longest first, so bytes left over from the 70001 would show up
    // in the size of "short".
    FileBytes bytes;
    for (const std::string& text : cases) {
        SCOPED_TRACE(std::to_string(text.size()) + " bytes");
        Write(file, text);
        ExclusiveFile f;
        ASSERT_TRUE(f.Open(file));
        std::vector<std::uint8_t> skipped(3);
        f.Read(skipped.data(), skipped.size());  // ReadAll starts over
        ASSERT_TRUE(f.ReadAll(bytes));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), text);
        EXPECT_EQ(bytes.Span().size(), text.size());
    }
    ExclusiveFile closed;
    // bytes still holds the four bytes of the last case, so a size of 0 proves that the failed
    // read cleared them.
    EXPECT_FALSE(closed.ReadAll(bytes));
    EXPECT_EQ(bytes.size(), 0u) << "a failed read leaves no bytes behind";
}

TEST(CopyWholeFile, ReplacesTheDestinationAndKeepsItWhenTheSourceIsMissing) {
    TempDir dir;
    Write(dir.path() / "src", "new contents");
    // The old text is longer than the new, so a copy that failed to truncate would leave a visible
    // tail.
    Write(dir.path() / "dst", "old contents that are longer");
    EXPECT_TRUE(CopyWholeFile(dir.path() / "dst", dir.path() / "src"));
    EXPECT_EQ(ReadText(dir.path() / "dst"), "new contents");
    EXPECT_FALSE(CopyWholeFile(dir.path() / "dst", dir.path() / "nothing"));
    EXPECT_EQ(ReadText(dir.path() / "dst"), "new contents");
}

TEST(FileFaults, TheNthCallFailsOnce) {
    TempDir dir;
    const fs::path p = dir.path() / "f";
    struct Case {
        FileOp op;
        std::function<bool()> call;
    };
    ExclusiveFile f;
    // The order matters: the Create case leaves p behind, and the Copy case later reads it as its
    // source. The Rename case creates "h" anew on each call because the rename takes it away.
    const Case cases[] = {
        {FileOp::Create, [&] { return f.Create(p); }},
        {FileOp::Write, [&] { return f.Create(p) && f.Write("x", 1); }},
        {FileOp::Flush, [&] { return f.Create(p) && f.Flush(); }},
        {FileOp::Copy, [&] { return CopyWholeFile(dir.path() / "g", p); }},
        {FileOp::Rename, [&] { return f.Create(dir.path() / "h") && RenameFile(dir.path() / "h", dir.path() / "i"); }},
    };
    for (const Case& c : cases) {
        // With 2, the first call passes, the second fails and the third passes again.
        InjectFileFault(c.op, 2);
        EXPECT_TRUE(c.call());
        f.Close();
        EXPECT_FALSE(c.call());
        f.Close();
        EXPECT_TRUE(c.call()) << "only one call fails";
        f.Close();
    }
    // Faults are set through a free function rather than on f, so they are cleared here to keep
    // them out of later tests.
    ClearFileFaults();
}

}  // namespace
