// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/LevelCheck.h"

#include <array>
#include <vector>

#include "formats/Maps.h"
#include "mapeditor/RouteCheck.h"

namespace {

using Cell = std::pair<int, int>;

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Gathers findings about one level. Each check method appends to `findings`, so the order in which
// CheckLevel calls them is the order of the report. CellsOf and Doors change nothing and also
// serve CountLevel without any check having run.
class Checker {
public:
    Checker(const ELvlGrid& level, const GameFacts& facts) : level_(level), facts_(facts) {}

    // Cells lie row by row, so (3, 2) is cell 64 * 2 + 3 = 131. There is no range check here: a
    // caller that steps to a neighbour asks OnLevel first.
    int Map(int x, int y) const { return level_.Cells[static_cast<std::size_t>(64 * y + x)].MapCode; }
    unsigned Object(int x, int y) const { return level_.Cells[static_cast<std::size_t>(64 * y + x)].ObjectCode; }
    static bool OnLevel(int x, int y) { return x >= 0 && x < 64 && y >= 0 && y < 64; }
    // A position off the level is no wall, so a door at the edge fails on its outer side. OnLevel
    // has to come first because Map would index outside the grid.
    bool WallAt(int x, int y) const { return OnLevel(x, y) && facts_.IsWall(Map(x, y)); }

    // The cells of each kind in the order the game spawns them: row by row.
    std::vector<Cell> CellsOf(SpawnKind kind) const {
        std::vector<Cell> cells;
        // Codes with the role Nothing have a kind but take no slot, so they are left out. The row
        // order matters to the callers: PlayerStarts names the last cell as the winner and Limit
        // picks the first cell beyond the capacity.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (facts_.Kind(Object(x, y)) == kind && facts_.Fact(Object(x, y)).role != SpawnRole::Nothing)
                    cells.emplace_back(x, y);
        return cells;
    }
    std::vector<Cell> Doors() const {
        std::vector<Cell> cells;
        // Same row order as CellsOf, since Limit indexes this list too.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (facts_.Door(Map(x, y)))
                    cells.emplace_back(x, y);
        return cells;
    }

    void PlayerStarts() {
        const std::vector<Cell> starts = CellsOf(SpawnKind::Player);
        if (starts.empty()) {
            Add(FindingKind::PlayerStart, -1, -1, "No player start");
            return;
        }
        if (starts.size() == 1)
            return;
        // Each start moves the player there; the last one in row order wins.
        std::string text = std::to_string(starts.size()) + " player starts:";
        for (std::size_t i = 0; i < starts.size(); ++i)
            text += (i ? ", " : " ") + At(starts[i].first, starts[i].second);
        // The finding points at the first start, while its text lists them all in row order, for
        // example "2 player starts: (3, 4), (10, 7)".
        Add(FindingKind::PlayerStart, starts.front().first, starts.front().second,
            text + "; the game starts at the last of them");
    }

    // Gives at most one finding per door, with the problems of both sides joined. A vertical door
    // at (5, 0) with floor below it gives "there is no cell above it; the cell below it, (5, 1),
    // is not a wall". Another door beside it is a problem too, because IsWall excludes doors.
    void DoorSides() {
        for (const auto& [x, y] : Doors()) {
            // The pointer cannot be null here: Doors() lists only cells for which this lookup
            // succeeded.
            const DoorFact& door = *facts_.Door(Map(x, y));
            const std::array<std::pair<Cell, const char*>, 2> sides =
                door.vertical
                    ? std::array<std::pair<Cell, const char*>, 2>{{{{x, y - 1}, "above"}, {{x, y + 1}, "below"}}}
                    : std::array<std::pair<Cell, const char*>, 2>{{{{x - 1, y}, "left of"}, {{x + 1, y}, "right of"}}};
            std::string problems;
            for (const auto& [cell, where] : sides) {
                if (WallAt(cell.first, cell.second))
                    continue;
                problems += problems.empty() ? "" : "; ";
                problems += OnLevel(cell.first, cell.second) ? std::string("the cell ") + where + " it, " +
                                                                   At(cell.first, cell.second) + ", is not a wall"
                                                             : std::string("there is no cell ") + where + " it";
            }
            if (!problems.empty())
                Add(FindingKind::Door, x, y,
                    std::string(door.vertical ? "Vertical" : "Horizontal") + " door at " + At(x, y) + ": " + problems);
        }
    }

