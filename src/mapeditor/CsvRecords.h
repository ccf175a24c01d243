// SPDX-License-Identifier: GPL-3.0-or-later
// The text form of the shipped tables: one record per line, comma-separated, '#' comment lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

using CsvRecord = std::vector<std::string>;

// The records of `text`, each of exactly `columns` fields; the last field takes the rest of its
// line, commas and all. Empty lines and lines starting with '#' are skipped. False with `error`
// naming the line ("line 7: too few columns") when a record is short.
bool ParseCsvRecords(const std::string& text, std::size_t columns, std::vector<CsvRecord>& records, std::string& error);
