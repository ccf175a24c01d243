// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <set>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include "formats/Huffman.h"
#include "formats/LevelFiles.h"
#include "platform/Commit.h"
#include "platform/FolderLock.h"
#include "formats/VgaFiles.h"
#include "platform/GameFile.h"
#include "resources/EndScreen.h"
#include "support/BrokenLevel.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

using CliRun = CommandRun;

// Runs quorvik-cli (or `program`) with arguments (quoted by the caller) and captures both streams.
CliRun RunCli(const std::string& args, const std::string& prefix = "", const fs::path& program = QUORVIK_CLI) {
    // The prefix stands directly before the quoted program, so it has to end with a space; the
    // tests put setpriv or strace there. Nothing in args is quoted here, so a path with a space
    // would fall apart into two arguments unless the caller used Quote.
    return RunCommand(prefix + "'" + program.string() + "' " + args);
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// A copy of quorvik-cli and its tables in a folder every user can read, for runs as another
// user: the build folder may lie below a folder that only its owner can enter.
fs::path ProgramForAnyone() {
    // Both statics are set up on the first call, so later calls get the same copy without copying
    // again. The folder has to come first, because the lambda below copies into it.
    static const TempDir folder;
    static const fs::path program = [] {
        const fs::path built(QUORVIK_CLI);
        fs::copy_file(built, folder.path() / built.filename(), fs::copy_options::overwrite_existing);
        for (const auto& e : fs::directory_iterator(built.parent_path())) {
            // The tool looks for its object type tables beside the executable. Without these files
            // info and export would end with exit code 1, as the CliTables test shows, and not
            // with the result a test is after.
            if (e.path().extension() == ".db")
                fs::copy_file(e.path(), folder.path() / e.path().filename(), fs::copy_options::overwrite_existing);
        }
        // Another user needs read and execute on the folder itself to list and enter it, but on
        // the parent only execute, which is enough to pass through. The add option keeps the bits
        // that are already set.
        fs::permissions(folder.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        fs::permissions(folder.path().parent_path(), fs::perms::others_exec, fs::perm_options::add);
        return folder.path() / built.filename();
    }();
    return program;
}

// The most memory a connect may take in the tests below: 100 MB, and three times that under
// AddressSanitizer, whose bookkeeping of many small blocks takes more than the blocks do.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kConnectMemoryKb = 300 * 1024;
#else
// In kilobytes, because ru_maxrss is counted in them on Linux: 100 * 1024 = 102400.
constexpr long kConnectMemoryKb = 100 * 1024;
#endif

// Runs quorvik-cli with `args` and returns its exit code and the most memory it held (kB);
// its standard error goes to `err`.
std::pair<int, long> RunCliMeasured(std::vector<std::string> args, const fs::path& err) {
    // The program path becomes argv[0]. It has to go in before the pointers are collected below,
    // since inserting can move the strings and leave earlier data() pointers dangling. The vector
    // is a copy, so the caller's arguments stay as they were.
    args.insert(args.begin(), QUORVIK_CLI);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // The child sends its standard error to the file and drops its standard output, then becomes
    // the tool. _exit is reached only when execv fails; it leaves without running the exit
    // handlers and flushing the buffers inherited from the test program, and 127 then fails the
    // caller's check for 0.
    if (pid == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // wait4 fills in the usage of just this child. getrusage with RUSAGE_CHILDREN would give the
    // largest of all children waited for so far, so a bigger run earlier in the test program would
    // hide the figure wanted here.
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    // A child ended by a signal has no exit code and gives -1, so a crash cannot pass for success.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

TEST(CliInfo, JsonListsTheSharewareLevelsWithTheirCounters) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("info " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject info = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(info["extension"].toString(), "WL1");
    EXPECT_EQ(info["levelCount"].toInt(), 10);
    const QJsonArray levels = info["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    const QStringList names = {"Wolf1 Map1", "Wolf1 Map2", "Wolf1 Map3", "Wolf1 Map4", "Wolf1 Map5",
                               "Wolf1 Map6", "Wolf1 Map7", "Wolf1 Map8", "Wolf1 Boss", "Wolf1 Secret"};
    for (int i = 0; i < 10; ++i) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["index"].toInt(), i);
        EXPECT_EQ(level["name"].toString(), names[i]);
        // A missing key would read as 0 through toInt, just like a true count of zero. Asking for
        // the type tells them apart: Qt's JSON values hold numbers as doubles, and an absent key
        // is undefined.
        for (const char* counter : {"doors", "staticObjects", "secretDoors", "level1Guards", "level3Guards",
                                    "level4Guards", "superguards", "totalGuards", "totalObjects"})
            EXPECT_TRUE(level[counter].isDouble()) << counter;
        EXPECT_GT(level["doors"].toInt(), 0);
        // Doors are not part of the total: it is made up of guards, secret doors and static
        // objects.
        EXPECT_EQ(level["totalObjects"].toInt(), level["totalGuards"].toInt() + level["secretDoors"].toInt() +
                                                     level["staticObjects"].toInt());
    }
}

TEST(CliResave, WritesOnlyTheLevelFilesWithBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families maps");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string maphead = ReadText(dir.path() / "MAPHEAD.WL1");
    // A two-byte signature and 100 slots of four bytes each: 2 + 4 * 100 = 402. The file keeps
    // this size although only ten levels are used.
    ASSERT_EQ(maphead.size(), 402u);
    EXPECT_EQ(maphead.substr(0, 2), "\xCD\xAB");
    // Slot i begins at byte 2 + 4 * i, so level 9 has bytes 38 to 41. A slot of zeros would mean
    // that the level has no header in GAMEMAPS.
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(maphead.substr(2 + 4 * i, 4), std::string(4, '\0')) << "level " << i;
    // The ten used slots end at byte 2 + 4 * 10 = 42, and the other 90 take 90 * 4 = 360 bytes,
    // which brings the file to its 402.
    EXPECT_EQ(maphead.substr(42), std::string(360, '\0')) << "the 90 slots after the levels are 0";
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.WL1").substr(0, 8), "TED5v1.0");
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
    for (const char* name : {"VSWAP.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VGADICT.WL1", "AUDIOT.WL1", "AUDIOHED.WL1"})
        EXPECT_EQ(ReadText(dir.path() / name), ReadText(SharewareDir() / name)) << name;
    // The eight game files and the two backups make ten. Counting all entries also catches a
    // leftover under a name that no other check here looks for.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        EXPECT_NE(e.path().extension(), ".QVK");
    }
    EXPECT_EQ(files, 10);
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    // On a copy: the game files are opened exclusively, so two tests must not connect one folder.
    TempDir pristine;
    pristine.CopyFrom(SharewareDir());
    const CliRun original = RunCli("info " + Quote(pristine.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0);
    const auto levels = [](const CliRun& r) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object().value("levels");
    };
    // The level files may be laid out differently after the resave, so their bytes are not
    // compared with the shipped ones. What has to stay the same is the level list that info reads
    // from them.
    EXPECT_EQ(levels(info), levels(original));
}

TEST(CliResave, WithoutFamiliesEveryFamilyIsWrittenWithItsBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Seven of the eight game files are rewritten, and each backup must hold the bytes from before
    // the save. Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files,
    // with the base name as the message instead.
    for (const char* base : {"MAPHEAD", "GAMEMAPS", "VSWAP", "VGAHEAD", "VGAGRAPH", "AUDIOHED", "AUDIOT"})
        EXPECT_TRUE(ReadText(dir.path() / (std::string(base) + ".BAK")) ==
                    ReadText(SharewareDir() / (std::string(base) + ".WL1")))
            << base;
    EXPECT_FALSE(fs::exists(dir.path() / "VGADICT.BAK")) << "VGADICT is never rewritten";
}

// The first resave may change the layout of the shipped files, so its result is the reference, not
// the shareware folder. From then on saving without a change has to give the same bytes again; a
// difference would mean that something drifts with each save.
TEST(CliResave, ASecondResaveWritesTheSameFiles) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    ASSERT_EQ(RunCli("resave " + Quote(dir.path())).exitCode, 0);
    std::map<std::string, std::string> first;
    // Backups are left out, as the claim is about the game files. That leaves eight names, and the
    // size check below makes sure that the comparison loop does not run over an empty or partial
    // map.
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() != ".BAK")
            first[e.path().filename().string()] = ReadText(e.path());
    const CliRun again = RunCli("resave " + Quote(dir.path()));
    ASSERT_EQ(again.exitCode, 0) << again.err;
    ASSERT_EQ(first.size(), 8u);
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(ReadText(dir.path() / name) == bytes) << name << " changed on the second resave";
}

