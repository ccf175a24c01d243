// SPDX-License-Identifier: GPL-3.0-or-later
// What every quorvik-cli command does when it connects: little memory for huge tables,
// missing files, folders in use or read-only, missing tables and the exit code 3.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/CliRun.h"
#include "formats/Huffman.h"
#include "formats/VgaFiles.h"
#include "formats/VswapFile.h"
#include "platform/Commit.h"
#include "platform/FolderLock.h"
#include "platform/GameFile.h"

namespace {

// The most memory a connect may take in the tests below: 100 MB, and three times that under
// AddressSanitizer, whose bookkeeping of many small blocks takes more than the blocks do.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kConnectMemoryKb = 300 * 1024;
#else
constexpr long kConnectMemoryKb = 100 * 1024;
#endif

// Runs quorvik-cli with `args` and returns its exit code and the most memory it held (kB);
// its standard error goes to `err`.
std::pair<int, long> RunCliMeasured(std::vector<std::string> args, const fs::path& err) {
    args.insert(args.begin(), QUORVIK_CLI);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 2);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss};
}

// Runs as an unprivileged user when root, since permission bits do not stop root; empty when
// that is not possible.
std::optional<std::string> UnprivilegedPrefix(const fs::path& dir) {
    if (::geteuid() != 0)
        return std::string();
    if (std::system("command -v setpriv >/dev/null") != 0)
        return std::nullopt;
    fs::permissions(dir.parent_path(), fs::perms::others_exec, fs::perm_options::add);
    return std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

// A VSWAP of nothing but tables that claim 65535 pages of 65535 bytes each at offset 0.
TEST(CliConnect, AVswapWhoseTablesClaimGigabytesConnectsInLittleMemory) {
    REQUIRE_SHAREWARE();
    TempDir dir, scratch;
    dir.CopyFrom(SharewareDir());
    std::string vswap = {'\xFF', '\xFF', 106, 0, 0x1E, 0x02};
    vswap.append(4 * 65535, '\0');
    vswap.append(2 * 65535, '\xFF');
    ASSERT_EQ(vswap.size(), 384u * 1024);
    {
        std::ofstream out(dir.path() / "VSWAP.WL1", std::ios::binary | std::ios::trunc);
        out << vswap;
    }
    const fs::path err = scratch.path() / "err";
    const auto [code, kilobytes] = RunCliMeasured({"info", dir.path().string()}, err);
    EXPECT_EQ(code, 0) << ReadText(err);
    EXPECT_LT(kilobytes, kConnectMemoryKb);
    EXPECT_NE(ReadText(err).find("VSWAP.WL1 is damaged: 65535 pages start at offset 0 or inside the page tables and "
                                 "were left empty."),
              std::string::npos)
        << ReadText(err);
}

// A whole VSWAP of 65535 pages: 16384 walls, the shareware sprites in turn, and 512 sounds of 16
// pages each with their info page. A connect holds its bytes about once: no copy of the file
// beside the pages, no image for a page that is not shown, no sound page beside its sound.
TEST(CliConnect, AVswapOf65535PagesConnectsWithinOneAndAHalfTimesItsSize) {
    REQUIRE_SHAREWARE();
    TempDir dir, scratch;
    dir.CopyFrom(SharewareDir());
    const std::string shareware = ReadText(SharewareDir() / "VSWAP.WL1");
    const VswapImage image = ReadVswapImage(
        std::span(reinterpret_cast<const std::uint8_t*>(shareware.data()), shareware.size()));
    std::vector<const VswapPage*> sprites;
    for (std::size_t k = image.SpriteStart; k < image.SoundStart; ++k)
        if (!image.Pages[k].Data.empty())
            sprites.push_back(&image.Pages[k]);
    ASSERT_FALSE(sprites.empty());
    constexpr std::size_t kWalls = 16384, kSounds = 512, kSoundPages = 16 * kSounds;
    constexpr std::size_t kSprites = 65535 - kWalls - kSoundPages - 1;
    const std::vector<std::uint8_t> wall(4096, 17), sound(4096, 128);
    std::vector<std::uint8_t> info(4 * (kSoundPages + 1), 0xFF);
    for (std::size_t s = 0; s < kSounds; ++s) {
        info[4 * s] = static_cast<std::uint8_t>(16 * s), info[4 * s + 1] = static_cast<std::uint8_t>(16 * s >> 8);
        info[4 * s + 2] = info[4 * s + 3] = 0xFF;  // 65535 bytes
    }
    VswapBuilder builder;
    for (std::size_t k = 0; k < kWalls; ++k)
        builder.AddPage(wall.data(), 4096);
    for (std::size_t k = 0; k < kSprites; ++k)
        builder.AddPage(sprites[k % sprites.size()]->Data.data(), sprites[k % sprites.size()]->StoredLength);
    for (std::size_t k = 0; k < kSoundPages; ++k)
        builder.AddPage(sound.data(), k % 16 == 15 ? 4095 : 4096);
    builder.AddPage(info.data(), static_cast<std::uint16_t>(info.size()));
    std::vector<std::uint8_t> vswap;
    ASSERT_TRUE(builder.Finish(kWalls, kWalls + kSprites, vswap));
    ASSERT_GT(vswap.size(), 120u << 20);
    std::ofstream(dir.path() / "VSWAP.WL1", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(vswap.data()), static_cast<std::streamsize>(vswap.size()));
    const long fileKb = static_cast<long>(vswap.size() / 1024);
    vswap = {};

    const fs::path err = scratch.path() / "err";
    const auto [code, kilobytes] = RunCliMeasured({"info", dir.path().string()}, err);
    ASSERT_EQ(code, 0) << ReadText(err);
    EXPECT_EQ(ReadText(err), "") << "a whole file";
#if defined(__SANITIZE_ADDRESS__)
    const long bound = 3 * (fileKb * 3 / 2 + 40 * 1024);
#else
    const long bound = fileKb * 3 / 2 + 40 * 1024;
#endif
    EXPECT_LT(kilobytes, bound) << "for a file of " << fileKb << " kB";
}

// Chunks whose objects are far larger than their stored bytes: a blank end screen takes about a
// kilobyte with the game's own dictionary, a demo of two bytes six. Reading many of them must not
// cost an image or a demo area each.
TEST(CliConnect, AVgagraphOfManySmallChunksConnectsInLittleMemory) {
    REQUIRE_SHAREWARE();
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
        Huffman::CookDict(dict);
        Huffman codec;
        std::vector<std::uint8_t> compressed;
        compressed.resize(codec.Compress(c.chunk.data(), c.chunk.size(), compressed, dict));
        const std::string headText = ReadText(dir.path() / "VGAHEAD.WL1");
        std::vector<std::int32_t> offsets = ReadVgaHead(std::vector<std::uint8_t>(headText.begin(), headText.end()));
        std::string graph = ReadText(dir.path() / "VGAGRAPH.WL1");
        offsets.pop_back();
        const std::uint32_t length = static_cast<std::uint32_t>(c.chunk.size());
        const std::string stored = std::string{static_cast<char>(length), static_cast<char>(length >> 8), '\0', '\0'} +
                                   std::string(compressed.begin(), compressed.end());
        for (int i = 0; i < c.copies; ++i) {
            offsets.push_back(static_cast<std::int32_t>(graph.size()));
            graph += stored;
        }
        offsets.push_back(static_cast<std::int32_t>(graph.size()));
        const std::vector<std::uint8_t> head = BuildVgaHead(offsets);
        std::ofstream(dir.path() / "VGAGRAPH.WL1", std::ios::binary | std::ios::trunc) << graph;
        std::ofstream(dir.path() / "VGAHEAD.WL1", std::ios::binary | std::ios::trunc)
            << std::string(head.begin(), head.end());
        ASSERT_LT(graph.size() + head.size(), 1500u * 1024);

        const fs::path err = scratch.path() / "err";
        const auto [code, kilobytes] = RunCliMeasured({"info", dir.path().string()}, err);
        EXPECT_EQ(code, 0) << ReadText(err);
        EXPECT_LT(kilobytes, kConnectMemoryKb);
        const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
        const QJsonObject vga =
            QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object().value("vga").toObject();
        const QJsonArray kinds = vga.value("kinds").toArray();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), QJsonValue(c.kind)), c.before + c.copies);
    }
}

