// SPDX-License-Identifier: GPL-3.0-or-later
// The known games (the table data/tables/Games.csv, built into the program), the level counts
// and file extensions a game may have, and the messages refusing the others.
#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

inline constexpr const char* kQvkRefusedText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "The extension 'QVK' is not allowed, since Quorvik uses this extension for temporary files!");
inline constexpr const char* kBakRefusedText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "The extension 'BAK' is not allowed, since Quorvik uses this extension for backup files!");

// The "Sorry" text refusing an extension the editor keeps for its own files ("QVK", "BAK", in
// any letter case); empty for any other.
std::string ReservedExtensionText(const std::string& extension);

// Shows the "Sorry" message refusing a level count outside 1..999, or an extension that is
// reserved or that no file name can hold; true when both may be used.
bool CheckGameValues(int count, const std::string& extension);

// Whether two extensions name the same files (ASCII letter case ignored, as game files are found).
bool SameExtension(const std::string& a, const std::string& b);

// The game values of G that the connect dialog and a connect check change, kept so that a
// connect that fails leaves the connected game's values as they were.
struct GameChoice {
    bool autoDetect = true;
    int levelCount = 0;
    std::string extension;
    int gameType = 0;
    std::string typeDescription;

    static GameChoice FromGlobals();
    void ToGlobals() const;
};

// A row of the games table. A base game is one whose `tablesOf` is itself; the fields marked
// "base" are empty for the others.
struct KnownGame {
    const char* extension = "";
    int levelCount = 0;
    const char* tablesOf = "";                        // the base game whose object types, facts and names it uses
    bool recognised = false;                          // the automatic connect takes files of this extension for it
    const char* graphicsHeader = "";                  // the game source's header naming the VGAGRAPH chunks
    const char* spawns = "";                          // base: the facts table of what its objects plane spawns
    int maxStatics = 0, maxDoors = 0, maxActors = 0;  // base: the largest counts of one level
    const char* templateFile = "";                    // base: the object type template a new type copies
    const char* printName = "";                       // base: the game type the report pack names
    const char* baseTypeText = "";                    // base: the base type the type registration names
    const char* name = "";                            // as the window title names it
};

// kGameTable (every row) and kKnownGames (the recognised rows, in the automatic connect's order
// of preference), generated from the table.
#include "lifecycle/GamesTable.inc"

// The recognised game of `extension` (any letter case), or null.
const KnownGame* FindKnownGame(const std::string& extension);
// The row of `extension` (any letter case), recognised or not; null for none.
const KnownGame* FindGameRow(const std::string& extension);

bool IsBaseGame(const KnownGame& game);
// The base games in the table's order.
std::vector<const KnownGame*> BaseGames();
// The base game that has `levelCount` levels; null when none has.
const KnownGame* BaseGameOfLevels(int levelCount);

// The level count of the game an automatic connect takes files with `extension` for (in any
// letter case); 0 for any other extension.
int RecognisedLevelCount(const std::string& extension);

// The object type level count ("BaseType") of a game: that of the base game whose tables a
// recognised game of this extension and level count uses, else `levelCount`.
int ObjectTypeLevelCount(const std::string& extension, int levelCount);