// A VSWAP of nothing but tables that claim 65535 pages of 65535 bytes each at offset 0.
TEST(CliConnect, AVswapWhoseTablesClaimGigabytesConnectsInLittleMemory) {
    REQUIRE_SHAREWARE();
    TempDir dir, scratch;
    dir.CopyFrom(SharewareDir());
    // Three little-endian words: FF FF is the claimed count of 65535 pages, followed by 106 and
    // 0x021E = 542. Then come 65535 four-byte offsets of 0 and 65535 two-byte lengths of 65535.
    // Together that is 6 + 262140 + 131070 = 393216 bytes, exactly 384 KB, so no page data follows
    // the tables.
    std::string vswap = {'\xFF', '\xFF', 106, 0, 0x1E, 0x02};
    vswap.append(4 * 65535, '\0');
    vswap.append(2 * 65535, '\xFF');
    ASSERT_EQ(vswap.size(), 384u * 1024);
    {
        // The inner block closes the stream, which flushes the file to disk before the tool is
        // started on it.
        std::ofstream out(dir.path() / "VSWAP.WL1", std::ios::binary | std::ios::trunc);
        out << vswap;
    }
    const fs::path err = scratch.path() / "err";
    // This path is not quoted: RunCliMeasured passes its arguments straight to execv, and no shell
    // is there to take quotes away. The error file lies in a second folder, so the game folder
    // holds nothing but game files.
    const auto [code, kilobytes] = RunCliMeasured({"info", dir.path().string()}, err);
    EXPECT_EQ(code, 0) << ReadText(err);
    EXPECT_LT(kilobytes, kConnectMemoryKb);
    // The damage is reported but does not stop the connect: the exit code is 0, and the pages
    // without usable data are left empty. Reserving the claimed 65535 * 65535 bytes, about 4 GB,
    // would go far over the memory limit.
    EXPECT_NE(ReadText(err).find("VSWAP.WL1 is damaged: 65535 pages start at offset 0 or inside the page tables and "
                                 "were left empty."),
              std::string::npos)
        << ReadText(err);
}

// Chunks whose objects are far larger than their stored bytes: a blank end screen takes about a
// kilobyte with the game's own dictionary, a demo of two bytes six. Reading many of them must not
// cost an image or a demo area each.
TEST(CliConnect, AVgagraphOfManySmallChunksConnectsInLittleMemory) {
    REQUIRE_SHAREWARE();
    // The header, zeros up to the last byte but one, and 0x1A at the end make a chunk of exactly
    // kEndScreenChunkBytes. The long run of zeros is what makes it compress so well.
    std::vector<std::uint8_t> screen(kEndScreenHeader.begin(), kEndScreenHeader.end());
    screen.resize(kEndScreenChunkBytes - 1, 0);
    screen.push_back(0x1A);
    const struct {
        const char* kind;
        std::vector<std::uint8_t> chunk;
        int copies;
        int before;  // of that kind in the episode
    } cases[] = {{"ENDSCREEN", screen, 1000, 2}, {"DEMO", {1, 0}, 100000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TempDir dir, scratch;
        dir.CopyFrom(SharewareDir());
        const std::string dictText = ReadText(dir.path() / "VGADICT.WL1");
        const std::vector<std::uint8_t> dictFile(dictText.begin(), dictText.end());
        HuffmanDict dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
        // The dictionary is prepared by CookDict before Compress gets it. It comes from the copied
        // game's own VGADICT, which is not changed, so the tool can expand the new chunks with it.
        Huffman::CookDict(dict);
        Huffman codec;
        std::vector<std::uint8_t> compressed;
        // Compress writes into the vector and returns how many bytes it used; the resize then sets
        // the vector to exactly that length, so the stored chunk carries nothing behind its data.
        compressed.resize(codec.Compress(c.chunk.data(), c.chunk.size(), compressed, dict));
        const std::string headText = ReadText(dir.path() / "VGAHEAD.WL1");
        std::vector<std::int32_t> offsets = ReadVgaHead(std::vector<std::uint8_t>(headText.begin(), headText.end()));
        std::string graph = ReadText(dir.path() / "VGAGRAPH.WL1");
        // The last entry of the head is the end of the graph file, not the start of a chunk. It is
        // taken off before chunks are appended and put back with the new end after the loop; if it
        // stayed, it would count as one more chunk.
        offsets.pop_back();
        const std::uint32_t length = static_cast<std::uint32_t>(c.chunk.size());
        // A stored chunk begins with its expanded length as four little-endian bytes. The upper
        // two are written as 0, which holds for lengths below 65536. The demo of two bytes gives
        // 02 00 00 00 and then its compressed bytes.
        const std::string stored = std::string{static_cast<char>(length), static_cast<char>(length >> 8), '\0', '\0'} +
                                   std::string(compressed.begin(), compressed.end());
        for (int i = 0; i < c.copies; ++i) {
            // The offset is taken before the bytes are appended, so it points at the length field
            // of this copy.
            offsets.push_back(static_cast<std::int32_t>(graph.size()));
            graph += stored;
        }
        offsets.push_back(static_cast<std::int32_t>(graph.size()));
        const std::vector<std::uint8_t> head = BuildVgaHead(offsets);
        std::ofstream(dir.path() / "VGAGRAPH.WL1", std::ios::binary | std::ios::trunc) << graph;
        std::ofstream(dir.path() / "VGAHEAD.WL1", std::ios::binary | std::ios::trunc)
            << std::string(head.begin(), head.end());
        // The input has to stay small, so that a high peak can come only from what is built out of
        // the chunks. For the demos, 100000 copies of six bytes add 600000 bytes to the graph, and
        // their three-byte offsets add 300000 to the head.
        ASSERT_LT(graph.size() + head.size(), 1500u * 1024);

        const fs::path err = scratch.path() / "err";
        const auto [code, kilobytes] = RunCliMeasured({"info", dir.path().string()}, err);
        EXPECT_EQ(code, 0) << ReadText(err);
        EXPECT_LT(kilobytes, kConnectMemoryKb);
        // The measured run throws its standard output away, so the report is fetched by a second
        // run.
        const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
        const QJsonObject vga =
            QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object().value("vga").toObject();
        const QJsonArray kinds = vga.value("kinds").toArray();
        // Every copy has to be listed along with the chunks that were there before: 1002 end
        // screens in the first case, 100004 demos in the second. Saving memory by leaving chunks
        // out would fail here.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), QJsonValue(c.kind)), c.before + c.copies);
    }
}

// As an unprivileged user, a folder that cannot take new files makes the save fail safely.
TEST(CliResave, AFolderWithoutRoomForTemporaryFilesFailsAndChangesNothing) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    std::string prefix;
    // Root can create files whatever the folder's bits say, so the tool runs as user 65534 in that
    // case. The files still belong to root: 0666 lets that user write them, while 0755 keeps it
    // from creating new ones. Any other user owns the folder and gets the same effect by taking
    // away its own write bit.
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0)
            GTEST_SKIP() << "setpriv is needed to drop root";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        for (const auto& e : fs::directory_iterator(dir.path()))
            fs::permissions(e.path(), fs::perms(0666));
        fs::permissions(dir.path(), fs::perms(0755));
        fs::permissions(dir.path().parent_path(), fs::perms::others_exec, fs::perm_options::add);
    } else {
        fs::permissions(dir.path(), fs::perms(0555));
    }
    const CliRun run = RunCli("resave " + Quote(dir.path()), prefix, ProgramForAnyone());
    // The write permission comes back before the first check, so the folder can be changed again
    // whatever the checks find.
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_NE(run.exitCode, 0);
    // The save stops at the first temporary file, MAPHEAD.QVK, before any game file is renamed.
    // That is why MAPHEAD.WL1 still has its old bytes and no backup exists.
    EXPECT_NE(run.err.find("ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Unable to create file(s)"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_FALSE(fs::exists(dir.path() / "MAPHEAD.BAK"));
}

// Runs as an unprivileged user when root, since permission bits do not stop root; empty when
// that is not possible.
std::optional<std::string> UnprivilegedPrefix(const fs::path& dir) {
    // An empty string and no value mean different things to the caller. The empty string says that
    // the test is already unprivileged and the command needs no prefix; nullopt says that root
    // cannot be dropped and the test has to be skipped.
    if (::geteuid() != 0)
        return std::string();
    if (std::system("command -v setpriv >/dev/null") != 0)
        return std::nullopt;
    // User 65534 must be able to pass through the parent to reach the folder. The bits of the
    // folder itself are left to the caller, which changes them during the test.
    fs::permissions(dir.parent_path(), fs::perms::others_exec, fs::perm_options::add);
    return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

TEST(CliReadOnly, InfoAndExportReadWriteProtectedFilesInAReadOnlyFolderWhichResaveRefuses) {
    REQUIRE_SHAREWARE();
    TempDir dir, out;
    dir.CopyFrom(SharewareDir());
    const auto prefix = UnprivilegedPrefix(dir.path());
    if (!prefix)
        GTEST_SKIP() << "setpriv is needed to drop root";
    // The files lose their write bits before the folder does. The output folder is opened to
    // everyone instead, because the export may run as user 65534, who does not own it.
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms(0444));
    fs::permissions(dir.path(), fs::perms(0555));
    fs::permissions(out.path(), fs::perms(0777));
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json", *prefix, ProgramForAnyone());
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["levelCount"].toInt(), 10);
    const CliRun exported = RunCli("export " + Quote(dir.path()) + " " + Quote(out.path()), *prefix, ProgramForAnyone());
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(fs::exists(out.path() / "level_000.lvl"));
    // The same folder that info and export have just read is refused with 3, the code for a failed
    // connect. MAPHEAD.WL1 is the write-protected file that the message has to name.
    const CliRun resave = RunCli("resave " + Quote(dir.path()), *prefix, ProgramForAnyone());
    EXPECT_EQ(resave.exitCode, 3);
    EXPECT_NE(resave.err.find("Unable to connect to Wolfenstein! Check the following:"), std::string::npos)
        << resave.err;
    EXPECT_NE(resave.err.find("-Some file(s) are missing\n\nThe file MAPHEAD.WL1 is write-protected.\n"),
              std::string::npos)
        << resave.err;

    // A stale temporary file without a record leaves the game files whole: they are read, and
    // the file is named as left.
    fs::permissions(dir.path(), fs::perms(0755));
    // The folder is opened just long enough to plant the file and then closed again, so the tool
    // finds a leftover that it has no right to delete.
    std::ofstream(dir.path() / "MAPHEAD.QVK") << "stale";
    fs::permissions(dir.path(), fs::perms(0555));
    for (const char* command : {"info ", "export "}) {
        SCOPED_TRACE(command);
        // Of the two commands only export takes a second path, and its first letter picks it out.
        const CliRun stale = RunCli(command + Quote(dir.path()) + (*command == 'e' ? " " + Quote(out.path()) : ""),
                                    *prefix, ProgramForAnyone());
        EXPECT_EQ(stale.exitCode, 0) << stale.err;
        EXPECT_NE(stale.err.find("A stale temporary file of an unfinished save was left in this folder (Permission "
                                 "denied); the game files were read as they are."),
                  std::string::npos)
            << stale.err;
    }
    fs::permissions(dir.path(), fs::perms(0755));
    // The commands got by without the permission to delete, so the stale file must still be there.
    // The message has told the user about it.
    EXPECT_TRUE(fs::exists(dir.path() / "MAPHEAD.QVK"));

    // A save whose renames are recorded but cannot be completed here may have left the files
    // part old, part new: info says so and fails.
    fs::remove(dir.path() / "MAPHEAD.QVK");
    // The two files were set to 0444 above. They are made writable again, and the stale
    // MAPHEAD.QVK is gone, so that the commit below starts from an ordinary folder and fails only
    // where it is told to.
    for (const char* name : {"MAPHEAD.WL1", "GAMEMAPS.WL1"})
        fs::permissions(dir.path() / name, fs::perms(0644));
    // The spans handed to CommitFiles do not own their bytes. The texts are therefore named
    // variables that live through the call; a span over a temporary string would dangle.
    const std::string head = "new head", maps = "new maps";
    auto bytes = [](const std::string& s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    platform::InjectFileFault(platform::FileOp::Rename, 4, EIO, 1000);  // GAMEMAPS and its undo
    ASSERT_TRUE(platform::CommitFiles(dir.path(), {{dir.path() / "MAPHEAD.WL1", bytes(head), "MAPHEAD"},
                                                   {dir.path() / "GAMEMAPS.WL1", bytes(maps), "GAMEMAPS"}}));
    // The faults are taken away as soon as the unfinished commit is made, so they cannot hit later
    // file operations of this test program. The record checked next is what marks the save as
    // unfinished.
    platform::ClearFileFaults();
    ASSERT_TRUE(fs::exists(dir.path() / platform::kCommitRecordName));
    fs::permissions(dir.path(), fs::perms(0555));
    const CliRun unfinished = RunCli("info " + Quote(dir.path()), *prefix, ProgramForAnyone());
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_EQ(unfinished.exitCode, 3);
    // The reason given is Permission denied, from the read-only folder, and not the injected I/O
    // error. So the tool itself has tried to finish the save here and failed.
    EXPECT_NE(unfinished.err.find("A save in this folder is unfinished and cannot be completed: Permission denied."),
              std::string::npos)
        << unfinished.err;
    // The record and the remaining temporary file hold what is needed to finish the save later. A
    // run that cannot finish it must leave both, or the new GAMEMAPS would be lost.
    EXPECT_TRUE(fs::exists(dir.path() / platform::kCommitRecordName));
    EXPECT_TRUE(fs::exists(dir.path() / "GAMEMAPS.QVK"));
}

TEST(CliConnect, AFolderInUseIsRefusedAndReadersShareIt) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    platform::FolderLock other;
    // The lock is held by the test program itself, so to the commands started below it belongs to
    // another process.
    ASSERT_TRUE(other.Acquire(dir.path(), platform::FolderLock::Mode::Exclusive));
    const std::string inUse = "is in use: another Quorvik window or command is connected to it.";
    for (const char* command : {"info", "resave"}) {
        const CliRun run = RunCli(std::string(command) + " " + Quote(dir.path()));
        EXPECT_EQ(run.exitCode, 3) << command;
        EXPECT_NE(run.err.find(inUse), std::string::npos) << command << ": " << run.err;
        // A folder in use ends with the same exit code 3 as a failed connect, but its message must
        // not be followed by the general list of things to check.
        EXPECT_EQ(run.err.find("Unable to connect"), std::string::npos) << "one message says why";
    }
    // The same lock object now takes the shared mode, so the folder is held by a reader. Info only
    // reads and may join; resave and levels write and need the folder for themselves.
    ASSERT_TRUE(other.Acquire(dir.path(), platform::FolderLock::Mode::Shared));
    EXPECT_EQ(RunCli("info " + Quote(dir.path())).exitCode, 0) << "readers share the folder";
    for (const std::string& writer : {"resave " + Quote(dir.path()), "levels " + Quote(dir.path()) + " --count 12 --extension USR"})
        EXPECT_NE(RunCli(writer).err.find(inUse), std::string::npos) << writer << " writes: no reader may share it";
    // The levels command would have renamed the file to MAPHEAD.USR, and resave would have
    // rewritten it. Unchanged bytes under the old name show that neither got that far.
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_TRUE(fs::exists(dir.path() / "MAPHEAD.WL1"));
}