TEST(CliReadOnly, InfoAndExportReadWriteProtectedFilesInAReadOnlyFolderWhichResaveRefuses) {
    REQUIRE_SHAREWARE();
    TempDir dir, out;
    dir.CopyFrom(SharewareDir());
    const auto prefix = UnprivilegedPrefix(dir.path());
    if (!prefix)
        GTEST_SKIP() << "setpriv is needed to drop root";
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms(0444));
    fs::permissions(dir.path(), fs::perms(0555));
    fs::permissions(out.path(), fs::perms(0777));
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json", *prefix, ProgramForAnyone());
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["levelCount"].toInt(), 10);
    const CliRun exported = RunCli("export " + Quote(dir.path()) + " " + Quote(out.path()), *prefix,
                                   ProgramForAnyone());
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_TRUE(fs::exists(out.path() / "level_000.lvl"));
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
    std::ofstream(dir.path() / "MAPHEAD.QVK") << "stale";
    fs::permissions(dir.path(), fs::perms(0555));
    for (const char* command : {"info ", "export "}) {
        SCOPED_TRACE(command);
        const CliRun stale = RunCli(command + Quote(dir.path()) + (*command == 'e' ? " " + Quote(out.path()) : ""),
                                    *prefix, ProgramForAnyone());
        EXPECT_EQ(stale.exitCode, 0) << stale.err;
        EXPECT_NE(stale.err.find("A stale temporary file of an unfinished save was left in this folder (Permission "
                                 "denied); the game files were read as they are."),
                  std::string::npos)
            << stale.err;
    }
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_TRUE(fs::exists(dir.path() / "MAPHEAD.QVK"));

    // A save whose renames are recorded but cannot be completed here may have left the files
    // part old, part new: info says so and fails.
    fs::remove(dir.path() / "MAPHEAD.QVK");
    for (const char* name : {"MAPHEAD.WL1", "GAMEMAPS.WL1"})
        fs::permissions(dir.path() / name, fs::perms(0644));
    const std::string head = "new head", maps = "new maps";
    auto bytes = [](const std::string& s) {
        return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    };
    platform::InjectFileFault(platform::FileOp::Rename, 4, EIO, 1000);  // GAMEMAPS and its undo
    ASSERT_TRUE(platform::CommitFiles(dir.path(), {{dir.path() / "MAPHEAD.WL1", bytes(head), "MAPHEAD"},
                                                   {dir.path() / "GAMEMAPS.WL1", bytes(maps), "GAMEMAPS"}}));
    platform::ClearFileFaults();
    ASSERT_TRUE(fs::exists(dir.path() / platform::kCommitRecordName));
    fs::permissions(dir.path(), fs::perms(0555));
    const CliRun unfinished = RunCli("info " + Quote(dir.path()), *prefix, ProgramForAnyone());
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_EQ(unfinished.exitCode, 3);
    EXPECT_NE(unfinished.err.find("A save in this folder is unfinished and cannot be completed: Permission denied."),
              std::string::npos)
        << unfinished.err;
    EXPECT_TRUE(fs::exists(dir.path() / platform::kCommitRecordName));
    EXPECT_TRUE(fs::exists(dir.path() / "GAMEMAPS.QVK"));
}

