// SPDX-License-Identifier: GPL-3.0-or-later
// A folder handed over by someone else: records, links, pipes and tables that ask for too much.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Commit.h"
#include "support/RunCommand.h"
#include "support/TestData.h"

namespace {

// The bounds the tests below hold a run to: 200 MB; under AddressSanitizer, whose bookkeeping
// of many small blocks takes more than the blocks do, 1 GB, still far below the gigabytes the
// unbounded tables took. The time bound only stops a run that would go on for minutes: it is
// wide enough for a loaded machine, since the file count is what shows the fault.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryKb = 1024 * 1024;
constexpr double kSeconds = 120;
#else
constexpr long kMemoryKb = 200 * 1024;
constexpr double kSeconds = 30;
#endif

struct CliRun {
    int exitCode = -1;
    std::string err;
    double seconds = 0;
    long kilobytes = 0;  // the most memory it held
};

// Runs quorvik-cli with `args`, killed after 20 s; what it said on standard error, how long it
// took and the most memory it held.
CliRun RunCli(std::vector<std::string> args, const fs::path& scratch) {
    args.insert(args.begin(), QUORVIK_CLI);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path err = scratch / "stderr";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        ::dup2(::open("/dev/null", O_WRONLY), 1);
        ::alarm(20);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    CliRun run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.kilobytes = usage.ru_maxrss;
    run.err = ReadText(err);
    return run;
}

void Write(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry of a folder with its contents; a link as its target.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::directory_iterator(dir))
        entries[e.path().filename().string()] = fs::is_symlink(e.path()) ? "-> " + fs::read_symlink(e.path()).string()
                                                : fs::is_regular_file(e.path()) ? ReadText(e.path())
                                                                                : "<not a file>";
    return entries;
}

std::size_t FileCount(const fs::path& dir) {
    std::size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it)
        n += it->is_regular_file();
    return n;
}

// A whole record with the checksum anyone can compute, renaming `from` (holding `contents`) to `to`.
std::string RecordText(const std::string& from, const std::string& to, const std::string& contents) {
    const std::string sha =
        QCryptographicHash::hash(QByteArray::fromStdString(contents), QCryptographicHash::Sha256).toHex().toStdString();
    const std::string text = "QUORVIK COMMIT 2\nMAPHEAD\t" + from + "\t" + to + "\t" + std::to_string(contents.size()) +
                             "\t" + sha + "\n";
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    char end[16];
    std::snprintf(end, sizeof end, "END %08x\n", h);
    return text + end;
}

std::string Le24(std::uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF)};
}

std::uint32_t Entry24(const std::string& head, std::size_t i) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.data()) + 3 * i;
    return b[0] | (b[1] << 8) | (b[2] << 16);
}

std::string Le32(std::uint32_t v) { return Le24(v) + static_cast<char>(v >> 24); }

struct SharewareFolder {
    SharewareFolder() { dir.CopyFrom(SharewareDir()); }
    fs::path File(const std::string& name) const { return dir.path() / name; }
    TempDir dir, scratch;
};

}  // namespace

// The record of the outside campaign: any connect renamed VSWAP over MAPHEAD.
TEST(CliFolderSafety, APlantedRecordIsReportedAndChangesNoFile) {
    REQUIRE_SHAREWARE();
    SharewareFolder folder;
    Write(folder.File(platform::kCommitRecordName),
          RecordText("VSWAP.WL1", "MAPHEAD.WL1", ReadText(folder.File("VSWAP.WL1"))));
    const auto before = Snapshot(folder.dir.path());
    const CliRun info = RunCli({"info", folder.dir.path().string()}, folder.scratch.path());
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.err.find("QUORVIK.QVK in this folder was not followed: it renames VSWAP.WL1 to MAPHEAD.WL1. "
                            "Nothing was changed; move it out of the folder to save."),
              std::string::npos)
        << info.err;
    EXPECT_EQ(Snapshot(folder.dir.path()), before);
    const CliRun resave = RunCli({"resave", folder.dir.path().string()}, folder.scratch.path());
    EXPECT_EQ(resave.exitCode, 1) << "a save does not write over the record";
    EXPECT_NE(resave.err.find("QUORVIK.QVK was not followed"), std::string::npos) << resave.err;
    EXPECT_EQ(Snapshot(folder.dir.path()), before);
}