// The kill lands on the fourth rename: the two backups are in place and MAPHEAD is new.
TEST(CliResave, AKillBetweenTheLevelRenamesIsCompletedByTheNextCommand) {
    REQUIRE_SHAREWARE();
    if (std::system("command -v strace >/dev/null") != 0)
        GTEST_SKIP() << "strace is needed to kill inside a rename";
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    // strace sends SIGKILL at the fourth rename call. The signal cannot be caught, so the tool
    // gets no chance to clean up. With -f child processes and threads are followed too, and the
    // trace goes to /dev/null, which keeps it out of the captured standard error.
    const CliRun killed = RunCli("resave " + Quote(dir.path()) + " --families maps",
                                 "strace -f -o /dev/null -e inject=rename:signal=KILL:when=4 ");
    EXPECT_NE(killed.exitCode, 0);
    // Without this record the kill came too early or too late, and the rest of the test would
    // prove nothing. GAMEMAPS is still the old file while MAPHEAD is already new, a pair that does
    // not belong together.
    ASSERT_TRUE(fs::exists(dir.path() / "QUORVIK.QVK")) << "killed inside the commit";
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.WL1"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));

    // Even info, which otherwise only reads, finishes the save before it reads the levels. The
    // notice goes to standard error, so the JSON on standard output can still be parsed.
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.err.find("Completed an unfinished save: MAPHEAD and GAMEMAPS now hold the saved version."),
              std::string::npos)
        << info.err;
    const CliRun original = RunCli("info " + Quote(SharewareDir()) + " --json");
    const auto levels = [](const CliRun& r) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["levels"].toArray();
    };
    EXPECT_EQ(levels(info), levels(original));
    // Finishing the save must not back up again: the backups were made before the kill, and a
    // second round could replace the old MAPHEAD in them with the new one.
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
    for (const char* left : {"QUORVIK.QVK", "MAPHEAD.QVK", "GAMEMAPS.QVK"})
        EXPECT_FALSE(fs::exists(dir.path() / left)) << left;
    // A complete save has to work afterwards, so nothing left by the killed run may stand in its
    // way.
    EXPECT_EQ(RunCli("resave " + Quote(dir.path())).exitCode, 0);
}

// On a terminal the export shows its stages on one line that it clears at the end; into a pipe
// it prints nothing.
TEST(CliProgress, ShowsOnATerminalOnly) {
    REQUIRE_SHAREWARE();
    if (std::system("command -v script >/dev/null") != 0)
        GTEST_SKIP() << "script (bsdutils) is needed for a terminal";
    TempDir game, out;
    game.CopyFrom(SharewareDir());
    const std::string exportArgs = "export " + Quote(game.path()) + " " + Quote(out.path() / "files");
    // script runs the tool on a pseudo-terminal and copies what it printed there to its stdout.
    const CliRun terminal = RunCommand("script -qefc \"'" + std::string(QUORVIK_CLI) + "' " + exportArgs + "\" /dev/null");
    ASSERT_EQ(terminal.exitCode, 0) << terminal.out << terminal.err;
    // \r goes back to the start of the line and \033[K clears to its end, so each stage replaces
    // the one before, even when the new text is shorter.
    for (const char* stage : {"\r\033[Kexporting walls, sprites and digitized sounds (1 of 4)",
                              "\r\033[Kexporting pictures, fonts, end screens, texts and demos (2 of 4)",
                              "\r\033[Kexporting levels (3 of 4)", "\r\033[Kexporting AUDIOT chunks (4 of 4)"})
        EXPECT_NE(terminal.out.find(stage), std::string::npos) << terminal.out;
    // The clearing sequence is four characters long: \r, escape, [ and K. When it comes last, no
    // stage text stays on the terminal.
    EXPECT_EQ(terminal.out.substr(terminal.out.size() - 4), "\r\033[K") << terminal.out;

    // The second export goes into the folder that the first one filled, so files that already
    // exist must not be an error. Standard error is a pipe here and has to be completely empty.
    const CliRun piped = RunCli(exportArgs);
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
}