TEST(CliConnect, AFolderInUseIsRefusedAndReadersShareIt) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    platform::FolderLock other;
    ASSERT_TRUE(other.Acquire(dir.path(), platform::FolderLock::Mode::Exclusive));
    const std::string inUse = "is in use: another Quorvik window or command is connected to it.";
    for (const char* command : {"info", "resave"}) {
        const CliRun run = RunCli(std::string(command) + " " + Quote(dir.path()));
        EXPECT_EQ(run.exitCode, 3) << command;
        EXPECT_NE(run.err.find(inUse), std::string::npos) << command << ": " << run.err;
        EXPECT_EQ(run.err.find("Unable to connect"), std::string::npos) << "one message says why";
    }
    ASSERT_TRUE(other.Acquire(dir.path(), platform::FolderLock::Mode::Shared));
    EXPECT_EQ(RunCli("info " + Quote(dir.path())).exitCode, 0) << "readers share the folder";
    for (const std::string& writer :
         {"resave " + Quote(dir.path()), "levels " + Quote(dir.path()) + " --count 12 --extension USR"})
        EXPECT_NE(RunCli(writer).err.find(inUse), std::string::npos) << writer << " writes: no reader may share it";
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(SharewareDir() / "MAPHEAD.WL1"));
    EXPECT_TRUE(fs::exists(dir.path() / "MAPHEAD.WL1"));
}

