// SPDX-License-Identifier: GPL-3.0-or-later
// The level counts and file extensions a game may have, and the messages refusing the others.
#pragma once

#include <string>
#include <QtGlobal>

inline constexpr const char* kQvkRefusedText =
    QT_TRANSLATE_NOOP("Quorvik", "The extension 'QVK' is not allowed, since Quorvik uses this extension for temporary files!");
inline constexpr const char* kBakRefusedText =
    QT_TRANSLATE_NOOP("Quorvik", "The extension 'BAK' is not allowed, since Quorvik uses this extension for backup files!");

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

// A game the automatic connect recognises by the extension of its MAPHEAD.
struct KnownGame {
    const char* extension;
    int levelCount;
    const char* tablesOf;        // the game whose object types and facts it uses
    const char* name;            // as the window title names it
    const char* graphicsHeader;  // the game source's header naming the VGAGRAPH chunks
};

// The known games in the automatic connect's order of preference.
inline constexpr KnownGame kKnownGames[] = {
    {"WL1", 10, "WL1", QT_TRANSLATE_NOOP("Quorvik", "Wolfenstein 3D shareware"), "GFXV_WL1.H"},
    {"WL6", 60, "WL6", QT_TRANSLATE_NOOP("Quorvik", "Wolfenstein 3D"), "GFXV_WL6.H"},
    {"SOD", 21, "SOD", QT_TRANSLATE_NOOP("Quorvik", "Spear Of Destiny"), "GFXV_SOD.H"},
    {"WL3", 30, "WL6", QT_TRANSLATE_NOOP("Quorvik", "Wolfenstein 3D, episodes 1 to 3"), "GFXV_WL6.H"},
    {"SDM", 21, "SOD", QT_TRANSLATE_NOOP("Quorvik", "Spear Of Destiny demo"), "GFXV_SDM.H"},
    {"SD2", 21, "SOD", QT_TRANSLATE_NOOP("Quorvik", "Spear Of Destiny: Return to Danger"), "GFXV_SOD.H"},
    {"SD3", 21, "SOD", QT_TRANSLATE_NOOP("Quorvik", "Spear Of Destiny: Ultimate Challenge"), "GFXV_SOD.H"},
};

// The known game of `extension` (any letter case), or null.
const KnownGame* FindKnownGame(const std::string& extension);

// The level count of the game an automatic connect takes files with `extension` for (10 for
// "WL1", 60 for "WL6", 21 for "SOD", ... in any letter case); 0 for any other extension.
int RecognisedLevelCount(const std::string& extension);

// The object type level count ("BaseType") of a game: that of the game whose tables a known
// game of this extension and level count uses (60 for "WL3" with 30 levels), else `levelCount`.
int ObjectTypeLevelCount(const std::string& extension, int levelCount);
