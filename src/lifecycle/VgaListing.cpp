// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/VgaListing.h"

#include "formats/VgaFiles.h"
#include "lifecycle/VgaFamily.h"

namespace {

// Turns the family's chunk rows into list rows with a label and a short description, then lays
// those out as text in fixed columns. ListVgaChunks gathers the rows and FormatVgaListing needs
// nothing but them.
constexpr std::size_t kIdColumns = 5;
// Counted from the start of the line, not from the type: "STRUCTPIC" begins at column 5, ends at
// 14 and gets 5 spaces.
constexpr std::size_t kTypeColumns = 19;

std::string Info(const VCT& row) {
    using std::to_string;
    // Comes first because the cases below dereference the object.
    if (!row.object)
        return {};
    switch (row.kind) {
    // The static casts rely on the kind matching the object's real type, so both must be set
    // together.
    case kVgaFont: return "Height: " + to_string(static_cast<const EFont&>(*row.object).Height());
    case kVgaPicture: {
        const auto& picture = static_cast<const EVGABmp&>(*row.object);
        return "Width: " + to_string(picture.width) + ", Height: " + to_string(picture.height);
    }
    case kVgaDemo: {
        const auto& demo = static_cast<const EDemo&>(*row.object);
        return "Level " + to_string(demo.Level()) + ", " + to_string(demo.Length()) + " Bytes";
    }
    case kVgaRaw: return "Stored: " + to_string(row.object->Stored().size()) + " Bytes";
    default: return {};
    }
}

// Text that is already too long is not cut; the next column then follows without a space.
void PadTo(std::string& line, std::size_t columns) {
    if (line.size() < columns)
        line.append(columns - line.size(), ' ');
}

std::string Line(const std::string& id, const std::string& type, const std::string& info) {
    std::string line = id;
    PadTo(line, kIdColumns);
    line += type;
    PadTo(line, kTypeColumns);
    return line + info + "\r\n";
}

}  // namespace

std::vector<VgaListRow> ListVgaChunks(const EVgaFamily& vga) {
    std::vector<VgaListRow> rows = {{0, kVgaEmpty, "STRUCTPIC", "Pictable data", nullptr}};
    int number = 1;
    for (const VCT& chunk : vga.ChunkRows())
        rows.push_back({number++, chunk.kind, VgaKindLabel(chunk.kind), Info(chunk), chunk.object});
    return rows;
}

std::string FormatVgaListing(const std::vector<VgaListRow>& rows) {
    std::string text = Line("id", "Type", "Info") + "\r\n";
    for (const VgaListRow& row : rows)
        text += Line(std::to_string(row.number), row.type, row.info);
    return text;
}
