// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/RouteCheck.h"

#include <map>
#include <string>

#include "formats/Maps.h"

namespace {

// Floods a 64 by 64 level from the player's start to mark the cells that can be reached, then
// turns what stays out of reach into findings. TraceRoute finds the start and lets Tracer fill the
// RouteMap: first without moving push walls, then with them, while found keys open doors that were
// waiting. CheckRoute reads that map through RouteFindings, which looks at exits, locked doors,
// closed areas and push walls in turn. Both read the grid through Level, so CheckRoute needs the
// same grid and facts the route was traced from.
constexpr int kSide = 64;
constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
bool OnLevel(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
// Row by row, so (3, 2) gives 64 * 2 + 3 = 131. There is no range check here: callers test OnLevel
// first or loop within kSide.
std::size_t Index(int x, int y) { return static_cast<std::size_t>(kSide * y + x); }

// The door's lock as the game numbers it: 0 none, 1 gold, 2 silver, 3 and 4 without a key, 5 the
// elevator door (no lock).
int LockOf(int mapCode) { return (mapCode - 90) / 2; }

// Keeps references only, so the grid and the facts must outlive it. Map, Fact, Door and Wall index
// the grid directly and need a cell on the level; Floor, PushWallAt and RoomBehind also accept
// positions outside it and return false there.
class Level {
public:
    Level(const ELvlGrid& level, const GameFacts& facts) : level_(level), facts_(facts) {}

    int Map(int x, int y) const { return level_.Cells[Index(x, y)].MapCode; }
    const SpawnFact& Fact(int x, int y) const { return facts_.Fact(level_.Cells[Index(x, y)].ObjectCode); }
    const DoorFact* Door(int x, int y) const { return facts_.Door(Map(x, y)); }
    bool Wall(int x, int y) const { return facts_.IsWall(Map(x, y)); }
    // A cell the player can stand on: no wall, no door, no blocking static.
    bool Floor(int x, int y) const {
        return OnLevel(x, y) && !Wall(x, y) && !Door(x, y) && Fact(x, y).role != SpawnRole::Block;
    }
    // The secret object alone is not enough: the cell must also hold a wall, otherwise there is
    // nothing to push.
    bool PushWallAt(int x, int y) const { return OnLevel(x, y) && Fact(x, y).role == SpawnRole::Secret && Wall(x, y); }
    // Where a push wall can move to: floor, or another push wall that can be pushed away first.
    bool RoomBehind(int x, int y) const { return Floor(x, y) || PushWallAt(x, y); }

private:
    const ELvlGrid& level_;
    const GameFacts& facts_;
};

// Works on a RouteMap whose cells all start as Reach::None, since that value doubles as the "not
// visited yet" mark. An object is good for one Run, because keys, waiting doors and reach_ are not
// reset.
class Tracer {
public:
    Tracer(const Level& level, RouteMap& route) : level_(level), route_(route) {}

    void Run(int x, int y) {
        Visit(x, y);
        Flood();
        // What lies behind push walls, and whatever keys found there open.
        reach_ = Reach::Secret;
        // A push wall found from two sides is listed twice, and Visit ignores the second entry.
        // Visit never adds to pushes_, so the loop's iterators stay valid.
        for (const auto& [px, py] : pushes_)
            Visit(px, py);
        Flood();
    }

private:
    // Marks the cell when it is queued, not when it is taken out, so no cell is queued twice. A
    // key counts as collected as soon as its cell is visited, and KeyDrop gives the same key as
    // Key1.
    void Visit(int x, int y) {
        if (route_.cells[Index(x, y)] != Reach::None)
            return;
        route_.cells[Index(x, y)] = reach_;
        queue_.emplace_back(x, y);
        const SpawnRole role = level_.Fact(x, y).role;
        if (role == SpawnRole::Key1 || role == SpawnRole::KeyDrop)
            Unlock(1);
        else if (role == SpawnRole::Key2)
            Unlock(2);
    }

    void Unlock(int lock) {
        if (keys_[static_cast<std::size_t>(lock)])
            return;
        // Set before the loop, because Visit can come back here if a door's cell holds a key; the
        // early return then ends the recursion.
        keys_[static_cast<std::size_t>(lock)] = true;
        // Doors stay in waiting_ after they open, as Visit skips those already marked. The visited
        // doors land in queue_, so the running Flood goes on through them.
        for (const auto& [x, y] : waiting_)
            if (LockOf(level_.Map(x, y)) == lock)
                Visit(x, y);
    }

    // Locks 3 and 4 never open. The test for 1 or 2 also keeps the index inside the three entries
    // of keys_.
    bool Opens(int lock) const {
        return lock == 0 || lock == 5 || ((lock == 1 || lock == 2) && keys_[static_cast<std::size_t>(lock)]);
    }

    void Flood() {
        while (!queue_.empty()) {
            // A copy, not a reference: pop_back and the later additions to queue_ would leave a
            // reference dangling. Cells are taken from the back, which changes the order of the
            // visits but not which cells are reached.
            const auto [x, y] = queue_.back();
            queue_.pop_back();
            for (const auto& [dx, dy] : kSteps) {
                const int nx = x + dx, ny = y + dy;
                if (!OnLevel(nx, ny) || route_.cells[Index(nx, ny)] != Reach::None)
                    continue;
                if (level_.Floor(nx, ny)) {
                    Visit(nx, ny);
                } else if (level_.Door(nx, ny)) {
                    if (Opens(LockOf(level_.Map(nx, ny))))
                        Visit(nx, ny);
                    else
                        waiting_.emplace_back(nx, ny);
                } else if (level_.PushWallAt(nx, ny) && level_.RoomBehind(nx + dx, ny + dy)) {
                    // The wall moves in the direction of the step: coming from (4, 7) to a push
                    // wall at (5, 7), the room must be at (6, 7). In the first pass the wall is
                    // only noted, so that cells reachable solely through it are marked Secret
                    // instead of Open.
                    if (reach_ == Reach::Secret)
                        Visit(nx, ny);
                    else
                        pushes_.emplace_back(nx, ny);
                }
            }
        }
    }

    const Level& level_;
    RouteMap& route_;
    Reach reach_ = Reach::Open;
    // Indexed by lock number; entry 0 is not used.
    std::array<bool, 3> keys_{};
    std::vector<std::pair<int, int>> queue_, waiting_, pushes_;
};

std::string Plural(int n, const std::string& one, const std::string& many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Null means the role is not an item, and Area then leaves the object out of its count.
const char* ItemName(SpawnRole role) {
    switch (role) {
    case SpawnRole::Treasure: return "treasure";
    case SpawnRole::Life: return "extra life";
    case SpawnRole::Key1: return "gold key";
    case SpawnRole::Key2: return "silver key";
    case SpawnRole::Weapon: return "weapon";
    case SpawnRole::Health: return "health";
    default: return nullptr;
    }
}

// Each pass appends to findings, so the order of the calls is the order of the results. The level
// and the route are held by reference and must outlive the object.
class RouteFindings {
public:
    RouteFindings(const Level& level, const RouteMap& route) : level_(level), route_(route) {}

    // Gives at most one finding: a single reachable exit ends the search. Without any exit the
    // finding is placed at the player's start, otherwise at the first exit in row order.
    void Exit() {
        int firstX = -1, firstY = -1;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (!IsExit(x, y))
                    continue;
                if (ExitReached(x, y))
                    return;
                if (firstX < 0)
                    firstX = x, firstY = y;
            }
        Add(FindingKind::NoExit, firstX < 0 ? route_.startX : firstX, firstX < 0 ? route_.startY : firstY,
            firstX < 0 ? "No exit: the level has no elevator switch, end-game trigger or boss that ends it"
                       : "No exit can be reached from the player start: the first exit is at " + At(firstX, firstY));
    }

    void LockedDoors() {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const DoorFact* door = level_.Door(x, y);
                const int lock = door ? LockOf(level_.Map(x, y)) : 0;
                // A side of the door must be reached, so of two locked doors in a row only the one
                // the player can walk up to is reported.
                if (!door || lock == 0 || lock == 5 || route_.Reached(x, y) || !SideReached(x, y, door->vertical))
                    continue;
                const std::string where = " at " + At(x, y);
                Add(FindingKind::LockedDoor, x, y,
                    lock <= 2 ? std::string(lock == 1 ? "Gold" : "Silver") + " key door" + where + ": no " +
                                    (lock == 1 ? "gold" : "silver") + " key can be reached before it"
                              : "Locked door" + where + " can never be opened: the game has no key for lock " +
                                    std::to_string(lock));
            }
    }

    // One pass over the closed areas: 4-connected cells, neither walls nor doors, that the route
    // does not reach.
    void ClosedAreas() {
        // One entry per cell, 64 * 64 = 4096, shared with Area, which marks a whole area at once
        // so that it is not started again from another of its cells.
        std::array<bool, 4096> seen{};
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                if (!seen[Index(x, y)] && Open(x, y) && !route_.Reached(x, y))
                    Area(x, y, seen);
    }

    void PushWalls() {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                if (!level_.PushWallAt(x, y))
                    continue;
                // For a wall at (10, 5) and the step (1, 0), the player stands on (9, 5) and the
                // wall moves to (11, 5). One workable direction is enough. Only the cells around
                // the wall count here, not whether the route reaches them.
                int sides = 0, moves = 0;
                for (const auto& [dx, dy] : kSteps)
                    if (level_.Floor(x - dx, y - dy)) {
                        ++sides;
                        moves += level_.RoomBehind(x + dx, y + dy);
                    }
                if (moves > 0)
                    continue;
                Add(FindingKind::StuckPushWall, x, y,
                    "Push wall at " + At(x, y) +
                        (sides == 0 ? " has no floor beside it to push it from"
                                    : " cannot move: a wall, door, blocking object or the map edge lies behind it on "
                                      "every side it can be pushed from") +
                        "; the secret total counts it all the same");
            }
    }

