// quorvik-cli: reads, reports and rewrites a game folder through the editor's own core.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/AudiotExport.h"
#include "cli/LevelCheckReport.h"
#include "cli/LevelExport.h"
#include "cli/Progress.h"
#include "cli/Usage.h"
#include "cli/VgaExport.h"
#include "cli/VswapExport.h"
#include "lifecycle/ConnectSteps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Globals.h"
#include "mapeditor/Session.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TypesManager.h"

namespace {

struct Options {
    std::string command;
    std::vector<std::string> positional;
    bool userDefined = false;
    int levels = 0;
    std::string extension;
    bool json = false;
    bool renderAudio = false;
    std::vector<std::string> families;
    int level = -1;  // check: every level
    int newCount = -1;
    std::string newExtension;
    bool replaceLinks = false;
};

// Connecting from the command line, where nobody can answer the question that registers an
// object type: a game whose level count no type serves connects without one.
class CliConnectSteps : public IConnectSteps {
public:
    CliConnectSteps() : editor_(ConnectSteps) { ConnectSteps = this; }
    ~CliConnectSteps() override { ConnectSteps = editor_; }
    CliConnectSteps(const CliConnectSteps&) = delete;
    CliConnectSteps& operator=(const CliConnectSteps&) = delete;

    void ClearHistory() override { editor_->ClearHistory(); }
    bool ConnectObjectType() override {
        if (!TypesManager->TablesReady() || TypesManager->FindTypeForGame())
            return editor_->ConnectObjectType();
        std::cerr << "quorvik-cli: no object type serves " << G->LevelCount
                  << " levels; every object counts as a static object\n";
        G->GameType = 0;
        G->TypeDescription.clear();
        TypesManager->FilterSymbolTable(0);
        ListManager->Invalidate();
        return true;
    }

private:
    IConnectSteps* editor_;
};

TerminalProgress& Progress() {
    static TerminalProgress progress;
    return progress;
}

int Fail(const std::string& message) {
    Progress().Clear();
    std::cerr << "quorvik-cli: " << message << "\n";
    return 1;
}

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

bool ParseLevelCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    value = std::stoi(text);
    return true;
}

// Returns an error text, or empty on success.
std::string Parse(int argc, char** argv, Options& o) {
    if (argc < 2)
        return "no command given";
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--replace-links") {
            o.replaceLinks = true;
        } else if (arg == "--render-audio") {
            o.renderAudio = true;
        } else if (arg == "--user-defined") {
            if (i + 2 >= argc || !ParseLevelCount(argv[i + 1], o.levels))
                return "--user-defined needs a level count of up to three digits and an extension";
            o.userDefined = true;
            o.extension = argv[i + 2];
            i += 2;
        } else if (arg == "--level") {
            if (i + 1 >= argc || !ParseLevelCount(argv[i + 1], o.level))
                return "--level needs a level number (0 for the first level)";
            ++i;
        } else if (arg == "--families") {
            if (i + 1 >= argc)
                return "--families needs a list";
            o.families = SplitList(argv[++i]);
        } else if (arg == "--count") {
            if (i + 1 >= argc || !ParseLevelCount(argv[i + 1], o.newCount))
                return "--count needs a level count of up to three digits";
            ++i;
        } else if (arg == "--extension") {
            if (i + 1 >= argc)
                return "--extension needs an extension";
            o.newExtension = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            return "unknown option " + arg;
        } else {
            o.positional.push_back(arg);
        }
    }
    return {};
}

// info, export and check only read: they share the folder with each other, never with a writer.
bool ConnectFolder(const Options& o) {
    G->AutoDetectGame = !o.userDefined;
    if (o.userDefined) {
        G->LevelCount = o.levels;
        G->Extension = o.extension;
    }
    Manager->ReadOnly = o.command == "info" || o.command == "export" || o.command == "check";
    const bool connected = Manager->Connect(o.positional[0]);
    if (!Manager->ConnectNote.empty())
        std::cerr << "quorvik-cli: " << Manager->ConnectNote << "\n";
    if (connected)
        return true;
    if (!G->ConnectErrorShown)
        std::cerr << Manager->ConnectFailureMessage() << "\n";
    return false;
}

// The statistics and the map images take their object categories and symbols from the object
// type tables; without them both would be wrong.
bool TablesUsable(const std::string& command) {
    if (TypesManager->TablesReady())
        return true;
    Fail(command + " needs the object type tables beside the program: " + TypesManager->TableError());
    return false;
}