// Whatever sits under the record's name, a connect returns at once and says what it found.
TEST(CliFolderSafety, ARecordThatIsNoFileNeitherBlocksNorStopsAConnect) {
    REQUIRE_SHAREWARE();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a named pipe"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is a link"},
        {"folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             Write(p / "notes", "kept");
         },
         "it is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharewareFolder folder;
        c.make(folder.File(platform::kCommitRecordName));
        const CliRun info = RunCli({"info", folder.dir.path().string()}, folder.scratch.path());
        EXPECT_EQ(info.exitCode, 0) << info.err;
        EXPECT_LT(info.seconds, 1.0);
        EXPECT_NE(info.err.find(std::string("QUORVIK.QVK in this folder was not followed: ") + c.says),
                  std::string::npos)
            << info.err;
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder.File(platform::kCommitRecordName)))) << "it is left";
    }
}

TEST(CliFolderSafety, AGameFileThatIsNoFileIsNamedAsWhatItIs) {
    REQUIRE_SHAREWARE();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "The file VSWAP.WL1 is a named pipe, not a file."},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "The file VSWAP.WL1 is a folder, not a file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharewareFolder folder;
        fs::remove(folder.File("VSWAP.WL1"));
        c.make(folder.File("VSWAP.WL1"));
        const CliRun info = RunCli({"info", folder.dir.path().string()}, folder.scratch.path());
        EXPECT_EQ(info.exitCode, 3) << "not connected";
        EXPECT_LT(info.seconds, 5.0) << "a pipe is not waited on";
        EXPECT_NE(info.err.find(c.says), std::string::npos) << info.err;
    }
}