    std::vector<LevelFinding> findings;

private:
    // Unlike Level::Floor this lets blocking objects through, so they do not split a closed area.
    // An unreached blocking object beside reached floor also starts an area, but it gives no
    // finding unless an item or actor is counted there.
    bool Open(int x, int y) const { return !level_.Wall(x, y) && !level_.Door(x, y); }

    bool IsExit(int x, int y) const {
        const SpawnFact& f = level_.Fact(x, y);
        if (f.role == SpawnRole::Exit || f.role == SpawnRole::Ending || f.role == SpawnRole::Spear)
            return !level_.Wall(x, y);
        return level_.Map(x, y) == kElevatorSwitchCode;
    }

    bool ExitReached(int x, int y) const {
        if (level_.Map(x, y) != kElevatorSwitchCode)
            return route_.Reached(x, y);
        // The switch works only while the player faces east or west.
        return (OnLevel(x - 1, y) && route_.Reached(x - 1, y)) || (OnLevel(x + 1, y) && route_.Reached(x + 1, y));
    }

    bool SideReached(int x, int y, bool vertical) const {
        // A vertical door is passed east-west, a horizontal one north-south.
        const int dx = vertical ? 1 : 0, dy = vertical ? 0 : 1;
        return (OnLevel(x - dx, y - dy) && route_.Reached(x - dx, y - dy)) ||
               (OnLevel(x + dx, y + dy) && route_.Reached(x + dx, y + dy));
    }

