// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of the VGAGRAPH chunk list and the listing saved as text.
#pragma once

#include <string>
#include <vector>

class EVgaFamily;
class EVgaItem;

struct VgaListRow {
    int number = 0;
    int kind = 0;
    std::string type;
    std::string info;            // empty for the kinds without one
    EVgaItem* object = nullptr;  // the chunk, owned by the family; null for an empty chunk
};

// Row 0 ("STRUCTPIC", "Pictable data"), then one row per chunk in the order the next save writes
// them: as read, or rebuilt by kind once the user confirmed adding an item.
std::vector<VgaListRow> ListVgaChunks(const EVgaFamily& vga);

// The listing as saved: a header ("id" and "Type" padded to 5 and 19 characters, then "Info"),
// an empty line, then one line per row the same way; every line ends in "\r\n".
std::string FormatVgaListing(const std::vector<VgaListRow>& rows);
