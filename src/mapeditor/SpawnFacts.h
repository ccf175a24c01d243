// SPDX-License-Identifier: GPL-3.0-or-later
// What one code of the objects plane spawns in a game: its kind, sprite, the difficulties that
// spawn it and what the game counts it as. Filled from the spawns tables by GameFacts.
#pragma once

#include <array>

enum class SpawnKind { None, Player, Static, Actor, PushWall };

// The game's difficulties as the spawns tell them apart: the two easiest ("Can I play, Daddy?",
// "Don't hurt me.") share one set, then "Bring 'em on!" and "I am Death incarnate!".
enum class Difficulty { Easy, Normal, Hard };
inline constexpr std::array<Difficulty, 3> kDifficulties{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};

// The spawn set of the game's own difficulty number (gamestate.difficulty 0..3).
inline Difficulty SpawnSetOf(int gameDifficulty) {
    return gameDifficulty >= 3 ? Difficulty::Hard : gameDifficulty == 2 ? Difficulty::Normal : Difficulty::Easy;
}

// "easy", "normal", "hard".
const char* DifficultyKey(Difficulty difficulty);
// The game's menu name: "Don't hurt me." (for both easy ones), "Bring 'em on!", "I am Death incarnate!".
const char* DifficultyTitle(Difficulty difficulty);

enum class SpawnRole {
    None,
    Start,
    Secret,  // a push wall: counts in the secret total
    Exit,    // stepping on it ends the game
    Dressing,
    Block,     // a static the player cannot pass
    Treasure,  // counts in the treasure total
    Life,      // the extra life: counts in the treasure total
    Key1,      // gold key
    Key2,      // silver key
    Weapon,
    Health,
    Ammo,
    Gibs,
    Spear,    // ends the level when taken
    Kill,     // an actor that counts in the kill total
    KeyDrop,  // a kill that drops the gold key
    Ending,   // a kill that ends the game
    Inert,    // takes an actor slot, counts as no kill
    Nothing,  // an actor code the game spawns nothing for
};

struct SpawnFact {
    SpawnKind kind = SpawnKind::None;
    int sprite = -1;  // counted from VSWAP's first sprite page; -1 for none
    Difficulty from = Difficulty::Easy;
    SpawnRole role = SpawnRole::None;

    // Whether the game spawns it at `difficulty` (an actor slot, a static, a start, ...).
    bool SpawnsAt(Difficulty difficulty) const {
        return kind != SpawnKind::None && role != SpawnRole::Nothing && difficulty >= from;
    }
    bool IsKill() const { return role == SpawnRole::Kill || role == SpawnRole::KeyDrop || role == SpawnRole::Ending; }
    bool IsTreasure() const { return role == SpawnRole::Treasure || role == SpawnRole::Life; }
};