// AUDIOT linked to a text file elsewhere: the save of that family stops before writing, unless the
// link is to be replaced by a file in the folder; the text file is kept either way.
TEST(CliFolderSafety, ALinkOutOfTheFolderIsNeverWrittenThrough) {
    REQUIRE_SHAREWARE();
    SharewareFolder folder;
    TempDir elsewhere;
    const fs::path text = elsewhere.path() / "notes.txt";
    std::string notes;
    for (int i = 0; notes.size() < 228 * 1024; ++i)
        notes += "line " + std::to_string(i) + " of somebody's notes\n";
    Write(text, notes);
    fs::remove(folder.File("AUDIOT.WL1"));
    fs::create_symlink(text, folder.File("AUDIOT.WL1"));

    const CliRun refused = RunCli({"resave", folder.dir.path().string()}, folder.scratch.path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("AUDIOT.WL1 is a link to " + text.string() + ", outside the game folder"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadText(text), notes);
    EXPECT_TRUE(fs::is_symlink(folder.File("AUDIOT.WL1")));
    EXPECT_FALSE(fs::exists(folder.File("AUDIOHED.BAK"))) << "nothing of the family was written";
    EXPECT_TRUE(fs::exists(folder.File("MAPHEAD.BAK"))) << "the other families were saved";

    const CliRun replaced = RunCli({"resave", folder.dir.path().string(), "--replace-links"}, folder.scratch.path());
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(ReadText(text), notes);
    EXPECT_FALSE(fs::is_symlink(folder.File("AUDIOT.WL1")));
    EXPECT_TRUE(fs::is_regular_file(folder.File("AUDIOT.WL1")));
    EXPECT_EQ(ReadText(folder.File("AUDIOT.BAK")), notes) << "the backup holds what the link led to";
}

// The shipped VGAHEAD with random bytes after it: chunks that together claim far more than
// VGAGRAPH holds. Connecting and saving stay within a small memory.
TEST(CliFolderSafety, AVgaheadOfRandomBytesConnectsInLittleMemory) {
    REQUIRE_SHAREWARE();
    for (const std::size_t extra : {std::size_t{1} << 20, std::size_t{2} << 20}) {
        SCOPED_TRACE(extra);
        SharewareFolder folder;
        std::string head = ReadText(folder.File("VGAHEAD.WL1"));
        std::mt19937 random(static_cast<unsigned>(extra));
        for (std::size_t i = 0; i < extra; ++i)
            head.push_back(static_cast<char>(random()));
        Write(folder.File("VGAHEAD.WL1"), head);
        for (const char* command : {"info", "resave"}) {
            SCOPED_TRACE(command);
            const CliRun run = RunCli({command, folder.dir.path().string()}, folder.scratch.path());
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_LT(run.kilobytes, kMemoryKb);
            if (std::string(command) == "info") {
                EXPECT_NE(run.err.find("times the size of VGAGRAPH.WL1 and were left empty"), std::string::npos)
                    << run.err;
            }
        }
    }
}

// Tables that name one real chunk again and again: each repeat was written as a file of its own.
TEST(CliFolderSafety, AnExportOfRepeatedChunksWritesEachChunkOnce) {
    REQUIRE_SHAREWARE();
    struct Case {
        const char* what;
        const char* file;
        std::function<std::string(const std::string& shipped)> table;
    } cases[] = {
        {"3 MB VGAHEAD", "VGAHEAD.WL1",
         [](const std::string& shipped) {
             // A text chunk's span, then back to its start: every other chunk repeats it.
             const std::size_t n = shipped.size() / 3;
             std::string head = shipped.substr(0, 3 * (n - 1));
             const std::string there = Le24(Entry24(shipped, n - 3)), back = Le24(Entry24(shipped, n - 2));
             while (head.size() < 3u << 20)
                 head += there + back;
             return head + Le24(Entry24(shipped, n - 1));
         }},
        {"16 MB AUDIOHED", "AUDIOHED.WL1",
         [](const std::string& shipped) {
             std::string head = shipped.substr(0, 4 * 262);
             const std::string there = shipped.substr(4 * 261, 4), back = shipped.substr(4 * 262, 4);
             while (head.size() < 16u << 20)
                 head += back + there;
             return head + shipped.substr(4 * 262);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharewareFolder folder;
        TempDir out;
        Write(folder.File(c.file), c.table(ReadText(folder.File(c.file))));
        const CliRun run = RunCli({"export", folder.dir.path().string(), out.path().string()}, folder.scratch.path());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_LT(FileCount(out.path()), 1000u);
        EXPECT_LT(run.seconds, kSeconds);
    }
}

// A game folder of a few kilobytes whose files claim much more: the export stops with a message.
TEST(CliFolderSafety, AnExportThatWouldPassFourTimesTheGameFilesStops) {
    REQUIRE_SHAREWARE();
    SharewareFolder folder;
    TempDir out;
    // Walls of one byte each: every one is written as a 64x64 bitmap.
    const std::uint16_t pages = 4000;
    std::string vswap = {static_cast<char>(pages & 0xFF), static_cast<char>(pages >> 8),
                         static_cast<char>(pages & 0xFF), static_cast<char>(pages >> 8),
                         static_cast<char>(pages & 0xFF), static_cast<char>(pages >> 8)};
    const std::uint32_t data = 6 + 6 * pages;
    for (std::uint32_t i = 0; i < pages; ++i)
        vswap += Le32(data + i);
    for (std::uint32_t i = 0; i < pages; ++i)
        vswap += std::string{1, 0};
    vswap.append(pages, '\x11');
    Write(folder.File("VSWAP.WL1"), vswap);
    const CliRun run = RunCli({"export", folder.dir.path().string(), out.path().string()}, folder.scratch.path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("more would pass 4 times the size of the game files"), std::string::npos) << run.err;
    std::uintmax_t written = 0, game = 0;
    for (const auto& e : fs::directory_iterator(out.path()))
        written += e.path().filename().string().rfind("level_", 0) == 0 ? 0 : fs::file_size(e.path());
    for (const auto& e : fs::directory_iterator(folder.dir.path()))
        game += fs::file_size(e.path());
    EXPECT_LT(written, 4 * game + 64 * 1024) << "it stops within a file of the bound";
}
