#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <set>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include "formats/LevelFiles.h"
#include "platform/GameFile.h"
#include "support/TestData.h"

namespace {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs quorvik-cli with arguments (quoted by the caller) and captures both streams.
CliRun RunCli(const std::string& args, const std::string& prefix = "") {
    TempDir scratch;
    const fs::path err = scratch.path() / "err";
    const std::string command = prefix + "'" + QUORVIK_CLI + "' " + args + " 2>'" + err.string() + "'";
    CliRun run{-1, {}, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadText(err);
    return run;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(CliInfo, JsonListsTheShareWareLevelsWithTheirCounters) {
    REQUIRE_SHAREWARE();
    const CliRun run = RunCli("info " + Quote(ShareWareDir()) + " --json");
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
        for (const char* counter : {"Doors", "StaticObjects", "SecretDoors", "Level1Guards", "Level3Guards",
                                    "Level4Guards", "Superguards", "TotalGuards", "TotalObjects"})
            EXPECT_TRUE(level[counter].isDouble()) << counter;
        EXPECT_GT(level["Doors"].toInt(), 0);
        EXPECT_EQ(level["TotalObjects"].toInt(), level["TotalGuards"].toInt() + level["SecretDoors"].toInt() +
                                                     level["StaticObjects"].toInt());
    }
}

TEST(CliResave, WritesOnlyTheLevelFilesWithBackups) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(ShareWareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families maps");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string maphead = ReadText(dir.path() / "MAPHEAD.WL1");
    ASSERT_EQ(maphead.size(), 402u);
    EXPECT_EQ(maphead.substr(0, 2), "\xCD\xAB");
    for (int i = 0; i < 10; ++i)
        EXPECT_NE(maphead.substr(2 + 4 * i, 4), std::string(4, '\0')) << "level " << i;
    EXPECT_EQ(maphead.substr(42), std::string(360, '\0')) << "the 90 slots after the levels are 0";
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.WL1").substr(0, 8), "TED5v1.0");
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(ShareWareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(ShareWareDir() / "GAMEMAPS.WL1"));
    for (const char* name : {"VSWAP.WL1", "VGAGRAPH.WL1", "VGAHEAD.WL1", "VGADICT.WL1", "AUDIOT.WL1", "AUDIOHED.WL1"})
        EXPECT_EQ(ReadText(dir.path() / name), ReadText(ShareWareDir() / name)) << name;
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        EXPECT_NE(e.path().extension(), ".QVK");
    }
    EXPECT_EQ(files, 10);
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    // On a copy: the game files are opened exclusively, so two tests must not connect one folder.
    TempDir pristine;
    pristine.CopyFrom(ShareWareDir());
    const CliRun original = RunCli("info " + Quote(pristine.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0);
    const auto levels = [](const CliRun& r) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["levels"];
    };
    EXPECT_EQ(levels(info), levels(original));
}

// As an unprivileged user, a folder that cannot take new files makes the save fail safely.
TEST(CliResave, AFolderWithoutRoomForTemporaryFilesFailsAndChangesNothing) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(ShareWareDir());
    std::string prefix;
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
    const CliRun run = RunCli("resave " + Quote(dir.path()), prefix);
    fs::permissions(dir.path(), fs::perms(0755));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("ThreadWolf::TH_WriteWolf() - MAPHEAD.QVK"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Unable to create file(s)"), std::string::npos) << run.err;
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(ShareWareDir() / "MAPHEAD.WL1"));
    EXPECT_FALSE(fs::exists(dir.path() / "MAPHEAD.BAK"));
}

TEST(CliConnect, WriteProtectedFilesAreRefused) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(ShareWareDir());
    std::string prefix;
    for (const auto& e : fs::directory_iterator(dir.path()))
        fs::permissions(e.path(), fs::perms(0444));
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0)
            GTEST_SKIP() << "setpriv is needed to drop root";
        prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        fs::permissions(dir.path(), fs::perms(0755));
        fs::permissions(dir.path().parent_path(), fs::perms::others_exec, fs::perm_options::add);
    }
    const CliRun run = RunCli("info " + Quote(dir.path()), prefix);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("Unable to connect to Wolfenstein! Check the following:"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("-Some file(s) are missing"), std::string::npos);
}

