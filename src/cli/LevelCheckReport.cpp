// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LevelCheckReport.h"

#include <QJsonArray>

#include "cli/CommandSupport.h"
#include "formats/Maps.h"
#include "lifecycle/EManager.h"
#include "lifecycle/Globals.h"
#include "mapeditor/LevelCheck.h"
#include "mapeditor/LevelTotals.h"

namespace {

// Builds the level check as one JSON object and prints the text form from that same object, so
// both give the same counts. CheckReport() gathers a report per selected level and adds up the
// findings, and PrintCheckReport() needs nothing but the finished object, no connected game.
// TotalsJson() supplies the totals per difficulty and also serves callers outside the check.
// Counted nouns get an "s" for every number but 1, so 0 gives "0 levels"; this suits only words
// with a regular plural.
std::string Count(int n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// The order is shared with the values array in TotalsJson(), which pairs keys and numbers by
// position. A key added or moved here needs the same change there, and the text output follows
// this order too.
constexpr const char* kTotalKeys[6] = {"kills", "secrets", "treasure", "statics", "doors", "actors"};

}  // namespace

QJsonObject TotalsJson(const ELvlGrid& grid, const GameFacts& facts) {
    const std::array<LevelTotals, 3> totals = CountTotals(grid, facts);
    QJsonObject json;
    for (Difficulty d : kDifficulties) {
        // The enum value is the array index, so the difficulties have to keep the values 0 to 2 in
        // the order CountTotals() fills.
        const LevelTotals& t = totals[static_cast<std::size_t>(d)];
        const int values[6] = {t.kills, t.secrets, t.treasure, t.statics, t.doors, t.actors};
        QJsonObject one;
        for (int i = 0; i < 6; ++i)
            one[QLatin1String(kTotalKeys[i])] = values[i];
        json[QLatin1String(DifficultyKey(d))] = one;
    }
    return json;
}

namespace {

QJsonObject LevelReport(int index, const GameFacts& facts) {
    const ELvlGrid& grid = Manager->Levels.Maps->Grid(index);
    const std::string name = grid.ShownName();
    QJsonObject level{{"index", index},
                      {"name", QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))}};
    QJsonArray findings;
    level["absent"] = grid.Absent;
    // An absent level gets no counts and is not checked; its report holds the index, name, absent
    // mark and an empty findings array.
    if (!grid.Absent) {
        const LevelCounts counts = CountLevel(grid, facts);
        level["playerStarts"] = counts.playerStarts;
        level["staticObjects"] = counts.statics;
        level["doors"] = counts.doors;
        level["actors"] = counts.actors;
        level["totals"] = TotalsJson(grid, facts);
        for (const LevelFinding& f : CheckLevelAndRoute(grid, facts)) {
            QJsonObject finding{{"kind", FindingKindName(f.kind)},
                                {"x", f.x},
                                {"y", f.y},
                                {"text", QString::fromStdString(f.text)}};
            if (f.difficulty)
                finding["difficulty"] = DifficultyKey(*f.difficulty);
            findings.append(finding);
        }
    }
    // Set outside the branch, so the key is present for absent levels too and CheckReport() can
    // take its size without a special case.
    level["findings"] = findings;
    return level;
}

}  // namespace

QJsonObject CheckReport(int level) {
    const GameFacts& facts = ConnectedGameFacts();
    QJsonArray levels;
    int total = 0;
    // Any negative number selects all levels. In a game of 60, level 3 gives one report, -1 gives
    // 60, and 60 matches none, which leaves an empty list and a total of 0.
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
    // Counts levels that have findings, not the findings themselves; the closing line needs both
    // numbers.
    int withFindings = 0;
    const QJsonArray levels = report["levels"].toArray();
    for (const auto& value : levels) {
        const QJsonObject l = value.toObject();
        const QJsonArray findings = l["findings"].toArray();
        // The line is left open here and finished by one of the branches below: "absent", "no
        // findings" or the number of findings.
        out << "level " << l["index"].toInt() << " \"" << l["name"].toString().toStdString() << "\": ";
        // Has to come before the counts are read, which an absent level lacks. The level still
        // counts in the closing line's number of levels.
        if (l["absent"].toBool()) {
            out << "absent\n";
            continue;
        }
        out << Count(l["playerStarts"].toInt(), "player start") << ", "
            << Count(l["staticObjects"].toInt(), "static object") << ", " << Count(l["doors"].toInt(), "door") << ", "
            << Count(l["actors"].toInt(), "actor") << ": ";
        const QJsonObject totals = l["totals"].toObject();
        // Shared by the branches with and without findings. The three difficulties are joined by
        // slashes, so 10, 15 and 22 kills print as " kills 10/15/22". Leaving out the slash at
        // Easy relies on kDifficulties starting with it.
        const auto printTotals = [&] {
            out << "  totals (easy/normal/hard):";
            for (const char* key : kTotalKeys) {
                out << " " << key << " ";
                for (Difficulty d : kDifficulties)
                    out << (d == Difficulty::Easy ? "" : "/")
                        << totals[QLatin1String(DifficultyKey(d))].toObject()[QLatin1String(key)].toInt();
            }
            out << "\n";
        };
        if (findings.isEmpty()) {
            out << "no findings\n";
            printTotals();
            continue;
        }
        ++withFindings;
        out << Count(static_cast<int>(findings.size()), "finding") << "\n";
        // Printed after the line with the number of findings and before the findings, so the
        // totals hold the same place for every level that is present.
        printTotals();
        for (const auto& f : findings)
            out << "  " << f.toObject()["kind"].toString().toStdString() << ": "
                << f.toObject()["text"].toString().toStdString() << "\n";
    }
    // Levels with 2, 0 and 3 findings end in "5 findings in 2 of 3 levels".
    const int total = report["findings"].toInt();
    const int count = static_cast<int>(levels.size());
    if (total == 0)
        out << "No findings in " << Count(count, "level") << "\n";
    else
        out << Count(total, "finding") << " in " << withFindings << " of " << Count(count, "level") << "\n";
}
