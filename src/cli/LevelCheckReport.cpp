#include "cli/LevelCheckReport.h"

#include <QJsonArray>

#include "cli/CommandSupport.h"
#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/LevelCheck.h"

namespace {

std::string Count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

QJsonObject LevelReport(int index, const GameFacts& facts) {
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(index);
    const std::string name = grid.ShownName();
    QJsonObject level{{"index", index}, {"name", QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))}};
    QJsonArray findings;
    level["absent"] = grid.Absent;
    if (!grid.Absent) {
        const LevelCounts counts = CountLevel(grid, facts);
        level["playerStarts"] = counts.playerStarts;
        level["staticObjects"] = counts.statics;
        level["doors"] = counts.doors;
        level["actors"] = counts.actors;
        for (const LevelFinding& f : CheckLevel(grid, facts))
            findings.append(QJsonObject{{"kind", FindingKindName(f.kind)}, {"x", f.x}, {"y", f.y},
                                        {"text", QString::fromStdString(f.text)}});
    }
    level["findings"] = findings;
    return level;
}

}  // namespace

QJsonObject CheckReport(int level) {
    const GameFacts& facts = ConnectedGameFacts();
    QJsonArray levels;
    int total = 0;
    for (int i = 0; i < G->LevelCount; ++i)
        if (level < 0 || i == level) {
            const QJsonObject report = LevelReport(i, facts);
            total += static_cast<int>(report["findings"].toArray().size());
            levels.append(report);
        }
    return {{"schemaVersion", kJsonSchemaVersion},
            {"directory", QString::fromStdString(AbsoluteGameFolder())},
            {"extension", QString::fromStdString(G->Extension)},
            {"game", QString::fromStdString(facts.game)},
            {"levels", levels},
            {"findings", total}};
}

void PrintCheckReport(const QJsonObject& report, std::ostream& out) {
    int withFindings = 0;
    const QJsonArray levels = report["levels"].toArray();
    for (const auto& value : levels) {
        const QJsonObject l = value.toObject();
        const QJsonArray findings = l["findings"].toArray();
        out << "level " << l["index"].toInt() << " \"" << l["name"].toString().toStdString() << "\": ";
        if (l["absent"].toBool()) {
            out << "absent\n";
            continue;
        }
        out << Count(l["playerStarts"].toInt(), "player start") << ", " << Count(l["staticObjects"].toInt(), "static object")
            << ", " << Count(l["doors"].toInt(), "door") << ", " << Count(l["actors"].toInt(), "actor") << ": ";
        if (findings.isEmpty()) {
            out << "no findings\n";
            continue;
        }
        ++withFindings;
        out << Count(static_cast<int>(findings.size()), "finding") << "\n";
        for (const auto& f : findings)
            out << "  " << f.toObject()["kind"].toString().toStdString() << ": " << f.toObject()["text"].toString().toStdString()
                << "\n";
    }
    const int total = report["findings"].toInt();
    const int count = static_cast<int>(levels.size());
    if (total == 0)
        out << "No findings in " << Count(count, "level") << "\n";
    else
        out << Count(total, "finding") << " in " << withFindings << " of " << Count(count, "level") << "\n";
}
