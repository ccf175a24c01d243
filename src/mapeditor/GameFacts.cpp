// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/GameFacts.h"

#include <QFile>
#include <map>
#include <memory>
#include <stdexcept>

#include "lifecycle/GameValues.h"
#include "lifecycle/Globals.h"
#include "mapeditor/CsvRecords.h"

namespace {

// The game whose facts serve a game the table does not know by its extension or level count.
constexpr const char* kFallbackGame = "WL6";

// Reads a table from the program's built-in resources. A table that is missing or has a short line
// throws, so callers never work with part of one.
std::vector<CsvRecord> ReadTable(const char* name, std::size_t columns) {
    QFile file(QStringLiteral(":/tables/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("the built-in table ") + name + " is missing");
    std::vector<CsvRecord> records;
    std::string error;
    if (!ParseCsvRecords(file.readAll().toStdString(), columns, records, error))
        throw std::runtime_error(std::string(name) + ": " + error);
    return records;
}

// Accepts text only if stoi consumed it to the end: "12x" parses as 12 but uses 2 of 3 characters,
// so it is refused. A failed or overflowing parse sets used to 0, which differs from the size of
// non-empty text; empty text needs its own test because there 0 equals 0.
int Number(const std::string& text, const char* table) {
    std::size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size())
        throw std::runtime_error(std::string(table) + ": not a number: '" + text + "'");
    return value;
}

// Matches the whole word, case included; an unknown word throws, naming the table and the sort of
// word expected.
template <typename T>
T Lookup(const std::map<std::string, T>& names, const std::string& text, const char* table, const char* what) {
    const auto it = names.find(text);
    if (it == names.end())
        throw std::runtime_error(std::string(table) + ": unknown " + what + " '" + text + "'");
    return it->second;
}

// A marker becomes None, the kind that GameFacts::Kind also gives for codes past the table's end,
// but its row still supplies a role and a name.
SpawnKind KindOf(const std::string& text, const char* table) {
    static const std::map<std::string, SpawnKind> kinds = {{"player", SpawnKind::Player},
                                                           {"static", SpawnKind::Static},
                                                           {"actor", SpawnKind::Actor},
                                                           {"pushwall", SpawnKind::PushWall},
                                                           {"marker", SpawnKind::None}};
    return Lookup(kinds, text, table, "kind");
}

Difficulty SkillOf(const std::string& text, const char* table) {
    static const std::map<std::string, Difficulty> skills = {{"all", Difficulty::Easy},
                                                             {"normal", Difficulty::Normal},
                                                             {"hard", Difficulty::Hard}};
    return Lookup(skills, text, table, "skill");
}

SpawnRole RoleOf(const std::string& text, const char* table) {
    static const std::map<std::string, SpawnRole> roles = {
        {"start", SpawnRole::Start},       {"secret", SpawnRole::Secret}, {"exit", SpawnRole::Exit},
        {"dressing", SpawnRole::Dressing}, {"block", SpawnRole::Block},   {"treasure", SpawnRole::Treasure},
        {"life", SpawnRole::Life},         {"key1", SpawnRole::Key1},     {"key2", SpawnRole::Key2},
        {"weapon", SpawnRole::Weapon},     {"health", SpawnRole::Health}, {"ammo", SpawnRole::Ammo},
        {"gibs", SpawnRole::Gibs},         {"spear", SpawnRole::Spear},   {"kill", SpawnRole::Kill},
        {"keydrop", SpawnRole::KeyDrop},   {"ending", SpawnRole::Ending}, {"inert", SpawnRole::Inert},
        {"none", SpawnRole::Nothing}};
    return Lookup(roles, text, table, "role");
}

void ReadSpawns(const std::string& table, GameFacts& facts) {
    const std::string file = table + ".csv";
    for (const CsvRecord& r : ReadTable(file.c_str(), 6)) {
        const int code = Number(r[0], file.c_str());
        // Limits codes to what a 16-bit plane word can hold. It also keeps a negative number from
        // turning into a huge index in the casts below.
        if (code < 0 || code > 0xFFFF)
            throw std::runtime_error(file + ": object code out of range");
        // Rows may come in any order, as the table grows to the highest code so far: code 19 makes
        // 20 entries, then code 23 makes 24, with 20..22 left at their defaults. A code listed
        // twice keeps its last row.
        if (static_cast<std::size_t>(code) >= facts.spawns.size())
            facts.spawns.resize(static_cast<std::size_t>(code) + 1);
        facts.spawns[static_cast<std::size_t>(code)] = {KindOf(r[1], file.c_str()), Number(r[2], file.c_str()),
                                                        SkillOf(r[3], file.c_str()), RoleOf(r[4], file.c_str())};
        if (facts.kindNames.size() < facts.spawns.size())
            facts.kindNames.resize(facts.spawns.size());
        // The last field holds the rest of the line, so the name ends at its first comma: "a,b"
        // gives "a". Without a comma, find returns npos and substr keeps the whole field.
        facts.kindNames[static_cast<std::size_t>(code)] = r[5].substr(0, r[5].find(','));
    }
}

void ReadDoors(GameFacts& facts) {
    for (const CsvRecord& r : ReadTable("Doors.csv", 4)) {
        const int code = Number(r[0], "Doors.csv");
        // Keeps the two writes below within the codes that GameFacts::Door looks up; code 0 is
        // refused as well.
        if (code < 1 || code >= kFirstFloorCode)
            throw std::runtime_error("Doors.csv: a door code must lie below 106");
        facts.isDoor[static_cast<std::size_t>(code)] = true;
        facts.doors[static_cast<std::size_t>(code)] = {Number(r[1], "Doors.csv") != 0, Number(r[2], "Doors.csv")};
    }
}

// The facts of every base game of the table of games.
std::vector<GameFacts> ReadGames() {
    std::vector<GameFacts> games;
    for (const KnownGame* base : BaseGames()) {
        GameFacts facts;
        facts.game = base->extension;
        facts.maxStatics = base->maxStatics;
        facts.maxDoors = base->maxDoors;
        facts.maxActors = base->maxActors;
        // The spawns table is chosen by the base game, while the doors come from the same
        // Doors.csv for every game.
        ReadSpawns(base->spawns, facts);
        ReadDoors(facts);
        games.push_back(std::move(facts));
    }
    return games;
}

// The tables are read on the first call and kept until the program ends, so references and
// pointers into the list stay valid. The language runs this initialisation once even if several
// threads arrive together; if it throws, the next call tries again.
const std::vector<GameFacts>& Games() {
    static const std::vector<GameFacts> games = ReadGames();
    return games;
}

// Accepts null, so that FactsFor can pass on the result of a failed lookup directly.
const GameFacts* FactsOf(const KnownGame* base) {
    if (!base)
        return nullptr;
    for (const GameFacts& facts : Games())
        if (facts.game == base->extension)
            return &facts;
    return nullptr;
}

}  // namespace

// This and the three lookups below take any code: the tables end at their highest listed code, and
// larger ones get a default, here None, instead of reading past the end.
SpawnKind GameFacts::Kind(unsigned int objectCode) const {
    return objectCode < spawns.size() ? spawns[objectCode].kind : SpawnKind::None;
}

int GameFacts::Sprite(unsigned int objectCode) const {
    return objectCode < spawns.size() ? spawns[objectCode].sprite : -1;
}

// Returns a reference, so the empty name for an unknown code has to be a static that outlives the
// call.
const std::string& GameFacts::KindName(unsigned int objectCode) const {
    static const std::string none;
    return objectCode < kindNames.size() ? kindNames[objectCode] : none;
}

const SpawnFact& GameFacts::Fact(unsigned int objectCode) const {
    static const SpawnFact none;
    return objectCode < spawns.size() ? spawns[objectCode] : none;
}

const char* DifficultyKey(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Normal: return "normal";
    case Difficulty::Hard: return "hard";
    }
    // Reached only by a value that is none of the three cases.
    return "";
}

