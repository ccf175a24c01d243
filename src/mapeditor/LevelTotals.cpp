// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/LevelTotals.h"

#include "formats/Maps.h"

// Counts a level's totals in two passes over its cells. The first gathers what is the same at
// every difficulty; the second adds actors and kills to each difficulty at which the actor spawns.
std::array<LevelTotals, 3> CountTotals(const ELvlGrid& level, const GameFacts& facts) {
    LevelTotals common;
    for (const MapCell& cell : level.Cells) {
        common.doors += facts.Door(cell.MapCode) != nullptr;
        const SpawnFact& fact = facts.Fact(cell.ObjectCode);
        common.secrets += fact.role == SpawnRole::Secret;
        common.statics += fact.kind == SpawnKind::Static;
        common.treasure += fact.kind == SpawnKind::Static && fact.IsTreasure();
    }
    std::array<LevelTotals, 3> totals{common, common, common};
    for (const MapCell& cell : level.Cells) {
        const SpawnFact& fact = facts.Fact(cell.ObjectCode);
        if (fact.kind != SpawnKind::Actor)
            continue;
        for (Difficulty d : kDifficulties)
            if (fact.SpawnsAt(d)) {
                // Difficulty serves as the index, so its values must stay 0, 1 and 2 in the order
                // easy, normal, hard.
                LevelTotals& t = totals[static_cast<std::size_t>(d)];
                ++t.actors;
                t.kills += fact.IsKill();
            }
    }
    return totals;
}
