// SPDX-License-Identifier: GPL-3.0-or-later
#include "playtest/Placeholders.h"

#include <cctype>

namespace {

// Turns an engine's command text into finished words. ExpandArguments first cuts the text into
// words by shell-like quoting and then passes each one to ExpandWord, which looks up every {name}
// through Value. A failure travels up as nullopt with a message in `error`, and the first one ends
// the work.
std::optional<std::string> Value(const std::string& name, const PlaytestValues& v) {
    if (name == "dir")
        return v.dir;
    if (name == "level")
        return std::to_string(v.level);
    // Ten levels make an episode: level 23 is episode 23 / 10 + 1 = 3 and, below, floor 23 % 10 +
    // 1 = 4.
    if (name == "episode")
        return std::to_string(v.level / 10 + 1);
    if (name == "floor")
        return std::to_string(v.level % 10 + 1);
    if (name == "difficulty")
        return std::string(DifficultyName(v.difficulty));
    if (name == "ext")
        return v.ext;
    return std::nullopt;
}

// The words of `text`; nullopt for an unclosed quote.
std::optional<std::vector<std::string>> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // Tells an empty word from no word: '' sets it without adding a character, so an empty
    // argument survives, while repeated blanks add nothing.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string::npos)
                return std::nullopt;
            word += text.substr(i + 1, end - i - 1);
            // Continues after the closing quote without ending the word, so a'b c'd becomes the
            // single word "ab cd".
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt;
                if (text[i] == '"')
                    break;
                // A backslash before another character stays in the text: "a\n" keeps its
                // backslash, while "a\"b" becomes a"b.
                if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\'))
                    ++i;
                word += text[i];
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            // A backslash that is the last character does not get here and is kept as it is.
            word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

}  // namespace

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
std::string ExtensionFor(const std::string& extension, bool lowerCase) {
    std::string ext = extension;
    if (lowerCase)
        for (char& c : ext)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// Makes one pass over the word and does not scan inserted values again, so a folder name
// containing "{" is harmless. A "}" without a "{" before it is copied.
std::optional<std::string> ExpandWord(const std::string& word, const PlaytestValues& values, std::string& error) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '{') {
            out += word[i];
            continue;
        }
        const std::size_t end = word.find('}', i);
        if (end == std::string::npos) {
            error = "The placeholder at \"" + word.substr(i) + "\" has no closing \"}\".";
            return std::nullopt;
        }
        const std::string name = word.substr(i + 1, end - i - 1);
        const auto value = Value(name, values);
        if (!value) {
            error = "Unknown placeholder {" + name +
                    "}: the placeholders are {dir}, {level}, {episode}, {floor}, {difficulty} and {ext}.";
            return std::nullopt;
        }
        out += *value;
        i = end;
    }
    return out;
}

std::optional<std::vector<std::string>> ExpandArguments(const std::string& text, const PlaytestValues& values,
                                                        std::string& error) {
    auto words = SplitWords(text);
    if (!words) {
        error = "The arguments have a quote that is not closed.";
        return std::nullopt;
    }
    // Expanding after the split keeps a value in its word: a {dir} with blanks or quotes in it
    // remains part of one argument.
    for (std::string& word : *words) {
        auto expanded = ExpandWord(word, values, error);
        if (!expanded)
            return std::nullopt;
        word = std::move(*expanded);
    }
    return words;
}
