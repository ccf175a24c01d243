// The level counts and file extensions a game may have, and the messages refusing the others.
#pragma once

#include <string>
#include <QtGlobal>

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

// The level count of the game an automatic connect takes files with `extension` for (10 for
// "WL1", 60 for "WL6", 21 for "SOD", in any letter case); 0 for any other extension.
int RecognisedLevelCount(const std::string& extension);