TEST(CliConnect, AFolderWithoutVswapNamesTheMissingFile) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    fs::remove(dir.path() / "VSWAP.WL1");
    const CliRun run = RunCli("info " + Quote(dir.path()));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the heading. The end is checked separately below, which leaves the
    // lines in between open.
    EXPECT_EQ(run.err.rfind("Unable to connect to Wolfenstein! Check the following:\n", 0), 0u) << run.err;
    const std::string last = "-Some file(s) are missing\n\nThe file VSWAP.WL1 is missing.\n";
    // Without this check the subtraction could wrap around for a short message, and substr would
    // throw instead of giving a readable failure.
    ASSERT_GE(run.err.size(), last.size());
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
}

// A folder that does not connect ends every command with exit code 3 and the reason on standard
// error, before anything is written.
TEST(CliExitCodes, EveryCommandThatCannotConnectExitsWithThree) {
    // Two ways of not being a game: an empty folder, and one with a MAPHEAD.WL1 that holds plain
    // text and has no companions. No shareware files are needed, so this test runs everywhere.
    TempDir empty, stray, out;
    std::ofstream(stray.path() / "MAPHEAD.WL1") << "not a game";
    for (const TempDir* dir : {&empty, &stray}) {
        const std::string game = Quote(dir->path());
        for (const std::string& command :
             {"info " + game, "info " + game + " --json", "resave " + game, "export " + game + " " + Quote(out.path() / "x"),
              "levels " + game + " --count 12 --extension USR", "check " + game, "check " + game + " --json",
              "check " + game + " --user-defined 10 ABC"}) {
            const CliRun run = RunCli(command);
            EXPECT_EQ(run.exitCode, 3) << command << "\n" << run.err;
            EXPECT_NE(run.err.find("Unable to connect to Wolfenstein!"), std::string::npos) << command << "\n" << run.err;
            EXPECT_EQ(run.out, "") << command;
        }
    }
    // The export must not even create its output folder when the game cannot be connected.
    EXPECT_FALSE(fs::exists(out.path() / "x"));
}