    // Two opposite rules: a push wall must stand in a wall, and any other object must not. Objects
    // on door cells pass the second rule because WallAt is false for doors.
    void ObjectsInWalls() {
        for (const auto& [x, y] : CellsOf(SpawnKind::PushWall))
            if (!WallAt(x, y))
                Add(FindingKind::PushWall, x, y, "Push wall at " + At(x, y) + " is not in a wall");
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (Object(x, y) != 0 && facts_.Kind(Object(x, y)) != SpawnKind::PushWall && WallAt(x, y)) {
                    const SpawnFact& fact = facts_.Fact(Object(x, y));
                    // Only an actor that spawns is described as stuck, with the difficulty it
                    // starts from. Other objects get the plain text and a finding without a
                    // difficulty.
                    const bool actor = fact.kind == SpawnKind::Actor && fact.SpawnsAt(Difficulty::Hard);
                    Add(FindingKind::ObjectOnWall, x, y,
                        "Object " + std::to_string(Object(x, y)) + " at " + At(x, y) + " is on the wall " +
                            std::to_string(Map(x, y)) + (actor ? ActorFrom(fact.from) : ""));
                    // Add has just appended this object's finding, so back() is that one; nothing
                    // may be added in between.
                    if (actor)
                        findings.back().difficulty = fact.from;
                }
    }

    // One finding per 4-connected area of cells with code 0, at its first cell.
    void MissingFloor() {
        // One flag for each of the 64 * 64 cells, shared by all the fills of this scan.
        std::array<bool, 4096> seen{};
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (Map(x, y) != 0 || seen[static_cast<std::size_t>(64 * y + x)])
                    continue;
                // The fill marks the whole area in `seen`, which keeps the scan from reporting it
                // again. Zero cells (4, 2), (5, 2) and (5, 3) give one finding at (4, 2) with size
                // 3; a zero cell at (6, 4) touches them only at a corner and is an area of its
                // own.
                const int size = FloodZero(x, y, seen);
                Add(FindingKind::MissingFloor, x, y,
                    size == 1 ? "The cell " + At(x, y) + " has no floor code (code 0)"
                              : std::to_string(size) + " cells from " + At(x, y) + " have no floor code (code 0)");
            }
    }

    // Actors are counted whatever difficulty they start from, so the actor limit is tested against
    // the fullest level. Player starts are a kind of their own and are not among them.
    void Limits() {
        Limit(FindingKind::StaticLimit, CellsOf(SpawnKind::Static), facts_.maxStatics, "static objects");
        Limit(FindingKind::DoorLimit, Doors(), facts_.maxDoors, "doors");
        Limit(FindingKind::ActorLimit, CellsOf(SpawnKind::Actor), facts_.maxActors, "actors");
    }

    std::vector<LevelFinding> findings;

private:
    static std::string ActorFrom(Difficulty from) {
        return from == Difficulty::Easy
                   ? ": an actor stuck in it at every difficulty"
                   : std::string(": an actor stuck in it from \"") + DifficultyTitle(from) + "\" on";
    }
    void Add(FindingKind kind, int x, int y, std::string text) { findings.push_back({kind, x, y, std::move(text)}); }