TEST(CliArguments, BadUseIsRefusedWithAMessage) {
    struct Case {
        std::string args;
        const char* says;
    };
    TempDir dir;
    const Case cases[] = {
        {"", "usage"},
        {"frobnicate " + Quote(dir.path()), "usage"},
        {"info " + Quote(dir.path()) + " --user-defined 10", "--user-defined"},
        {"info " + Quote(dir.path()) + " --user-defined 1000 USR", "--user-defined"},
        {"resave " + Quote(dir.path()) + " --families maps,sound", "unknown family 'sound'"},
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
// with exit code 2.
TEST(CliArguments, HelpVersionAndUsageErrorsUseTheirStreamsAndExitCodes) {
    struct Case {
        std::string args;
        int exitCode;
        const char* out;  // expected in standard output, or nullptr for none at all
        const char* err;  // expected in standard error, or nullptr for none at all
    };
    const Case cases[] = {
        {"--help", 0, "quorvik-cli resave GAMEDIR", nullptr},
        {"-h", 0, "Exit codes: 0 success", nullptr},
        {"help", 0, "commands:", nullptr},
        {"help export", 0, "usage: quorvik-cli export GAMEDIR OUTDIR", nullptr},
        {"info --help", 0, "usage: quorvik-cli info   GAMEDIR", nullptr},
        {"--version", 0, "quorvik-cli " QUORVIK_VERSION "\n", nullptr},
        {"--frobnicate", 2, nullptr, "unknown option '--frobnicate'\nusage:\n"},
        {"info /tmp --frobnicate", 2, nullptr, "unknown option --frobnicate\nusage:\n"},
        {"help frobnicate", 2, nullptr, "unknown command 'frobnicate'\nusage:\n"},
        {"export /tmp", 2, nullptr, "export needs GAMEDIR and OUTDIR\nusage:\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args;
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

}  // namespace

namespace {

std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(CliExport, WritesALevelFileAndAMapImagePerLevel) {
    REQUIRE_SHAREWARE();
    TempDir game, out;
    game.CopyFrom(ShareWareDir());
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
        ASSERT_EQ(lvl.size(), 9u + 16384u);
        EXPECT_EQ(std::string(lvl.begin(), lvl.begin() + 5), "QK1.0");
        EXPECT_EQ(Word(lvl, 5), 1);
        const StoredLevel stored = ReadStoredLevel(maphead, gamemaps, level);
        for (std::size_t k = 0; k < 4096; ++k) {
            const std::size_t cell = 64 * (k % 64) + k / 64;  // column by column
            ASSERT_EQ(Word(lvl, 9 + 2 * k), stored.Plane0[cell]) << stem << " word " << k;
            ASSERT_EQ(Word(lvl, 9 + 8192 + 2 * k), stored.Plane1[cell]) << stem << " word " << k;
        }
        std::vector<std::uint8_t> bmp;
        ASSERT_TRUE(platform::ReadFileBytes(out.path() / (std::string(stem) + ".bmp"), bmp));
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(Word(bmp, 28), 4) << "bits per pixel";
        const QImage image(QString::fromStdString((out.path() / (std::string(stem) + ".bmp")).string()));
        EXPECT_EQ(image.size(), QSize(448, 448));
        EXPECT_NE(image, previous) << "each level has its own image";
        previous = image;
    }
}

std::uint32_t Long(const std::vector<std::uint8_t>& b, std::size_t at) {
    return Word(b, at) | (std::uint32_t{Word(b, at + 2)} << 16);
}

TEST(CliAudiot, ResaveRewritesBothFilesWithBackupsAndInfoCountsTheKinds) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(ShareWareDir());
    const CliRun run = RunCli("resave " + Quote(dir.path()) + " --families audiot");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> audiohed, audiot;
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "AUDIOHED.WL1", audiohed));
    ASSERT_TRUE(platform::ReadFileBytes(dir.path() / "AUDIOT.WL1", audiot));
    ASSERT_EQ(audiohed.size(), 289u * 4);
    EXPECT_EQ(Long(audiohed, 0), 0u);
    EXPECT_EQ(Long(audiohed, 288 * 4), audiot.size());
    EXPECT_EQ(ReadText(dir.path() / "AUDIOT.WL1"), ReadText(ShareWareDir() / "AUDIOT.WL1"))
        << "the shipped chunks follow each other from 0, so every byte stays";
    EXPECT_EQ(ReadText(dir.path() / "AUDIOHED.BAK"), ReadText(ShareWareDir() / "AUDIOHED.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "AUDIOT.BAK"), ReadText(ShareWareDir() / "AUDIOT.WL1"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
        ++files;
        const std::string name = e.path().filename().string();
        EXPECT_NE(e.path().extension(), ".QVK");
        if (e.path().extension() == ".WL1" && name.rfind("AUDIO", 0) != 0)
            EXPECT_EQ(ReadText(e.path()), ReadText(ShareWareDir() / name)) << name;
    }
    EXPECT_EQ(files, 10);

    const CliRun info = RunCli("info " + Quote(dir.path()) + " --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonObject a = QJsonDocument::fromJson(QByteArray::fromStdString(info.out)).object()["audiot"].toObject();
    EXPECT_EQ(a["chunks"].toInt(), 288);
    EXPECT_EQ(a["pcSpeaker"].toInt(), 87);
    EXPECT_EQ(a["adlib"].toInt(), 87);
    EXPECT_EQ(a["digitized"].toInt(), 87);
    EXPECT_EQ(a["music"].toInt(), 27);
}

TEST(CliAudiot, ExportWritesEveryChunkRawAndWithRenderingTheSounds) {
    REQUIRE_SHAREWARE();
    TempDir game, plain, rendered;
    game.CopyFrom(ShareWareDir());
    CliRun run = RunCli("export " + Quote(game.path()) + " " + Quote(plain.path()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string audiot = ReadText(game.path() / "AUDIOT.WL1");
    int raw = 0, wav = 0;
    for (const auto& e : fs::directory_iterator(plain.path())) {
        raw += e.path().filename().string().rfind("audiot_", 0) == 0;
        wav += e.path().filename().string().rfind("audiot_", 0) == 0 && e.path().extension() == ".wav";
    }
    EXPECT_EQ(raw, 288);
    EXPECT_EQ(wav, 0) << "sounds are rendered on request only";
    EXPECT_EQ(ReadText(plain.path() / "audiot_000_pcspeaker.raw"), audiot.substr(0, 15));
    EXPECT_EQ(ReadText(plain.path() / "audiot_261_music_CORNER.raw").size(), 7546u);
    EXPECT_EQ(ReadText(plain.path() / "audiot_262_music_DUNGEON.raw").size(), 88u);
    EXPECT_TRUE(fs::exists(plain.path() / "audiot_174_digitized.raw"));

    run = RunCli("export " + Quote(game.path()) + " " + Quote(rendered.path()) + " --render-audio");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::uint8_t> song;
    ASSERT_TRUE(platform::ReadFileBytes(rendered.path() / "audiot_261_music_CORNER.wav", song));
    ASSERT_EQ(song.size(), 44u + 2u * 42893 * 63) << "the sum of the delays at 700 Hz";
    EXPECT_EQ(Long(song, 24), 44100u);
    EXPECT_EQ(Word(song, 34), 16);
    EXPECT_TRUE(fs::exists(rendered.path() / "audiot_000_pcspeaker.wav"));
    EXPECT_TRUE(fs::exists(rendered.path() / "audiot_087_adlib.wav"));
    EXPECT_FALSE(fs::exists(rendered.path() / "audiot_174_digitized.wav"));
    EXPECT_FALSE(fs::exists(rendered.path() / "audiot_262_music_DUNGEON.wav")) << "an empty song has no sound";
}

}  // namespace

namespace {

QJsonArray LevelsOf(const CliRun& run) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["levels"].toArray();
}

std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

TEST(CliLevels, MoreLevelsRenameTheGameToAUserDefinedOne) {
    REQUIRE_SHAREWARE();
    TempDir dir;
    dir.CopyFrom(ShareWareDir());
    const CliRun run = RunCli("levels " + Quote(dir.path()) + " --count 12 --extension USR");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(FileNames(dir.path()),
              (std::set<std::string>{"AUDIOHED.USR", "AUDIOT.USR", "GAMEMAPS.BAK", "GAMEMAPS.USR", "MAPHEAD.BAK",
                                     "MAPHEAD.USR", "VGADICT.USR", "VGAGRAPH.USR", "VGAHEAD.USR", "VSWAP.USR"}));
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.BAK"), ReadText(ShareWareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(ReadText(dir.path() / "GAMEMAPS.BAK"), ReadText(ShareWareDir() / "GAMEMAPS.WL1"));

    for (const char* other : {"", " --user-defined 10 WL1", " --user-defined 11 USR", " --user-defined 13 USR"})
        EXPECT_EQ(RunCli("info " + Quote(dir.path()) + other).exitCode, 1) << other;
    const CliRun info = RunCli("info " + Quote(dir.path()) + " --user-defined 12 USR --json");
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const QJsonArray levels = LevelsOf(info);
    TempDir pristine;
    pristine.CopyFrom(ShareWareDir());
    const QJsonArray original = LevelsOf(RunCli("info " + Quote(pristine.path()) + " --json"));
    ASSERT_EQ(levels.size(), 12);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(levels[i].toObject()["name"], original[i].toObject()["name"]) << i;
    for (int i = 10; i < 12; ++i) {
        const QJsonObject level = levels[i].toObject();
        EXPECT_EQ(level["name"].toString().toStdString(), "MAP " + std::to_string(i + 1));
        EXPECT_EQ(level["TotalObjects"].toInt(), 0);
        EXPECT_EQ(level["Doors"].toInt(), 0);
    }
}

TEST(CliLevels, FewerOrTheSameNumberOfLevels) {
    REQUIRE_SHAREWARE();
    TempDir pristine;
    pristine.CopyFrom(ShareWareDir());
    const QJsonArray original = LevelsOf(RunCli("info " + Quote(pristine.path()) + " --json"));
    struct Case {
        int count;
        const char* extension;
        bool nothingChanged;
    };
    for (const Case& c : {Case{8, "EGT", false}, Case{10, "TEN", true}}) {
        TempDir dir;
        dir.CopyFrom(ShareWareDir());
        const CliRun run = RunCli("levels " + Quote(dir.path()) + " --count " + std::to_string(c.count) +
                                  " --extension " + c.extension);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.find("Nothing has changed. But your game files will be renamed!") != std::string::npos,
                  c.nothingChanged)
            << run.err;
        EXPECT_EQ(fs::exists(dir.path() / "MAPHEAD.BAK"), !c.nothingChanged);
        const CliRun info = RunCli("info " + Quote(dir.path()) + " --user-defined " + std::to_string(c.count) + " " +
                                   c.extension + " --json");
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const QJsonArray levels = LevelsOf(info);
        ASSERT_EQ(levels.size(), c.count);
        std::vector<std::uint8_t> maphead, gamemaps, oldHead, oldMaps;
        ASSERT_TRUE(platform::ReadFileBytes(dir.path() / ("MAPHEAD." + std::string(c.extension)), maphead));
        ASSERT_TRUE(platform::ReadFileBytes(dir.path() / ("GAMEMAPS." + std::string(c.extension)), gamemaps));
        ASSERT_TRUE(platform::ReadFileBytes(ShareWareDir() / "MAPHEAD.WL1", oldHead));
        ASSERT_TRUE(platform::ReadFileBytes(ShareWareDir() / "GAMEMAPS.WL1", oldMaps));
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(levels[i].toObject()["name"], original[i].toObject()["name"]) << i;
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
    dir.CopyFrom(ShareWareDir());
    ASSERT_TRUE(platform::WriteNewFile(dir.path() / "MAPHEAD.SOD", {0xCD, 0xAB}));
    const std::set<std::string> before = FileNames(dir.path());
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {" --count 12 --extension QVK", 1, "The extension 'QVK' is not allowed"},
        {" --count 12 --extension bak", 1, "The extension 'BAK' is not allowed"},
        {" --count 12 --extension SOD", 1, "The file 'MAPHEAD.SOD' already exists in the game folder"},
        {" --count 0 --extension USR", 1, "The number of levels must be between 1 and 999."},
        {" --count 12", 2, "usage"},
        {" --extension USR", 2, "usage"},
        {" --count 1000 --extension USR", 2, "--count"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli("levels " + Quote(dir.path()) + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << "\n" << run.err;
        EXPECT_EQ(FileNames(dir.path()), before) << c.args;
    }
    EXPECT_EQ(ReadText(dir.path() / "MAPHEAD.WL1"), ReadText(ShareWareDir() / "MAPHEAD.WL1"));
    EXPECT_EQ(RunCli("info " + Quote(dir.path()) + " --count 12 --extension USR").exitCode, 2)
        << "only levels takes a count and an extension";
}

}  // namespace