// Write-protected files stop only the commands that write: the others do not name them as a cause.
TEST(CliConnect, TheFailureOfACommandThatOnlyReadsDoesNotBlameWriteProtection) {
    REQUIRE_SHAREWARE();
    TempDir dir, out;
    dir.CopyFrom(SharewareDir());
    fs::remove(dir.path() / "VSWAP.WL1");
    const std::string game = Quote(dir.path());
    // All five commands fail for the same reason, the missing VSWAP. The flag says whether the
    // list of possible causes may mention write protection, which matters only to resave and
    // levels.
    struct Case {
        std::string args;
        bool namesWriteProtection;
    };
    const Case cases[] = {
        {"info " + game, false},
        {"check " + game, false},
        {"export " + game + " " + Quote(out.path()), false},
        {"resave " + game, true},
        {"levels " + game + " --count 12 --extension USR", true},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, 3) << c.args;
        EXPECT_NE(run.err.find("Unable to connect to Wolfenstein! Check the following:\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("-Some file(s) are missing\n\nThe file VSWAP.WL1 is missing.\n"), std::string::npos)
            << run.err;
        // Comparing the two truth values checks both directions at once: the words have to appear
        // for the writing commands and must be absent for the others.
        EXPECT_EQ(run.err.find("write-protected") != std::string::npos, c.namesWriteProtection) << c.args << "\n" << run.err;
    }
}

TEST(CliArguments, BadUseIsRefusedWithAMessage) {
    struct Case {
        std::string args;
        const char* says;
    };
    // The folder stays empty, so none of these commands could succeed by connecting. The level
    // count 1000 has one digit too many, and QVK is refused because the tool's own temporary files
    // end in it.
    TempDir dir;
    const Case cases[] = {
        {"", "usage"},
        {"frobnicate " + Quote(dir.path()), "usage"},
        {"info " + Quote(dir.path()) + " --user-defined 1000 USR", "--user-defined"},
        {"info " + Quote(dir.path() / "missing"), "Unable to connect to Wolfenstein!"},
        {"info " + Quote(dir.path()) + " --user-defined 10 QVK", "The extension 'QVK' is not allowed"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_NE(run.exitCode, 0) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
    }
}

// Help and the version go to standard output with exit code 0; usage errors to standard error
// with exit code 2, naming the argument at fault, before anything is connected.
TEST(CliArguments, HelpVersionAndUsageErrorsUseTheirStreamsAndExitCodes) {
    struct Case {
        std::string args;
        int exitCode;
        const char* out;  // expected in standard output, or nullptr for none at all
        const char* err;  // expected in standard error, or nullptr for none at all
    };
    // The folder /tmp is no game, so a command that tried to connect to it would end with exit
    // code 3. Getting 2 shows that the arguments were checked first. The version lines are joined
    // from neighbouring string literals, since QUORVIK_VERSION is one itself.
    const Case cases[] = {
        {"--help", 0, "quorvik-cli resave GAMEDIR", nullptr},
        {"-h", 0, "Exit codes: 0 success", nullptr},
        {"help", 0, "commands:", nullptr},
        {"help export", 0, "usage: quorvik-cli export GAMEDIR OUTDIR", nullptr},
        {"info --help", 0, "usage: quorvik-cli info GAMEDIR", nullptr},
        {"check /tmp -h", 0, "--level N", nullptr},
        {"--version", 0, "quorvik-cli " QUORVIK_VERSION "\n", nullptr},
        {"-V", 0, "quorvik-cli " QUORVIK_VERSION "\n", nullptr},
        {"--frobnicate", 2, nullptr, "unknown option '--frobnicate'\nusage:\n"},
        {"info /tmp --frobnicate", 2, nullptr, "quorvik-cli: info: unknown option '--frobnicate'\nusage: quorvik-cli info"},
        {"info /tmp -x", 2, nullptr, "quorvik-cli: info: unknown option '-x'\n"},
        {"info /tmp extra", 2, nullptr, "quorvik-cli: info: unexpected argument 'extra'\n"},
        {"info /tmp --user-defined 10 WL1 extra", 2, nullptr, "info: unexpected argument 'extra'\n"},
        {"export /tmp /tmp/out extra", 2, nullptr, "export: unexpected argument 'extra'\n"},
        {"help info extra", 2, nullptr, "help: unexpected argument 'extra'\n"},
        {"info /tmp --count 12", 2, nullptr, "info: the option '--count' is not taken by info, only by levels\n"},
        {"check /tmp --render-audio", 2, nullptr, "the option '--render-audio' is not taken by check, only by export"},
        {"resave /tmp --json", 2, nullptr, "the option '--json' is not taken by resave, only by info, check"},
        {"info /tmp --json=yes", 2, nullptr, "info: unexpected value after '--json'\n"},
        {"check /tmp --level", 2, nullptr, "check: missing value after '--level'\n"},
        {"check /tmp --level=x", 2, nullptr, "check: --level needs a level number"},
        {"export /tmp /tmp/out --render-audio --jobs 0", 2, nullptr, "export: --jobs needs a thread count from 1 to 999"},
        {"export /tmp /tmp/out --jobs many", 2, nullptr, "export: --jobs needs a thread count from 1 to 999"},
        {"info /tmp --user-defined 10", 2, nullptr, "info: --user-defined needs a level count from 1 to 999"},
        {"info /tmp --user-defined 0 USR", 2, nullptr, "info: --user-defined needs a level count from 1 to 999"},
        {"levels /tmp --count 12", 2, nullptr, "levels needs --count N (up to three digits) and --extension EXT"},
        {"resave /tmp --families maps,sound", 2, nullptr, "unknown family 'sound'"},
        {"help frobnicate", 2, nullptr, "unknown command 'frobnicate'\nusage:\n"},
        {"export /tmp", 2, nullptr, "quorvik-cli: export: missing OUTDIR\nusage: quorvik-cli export GAMEDIR OUTDIR"},
        {"info", 2, nullptr, "quorvik-cli: info: missing GAMEDIR\n"},
        {"", 2, nullptr, "quorvik-cli: no command given\nusage:\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
        // A null pointer asks for an exactly empty stream, so a usage error that also prints to
        // standard output fails, and so does help that also writes to standard error.
        if (c.out)
            EXPECT_NE(run.out.find(c.out), std::string::npos) << c.args << "\n" << run.out;
        else
            EXPECT_EQ(run.out, "") << c.args;
        if (c.err)
            EXPECT_NE(run.err.find(c.err), std::string::npos) << c.args << "\n" << run.err;
        else
            EXPECT_EQ(run.err, "") << c.args;
    }
}

// "--opt=value", "--user-defined LEVELS EXT" anywhere, and "--" before an operand that begins with '-'.
TEST(CliArguments, OptionFormsReachTheCommand) {
    REQUIRE_SHAREWARE();
    TempDir parent;
    // A folder name that starts with a dash looks like an option. It can be tested only as a
    // relative path, since an absolute one begins with a slash.
    const fs::path dashed = parent.path() / "-game";
    fs::create_directory(dashed);
    TempDir copy;
    copy.CopyFrom(SharewareDir());
    for (const auto& e : fs::directory_iterator(copy.path()))
        fs::copy_file(e.path(), dashed / e.path().filename());
    struct Case {
        std::string args;
        int levels;  // levels in the JSON report
    };
    const std::string dir = Quote(copy.path());
    // The expected size tells whether the options arrived: with --level the report holds one
    // level, without it all ten. An option that was accepted but ignored would give 10 where 1 is
    // expected.
    const Case cases[] = {
        {"check " + dir + " --level=3 --json", 1},
        {"check --level 3 " + dir + " --json", 1},
        {"check " + dir + " --json --user-defined 10 WL1 --level=2", 1},
        {"check --user-defined=10,WL1 " + dir + " --json", 10},
        {"check --json -- -game", 10},
    };
    for (const Case& c : cases) {
        // Run from the parent, where "-game" is the folder's name as given.
        const CliRun run = RunCommand("cd " + Quote(parent.path()) + " && '" + std::string(QUORVIK_CLI) + "' " + c.args);
        ASSERT_EQ(run.exitCode, 0) << c.args << "\n" << run.err;
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_EQ(report["levels"].toArray().size(), c.levels) << c.args << "\n" << run.out;
    }
}

}  // namespace

namespace {

// The byte at the lower position is the low one: 34 12 gives 0x1234. The position at + 1 must lie
// inside the vector, so the tests check a file's size before they read its fields.
std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A program folder without the tables (the tool built alone, or copied away) must not report
// zero guards as if the levels held none.
TEST(CliTables, InfoAndExportFailWithoutTheObjectTypeTables) {
    REQUIRE_SHAREWARE();
    TempDir program, game, out;
    game.CopyFrom(SharewareDir());  // the shared folder is locked by every connect to it
    // The program is copied without the .db files that ProgramForAnyone would bring along, so the
    // tables are missing next to it.
    const fs::path lonely = program.path() / "quorvik-cli";
    fs::copy_file(QUORVIK_CLI, lonely);
    for (const std::string& command : {"info " + Quote(game.path()) + " --json",
                                      "export " + Quote(game.path()) + " " + Quote(out.path())}) {
        const CliRun run = RunCli(command, "", lonely);
        // Exit code 1 and not 3: the game folder itself is in order, and it is the tool's own data
        // that is missing. The empty standard output rules out a report with made-up zeros, and
        // the output folder has to stay empty too.
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("object type tables"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Types.db"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_TRUE(fs::is_empty(out.path()));
}

TEST(CliExport, WritesALevelFileAndAMapImagePerLevel) {
    REQUIRE_SHAREWARE();
    TempDir game, out;
    game.CopyFrom(SharewareDir());
    const CliRun run = RunCli("export " + Quote(game.path()) + " " + Quote(out.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    QImage previous;
    for (int level = 0; level < 10; ++level) {
        char stem[16];
        std::snprintf(stem, sizeof stem, "level_%03d", level);
        std::vector<std::uint8_t> lvl;
        ASSERT_TRUE(platform::ReadFileBytes(out.path() / (std::string(stem) + ".lvl"), lvl)) << stem;
        // Nine bytes of header and two planes of 64 * 64 words: 2 * 4096 * 2 = 16384. The second
        // plane therefore begins at byte 9 + 8192.
        ASSERT_EQ(lvl.size(), 9u + 16384u);
        EXPECT_EQ(std::string(lvl.begin(), lvl.begin() + 5), "QK1.0");
        EXPECT_EQ(Word(lvl, 5), 1);
        const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, level);
        for (std::size_t k = 0; k < 4096; ++k) {
            // The level file runs down the columns, while the planes in memory run along the rows.
            // Word 1 is cell 64, one row down in the first column, and word 64 is cell 1, the top
            // of the second column.
            const std::size_t cell = 64 * (k % 64) + k / 64;  // column by column
            ASSERT_EQ(Word(lvl, 9 + 2 * k), stored.Plane0[cell]) << stem << " word " << k;
            ASSERT_EQ(Word(lvl, 9 + 8192 + 2 * k), stored.Plane1[cell]) << stem << " word " << k;
        }
        std::vector<std::uint8_t> bmp;
        ASSERT_TRUE(platform::ReadFileBytes(out.path() / (std::string(stem) + ".bmp"), bmp));
        // The file header of 14 bytes and the info header of 40 make 54, so a larger file also
        // holds palette or pixel data. Byte 28 is the field for the bits per pixel, and 4 allows
        // 16 colours.
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(Word(bmp, 28), 4) << "bits per pixel";
        const QImage image(QString::fromStdString((out.path() / (std::string(stem) + ".bmp")).string()));
        // 64 cells of 7 pixels each give 448 on either side.
        EXPECT_EQ(image.size(), QSize(448, 448));
        // Each image is compared with the one before it, and the first with an empty QImage. This
        // catches an export that draws the same level again and again.
        EXPECT_NE(image, previous) << "each level has its own image";
        previous = image;
    }
}

// The upper word is widened to 32 unsigned bits before the shift; as a plain int, a value from
// 0x8000 up would run into the sign bit. The bytes 44 AC 00 00 give 0xAC44 = 44100. Four bytes
// from the position on must exist.
std::uint32_t Long(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Word(b, at) | (std::uint32_t{Word(b, at + 2)} << 16);
}

TEST(CliAudiot, ResaveRewritesBothFilesWithBackupsAndInfoCountsTheKinds) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families audiot");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> audiohed, audiot;
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "AUDIOHED.WL1", audiohed));
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "AUDIOT.WL1", audiot));
    // 288 chunks need 289 offsets, because each chunk ends where the next begins and the last
    // offset is the end of AUDIOT. The check of entry 288 against the file size below ties the two
    // files together.
    ASSERT_EQ(audiohed.size(), 289u * 4);
    EXPECT_EQ(Long(audiohed, 0), 0u);
    EXPECT_EQ(Long(audiohed, 288 * 4), audiot.size());
    EXPECT_EQ(ReadText(dir.path() / "AUDIOT.WL1"), ReadText(SharewareDir() / "AUDIOT.WL1"))
        << "the shipped chunks follow each other from 0, so every byte stays";
    EXPECT_EQ(ReadText(dir.path() / "AUDIOHED.BAK"), ReadText(SharewareDir() / "AUDIOHED.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "AUDIOT.BAK"), ReadText(SharewareDir() / "AUDIOT.WL1"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_NE(e.path().extension(), ".QVK");
        // The name test leaves out the two AUDIO files, which are checked above, and the extension
        // test leaves out their backups. The other six files must be byte for byte the shipped
        // ones.
        if (e.path().extension() == ".WL1" && name.rfind("AUDIO", 0) != 0) {
            EXPECT_EQ(ReadText(e.path()), ReadText(SharewareDir() / name)) << name;
        }
    }
    EXPECT_EQ(files, 10);

    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["audiot"].toObject();
    // The kinds add up to the total: 3 * 87 + 27 = 288, so no chunk is left without a kind or
    // counted twice.
    EXPECT_EQ(a["chunks"].toInt(), 288);
    EXPECT_EQ(a["pcSpeaker"].toInt(), 87);
    EXPECT_EQ(a["adlib"].toInt(), 87);
    EXPECT_EQ(a["digitized"].toInt(), 87);
    EXPECT_EQ(a["music"].toInt(), 27);
}

TEST(CliAudiot, ExportWritesEveryChunkRawAndWithRenderingTheSounds) {
    REQUIRE_SHAREWARE();
    TempDir game, plain, rendered;
    game.CopyFrom(SharewareDir());
    CliRun run = RunCli("export " + Quote(game.path()) + " " + Quote(plain.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string audiot = ReadText(game.path() / "AUDIOT.WL1");
    int raw = 0, wav = 0;
    for (const auto& e : fs::directory_iterator(plain.path())) {
        // A comparison counts as 1 or 0 when added. The prefix matters for the second sum, since
        // the export may also write digitized sounds from VSWAP, which are not meant here.
        raw += e.path().filename().string().rfind("audiot_", 0) == 0;
        wav += e.path().filename().string().rfind("audiot_", 0) == 0 && e.path().extension() == ".wav";
    }
    // 288 chunks less the 86 empty ones leave 202 files. Chunk 174 below is one of the empty ones,
    // and its file must not exist.
    EXPECT_EQ(raw, 288 - 86) << "every chunk but the 86 empty ones";
    EXPECT_EQ(wav, 0) << "sounds are rendered on request only";
    EXPECT_EQ(ReadText(plain.path() / "audiot_000_pcspeaker.raw"), audiot.substr(0, 15));
    EXPECT_EQ(ReadText(plain.path() / "audiot_261_music_CORNER.raw").size(), 7546u);
    EXPECT_EQ(ReadText(plain.path() / "audiot_262_music_DUNGEON.raw").size(), 88u);
    EXPECT_FALSE(fs::exists(plain.path() / "audiot_174_digitized.raw")) << "an empty chunk gives no file";

    run = RunCli("export " + Quote(game.path()) + " " + Quote(rendered.path()) + " --render-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> song;
    ASSERT_TRUE(platform::ReadFileBytes(rendered.path() / "audiot_261_music_CORNER.wav", song));
    // A header of 44 bytes, then two bytes for each sample. At 44100 samples a second one tick of
    // the 700 Hz clock lasts 63 samples, so 42893 ticks give 2702259 samples and 5404518 bytes.
    ASSERT_EQ(song.size(), 44u + 2u * 42893 * 63) << "the sum of the delays at 700 Hz";
    // Byte 24 of a WAV header holds the sample rate and byte 34 the bits per sample, which fits
    // the two bytes per sample above.
    EXPECT_EQ(Long(song, 24), 44100u);
    EXPECT_EQ(Word(song, 34), 16);
    EXPECT_TRUE(fs::exists(rendered.path() / "audiot_000_pcspeaker.wav"));
    EXPECT_TRUE(fs::exists(rendered.path() / "audiot_087_adlib.wav"));
    EXPECT_FALSE(fs::exists(rendered.path() / "audiot_174_digitized.wav"));
    // The raw file of this song does exist, with 88 bytes, but nothing in it sounds, so rendering
    // skips it.
    EXPECT_FALSE(fs::exists(rendered.path() / "audiot_262_music_DUNGEON.wav")) << "an empty song has no sound";
}

TEST(CliAudiot, RenderingOnManyThreadsWritesTheFilesOfOneThread) {
    REQUIRE_SHAREWARE();
    TempDir one, many;
    const CliRun serial = RunCli("export " + Quote(SharewareDir()) + " " + Quote(one.path()) + " --render-audio --jobs 1");
    ASSERT_EQ(serial.exitCode, 0) << serial.err;
    const CliRun parallel = RunCli("export " + Quote(SharewareDir()) + " " + Quote(many.path()) + " --render-audio --jobs 8");
    ASSERT_EQ(parallel.exitCode, 0) << parallel.err;
    // The two runs write to different folders and finish their sounds in a different order. Equal
    // output therefore means that the text depends on neither the thread count nor the order in
    // which the threads get done.
    EXPECT_EQ(parallel.out, serial.out);
    EXPECT_EQ(parallel.err, serial.err);
    auto names = [](const fs::path& dir) {
        std::set<std::string> set;
        for (const auto& e : fs::directory_iterator(dir))
            set.insert(e.path().filename().string());
        return set;
    };
    const std::set<std::string> files = names(one.path());
    // Once the two sets of names are equal, going through one of them covers both folders, and a
    // file that only one run wrote cannot slip by.
    ASSERT_EQ(names(many.path()), files);
    int wavs = 0;
    for (const std::string& name : files) {
        wavs += fs::path(name).extension() == ".wav" && name.rfind("audiot_", 0) == 0;
        EXPECT_TRUE(ReadText(many.path() / name) == ReadText(one.path() / name)) << name;
    }
    // 87 + 87 + 11 = 185. The other 16 of the 27 songs have no notes and give no file. The count
    // also keeps the comparison from passing when neither run renders a sound.
    EXPECT_EQ(wavs, 185) << "87 PC speaker and 87 AdLib sounds and the 11 songs that hold notes";
}

TEST(CliCheck, EverySharewareLevelHasOneStartAndNoFinding) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("check " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(report["game"].toString(), "WL1");
    EXPECT_EQ(report["findings"].toInt(), 0);
    const QJsonArray levels = report["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    for (const auto& value : levels) {
        const QJsonObject level = value.toObject();
        SCOPED_TRACE(level["name"].toString().toStdString());
        EXPECT_EQ(level["playerStarts"].toInt(), 1);
        EXPECT_TRUE(level["findings"].toArray().isEmpty());
        EXPECT_GT(level["doors"].toInt(), 0);
        // 399 static objects are still accepted. The broken level further below has 401 and gets a
        // staticLimit finding.
        EXPECT_LE(level["staticObjects"].toInt(), 399);
    }
    const CliRun text = RunCli("check " + Quote(SharewareDir()));
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("level 0 \"Wolf1 Map1\": 1 player start, 121 static objects, 22 doors, 38 actors: "
                            "no findings\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("No findings in 10 levels\n"), std::string::npos);
}

TEST(CliCheck, CheckAndInfoGiveEachLevelsTotalsPerDifficulty) {
    REQUIRE_SHAREWARE();
    const CliRun check = RunCli("check " + Quote(SharewareDir()) + " --json --level 0");
    ASSERT_EQ(check.exitCode, 0) << check.err;
    const QJsonObject level =
        QJsonDocument::fromJson(QByteArray::fromStdString(check.out)).object()["levels"].toArray()[0].toObject();
    const QJsonObject totals = level["totals"].toObject();
    // QJsonObject returns its keys sorted by name, so hard comes before normal. The list has to be
    // written in that order, not in the order of difficulty.
    ASSERT_EQ(totals.keys(), (QStringList{"easy", "hard", "normal"}));
    // Level 0's kills per difficulty, and what every difficulty shares.
    const std::pair<const char*, int> kills[] = {{"easy", 11}, {"normal", 20}, {"hard", 37}};
    for (const auto& [difficulty, n] : kills) {
        SCOPED_TRACE(difficulty);
        const QJsonObject t = totals[difficulty].toObject();
        EXPECT_EQ(t.keys(), (QStringList{"actors", "doors", "kills", "secrets", "statics", "treasure"}));
        EXPECT_EQ(t["kills"].toInt(), n);
        // One actor is no kill: on easy there are 12 actors for 11 kills, on hard 38 for 37. The
        // text report of the test above shows that same 38.
        EXPECT_EQ(t["actors"].toInt(), n + 1) << "the dead guard";
        EXPECT_EQ(t["secrets"].toInt(), 5);
        EXPECT_EQ(t["treasure"].toInt(), 23);
        EXPECT_EQ(t["statics"].toInt(), 121);
        EXPECT_EQ(t["doors"].toInt(), 22);
    }
    const CliRun info = RunCli("info " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonArray levels = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["levels"].toArray();
    ASSERT_EQ(levels.size(), 10);
    // Both commands must give equal totals for a level, down to the last key.
    EXPECT_EQ(levels[0].toObject()["totals"].toObject(), totals);
    EXPECT_EQ(levels[8].toObject()["totals"].toObject()["hard"].toObject()["kills"].toInt(), 1) << "the boss";
    const CliRun text = RunCli("check " + Quote(SharewareDir()) + " --level 0");
    EXPECT_NE(text.out.find("  totals (easy/normal/hard): kills 11/20/37 secrets 5/5/5 treasure 23/23/23"),
              std::string::npos)
        << text.out;
}

// Level 0 with a level 3 guard put into the wall west of the player start's room.
TEST(CliCheck, AFindingThatDependsOnTheDifficultyNamesIt) {
    REQUIRE_SHAREWARE();
    TempDir game;
    game.CopyFrom(SharewareDir());
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    // Planes are stored row by row, so the index is 64 * y + x: 64 * 57 + 26 = 3674. The two
    // checks that follow make sure that the cell is a plain wall without an object before the
    // guard is put there.
    const std::size_t wall = 64 * 57 + 26;  // (26, 57): wall code 8, no object
    ASSERT_EQ(levels[0].Plane0[wall], 8);
    ASSERT_EQ(levels[0].Plane1[wall], 0);
    levels[0].Plane1[wall] = 144;
    std::vector<std::uint8_t> head, maps;
    // The level files are written anew with all ten levels, in a fixed order of calls: start,
    // append each level, then finish the head with the count. Level 0 was changed before this, so
    // the appended copy already holds the guard.
    StartLevelFiles(head, maps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, head, maps);
    FinishMaphead(head, 10);
    for (const auto& [name, bytes] : {std::pair{"MAPHEAD.WL1", &head}, std::pair{"GAMEMAPS.WL1", &maps}}) {
        std::ofstream out(game.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    const CliRun run = RunCli("check " + Quote(game.path()) + " --json --level 0");
    // The check ran properly, and exit code 1 stands for findings. It is not 3, the code for a
    // game that does not connect.
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject level =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["levels"].toArray()[0].toObject();
    const QJsonArray found = level["findings"].toArray();
    ASSERT_EQ(found.size(), 1);
    const QJsonObject finding = found[0].toObject();
    EXPECT_EQ(finding["kind"].toString(), "objectOnWall");
    EXPECT_EQ(finding["x"].toInt(), 26);
    EXPECT_EQ(finding["y"].toInt(), 57);
    // This guard appears from normal on, so the finding names normal as the first difficulty. The
    // totals agree: the kills on easy stay at 11, and those on normal go from 20 to 21.
    EXPECT_EQ(finding["difficulty"].toString(), "normal");
    EXPECT_EQ(level["totals"].toObject()["easy"].toObject()["kills"].toInt(), 11);
    EXPECT_EQ(level["totals"].toObject()["normal"].toObject()["kills"].toInt(), 21);
}

TEST(CliCheck, ABrokenLevelZeroReportsExactlyItsThreeFaultsAndExitsWithOne) {
    REQUIRE_SHAREWARE();
    TempDir game;
    game.CopyFrom(SharewareDir());
    std::vector<std::uint8_t> maphead, gamemaps;
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "MAPHEAD.WL1", maphead));
    ASSERT_TRUE(platform::ReadFileBytes(game.path() / "GAMEMAPS.WL1", gamemaps));
    std::vector<StoredLevel> levels;
    for (int i = 0; i < 10; ++i)
        levels.push_back(ReadStoredLevel(maphead, gamemaps, i));
    // This changes the planes of level 0 in place, so it has to come before the levels are
    // appended below. The result says where the moved door now stands, for comparison with the
    // finding.
    const BrokenLevel broken = BreakLevelZero(levels[0].Plane0, levels[0].Plane1);
    std::vector<std::uint8_t> head, maps;
    StartLevelFiles(head, maps);
    for (const StoredLevel& level : levels)
        AppendStoredLevel(level, head, maps);
    FinishMaphead(head, 10);
    for (const auto& [name, bytes] : {std::pair{"MAPHEAD.WL1", &head}, std::pair{"GAMEMAPS.WL1", &maps}}) {
        std::ofstream out(game.path() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }

    const CliRun run = RunCli("check " + Quote(game.path()) + " --json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("the check found 3 findings"), std::string::npos) << run.err;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(report["findings"].toInt(), 3);
    const QJsonArray found = report["levels"].toArray()[0].toObject()["findings"].toArray();
    // The size is asserted first, since the lines below read the findings by position. Their order
    // is part of the test: player start, door, static limit.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].toObject()["kind"].toString(), "playerStart");
    EXPECT_EQ(found[1].toObject()["kind"].toString(), "door");
    EXPECT_EQ(found[1].toObject()["x"].toInt(), broken.movedDoor.first);
    EXPECT_EQ(found[1].toObject()["y"].toInt(), broken.movedDoor.second);
    EXPECT_EQ(found[2].toObject()["kind"].toString(), "staticLimit");
    EXPECT_EQ(report["levels"].toArray()[0].toObject()["staticObjects"].toInt(), 401);

    // The fault is in level 0, and a check limited to level 1 must not report it. The exit code
    // depends on the chosen level alone.
    EXPECT_EQ(RunCli("check " + Quote(game.path()) + " --level 1").exitCode, 0) << "only level 1";
    const CliRun zero = RunCli("check " + Quote(game.path()) + " --level 0");
    EXPECT_EQ(zero.exitCode, 1);
    EXPECT_NE(zero.out.find("  door: Vertical door at"), std::string::npos) << zero.out;
    EXPECT_NE(zero.out.find("3 findings in 1 of 1 level\n"), std::string::npos) << zero.out;
    // Levels are counted from 0, so the ten levels end at 9 and 10 is the first one beyond them.
    const CliRun beyond = RunCli("check " + Quote(game.path()) + " --level 10");
    EXPECT_EQ(beyond.exitCode, 2) << "a level the game does not have is a usage error, not a finding";
    EXPECT_NE(beyond.err.find("there is no level 10"), std::string::npos);
    EXPECT_EQ(RunCli("check " + Quote(game.path()) + " --level").exitCode, 2);
}

}  // namespace

namespace {

using Bytes = std::vector<std::uint8_t>;

// EXPECT is used because an ASSERT returns without a value and cannot stand in a function that
// gives one back. After a failed read the test goes on with whatever the vector holds, which is
// why callers check the size before indexing.
Bytes FileBytes(const fs::path& p) {
    Bytes b;
    EXPECT_TRUE(platform::ReadFileBytes(p, b)) << p;
    return b;
}

// The shareware VGA chunks decoded here: chunk i expanded, or empty for a length out of range.
std::vector<Bytes> SharewareVgaChunks() {
    const Bytes dictFile = FileBytes(SharewareDir() / "VGADICT.WL1");
    HuffmanDict dict = ReadHuffmanDict(dictFile.data(), dictFile.size());
    Huffman::CookDict(dict);
    const Bytes graph = FileBytes(SharewareDir() / "VGAGRAPH.WL1");
    const std::vector<std::int32_t> offsets = ReadVgaHead(FileBytes(SharewareDir() / "VGAHEAD.WL1"));
    Huffman huffman;
    std::vector<Bytes> chunks;
    // The last offset only marks the end of the file, so 157 offsets give 156 chunks. Writing i +
    // 1 < size, and not i < size - 1, also copes with an empty list, where the subtraction would
    // wrap around.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        Bytes chunk;
        // A chunk that cannot be expanded is kept as an empty entry. Leaving it out would shift
        // all later chunks, and the tests find them by their number.
        chunks.push_back(ExpandChunk(StoredChunk(graph, offsets, i), huffman, dict, chunk) ? chunk : Bytes{});
    }
    return chunks;
}

TEST(CliVga, InfoListsEveryChunkKind) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("info " + Quote(SharewareDir()) + " --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject vga = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["vga"].toObject();
    EXPECT_EQ(vga["chunks"].toInt(), 156);
    EXPECT_EQ(vga["pictures"].toInt(), 144);
    EXPECT_EQ(vga["fonts"].toInt(), 2);
    // The list follows the chunk numbers: 0 is the picture table, 1 and 2 are fonts, and 3 to 146
    // are pictures, 144 in all. With the nine chunks from 147 to 155 that makes 156.
    QStringList expected = {"STRUCTPIC", "FONT", "FONT"};
    for (int i = 3; i <= 146; ++i)
        expected << "PICTURE";
    expected << "RAW" << "ENDSCREEN" << "ENDSCREEN" << "ENDART" << "DEMO" << "DEMO" << "DEMO" << "DEMO" << "ENDART";
    QStringList kinds;
    for (const auto& k : vga["kinds"].toArray())
        kinds << k.toString();
    EXPECT_EQ(kinds, expected);
}

TEST(CliVga, ResaveWritesTheVgaFilesWithBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families vga");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Bytes head = FileBytes(dir.path() / "VGAHEAD.WL1");
    const Bytes graph = FileBytes(dir.path() / "VGAGRAPH.WL1");
    // An offset in this file takes three bytes, and 156 chunks need 157 of them with the end mark.
    // The last one has to equal the size of the new graph file.
    ASSERT_EQ(head.size(), 3u * 157);
    EXPECT_EQ(ReadVgaHead(head).back(), static_cast<std::int32_t>(graph.size()));
    EXPECT_EQ(ReadText(dir.path() / "VGAHEAD.BAK"), ReadText(SharewareDir() / "VGAHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "VGAGRAPH.BAK"), ReadText(SharewareDir() / "VGAGRAPH.WL1"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_NE(e.path().extension(), ".QVK");
        if (e.path().extension() == ".WL1" && name.rfind("VGAHEAD", 0) != 0 && name.rfind("VGAGRAPH", 0) != 0) {
            EXPECT_EQ(ReadText(e.path()), ReadText(SharewareDir() / name)) << name;
        }
    }
    EXPECT_EQ(files, 10);
}

// Pictures against the planar chunks decoded here, fonts against their chunks, screen dumps
// against the end screen chunks.
TEST(CliVga, ExportWritesPicturesFontsAndScreens) {
    REQUIRE_SHAREWARE();
    TempDir out;
    const CliRun run = RunCli("export " + Quote(SharewareDir()) + " " + Quote(out.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Bytes> chunks = SharewareVgaChunks();
    // The checks below read chunks by fixed numbers up to 155, so a shorter list has to stop the
    // test here.
    ASSERT_EQ(chunks.size(), 156u);
    auto name = [&](const char* prefix, int chunk, const char* ext) {
        char file[32];
        std::snprintf(file, sizeof file, "%s_%03d.%s", prefix, chunk, ext);
        return out.path() / file;
    };
    int pictures = 0;
    for (const auto& e : fs::directory_iterator(out.path()))
        pictures += e.path().filename().string().rfind("picture_", 0) == 0;
    EXPECT_EQ(pictures, 144);
    for (int chunk = 3; chunk <= 146; ++chunk) {
        SCOPED_TRACE("picture " + std::to_string(chunk));
        // Chunk 0 holds a width and a height for each picture, two words or four bytes. The
        // pictures begin at chunk 3, so chunk 3 has its size at byte 0 and chunk 4 at byte 4.
        const int w = Word(chunks[0], 4 * (chunk - 3)), h = Word(chunks[0], 4 * (chunk - 3) + 2);
        const Bytes bmp = FileBytes(name("picture", chunk, "bmp"));
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(Word(bmp, 28), 8) << "bits per pixel";
        const QImage image(QString::fromStdString(name("picture", chunk, "bmp").string()));
        ASSERT_EQ(image.size(), QSize(w, h));
        ASSERT_EQ(image.format(), QImage::Format_Indexed8);
        EXPECT_EQ(image.color(1), qRgb(0x00, 0x00, 0xA8)) << "the game palette";
        EXPECT_EQ(image.color(15), qRgb(0xFC, 0xFC, 0xFC));
        const Bytes& planar = chunks[static_cast<std::size_t>(chunk)];
        // Pixels are stored in four planes, each with every fourth column, so a plane has w / 4
        // bytes per row. In a picture of 8 by 2 pixels q is 2, and the pixel at x = 5, y = 1 lies
        // at 1 * 2 * 2 + 1 * 2 + 1 = 7.
        const int q = w / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(image.pixelIndex(x, y), planar[static_cast<std::size_t>((x % 4) * q * h + y * q + x / 4)]) << x << "," << y;
    }
    for (int chunk = 1; chunk <= 2; ++chunk) {
        SCOPED_TRACE("font " + std::to_string(chunk));
        const Bytes wsf = FileBytes(name("font", chunk, "wsf"));
        const Bytes& font = chunks[static_cast<std::size_t>(chunk)];
        // The exported font has six characters of signature, one byte of height and 256 widths:
        // 263 bytes. The chunk has a height word, 256 two-byte locations and 256 widths: 2 + 512 +
        // 256 = 770. Both are followed by one byte per pixel, so those parts are equally long.
        ASSERT_EQ(wsf.size(), 263u + font.size() - 770u);
        EXPECT_EQ(std::string(wsf.begin(), wsf.begin() + 6), "WSF1.0");
        EXPECT_EQ(wsf[6], font[0]) << "height";
        EXPECT_TRUE(std::equal(wsf.begin() + 7, wsf.begin() + 263, font.begin() + 514)) << "widths";
        // The export knows only set and unset pixels: any value other than 0 becomes 255.
        for (std::size_t i = 770; i < font.size(); ++i)
            ASSERT_EQ(wsf[263 + i - 770], font[i] ? 255 : 0) << i;
    }
    for (int chunk = 148; chunk <= 149; ++chunk) {
        const Bytes rsd = FileBytes(name("endscreen", chunk, "rsd"));
        const Bytes& screen = chunks[static_cast<std::size_t>(chunk)];
        // The chunk's seven-byte header is skipped. The 4000 bytes after it are 80 columns by 25
        // rows with two bytes for each cell, the character and its colour. The last byte of the
        // chunk is not part of the dump.
        EXPECT_EQ(rsd, Bytes(screen.begin() + 7, screen.begin() + 4007));
        const QImage png(QString::fromStdString(name("endscreen", chunk, "png").string()));
        // 80 columns of 8 pixels and 25 rows of 16 give 640 by 400.
        EXPECT_EQ(png.size(), QSize(640, 400));
        EEndScreen shown;
        ASSERT_TRUE(shown.LoadChunk(screen.data(), screen.size()));
        // Both images are brought to the same pixel format first, so that the comparison is about
        // the colours on the screen and not about how each image stores them.
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), shown.Image().convertToFormat(QImage::Format_RGB32))
            << "the screen as the end screen page shows it";
    }
    EXPECT_EQ(FileBytes(name("endart", 150, "txt")), chunks[150]);
    EXPECT_EQ(FileBytes(name("endart", 155, "txt")), chunks[155]);
    for (int chunk = 151; chunk <= 154; ++chunk)
        EXPECT_EQ(FileBytes(name("demo", chunk, "raw")), chunks[static_cast<std::size_t>(chunk)]);
}

}  // namespace

namespace {

// Output that is no JSON gives an empty array here and no error, so callers have to check the exit
// code or the size before they rely on the entries.
QJsonArray LevelsOf(const CliRun& run) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["levels"].toArray();
}

// A directory is listed in no particular order. The set sorts the names, so that two folders, or
// one folder before and after a command, can be compared directly.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

TEST(CliLevels, MoreLevelsRenameTheGameToAUserDefinedOne) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    const CliRun run = RunCli("levels " + Quote(dir.path()) + " --count 12 --extension USR");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // All eight files change their extension, VGADICT among them, although its content is never
    // rewritten. The two level files are the only ones written anew, so they alone have backups,
    // and no file with the old extension remains.
    EXPECT_EQ(FileNames(dir.path()),
              (std::set<std::string>{"AUDIOHED.USR", "AUDIOT.USR", "GAMEMAPS.BAK", "GAMEMAPS.USR", "MAPHEAD.BAK",
                                     "MAPHEAD.USR", "VGADICT.USR", "VGAGRAPH.USR", "VGAHEAD.USR", "VSWAP.USR"}));
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(SharewareDir() / "GAMEMAPS.WL1"));
    std::vector<std::uint8_t> maphead;
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "MAPHEAD.USR", maphead));
    ASSERT_EQ(maphead.size(), 402u) << "the hundred slots the games read";
    for (std::size_t slot = 0; slot < 100; ++slot) {
        // A slot counts as used when one of its four bytes is not 0. Slot 11, the last of the
        // twelve, lies in bytes 46 to 49, and everything from byte 50 on must be 0.
        const bool used = std::any_of(maphead.begin() + 2 + 4 * slot, maphead.begin() + 6 + 4 * slot,
                                      [](std::uint8_t b) { return b != 0; });
        EXPECT_EQ(used, slot < 12) << "slot " << slot;
    }

    // The renamed game is not found without its extension, and not under the old one. Eleven
    // levels are too few as well, because the file holds a twelfth that this count would leave
    // out.
    for (const char* other : {"", " --user-defined 10 WL1", " --user-defined 11 USR"})
        EXPECT_EQ(RunCli("info " + Quote(dir.path()) + other).exitCode, 3) << other;
    const CliRun thirteen = RunCli("info " + Quote(dir.path()) + " --user-defined 13 USR --json");
    EXPECT_EQ(thirteen.exitCode, 0) << "the slot after the 12 levels is empty: " << thirteen.err;
    EXPECT_EQ(LevelsOf(thirteen).size(), 13);
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --user-defined 12 USR --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonArray levels = LevelsOf(info);
    TempDir pristine;
    pristine.CopyFrom(SharewareDir());
    const QJsonArray original = LevelsOf(RunCli("info " + Quote(pristine.path()) + " --json"));
    ASSERT_EQ(levels.size(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(levels[i].toObject()["name"], original[i].toObject()["name"]) << i;
    // The new levels are empty and named after their position counted from 1, so index 10 is MAP
    // 11.
    for (int i = 10; i < 12; ++i) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["name"].toString().toStdString(), "MAP " + std::to_string(i + 1));
        EXPECT_EQ(level["totalObjects"].toInt(), 0);
        EXPECT_EQ(level["doors"].toInt(), 0);
    }
}

TEST(CliLevels, FewerOrTheSameNumberOfLevels) {
    REQUIRE_SHAREWARE();
    TempDir pristine;
    pristine.CopyFrom(SharewareDir());
    const QJsonArray original = LevelsOf(RunCli("info " + Quote(pristine.path()) + " --json"));
    struct Case {
        int count;
        const char* extension;
        bool nothingChanged;
    };
    // The first case drops the last two levels, so the level files are written anew. The second
    // keeps all ten and comes down to a rename.
    for (const Case& c : {Case{8, "EGT", false}, Case{10, "TEN", true}}) {
        TempDir dir;
        dir.CopyFrom(SharewareDir());
        const CliRun run = RunCli("levels " + Quote(dir.path()) + " --count " + std::to_string(c.count) +
                                  " --extension " + c.extension);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("Nothing has changed. But your game files will be renamed!") != std::string::npos,
                  c.nothingChanged)
            << run.err;
        // Backups come from writing the level files. A pure rename leaves their content alone and
        // must not create any.
        EXPECT_EQ(fs::exists(dir.path() / "MAPHEAD.BAK"), !c.nothingChanged);
        const CliRun info = RunCli("info " + Quote(dir.path()) + " --user-defined " + std::to_string(c.count) + " " +
                                   c.extension + " --json");
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const QJsonArray levels = LevelsOf(info);
        ASSERT_EQ(levels.size(), c.count);
        std::vector<std::uint8_t> maphead, gamemaps, oldHead, oldMaps;
        ASSERT_TRUE(platform::ReadFileBytes(dir.path() / ("MAPHEAD." + std::string(c.extension)), maphead));
        ASSERT_TRUE(platform::ReadFileBytes(dir.path() / ("GAMEMAPS." + std::string(c.extension)), gamemaps));
        ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "MAPHEAD.WL1", oldHead));
        ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "GAMEMAPS.WL1", oldMaps));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(levels[i].toObject()["name"], original[i].toObject()["name"]) << i;
            // The planes are compared after decoding, since the level files may be laid out anew.
            // The old pair is read from the shareware folder, which the command never touched.
            const StoredLevel written = ReadStoredLevel(maphead, gamemaps, i);
            const StoredLevel old = ReadStoredLevel(oldHead, oldMaps, i);
            EXPECT_EQ(written.Plane0, old.Plane0) << i;
            EXPECT_EQ(written.Plane1, old.Plane1) << i;
        }
    }
}

