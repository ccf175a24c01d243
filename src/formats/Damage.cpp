// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/Damage.h"

namespace {
// Builds the wording of damage reports, from counted nouns and short number lists up to one
// sentence per file. Callers gather clauses in a vector, to which a count of zero adds nothing,
// and an empty vector gives no line, so an undamaged file produces no message.
constexpr std::size_t kListed = 10;
}

std::string CountOf(long count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string ListOf(const std::vector<int>& numbers) {
    const std::size_t shown = numbers.size() > kListed ? kListed : numbers.size();
    std::string text;
    for (std::size_t i = 0; i < shown; ++i) {
        // "and" comes before the last number only when the list is complete: "1, 2 and 3". Twelve
        // numbers give ten separated by commas, then " and 2 more".
        if (i > 0)
            text += i + 1 == shown && shown == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[i]);
    }
    if (shown < numbers.size())
        text += " and " + std::to_string(numbers.size() - shown) + " more";
    return text;
}

void AddCounted(std::vector<std::string>& clauses, long count, const std::string& one, const std::string& many) {
    if (count)
        clauses.push_back(CountOf(count, one, many));
}

// The nouns come without a number, because AddCounted puts the count in front: "1 chunk ends
// before it starts", "2 chunks end before they start".
void AddSpanClauses(std::vector<std::string>& clauses, const std::string& one, const std::string& many, int backwards,
                    int pastEnd, int cutAtEnd, const std::string& file) {
    AddCounted(clauses, backwards, one + " ends before it starts and was left empty",
               many + " end before they start and were left empty");
    AddCounted(clauses, pastEnd, one + " starts past the end of " + file + " and was left empty",
               many + " start past the end of " + file + " and were left empty");
    AddCounted(clauses, cutAtEnd, one + " reaches past the end of " + file + " and was cut to it",
               many + " reach past the end of " + file + " and were cut to it");
}

std::string DamageLine(const std::string& fileName, const std::vector<std::string>& clauses) {
    if (clauses.empty())
        return {};
    std::string line = fileName + " is damaged: ";
    for (std::size_t i = 0; i < clauses.size(); ++i)
        line += (i ? "; " : "") + clauses[i];
    return line + ".";
}

std::vector<std::string> DamageLines(const std::string& fileName, const std::vector<std::string>& clauses) {
    // Without this check the result would hold one empty line instead of being empty.
    if (clauses.empty())
        return {};
    return {DamageLine(fileName, clauses)};
}
