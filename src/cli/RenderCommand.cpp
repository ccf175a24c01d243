// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/RenderCommand.h"

#include <QImage>
#include <QString>
#include <cmath>
#include <iostream>

#include "formats/BmpFile.h"
#include "lifecycle/Globals.h"
#include "platform/GameFile.h"
#include "render/ConnectedView.h"

namespace {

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

bool Split(const std::string& text, char separator, std::string& a, std::string& b) {
    const std::size_t at = text.find(separator);
    if (at == std::string::npos)
        return false;
    a = text.substr(0, at);
    b = text.substr(at + 1);
    return true;
}

bool EndsWith(std::string text, const std::string& suffix) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int Fail(const std::string& message) {
    std::cerr << "quorvik-cli: " << message << "\n";
    return 1;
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
        image.colours.resize(256, 0xFF000000u);
        std::vector<std::uint8_t> file;
        return EncodeIndexedBmp(image, file) && platform::WriteFileBytes(path, file);
    }
    QImage image(pixels.data(), width, height, width, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (std::uint32_t c : palette)
        table.append(0xFF000000u | c);
    while (table.size() < 256)
        table.append(0xFF000000u);
    image.setColorTable(table);
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace

std::optional<std::string> ParseRenderOption(const std::vector<std::string>& args, std::size_t& i, RenderRequest& r) {
    const std::string& name = args[i];
    if (name != "--difficulty" && name != "--at" && name != "--angle" && name != "--size" && name != "--out")
        return std::nullopt;
    if (i + 1 >= args.size())
        return name + " needs a value";
    const std::string& value = args[++i];
    std::string a, b;
    if (name == "--difficulty") {
        if (!ParseInt(value, r.difficulty) || r.difficulty < 0 || r.difficulty > 3)
            return std::string("--difficulty needs 0 (baby) to 3 (hard)");
    } else if (name == "--at") {
        if (!Split(value, ',', a, b) || !ParseDouble(a, r.atX) || !ParseDouble(b, r.atY) || r.atX < 0 || r.atX >= 64 ||
            r.atY < 0 || r.atY >= 64)
            return std::string("--at needs X,Y in tiles, each from 0 up to 64 (for example 29.5,57.5)");
        r.hasAt = true;
    } else if (name == "--angle") {
        double degrees = 0;
        if (!ParseDouble(value, degrees))
            return std::string("--angle needs degrees (0 east, 90 north)");
        r.angle = ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360;
        r.hasAngle = true;
    } else if (name == "--size") {
        if (!Split(value, 'x', a, b) || !ParseInt(a, r.width) || !ParseInt(b, r.height) || r.width < 16 ||
            r.width > 4096 || r.height < 2 || r.height > 4096)
            return std::string("--size needs WxH, each from 16 and 2 up to 4096 (for example 304x152)");
    } else {
        if (!EndsWith(value, ".png") && !EndsWith(value, ".bmp"))
            return std::string("--out needs a file name ending in .png or .bmp");
        r.out = value;
    }
    return std::string();
}

int RunRender(int level, const RenderRequest& r) {
    if (level < 0 || level >= G->LevelCount)
        return Fail("there is no level " + std::to_string(level) + ": the game has levels 0 to " +
                    std::to_string(G->LevelCount - 1));
    const render::ViewLevel view = render::ConnectedLevel(level, r.difficulty);
    if (!r.hasAt && !view.hasStart)
        return Fail("level " + std::to_string(level) + " has no player start; give --at X,Y");
    render::Viewpoint at;
    at.x = r.hasAt ? static_cast<std::int32_t>(std::lround(r.atX * 65536)) : view.startX;
    at.y = r.hasAt ? static_cast<std::int32_t>(std::lround(r.atY * 65536)) : view.startY;
    at.angle = r.hasAngle ? r.angle : (view.hasStart ? view.startAngle : 0);
    const render::ViewPages pages = render::ConnectedPages();
    if (pages.walls.empty())
        return Fail("the game has no wall pages to draw with");
    render::RayCaster caster(r.width, r.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height));
    caster.Draw(view, pages, at, pixels.data());
    if (!WriteImage(pixels, r.width, r.height, r.out))
        return Fail("cannot write '" + r.out + "'");
    return 0;
}
