// SPDX-License-Identifier: GPL-3.0-or-later
#include "modtree/TmxMap.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>
#include <set>

namespace modtree {

namespace {

// Converts a level between its in-memory planes and the XML of a Tiled map. WriteTmx has TmxText
// declare one tileset for each plane and write a filled cell as that tileset's first gid plus the
// code. ReadTmx hands the file's text to ParseTmx, which collects the first gids and, through
// ReadData, the raw gids of each layer. Only when the whole document has been read does Codes
// subtract the first gids, so tilesets and layers may come in either order. Reading reports
// failure as message text, and an empty string means success.
constexpr int kSide = 64;
// Tiled marks flips and rotations in the top three bits of a gid, so they are tested before the
// tileset lookup; otherwise a flipped cell would look like a huge tile id.
constexpr std::uint32_t kFlipFlags = 0xE0000000u;

// Gives the column first and then the row, both counted from 0: index 200 is 200 % 64 = 8 and 200
// / 64 = 3, hence "(8, 3)".
std::string Cell(int i) {
    std::string text = "(";
    text += std::to_string(i % kSide);
    text += ", ";
    text += std::to_string(i / kSide);
    return text + ")";
}

QString Latin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Turns the layer's gids into codes through the tilesets' first gids.
std::string Codes(const std::vector<std::uint32_t>& gids, const std::map<std::uint32_t, bool>& firstGids,
                  const std::string& layer, Plane& plane) {
    if (gids.size() != static_cast<std::size_t>(kPlaneWords))
        return "the layer '" + layer + "' holds " + std::to_string(gids.size()) + " cells, not 4096";
    for (int i = 0; i < kPlaneWords; ++i) {
        const std::uint32_t gid = gids[static_cast<std::size_t>(i)];
        if (gid & kFlipFlags)
            return "the cell " + Cell(i) + " of the layer '" + layer + "' is flipped or rotated";
        std::uint32_t code = 0;
        if (gid != 0) {
            // upper_bound finds the first tileset that starts after the gid, so the one before it
            // owns the cell. With first gids 1, 65537 and 131073, gid 65542 finds 131073, steps
            // back to 65537 and yields code 5. At begin() there is nothing to step back to.
            auto it = firstGids.upper_bound(gid);
            if (it == firstGids.begin())
                return "the cell " + Cell(i) + " of the layer '" + layer + "' names no tileset";
            code = gid - std::prev(it)->first;
        }
        if (code > 0xFFFF)
            return "the cell " + Cell(i) + " of the layer '" + layer + "' holds the code " + std::to_string(code) +
                   ", above 65535";
        plane[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(code);
    }
    return {};
}

// Expects the reader on the data start tag and on success leaves it at the matching end tag, so
// the caller's loop can go on. Gids are appended uncounted; Codes checks their number.
std::string ReadData(QXmlStreamReader& xml, std::vector<std::uint32_t>& gids) {
    const QString encoding = xml.attributes().value("encoding").toString();
    const QString compression = xml.attributes().value("compression").toString();
    // Without an encoding each cell is a tile child element; one that has no gid attribute
    // converts to 0, the empty cell.
    if (encoding.isEmpty()) {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"tile")
                return "unexpected element <" + xml.name().toString().toStdString() + "> in the layer data";
            gids.push_back(xml.attributes().value("gid").toUInt());
            xml.skipCurrentElement();
        }
        return {};
    }
    const QString text = xml.readElementText();
    if (encoding == u"csv") {
        for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const QString item = part.trimmed();
            if (item.isEmpty())
                continue;
            gids.push_back(item.toUInt(&ok));
            if (!ok)
                return "the layer data holds '" + item.toStdString() + "', which is no tile id";
        }
        return {};
    }
    if (encoding != u"base64")
        return "the layer data encoding '" + encoding.toStdString() + "' is not supported (use CSV or base64)";
    QByteArray bytes = QByteArray::fromBase64(text.trimmed().toLatin1());
    if (compression == u"zlib") {
        // qUncompress expects the unpacked size as four big-endian bytes ahead of the zlib stream,
        // which the map's data does not carry. For 4096 gids of four bytes that is 16384, so the
        // prefix is 00 00 40 00.
        const quint32 size = 4 * kPlaneWords;
        QByteArray sized(4, 0);
        sized[0] = static_cast<char>(size >> 24);
        sized[1] = static_cast<char>(size >> 16);
        sized[2] = static_cast<char>(size >> 8);
        sized[3] = static_cast<char>(size);
        bytes = qUncompress(sized + bytes);
        if (bytes.isEmpty())
            return "the zlib-compressed layer data cannot be expanded";
    } else if (!compression.isEmpty()) {
        return "the layer data compression '" + compression.toStdString() + "' is not supported (use none or zlib)";
    }
    for (qsizetype at = 0; at + 4 <= bytes.size(); at += 4) {
        const auto b = [&](qsizetype k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k]));
        };
        // Gids are stored little-endian: the bytes 06 00 01 00 give 6 + 65536 = 65542. Reading
        // them through unsigned char keeps bytes from 0x80 up from being sign-extended.
        gids.push_back(b(0) | (b(1) << 8) | (b(2) << 16) | (b(3) << 24));
    }
    return {};
}

}  // namespace