QJsonObject LevelJson(int index) {
    const LevelStatistics s = Manager->Levels.Maps->Statistics(index);
    return QJsonObject{
        {"index", index},
        {"name", QString::fromLatin1(s.Name.data(), static_cast<qsizetype>(s.Name.size()))},
        {"Doors", s.Doors},
        {"StaticObjects", s.StaticObjects},
        {"SecretDoors", s.SecretDoors},
        {"Level1Guards", s.Level1Guards},
        {"Level3Guards", s.Level3Guards},
        {"Level4Guards", s.Level4Guards},
        {"Superguards", s.Superguards},
        {"TotalGuards", s.TotalGuards},
        {"TotalObjects", s.TotalObjects},
    };
}

int Info(const Options& o) {
    if (!TablesUsable("info") || !ConnectFolder(o))
        return 1;
    // The statistics take the object categories from the lists of the game's object type.
    ListManager->UpdateLists();
    QJsonArray levels;
    for (int i = 0; i < G->LevelCount; ++i)
        levels.append(LevelJson(i));
    const QJsonObject info{
        {"directory", QString::fromStdString(Manager->Directory)},
        {"extension", QString::fromStdString(G->Extension)},
        {"levelCount", G->LevelCount},
        {"objectType", QString::fromStdString(G->TypeDescription)},
        {"levels", levels},
        {"vswap", VswapInfoJson()},
        {"vga", VgaInfoJson()},
        {"audiot", AudiotInfoJson()},
    };
    if (o.json) {
        std::cout << QJsonDocument(info).toJson(QJsonDocument::Indented).toStdString();
        return 0;
    }
    std::cout << "Game folder: " << Manager->Directory << "\nExtension:   " << G->Extension
              << "\nLevels:      " << G->LevelCount << "\nObject type: " << G->TypeDescription << "\n";
    const QJsonObject vswap = info["vswap"].toObject();
    std::cout << "VSWAP:       " << vswap["walls"].toInt() << " walls, " << vswap["sprites"].toInt()
              << " sprites, " << vswap["sounds"].toInt() << " digitized sounds\n";
    const QJsonObject vga = info["vga"].toObject();
    std::cout << "VGAGRAPH:    " << vga["chunks"].toInt() << " chunks, " << vga["pictures"].toInt() << " pictures, "
              << vga["fonts"].toInt() << " fonts\n";
    const QJsonObject audiot = info["audiot"].toObject();
    std::cout << "AUDIOT:      " << audiot["chunks"].toInt() << " chunks: " << audiot["pcSpeaker"].toInt()
              << " PC speaker sounds, " << audiot["adlib"].toInt() << " AdLib sounds, "
              << audiot["digitized"].toInt() << " digitized sounds, " << audiot["music"].toInt() << " music\n";
    for (const auto& value : levels) {
        const QJsonObject l = value.toObject();
        std::printf("%3d  %-16s doors %3d  statics %3d  secret %2d  guards %3d/%3d/%3d  super %2d\n",
                    l["index"].toInt(), l["name"].toString().toLatin1().constData(), l["Doors"].toInt(),
                    l["StaticObjects"].toInt(), l["SecretDoors"].toInt(), l["Level1Guards"].toInt(),
                    l["Level3Guards"].toInt(), l["Level4Guards"].toInt(), l["Superguards"].toInt());
    }
    return 0;
}

int Resave(const Options& options) {
    Options o = options;
    // Families whose writers exist; the others are refused by name.
    const std::map<std::string, std::function<void()>> writable = {
        {"maps", [] { G->SetMapsChanged(true); }},
        {"vswap", [] { G->SetVswapChanged(true); }},
        {"vga", [] { G->SetVgaChanged(true); }},
        {"audiot", [] { G->SetAudiotChanged(true); }},
    };
    const std::vector<std::string> known = {"maps", "vswap", "vga", "audiot"};
    if (o.families.empty())
        for (const auto& [name, mark] : writable)
            o.families.push_back(name);
    for (const std::string& family : o.families) {
        if (std::find(known.begin(), known.end(), family) == known.end())
            return Fail("unknown family '" + family + "' (known: maps, vswap, vga, audiot)");
        if (!writable.count(family))
            return Fail("the family '" + family + "' cannot be written yet");
    }
    if (!ConnectFolder(o))
        return 1;
    for (const std::string& family : o.families)
        writable.at(family)();
    if (!Manager->SaveAll())
        return Fail("saving failed; the message above says what the game files now hold");
    G->SetChanged(false);
    return 0;
}

