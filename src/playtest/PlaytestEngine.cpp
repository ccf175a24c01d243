// SPDX-License-Identifier: GPL-3.0-or-later
#include "playtest/PlaytestEngine.h"

#include <QSettings>
#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Describes play-test engines and keeps them in the settings. Two templates supply ready-made
// engines, whose placeholders stay unexpanded in the text. The engine list is stored as a settings
// array and the current choice separately, by name, which FindEngine resolves against a loaded
// list. Difficulty names are converted both ways through this one table.
constexpr std::array<const char*, 4> kDifficultyNames = {"baby", "easy", "normal", "hard"};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The enum value is the table index, so both must keep the same order.
const char* DifficultyName(GameDifficulty difficulty) { return kDifficultyNames[static_cast<std::size_t>(difficulty)]; }

// Accepts the name or the index as text: "HARD" and "3" both give Hard, while "03" gives nullopt.
std::optional<GameDifficulty> ParseDifficulty(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t i = 0; i < kDifficultyNames.size(); ++i)
        if (lower == kDifficultyNames[i] || lower == std::to_string(i))
            return static_cast<GameDifficulty>(i);
    return std::nullopt;
}

PlaytestEngine PortTemplate(const std::string& program) {
    PlaytestEngine engine;
    engine.name = "Source port";
    engine.program = program;
    engine.arguments = "--tedlevel {level} --{difficulty}";
    engine.lowerCase = true;
    return engine;
}

// `executable` ends up both in the command line and as the first copy pattern: "GAME.EXE" gives
// the patterns "GAME.EXE;CONFIG.*".
PlaytestEngine DosboxTemplate(const std::string& executable) {
    PlaytestEngine engine;
    engine.name = "DOSBox";
    engine.program = "dosbox";
    // Each -c passes one command to DOSBox, in order. The inner \" pairs survive the word split,
    // so DOSBox receives mount c "{dir}" with the quotes still there, and a folder with blanks
    // remains one argument of its mount command.
    engine.arguments = "-c \"mount c \\\"{dir}\\\"\" -c \"c:\" -c \"" + executable +
                       " -tedlevel {level} -{difficulty} -nowait\" -c \"exit\"";
    engine.copyPatterns = executable + ";CONFIG.*";
    return engine;
}

std::unique_ptr<QSettings> PlaytestSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvik"),
                                       QStringLiteral("Quorvik"));
}

// Without a stored array the count is 0 and the result is empty.
std::vector<PlaytestEngine> LoadEngines(QSettings& settings) {
    std::vector<PlaytestEngine> engines;
    const int count = settings.beginReadArray(QStringLiteral("Playtest/engines"));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        PlaytestEngine e;
        e.name = settings.value(QStringLiteral("name")).toString().toStdString();
        e.program = settings.value(QStringLiteral("program")).toString().toStdString();
        e.arguments = settings.value(QStringLiteral("arguments")).toString().toStdString();
        // The default applies to a missing key; a stored empty text is loaded as empty, and
        // ResolveCommand then uses {dir}.
        e.workingFolder =
            settings.value(QStringLiteral("workingFolder"), QStringLiteral("{dir}")).toString().toStdString();
        e.lowerCase = settings.value(QStringLiteral("lowerCase"), false).toBool();
        e.copyPatterns = settings.value(QStringLiteral("copyPatterns")).toString().toStdString();
        engines.push_back(std::move(e));
    }
    // Leaves the array's key prefix; without this, later reads such as "Playtest/current" would
    // look inside the array.
    settings.endArray();
    return engines;
}

void SaveEngines(QSettings& settings, const std::vector<PlaytestEngine>& engines) {
    // Clearing first removes leftovers: saving one engine over three would otherwise leave the
    // keys of the second and third behind.
    settings.remove(QStringLiteral("Playtest/engines"));
    settings.beginWriteArray(QStringLiteral("Playtest/engines"), static_cast<int>(engines.size()));
    for (std::size_t i = 0; i < engines.size(); ++i) {
        settings.setArrayIndex(static_cast<int>(i));
        const PlaytestEngine& e = engines[i];
        settings.setValue(QStringLiteral("name"), Q(e.name));
        settings.setValue(QStringLiteral("program"), Q(e.program));
        settings.setValue(QStringLiteral("arguments"), Q(e.arguments));
        settings.setValue(QStringLiteral("workingFolder"), Q(e.workingFolder));
        settings.setValue(QStringLiteral("lowerCase"), e.lowerCase);
        settings.setValue(QStringLiteral("copyPatterns"), Q(e.copyPatterns));
    }
    settings.endArray();
}

std::string LoadCurrentEngine(QSettings& settings) {
    return settings.value(QStringLiteral("Playtest/current")).toString().toStdString();
}

// The choice is stored by name, so it survives reordering of the list but not renaming of the
// engine.
void SaveCurrentEngine(QSettings& settings, const std::string& name) {
    settings.setValue(QStringLiteral("Playtest/current"), Q(name));
}

// The result points into `engines`, so it is valid until that vector changes or is destroyed.
// Among equal names the first wins.
const PlaytestEngine* FindEngine(const std::vector<PlaytestEngine>& engines, const std::string& name) {
    if (engines.empty())
        return nullptr;
    if (name.empty())
        return &engines.front();
    const auto it = std::find_if(engines.begin(), engines.end(),
                                 [&](const PlaytestEngine& e) { return e.name == name; });
    return it == engines.end() ? nullptr : &*it;
}
