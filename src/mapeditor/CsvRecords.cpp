// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/CsvRecords.h"

#include <sstream>

// Turns table text into records by cutting each line at its first columns - 1 commas: with 3
// columns, "a,b,c,d" gives "a", "b" and "c,d". Records are appended to those the caller passes in,
// and the ones read before a short line stay there when it returns false.
bool ParseCsvRecords(const std::string& text, std::size_t columns, std::vector<CsvRecord>& records,
                     std::string& error) {
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before any line is skipped, so that error messages give the line's real position
        // in the text.
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        CsvRecord record;
        std::size_t start = 0;
        for (std::size_t i = 0; i + 1 < columns; ++i) {
            const std::size_t comma = line.find(',', start);
            if (comma == std::string::npos) {
                error = "line " + std::to_string(lineNo) + ": too few columns";
                return false;
            }
            record.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        record.push_back(line.substr(start));
        records.push_back(std::move(record));
    }
    return true;
}
