// SPDX-License-Identifier: GPL-3.0-or-later
// Play-test engines: what the user set up (program, arguments with placeholders, file names),
// the two templates, and their place in the settings.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSettings;

enum class GameDifficulty { Baby, Easy, Normal, Hard };

// "baby", "easy", "normal", "hard": the games' own names, which both engines take as switches.
const char* DifficultyName(GameDifficulty difficulty);
// The difficulty of a name (ASCII case ignored) or of its number, "0" to "3"; nullopt for any
// other text.
std::optional<GameDifficulty> ParseDifficulty(const std::string& name);

struct PlaytestEngine {
    std::string name;
    std::string program;    // a path, or a name looked up in PATH; placeholders allowed
    std::string arguments;  // split into words as a shell splits them, then placeholders replaced
    std::string workingFolder = "{dir}";
    bool lowerCase = false;  // the game files get lower-case names in the scratch folder
    // Other files of the game folder the engine needs, as patterns ("*.EXE;CONFIG.*"), matched
    // ignoring case and separated by ";" or spaces.
    std::string copyPatterns;
};

// A source port that takes the level on its command line: "--tedlevel {level} --{difficulty}",
// lower-case file names, working folder {dir}.
PlaytestEngine PortTemplate(const std::string& program);
// The original game in DOSBox: mounts {dir} as C:, starts `executable` with the game's own
// "-tedlevel N", difficulty and "-nowait" switches and closes DOSBox when the game ends. The
// executable and the game's configuration files are copied with the game files.
PlaytestEngine DosboxTemplate(const std::string& executable);

// The settings file the engines live in: the editor's (Quorvik/Quorvik.conf in the user's
// configuration folder).
std::unique_ptr<QSettings> PlaytestSettings();

// The engines stored in `settings`, in their order; empty when none was set up.
std::vector<PlaytestEngine> LoadEngines(QSettings& settings);
void SaveEngines(QSettings& settings, const std::vector<PlaytestEngine>& engines);
// The name of the engine F9 uses; empty for the first.
std::string LoadCurrentEngine(QSettings& settings);
void SaveCurrentEngine(QSettings& settings, const std::string& name);
// The engine named `name` among `engines` (the first for an empty name); null when there is none.
const PlaytestEngine* FindEngine(const std::vector<PlaytestEngine>& engines, const std::string& name);