const char* DifficultyTitle(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Easy: return "Don't hurt me.";
    case Difficulty::Normal: return "Bring 'em on!";
    case Difficulty::Hard: return "I am Death incarnate!";
    }
    return "";
}

const DoorFact* GameFacts::Door(int mapCode) const {
    // The isDoor test is needed because doors has an entry for every code in range; without it, a
    // code that is no door would return a blank fact instead of null.
    if (mapCode < 0 || mapCode >= kFirstFloorCode || !isDoor[static_cast<std::size_t>(mapCode)])
        return nullptr;
    return &doors[static_cast<std::size_t>(mapCode)];
}

// Tries the closest match first: the base game named by tablesOf in the extension's row, then the
// base game with this number of levels, then the fallback. An unknown extension can thus still get
// fitting facts from its level count. The throw is reached only if the fallback itself is not
// among the base games.
const GameFacts& FactsFor(const std::string& extension, int levelCount) {
    const KnownGame* row = FindGameRow(extension);
    if (const GameFacts* facts = FactsOf(row ? FindGameRow(row->tablesOf) : nullptr))
        return *facts;
    if (const GameFacts* facts = FactsOf(BaseGameOfLevels(levelCount)))
        return *facts;
    if (const GameFacts* facts = FactsOf(FindGameRow(kFallbackGame)))
        return *facts;
    throw std::runtime_error(std::string("Games.csv: no base game ") + kFallbackGame);
}

// Before G exists the fallback game answers, so callers get facts even with no game connected. The
// level count of 0 matters only if the extension finds nothing.
const GameFacts& ConnectedGameFacts() { return G ? FactsFor(G->Extension, G->LevelCount) : FactsFor(kFallbackGame, 0); }