TEST(CliLevels, RefusalsRenameNothing) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    // Planted so that the extension SOD meets a file that is already there. It has to exist before
    // the names are recorded in the next line, or every comparison below would fail.
    ASSERT_TRUE(platform::WriteNewFile(dir.path() / "MAPHEAD.SOD", {0xCD, 0xAB}));
    const std::set<std::string> before = FileNames(dir.path());
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    };
    // Exit code 1 is for a well-formed command whose values are refused, 2 for one that is
    // incomplete or malformed. The mixed upper and lower case shows that extensions are compared
    // without regard to it; bak is even reported as BAK.
    const Case cases[] = {
        {" --count 12 --extension QVK", 1, "The extension 'QVK' is not allowed"},
        {" --count 12 --extension bak", 1, "The extension 'BAK' is not allowed"},
        {" --count 21 --extension SOD", 1, "The file 'MAPHEAD.SOD' already exists in the game folder"},
        {" --count 12 --extension wl6", 1, "connected automatically as the game with 60 levels, not 12"},
        {" --count 12 --extension sdm", 1, "connected automatically as the game with 21 levels, not 12"},
        {" --count 21 --extension WL3", 1, "connected automatically as the game with 30 levels, not 21"},
        {" --count 60 --extension Sd3", 1, "connected automatically as the game with 21 levels, not 60"},
        {" --count 0 --extension USR", 1, "The number of levels must be between 1 and 999."},
        {" --count 12", 2, "usage"},
        {" --extension USR", 2, "usage"},
        {" --count 1000 --extension USR", 2, "--count"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli("levels " + Quote(dir.path()) + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
        // The names are compared after each case, so a refusal that comes only after some files
        // were renamed is pinned to the command that caused it.
        EXPECT_EQ(FileNames(dir.path()), before) << c.args;
    }
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(RunCli("info " + Quote(dir.path()) + " --count 12 --extension USR").exitCode, 2)
        << "only levels takes a count and an extension";
}

}  // namespace