std::string TmxText(const TmxLevel& level, const std::array<TmxSheet, 3>& sheets) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement("map");
    xml.writeAttribute("version", "1.8");
    xml.writeAttribute("orientation", "orthogonal");
    xml.writeAttribute("renderorder", "right-down");
    xml.writeAttribute("width", QString::number(kSide));
    xml.writeAttribute("height", QString::number(kSide));
    xml.writeAttribute("tilewidth", QString::number(sheets[0].tileSide));
    xml.writeAttribute("tileheight", QString::number(sheets[0].tileSide));
    xml.writeAttribute("infinite", "0");
    xml.writeAttribute("nextlayerid", "4");
    xml.writeAttribute("nextobjectid", "1");
    xml.writeStartElement("properties");
    xml.writeStartElement("property");
    xml.writeAttribute("name", "name");
    xml.writeAttribute("value", Latin1(level.name));
    xml.writeEndElement();
    // Base64 carries arbitrary bytes through an XML attribute. The property is written even for
    // zero stored bytes, which lets ParseTmx tell an empty stored plane from having none.
    if (level.thirdStored) {
        xml.writeStartElement("property");
        xml.writeAttribute("name", "thirdPlaneStored");
        const QByteArray stored(reinterpret_cast<const char*>(level.thirdStored->data()),
                                static_cast<qsizetype>(level.thirdStored->size()));
        xml.writeAttribute("value", QString::fromLatin1(stored.toBase64()));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    for (int t = 0; t < 3; ++t) {
        const TmxSheet& sheet = sheets[static_cast<std::size_t>(t)];
        // Rounds up so that a partly filled last row counts: 17 tiles in 16 columns give (17 + 15)
        // / 16 = 2 rows. The column count must not be 0.
        const int rows = (sheet.tiles + sheet.columns - 1) / sheet.columns;
        xml.writeStartElement("tileset");
        xml.writeAttribute("firstgid", QString::number(kFirstGid[t]));
        xml.writeAttribute("name", QString::fromStdString(sheet.name));
        xml.writeAttribute("tilewidth", QString::number(sheet.tileSide));
        xml.writeAttribute("tileheight", QString::number(sheet.tileSide));
        xml.writeAttribute("tilecount", QString::number(sheet.tiles));
        xml.writeAttribute("columns", QString::number(sheet.columns));
        xml.writeStartElement("image");
        xml.writeAttribute("source", QString::fromStdString(sheet.image));
        xml.writeAttribute("width", QString::number(sheet.columns * sheet.tileSide));
        xml.writeAttribute("height", QString::number(rows * sheet.tileSide));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    for (int l = 0; l < 3; ++l) {
        xml.writeStartElement("layer");
        xml.writeAttribute("id", QString::number(l + 1));
        xml.writeAttribute("name", kLayerNames[l]);
        xml.writeAttribute("width", QString::number(kSide));
        xml.writeAttribute("height", QString::number(kSide));
        if (l == 2)
            xml.writeAttribute("visible", "0");
        xml.writeStartElement("data");
        xml.writeAttribute("encoding", "csv");
        std::string csv = "\n";
        csv.reserve(8 * kPlaneWords);
        const Plane& plane = level.planes[static_cast<std::size_t>(l)];
        for (int i = 0; i < kPlaneWords; ++i) {
            const std::uint16_t code = plane[static_cast<std::size_t>(i)];
            // Code 5 of the objects plane becomes 65537 + 5 = 65542, while code 0 stays gid 0 in
            // every plane. The highest walls code gives 1 + 65535 = 65536, just below the next
            // first gid, so the ranges of the planes do not overlap.
            csv += std::to_string(code == 0 ? 0 : kFirstGid[l] + code);
            if (i + 1 < kPlaneWords)
                csv += ',';
            if (i % kSide == kSide - 1)
                csv += '\n';
        }
        xml.writeCharacters(QString::fromLatin1(csv.data(), static_cast<qsizetype>(csv.size())));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out.toStdString();
}

bool WriteTmx(const fs::path& path, const TmxLevel& level, const std::array<TmxSheet, 3>& sheets) {
    QFile file(QString::fromStdString(path.string()));
    const std::string text = TmxText(level, sheets);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

std::string ReadTmx(const fs::path& path, TmxLevel& level) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return "cannot be read";
    return ParseTmx(file.readAll().toStdString(), level);
}

// The level is reset only after the map element passes its checks, and a later failure leaves it
// partly filled, so use it only when the result is empty.
std::string ParseTmx(const std::string& text, TmxLevel& level) {
    QXmlStreamReader xml(QByteArray::fromStdString(text));
    if (!xml.readNextStartElement() || xml.name() != u"map")
        return "is no Tiled map (no <map> element)";
    const auto attributes = xml.attributes();
    if (attributes.value("orientation") != u"orthogonal")
        return "is not an orthogonal map";
    if (attributes.value("width").toInt() != kSide || attributes.value("height").toInt() != kSide ||
        attributes.value("infinite").toInt() != 0)
        return "is not a fixed map of 64 by 64 cells";
    level = TmxLevel{};
    std::map<std::uint32_t, bool> firstGids;
    std::map<std::string, std::vector<std::uint32_t>> layers;
    bool named = false;
    while (xml.readNextStartElement()) {
        // Each branch that continues the loop must consume its element up to the end tag, or the
        // loop would stop early or step into children.
        const auto name = xml.name();
        if (name == u"properties") {
            while (xml.readNextStartElement()) {
                const QString key = xml.attributes().value("name").toString();
                QString value = xml.attributes().value("value").toString();
                if (!xml.attributes().hasAttribute("value"))
                    value = xml.readElementText();
                else
                    xml.skipCurrentElement();
                if (key == u"name") {
                    // Tested ahead of toLatin1, which would replace such characters without
                    // notice. Past this test one character is one byte, so the length check below
                    // counts both.
                    for (const QChar c : value)
                        if (c.unicode() > 0xFF)
                            return "has a level name with the character '" + QString(c).toStdString() +
                                   "', which the game cannot store";
                    const QByteArray bytes = value.toLatin1();
                    if (bytes.size() > 16)
                        return "has a level name of " + std::to_string(bytes.size()) + " characters; the game keeps 16";
                    level.name = bytes.toStdString();
                    named = true;
                } else if (key == u"thirdPlaneStored") {
                    const QByteArray bytes = QByteArray::fromBase64(value.toLatin1());
                    level.thirdStored = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
                }
            }
        } else if (name == u"tileset") {
            // The map itself holds firstgid even for an external tileset, so no tileset file is
            // opened. Only the sorted keys matter to Codes; the bool is a filler.
            firstGids[xml.attributes().value("firstgid").toUInt()] = true;
            xml.skipCurrentElement();
        } else if (name == u"layer") {
            const std::string layer = xml.attributes().value("name").toString().toStdString();
            if (layer != kLayerNames[0] && layer != kLayerNames[1] && layer != kLayerNames[2])
                return "has the layer '" + layer + "'; a level has only the layers walls, objects and third";
            if (layers.count(layer))
                return "has two layers named '" + layer + "'";
            std::vector<std::uint32_t>& gids = layers[layer];
            while (xml.readNextStartElement()) {
                if (xml.name() == u"data") {
                    if (std::string error = ReadData(xml, gids); !error.empty())
                        return "layer '" + layer + "': " + error;
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else if (name == u"objectgroup" || name == u"imagelayer" || name == u"group") {
            // Refused instead of skipped like other elements, because this content has no place in
            // the planes and would be lost unnoticed.
            return "has the " + name.toString().toStdString() + " '" +
                   xml.attributes().value("name").toString().toStdString() +
                   "'; a level has only the tile layers walls, objects and third";
        } else {
            xml.skipCurrentElement();
        }
    }
    // The loops end the same way at an end tag and at a parse error. Testing for the error before
    // the missing name and layers makes a truncated file report its real cause.
    if (xml.hasError())
        return "is not well-formed XML (line " + std::to_string(xml.lineNumber()) + ": " +
               xml.errorString().toStdString() + ")";
    if (!named)
        return "has no map property 'name' (the level name)";
    // A tileset without a readable firstgid was entered as 0. Left in, it would catch gids below
    // every real first gid and turn them into codes, where Codes should report that they name no
    // tileset.
    firstGids.erase(0);
    for (int l = 0; l < 3; ++l) {
        auto it = layers.find(kLayerNames[l]);
        if (it == layers.end())
            return "has no layer '" + std::string(kLayerNames[l]) + "'";
        if (std::string error = Codes(it->second, firstGids, kLayerNames[l], level.planes[static_cast<std::size_t>(l)]);
            !error.empty())
            return error;
    }
    return {};
}

}  // namespace modtree
