// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli render: one frame of the 3D view of a level, written as an 8-bit PNG or BMP.
#include <QImage>
#include <QString>
#include <cmath>
#include <iostream>

#include "cli/CommandSupport.h"
#include "formats/BmpFile.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "render/ConnectedView.h"

namespace {

// Draws one frame of a connected level into a buffer of palette indices and saves it as an image.
// ReadRequest first checks the options and fills a request whose defaults stand for whatever was
// not given; only then is the game folder connected, because the level count and the player start
// come from it. Run combines both into a viewpoint, lets the ray caster fill the buffer and passes
// it to WriteImage, which picks the format by the file ending. The small parsers at the top report
// bad text by returning false, so ReadRequest alone words the messages.
struct RenderRequest {
    int level = 0;
    int difficulty = 2;  // the game's default choice, "Bring 'em on!"
    bool hasAt = false;
    double atX = 0, atY = 0;  // in tiles, x to the east and y to the south
    bool hasAngle = false;
    int angle = 0;  // degrees, 0 east, 90 north
    int width = 304, height = 152;
    std::string out;
};

// Takes the text only when the whole of it is a number: stoi reads 12 from "12x" but uses 2 of 3
// characters, so the last check refuses it. Text without digits or beyond the range of int makes
// stoi throw, which also gives false. The value may already be changed when false is returned.
bool ParseInt(const std::string& text, int& value) {
    if (text.empty())
        return false;
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// Works like ParseInt, and also refuses "inf" and "nan", which stod accepts; a NaN would slip
// through range checks written with < and >=.
bool ParseDouble(const std::string& text, double& value) {
    if (text.empty())
        return false;
    std::size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(value);
}

// Cuts at the first separator only, so "1,2,3" gives "1" and "2,3", and the number parser then
// refuses the second part. Without a separator a and b keep their old contents.
bool Split(const std::string& text, char separator, std::string& a, std::string& b) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

// Lower-cases its own copy of the text, so "A.PNG" ends with ".png"; the suffix itself must be
// given in lower case. The size check keeps the subtraction from wrapping when the text is shorter
// than the suffix.
bool EndsWith(std::string text, const std::string& suffix) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool WriteImage(const std::vector<std::uint8_t>& pixels, int width, int height, const std::string& path) {
    const std::vector<std::uint32_t> palette = G->Palette->Rgb();
    if (EndsWith(path, ".bmp")) {
        PaletteImage image;
        image.width = width;
        image.height = height;
        image.pixels = pixels.data();
        image.stride = static_cast<std::size_t>(width);
        for (std::uint32_t c : palette)
            image.colours.push_back(0xFF000000u | c);
        // Filled up with opaque black to 256 entries, so that each possible pixel byte has a
        // colour.
        image.colours.resize(256, 0xFF000000u);
        std::vector<std::uint8_t> file;
        return EncodeIndexedBmp(image, file) && platform::WriteFileBytes(path, file);
    }
    // The row length is passed because Qt otherwise expects rows aligned to 4 bytes, while these
    // are packed: a width of 305 would come out skewed. QImage uses the buffer without copying it,
    // so the pixels must outlive the image.
    QImage image(pixels.data(), width, height, width, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (std::uint32_t c : palette)
        table.append(0xFF000000u | c);
    while (table.size() < 256)
        table.append(0xFF000000u);
    image.setColorTable(table);
    return image.save(QString::fromStdString(path), "PNG");
}


// The request from the options; an error text when one is wrong, empty when all are right.
std::string ReadRequest(const Arguments& args, RenderRequest& r) {
    std::string a, b;
    if (!args.Has("level") || !ParseInt(args.Value("level"), r.level) || r.level < 0)
        return "--level needs a level number (0 for the first level)";
    if (args.Has("difficulty") &&
        (!ParseInt(args.Value("difficulty"), r.difficulty) || r.difficulty < 0 || r.difficulty > 3))
        return "--difficulty needs 0 (baby) to 3 (hard)";
    if (args.Has("at")) {
        // The order matters: Split fills a and b, then they are parsed, then the ranges are
        // tested. 0 is allowed and 64 is not, as the map is 64 tiles wide and high.
        if (!Split(args.Value("at"), ',', a, b) || !ParseDouble(a, r.atX) || !ParseDouble(b, r.atY) || r.atX < 0 ||
            r.atX >= 64 || r.atY < 0 || r.atY >= 64)
            return "--at needs X,Y in tiles, each from 0 up to 64 (for example 29.5,57.5)";
        r.hasAt = true;
    }
    if (args.Has("angle")) {
        double degrees = 0;
        if (!ParseDouble(args.Value("angle"), degrees))
            return "--angle needs degrees (0 east, 90 north)";
        // Rounds to whole degrees and wraps into 0 to 359. The remainder keeps the sign in C++,
        // hence the added 360: -90 stays -90, becomes 270 and remains 270, while 450 gives 90.
        r.angle = ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360;
        r.hasAngle = true;
    }
    if (args.Has("size") && (!Split(args.Value("size"), 'x', a, b) || !ParseInt(a, r.width) || !ParseInt(b, r.height) ||
                             r.width < 16 || r.width > 4096 || r.height < 2 || r.height > 4096))
        return "--size needs WxH, the width 16 to 4096 and the height 2 to 4096 (for example 304x152)";
    r.out = args.Value("out");
    if (!EndsWith(r.out, ".png") && !EndsWith(r.out, ".bmp"))
        return "--out needs a file name ending in .png or .bmp";
    return {};
}

int Run(const Arguments& args) {
    RenderRequest r;
    if (const std::string error = ReadRequest(args, r); !error.empty())
        return UsageError(args.command(), error);
    if (!ConnectFolder(args, true))
        return kExitNotConnected;
    if (r.level >= G->LevelCount)
        return UsageError(args.command(), "there is no level " + std::to_string(r.level) +
                                              ": the game has levels 0 to " + std::to_string(G->LevelCount - 1));
    const render::ViewLevel view = render::ConnectedLevel(r.level, r.difficulty);
    // A level without a player start can still be drawn when --at supplies the position.
    if (!r.hasAt && !view.hasStart)
        return Fail("level " + std::to_string(r.level) + " has no player start; give --at X,Y");
    render::Viewpoint at;
    // Positions are fixed-point with 65536 units to a tile: 29.5 becomes 1933312. The upper limit
    // of 64 tiles keeps the result well inside 32 bits.
    at.x = r.hasAt ? static_cast<std::int32_t>(std::lround(r.atX * 65536)) : view.startX;
    at.y = r.hasAt ? static_cast<std::int32_t>(std::lround(r.atY * 65536)) : view.startY;
    // An explicit angle wins, then the direction of the player start. The final 0, east, is
    // reached only with --at on a level without a start.
    at.angle = r.hasAngle ? r.angle : (view.hasStart ? view.startAngle : 0);
    const render::ViewPages pages = render::ConnectedPages();
    if (pages.walls.empty())
        return Fail("the game has no wall pages to draw with");
    render::RayCaster caster(r.width, r.height);
    // One byte per pixel, 46208 bytes at 304 by 152. The caster gets only a bare pointer, so this
    // size must match the one it was constructed with.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    caster.Draw(view, pages, at, pixels.data());
    if (!WriteImage(pixels, r.width, r.height, r.out))
        return Fail("cannot write '" + r.out + "'");
    return kExitSuccess;
}

}  // namespace

const Command& RenderCommand() {
    static const Command command{
        "render",
        "GAMEDIR --level N [--difficulty D] [--at X,Y] [--angle DEG] [--size WxH] --out FILE [--user-defined LEVELS "
        "EXT]",
        "Connects to GAMEDIR and draws level N in 3D as the game draws it, without the player's\n"
        "weapon: one frame, written as an 8-bit image in the game's palette, PNG or BMP by the\n"
        "ending of FILE. By default from the player start's cell centre in its direction, at\n"
        "304 by 152 (the game's largest view).\n",
        {UserDefinedOption(), Option("level", "the level, 0 for the first", "N"),
         Option("difficulty", "0 (baby) to 3 (hard): which actors appear (default 2)", "D"),
         Option("at", "the viewpoint in tiles, X to the east, Y to the south", "X,Y"),
         Option("angle", "the view direction in degrees, 0 east, 90 north", "DEG"),
         Option("size", "the image size (default 304x152)", "WxH"), Option("out", "FILE.png or FILE.bmp", "FILE")},
        {"GAMEDIR"},
        Run,
    };
    return command;
}