    // Returns the size of the area around (x, y). The start must have code 0 and be unmarked,
    // which MissingFloor tests before the call. The explicit stack keeps the call depth flat even
    // if the area covers all 4096 cells.
    int FloodZero(int x, int y, std::array<bool, 4096>& seen) const {
        std::vector<Cell> stack{{x, y}};
        seen[static_cast<std::size_t>(64 * y + x)] = true;
        int size = 0;
        while (!stack.empty()) {
            const auto [cx, cy] = stack.back();
            stack.pop_back();
            ++size;
            for (const Cell& n : {Cell{cx - 1, cy}, Cell{cx + 1, cy}, Cell{cx, cy - 1}, Cell{cx, cy + 1}}) {
                if (!OnLevel(n.first, n.second) || Map(n.first, n.second) != 0)
                    continue;
                // Cells are marked when pushed, not when popped; otherwise a cell with two
                // neighbours in the area could be pushed twice and counted twice.
                bool& mark = seen[static_cast<std::size_t>(64 * n.second + n.first)];
                if (!mark) {
                    mark = true;
                    stack.push_back(n);
                }
            }
        }
        return size;
    }

    void Limit(FindingKind kind, const std::vector<Cell>& cells, int most, const char* what) {
        if (static_cast<int>(cells.size()) <= most)
            return;
        // Exactly `most` cells still fit. The index is zero-based, so with a limit of 3 and 5
        // cells, cells[3] is the fourth cell, the first one without a slot.
        const Cell& stop = cells[static_cast<std::size_t>(most)];
        Add(kind, stop.first, stop.second,
            std::to_string(cells.size()) + " " + what + ", more than the " + std::to_string(most) +
                " the game can hold: it stops at the one at " + At(stop.first, stop.second));
    }

    // Both are references, so the level and the facts must outlive the checker.
    const ELvlGrid& level_;
    const GameFacts& facts_;
};

}  // namespace

const char* FindingKindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::PlayerStart: return "playerStart";
    case FindingKind::Door: return "door";
    case FindingKind::PushWall: return "pushWall";
    case FindingKind::ObjectOnWall: return "objectOnWall";
    case FindingKind::MissingFloor: return "missingFloor";
    case FindingKind::StaticLimit: return "staticLimit";
    case FindingKind::DoorLimit: return "doorLimit";
    case FindingKind::ActorLimit: return "actorLimit";
    case FindingKind::NoExit: return "noExit";
    case FindingKind::LockedDoor: return "lockedDoor";
    case FindingKind::Unreachable: return "unreachable";
    case FindingKind::ActorUnreachable: return "actorUnreachable";
    case FindingKind::StuckPushWall: return "stuckPushWall";
    }
    // Reached only for a value that is no enumerator. Leaving out a default case lets compilers
    // that check for it warn when a new kind has no name.
    return "";
}

std::vector<LevelFinding> CheckLevel(const ELvlGrid& level, const GameFacts& facts) {
    Checker check(level, facts);
    check.PlayerStarts();
    check.DoorSides();
    check.ObjectsInWalls();
    check.MissingFloor();
    check.Limits();
    // A member is not moved by a plain return, so without std::move the whole vector would be
    // copied.
    return std::move(check.findings);
}

std::vector<LevelFinding> CheckLevelAndRoute(const ELvlGrid& level, const GameFacts& facts) {
    std::vector<LevelFinding> findings = CheckLevel(level, facts);
    // The route check runs whatever CheckLevel found, even when the level has no player start.
    for (LevelFinding& f : CheckRoute(level, facts, TraceRoute(level, facts)))
        findings.push_back(std::move(f));
    return findings;
}

LevelCounts CountLevel(const ELvlGrid& level, const GameFacts& facts) {
    const Checker check(level, facts);
    // The values follow the member order of LevelCounts: player starts, statics, doors, actors.
    // They come from the same queries as the limits, so counts and limit findings agree.
    return {static_cast<int>(check.CellsOf(SpawnKind::Player).size()),
            static_cast<int>(check.CellsOf(SpawnKind::Static).size()), static_cast<int>(check.Doors().size()),
            static_cast<int>(check.CellsOf(SpawnKind::Actor).size())};
}