    // Collects one closed area from its first cell in row order, which names the area in the
    // messages. Adds at most one finding for all its items and one per difficulty for its actors;
    // an area with neither stays silent.
    void Area(int x, int y, std::array<bool, 4096>& seen) {
        std::vector<std::pair<int, int>> stack{{x, y}};
        seen[Index(x, y)] = true;
        std::map<std::string, int> items;
        int itemX = -1, itemY = -1;
        std::array<int, 3> actors{};
        std::array<std::pair<int, int>, 3> actorAt{};
        while (!stack.empty()) {
            const auto [cx, cy] = stack.back();
            stack.pop_back();
            const SpawnFact& f = level_.Fact(cx, cy);
            if (const char* item = f.kind == SpawnKind::Static ? ItemName(f.role) : nullptr) {
                ++items[item];
                // The stack does not visit cells in row order, so the lowest index is kept to
                // place the finding at the area's first item.
                if (itemX < 0 || Index(cx, cy) < Index(itemX, itemY))
                    itemX = cx, itemY = cy;
            }
            if (f.kind == SpawnKind::Actor && f.IsKill() && f.role != SpawnRole::Nothing) {
                const auto d = static_cast<std::size_t>(f.from);
                // The first actor of a difficulty sets the position whatever its index, because
                // actorAt starts at (0, 0), which would otherwise win every comparison.
                if (actors[d]++ == 0 || Index(cx, cy) < Index(actorAt[d].first, actorAt[d].second))
                    actorAt[d] = {cx, cy};
            }
            for (const auto& [dx, dy] : kSteps) {
                const int nx = cx + dx, ny = cy + dy;
                if (OnLevel(nx, ny) && !seen[Index(nx, ny)] && Open(nx, ny) && !route_.Reached(nx, ny)) {
                    seen[Index(nx, ny)] = true;
                    stack.emplace_back(nx, ny);
                }
            }
        }
        const std::string area = "the closed area at " + At(x, y);
        if (itemX >= 0) {
            int total = 0;
            std::string list;
            // The map sorts by name, so the list always has the same order, such as "1 gold key, 2
            // treasure" under a total of 3 items.
            for (const auto& [name, n] : items) {
                total += n;
                list += (list.empty() ? "" : ", ") + std::to_string(n) + " " + name;
            }
            Add(FindingKind::Unreachable, itemX, itemY,
                Plural(total, "item", "items") + " in " + area + " cannot be reached: " + list);
        }
        // Counts are not added up across difficulties: each finding covers only the actors that
        // first appear at that difficulty.
        for (Difficulty d : kDifficulties) {
            const auto i = static_cast<std::size_t>(d);
            if (actors[i] == 0)
                continue;
            const std::string from = d == Difficulty::Easy ? "at every difficulty"
                                                           : std::string("from \"") + DifficultyTitle(d) + "\" on";
            Add(FindingKind::ActorUnreachable, actorAt[i].first, actorAt[i].second,
                Plural(actors[i], "actor", "actors") + " " + from + " in " + area +
                    " cannot be reached, so the kill ratio cannot reach 100%");
            // Add has just appended this finding, so back() is the right one only while nothing is
            // added in between.
            findings.back().difficulty = d;
        }
    }

    void Add(FindingKind kind, int x, int y, std::string text) { findings.push_back({kind, x, y, std::move(text)}); }

    const Level& level_;
    const RouteMap& route_;
};

}  // namespace

RouteMap TraceRoute(const ELvlGrid& grid, const GameFacts& facts) {
    RouteMap route;
    const Level level(grid, facts);
    // The search does not stop at the first match: with several player objects, the last one in
    // row order becomes the start.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (level.Fact(x, y).kind == SpawnKind::Player)
                route.startX = x, route.startY = y;
    // Without a start nothing is traced, startX stays negative, and CheckRoute answers such a
    // route with an empty list.
    if (route.startX >= 0)
        Tracer(level, route).Run(route.startX, route.startY);
    return route;
}

std::vector<LevelFinding> CheckRoute(const ELvlGrid& grid, const GameFacts& facts, const RouteMap& route) {
    if (route.startX < 0)
        return {};
    const Level level(grid, facts);
    RouteFindings check(level, route);
    check.Exit();
    check.LockedDoors();
    check.ClosedAreas();
    check.PushWalls();
    // The list is a member of a local object, so a plain return would copy it; the move hands it
    // over.
    return std::move(check.findings);
}
