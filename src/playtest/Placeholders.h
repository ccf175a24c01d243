// SPDX-License-Identifier: GPL-3.0-or-later
// The placeholders of a play-test engine's program, arguments and working folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "playtest/PlaytestEngine.h"

// What the placeholders stand for: {dir} the scratch folder, {level} the 0-based level,
// {episode} and {floor} its 1-based episode of ten levels and floor in it, {difficulty} its
// name, {ext} the game's extension (lower case when the engine wants lower-case names).
struct PlaytestValues {
    std::string dir;
    int level = 0;
    GameDifficulty difficulty = GameDifficulty::Hard;
    std::string ext;
};

// The game's extension as {ext} gives it: lower case for an engine that wants lower-case names.
std::string ExtensionFor(const std::string& extension, bool lowerCase);

// `word` with every placeholder replaced; nullopt, with `error` naming it, for an unknown one
// or a "{" without its "}".
std::optional<std::string> ExpandWord(const std::string& word, const PlaytestValues& values, std::string& error);

// Splits `text` into words as a POSIX shell does (blanks separate; '...' keeps everything,
// "..." keeps all but \" and \\, which it unescapes; \ outside quotes escapes the next
// character), without any other expansion, then expands each word. Nullopt, with `error` set,
// for an unclosed quote or a bad placeholder.
std::optional<std::vector<std::string>> ExpandArguments(const std::string& text, const PlaytestValues& values,
                                                        std::string& error);