int Export(const Options& o) {
    if (!TablesUsable("export") || !ConnectFolder(o))
        return 1;
    std::error_code ec;
    std::filesystem::create_directories(o.positional[1], ec);
    if (!std::filesystem::is_directory(o.positional[1]))
        return Fail("cannot create the folder '" + o.positional[1] + "'");
    const std::string& out = o.positional[1];
    std::uint64_t gameBytes = 0;
    for (const std::filesystem::path& file : Manager->AllGameFiles())
        if (const std::uintmax_t size = std::filesystem::file_size(file, ec); !ec)
            gameBytes += size;
    ExportBudget budget(gameBytes);  // the level files and the renderings have fixed bounds of their own
    const struct {
        const char* what;
        std::function<std::string()> run;
    } stages[] = {
        {"walls, sprites and digitized sounds", [&] { return ExportVswap(out, &budget); }},
        {"pictures, fonts, end screens, texts and demos", [&] { return ExportVga(out, &budget); }},
        {"levels", [&] { return ExportLevels(out); }},
        {o.renderAudio ? "AUDIOT chunks and their renderings" : "AUDIOT chunks",
         [&] { return ExportAudiot(out, o.renderAudio, &budget); }},
    };
    for (std::size_t i = 0; i < std::size(stages); ++i) {
        Progress().Show("exporting " + std::string(stages[i].what) + " (" + std::to_string(i + 1) + " of " +
                        std::to_string(std::size(stages)) + ")");
        if (const std::string error = stages[i].run(); !error.empty())
            return Fail(error);
    }
    Progress().Clear();
    return 0;
}

int Levels(const Options& o) {
    if (!ConnectFolder(o))
        return 1;
    if (!Manager->ApplyLevelChange(o.newCount, o.newExtension))
        return Fail("the level count and the extension were not changed");
    std::cout << "The game files now have the extension " << o.newExtension << " and " << o.newCount
              << " levels; connect with --user-defined " << o.newCount << " " << o.newExtension << "\n";
    return 0;
}

// Exit code 1 when any level has a finding; the report goes to standard output either way.
int Check(const Options& o) {
    if (!ConnectFolder(o))
        return 1;
    if (o.level >= G->LevelCount)
        return Fail("there is no level " + std::to_string(o.level) + ": the game has levels 0 to " +
                    std::to_string(G->LevelCount - 1));
    const QJsonObject report = CheckReport(o.level);
    if (o.json)
        std::cout << QJsonDocument(report).toJson(QJsonDocument::Indented).toStdString();
    else
        PrintCheckReport(report, std::cout);
    const int findings = report["findings"].toInt();
    if (findings == 0)
        return 0;
    return Fail("the check found " + std::to_string(findings) + (findings == 1 ? " finding" : " findings") +
                " (listed on standard output)");
}

int UsageError(const std::string& error) {
    std::cerr << "quorvik-cli: " << error << "\n";
    PrintUsage(std::cerr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto rc = AnswerHelp(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
        return *rc;
    Options options;
    const std::string error = Parse(argc, argv, options);
    if (!error.empty())
        return UsageError(error);
    const std::map<std::string, int (*)(const Options&)> commands = {
        {"info", Info}, {"resave", Resave}, {"export", Export}, {"levels", Levels}, {"check", Check}};
    const auto command = commands.find(options.command);
    if (command == commands.end())
        return UsageError((options.command.rfind('-', 0) == 0 ? "unknown option '" : "unknown command '") +
                          options.command + "'");
    const bool isExport = options.command == "export";
    if (options.positional.size() != (isExport ? 2u : 1u))
        return UsageError(isExport ? "export needs GAMEDIR and OUTDIR" : options.command + " needs GAMEDIR");
    const bool levelsOptions = options.newCount >= 0 || !options.newExtension.empty();
    if (options.command == "levels" && (options.newCount < 0 || options.newExtension.empty()))
        return UsageError("levels needs --count N and --extension EXT");
    if (options.command != "levels" && levelsOptions)
        return UsageError("only levels takes --count and --extension");
    if (options.replaceLinks && options.command != "resave" && options.command != "levels")
        return UsageError("only resave and levels take --replace-links");
    SetOutsideLinks(options.replaceLinks ? OutsideLinks::Replace : OutsideLinks::Refuse);
    // The user's copy of the object type tables goes to the same folder as the editor's.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvik"));
    // The host is installed before the worker threads start and cleared after they have stopped.
    CliHost host(Progress());
    const ScopedHost progressHost(host);
    HeadlessSession session;
    CliConnectSteps steps;
    return command->second(options);
}
