// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli info: what a connect loads, as text or JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <iostream>

#include "cli/AudiotExport.h"
#include "cli/CommandSupport.h"
#include "cli/LevelCheckReport.h"
#include "cli/VgaExport.h"
#include "cli/VswapExport.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "formats/Maps.h"
#include "mapeditor/GameFacts.h"
#include "mapeditor/ListManager.h"

namespace {

// The level's statistics; an absent level has none, only "absent": true.
QJsonObject LevelJson(int index) {
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(index);
    // An absent level returns early with three keys and no counts, so a reader has to test
    // "absent" before using the others.
    if (grid.Absent) {
        const std::string shown = grid.ShownName();
        // Each byte of the name becomes one character, so bytes above 127 survive where reading
        // them as UTF-8 could fail. The length is passed along, so no terminating zero is needed.
        return QJsonObject{{"index", index},
                           {"name", QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()))},
                           {"absent", true}};
    }
    const LevelStatistics s = Manager->Levels.Maps->Statistics(index);
    return QJsonObject{
        {"index", index},
        {"totals", TotalsJson(grid, ConnectedGameFacts())},
        {"name", QString::fromLatin1(s.Name.data(), static_cast<qsizetype>(s.Name.size()))},
        {"absent", false},
        {"doors", s.Doors},
        {"staticObjects", s.StaticObjects},
        {"secretDoors", s.SecretDoors},
        {"level1Guards", s.Level1Guards},
        {"level3Guards", s.Level3Guards},
        {"level4Guards", s.Level4Guards},
        {"superguards", s.Superguards},
        {"totalGuards", s.TotalGuards},
        {"totalObjects", s.TotalObjects},
    };
}

// Takes the counts from the JSON object that Run() builds, so text and JSON show the same numbers;
// the extension, level count and object type come straight from G. A missing key prints as 0
// instead of failing, so a key renamed where the object is built must be renamed here too.
void PrintInfo(const QJsonObject& info) {
    std::cout << "Game folder: " << info["directory"].toString().toStdString() << "\nExtension:   " << G->Extension
              << "\nLevels:      " << G->LevelCount << "\nObject type: " << G->TypeDescription << "\n";
    const QJsonObject vswap = info["vswap"].toObject();
    std::cout << "VSWAP:       " << vswap["walls"].toInt() << " walls, " << vswap["sprites"].toInt() << " sprites, "
              << vswap["sounds"].toInt() << " digitized sounds\n";
    const QJsonObject vga = info["vga"].toObject();
    std::cout << "VGAGRAPH:    " << vga["chunks"].toInt() << " chunks, " << vga["pictures"].toInt() << " pictures, "
              << vga["fonts"].toInt() << " fonts\n";
    const QJsonObject audiot = info["audiot"].toObject();
    std::cout << "AUDIOT:      " << audiot["chunks"].toInt() << " chunks: " << audiot["pcSpeaker"].toInt()
              << " PC speaker sounds, " << audiot["adlib"].toInt() << " AdLib sounds, " << audiot["digitized"].toInt()
              << " digitized sounds, " << audiot["music"].toInt() << " music\n";
    for (const auto& value : info["levels"].toArray()) {
        const QJsonObject l = value.toObject();
        // Without this branch the missing counts of an absent level would be printed as zeros, as
        // if the level were empty.
        if (l["absent"].toBool()) {
            // toLatin1() undoes the conversion made in LevelJson(), giving one byte per character,
            // so the padding to 16 keeps the columns aligned for shorter names.
            std::printf("%3d  %-16s absent\n", l["index"].toInt(), l["name"].toString().toLatin1().constData());
            continue;
        }
        // Mixing printf with the stream output above keeps its order because the C and C++
        // standard streams are synchronised by default. The three guard columns are the level 1, 3
        // and 4 counts: 10, 15 and 22 print as "guards  10/ 15/ 22".
        std::printf("%3d  %-16s doors %3d  statics %3d  secret %2d  guards %3d/%3d/%3d  super %2d\n",
                    l["index"].toInt(), l["name"].toString().toLatin1().constData(), l["doors"].toInt(),
                    l["staticObjects"].toInt(), l["secretDoors"].toInt(), l["level1Guards"].toInt(),
                    l["level3Guards"].toInt(), l["level4Guards"].toInt(), l["superguards"].toInt());
    }
}

int Run(const Arguments& args) {
    if (!TablesUsable("info"))
        return kExitFailure;
    if (!ConnectFolder(args, true))
        return kExitNotConnected;
    // The statistics take the object categories from the lists of the game's object type.
    ListManager->UpdateLists();
    QJsonArray levels;
    // Has to stay after UpdateLists(), since LevelJson() asks for the statistics. Absent levels
    // are appended as well, so a level's place in the array equals its index.
    for (int i = 0; i < G->LevelCount; ++i)
        levels.append(LevelJson(i));
    // Built for both kinds of output, because PrintInfo() reads its counts from this object.
    const QJsonObject info{
        {"schemaVersion", kJsonSchemaVersion},
        {"directory", QString::fromStdString(AbsoluteGameFolder())},
        {"extension", QString::fromStdString(G->Extension)},
        {"levelCount", G->LevelCount},
        {"objectType", QString::fromStdString(G->TypeDescription)},
        {"levels", levels},
        {"vswap", VswapInfoJson()},
        {"vga", VgaInfoJson()},
        {"audiot", AudiotInfoJson()},
    };
    // Qt's indented form ends with a line break of its own, so none is added.
    if (args.Has("json"))
        std::cout << QJsonDocument(info).toJson(QJsonDocument::Indented).toStdString();
    else
        PrintInfo(info);
    return kExitSuccess;
}

}  // namespace

const Command& InfoCommand() {
    // Run is only stored here. Its sole operand is GAMEDIR, and the command line parser refuses a
    // missing or second one before Run is called.
    static const Command command{
        "info",
        "GAMEDIR [--user-defined LEVELS EXT] [--json]",
        "Connects to GAMEDIR like the editor and prints the extension, the level count, the object\n"
        "type, the VSWAP, VGAGRAPH and AUDIOT counts and every level with its statistics.\n",
        {UserDefinedOption(), JsonOption()},
        {"GAMEDIR"},
        Run,
    };
    return command;
}
