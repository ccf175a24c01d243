// SPDX-License-Identifier: GPL-3.0-or-later
// One line for the user saying what a reader had to cut or leave out of a damaged file.
#pragma once

#include <string>
#include <vector>

// "3 pages start" / "1 page starts": `count` and the singular or plural form after it.
std::string CountOf(long count, const std::string& one, const std::string& many);

// "4", "4 and 7", "1, 2 and 3"; after ten numbers "... and 12 more".
std::string ListOf(const std::vector<int>& numbers);

// Appends CountOf(count, one, many) to `clauses` unless `count` is 0.
void AddCounted(std::vector<std::string>& clauses, long count, const std::string& one, const std::string& many);

// The clauses for parts of a file (`one` part, `many` parts: "chunk", "chunks") whose entries
// end before they start, start past the end of `file` (left empty) or reach past it (cut).
void AddSpanClauses(std::vector<std::string>& clauses, const std::string& one, const std::string& many, int backwards,
                    int pastEnd, int cutAtEnd, const std::string& file);

// "NAME is damaged: clause; clause." (empty when there is no clause).
std::string DamageLine(const std::string& fileName, const std::vector<std::string>& clauses);
// The same as a list of lines: none, or that one line.
std::vector<std::string> DamageLines(const std::string& fileName, const std::vector<std::string>& clauses);