TEST(CliConnect, AFolderWithoutVswapNamesTheMissingFile) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(SharewareDir());
    fs::remove(dir.path() / "VSWAP.WL1");
    const CliRun run = RunCli("info " + Quote(dir.path()));
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("Unable to connect to Wolfenstein! Check the following:\n", 0), 0u) << run.err;
    const std::string last = "-Some file(s) are missing\n\nThe file VSWAP.WL1 is missing.\n";
    ASSERT_GE(run.err.size(), last.size());
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
}

// A folder that does not connect ends every command with exit code 3 and the reason on standard
// error, before anything is written.
TEST(CliExitCodes, EveryCommandThatCannotConnectExitsWithThree) {
    TempDir empty, stray, out;
    std::ofstream(stray.path() / "MAPHEAD.WL1") << "not a game";
    for (const TempDir* dir : {&empty, &stray}) {
        const std::string game = Quote(dir->path());
        for (const std::string& command :
             {"info " + game, "info " + game + " --json", "resave " + game,
              "export " + game + " " + Quote(out.path() / "x"), "levels " + game + " --count 12 --extension USR",
              "check " + game, "check " + game + " --json", "check " + game + " --user-defined 10 ABC"}) {
            const CliRun run = RunCli(command);
            EXPECT_EQ(run.exitCode, 3) << command << "\n" << run.err;
            EXPECT_NE(run.err.find("Unable to connect to Wolfenstein!"), std::string::npos) << command << "\n"
                                                                                            << run.err;
            EXPECT_EQ(run.out, "") << command;
        }
    }
    EXPECT_FALSE(fs::exists(out.path() / "x"));
}

// Write-protected files stop only the commands that write: the others do not name them as a cause.
TEST(CliConnect, TheFailureOfACommandThatOnlyReadsDoesNotBlameWriteProtection) {
    REQUIRE_SHAREWARE();
    TempDir dir, out;
    dir.CopyFrom(SharewareDir());
    fs::remove(dir.path() / "VSWAP.WL1");
    const std::string game = Quote(dir.path());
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
        EXPECT_NE(run.err.find("Unable to connect to Wolfenstein! Check the following:\n"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("-Some file(s) are missing\n\nThe file VSWAP.WL1 is missing.\n"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("write-protected") != std::string::npos, c.namesWriteProtection) << c.args << "\n"
                                                                                                << run.err;
    }
}

// A program folder without the tables (the tool built alone, or copied away) must not report
// zero guards as if the levels held none.
TEST(CliTables, InfoAndExportFailWithoutTheObjectTypeTables) {
    REQUIRE_SHAREWARE();
    TempDir program, game, out;
    game.CopyFrom(SharewareDir());  // the shared folder is locked by every connect to it
    const fs::path lonely = program.path() / "quorvik-cli";
    fs::copy_file(QUORVIK_CLI, lonely);
    for (const std::string& command :
         {"info " + Quote(game.path()) + " --json", "export " + Quote(game.path()) + " " + Quote(out.path())}) {
        const CliRun run = RunCli(command, "", lonely);
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("object type tables"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Types.db"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_TRUE(fs::is_empty(out.path()));
}

}  // namespace
