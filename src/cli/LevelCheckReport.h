// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's "check": the level check of every level (or one), as text or JSON.
#pragma once

#include <QJsonObject>
#include <ostream>

class ELvlGrid;
class GameFacts;

// {"easy": {...}, "normal": {...}, "hard": {...}}, each with the integer keys kills, secrets,
// treasure, statics, doors and actors: the level's totals as the game counts them.
QJsonObject TotalsJson(const ELvlGrid& grid, const GameFacts& facts);

// The report of the connected game's levels, all of them or only `level` (0-based): per level
// its index, name, counts, totals and findings (with "difficulty" where one depends on it); "findings" holds their
// total. Absent levels are listed as absent with no findings.
QJsonObject CheckReport(int level);

// The report as lines: one per level with its counts, its findings indented under it, a total.
void PrintCheckReport(const QJsonObject& report, std::ostream& out);
