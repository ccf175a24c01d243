// SPDX-License-Identifier: GPL-3.0-or-later
// Levels as Tiled maps: every code survives, and maps a level cannot be are refused by reason.
#include <gtest/gtest.h>

#include <QByteArray>

#include "modtree/TmxMap.h"

namespace {

using modtree::ParseTmx;
using modtree::TmxLevel;
using modtree::TmxSheet;
using modtree::TmxText;

const std::array<TmxSheet, 3> kSheets{{{"walls", "tilesets/walls.png", 16, 256, 64},
                                       {"objects", "tilesets/objects.png", 16, 256, 64},
                                       {"third", "tilesets/third.png", 16, 1, 64}}};

TEST(TmxMap, EveryCodeOfEveryPlaneRoundTrips) {
    TmxLevel level;
    // Two bytes above 0x7F, which are not valid UTF-8 as they stand. The name must still come back
    // byte for byte from the XML text.
    level.name = "Caf\xE9 \xFF";
    for (int i = 0; i < kPlaneWords; ++i) {
        // The products run past 65535 and wrap in the cast: cell 3856 gives 65552, stored as 16.
        // The three planes get different patterns, so planes swapped on the way would be noticed.
        level.planes[0][static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i * 17);
        level.planes[1][static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(65535 - i * 13);
        level.planes[2][static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i % 3 == 0 ? 0 : 40000 + i);
    }
    level.planes[0][0] = 0;
    level.planes[1][1] = 65535;
    level.thirdStored = std::vector<std::uint8_t>{1, 2, 3, 250};
    TmxLevel back;
    // ParseTmx returns the reason for a refusal, so an empty string means that the map was
    // accepted.
    ASSERT_EQ(ParseTmx(TmxText(level, kSheets), back), "");
    EXPECT_EQ(back.name, level.name);
    EXPECT_EQ(back.planes, level.planes);
    EXPECT_EQ(back.thirdStored, level.thirdStored);

    // The stored third plane has three states: some bytes, no bytes and absent. The same back is
    // parsed into each time and still holds the previous state, so ParseTmx must overwrite it, and
    // in the last case reset it.
    level.thirdStored = std::vector<std::uint8_t>{};
    ASSERT_EQ(ParseTmx(TmxText(level, kSheets), back), "");
    ASSERT_TRUE(back.thirdStored.has_value()) << "a stored third plane of no bytes is kept as such";
    EXPECT_TRUE(back.thirdStored->empty());
    level.thirdStored.reset();
    ASSERT_EQ(ParseTmx(TmxText(level, kSheets), back), "");
    EXPECT_FALSE(back.thirdStored.has_value());
}

// A map of 64 x 64 cells whose walls layer holds `walls` data and whose tilesets start at
// `firstGids`, as another program may write it.
std::string Map(const std::string& wallsData,
                const std::string& firstGids =
                    "<tileset firstgid=\"1\"/>"
                    "<tileset firstgid=\"300\"/>",
                const std::string& extra = "") {
    std::string zeros = "<data encoding=\"csv\">" + std::string(4095 * 2, ',') + "</data>";
    zeros = "<data encoding=\"csv\">";
    // Writes 4096 zeros with commas between them and none at the end, one value for each cell of
    // the layer.
    for (int i = 0; i < 4096; ++i)
        zeros += i ? ",0" : "0";
    zeros += "</data>";
    return "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"64\" height=\"64\" infinite=\"0\">"
           "<properties><property name=\"name\" value=\"Level\"/></properties>" +
           firstGids + "<layer name=\"walls\">" + wallsData + "</layer><layer name=\"objects\">" + zeros +
           "</layer><layer name=\"third\">" + zeros + "</layer>" + extra + "</map>";
}

// Puts the tile number under test in cell (0, 0) and leaves the other 4095 cells at 0, the number
// of an empty cell.
std::string Csv(std::uint32_t first) {
    std::string csv = "<data encoding=\"csv\">" + std::to_string(first);
    for (int i = 1; i < 4096; ++i)
        csv += ",0";
    return csv + "</data>";
}

std::string Base64(std::uint32_t first, bool zlib) {
    QByteArray raw(4 * 4096, 0);
    // Each cell takes four bytes, low byte first: 307 is stored as 0x33 0x01 0x00 0x00. The other
    // cells stay zero.
    for (int k = 0; k < 4; ++k)
        raw[k] = static_cast<char>(first >> (8 * k));
    // qCompress puts a length of four bytes before the zlib stream. That is Qt's own addition and
    // not part of the format, so it is cut off.
    const QByteArray body = zlib ? qCompress(raw).mid(4) : raw;
    return std::string("<data encoding=\"base64\"") + (zlib ? " compression=\"zlib\"" : "") + ">" +
           body.toBase64().toStdString() + "</data>";
}

TEST(TmxMap, ReadsTheDataFormsAndTilesetsOfOtherWriters) {
    // The code is the tile number minus the firstgid of the tileset it falls in. With tilesets at
    // 1 and 300, 310 gives 310 - 300 = 10 and 42 gives 42 - 1 = 41. The number 0 belongs to no
    // tileset and gives code 0.
    const struct {
        const char* name;
        std::string walls;
        int code;
    } cases[] = {
        {"csv, second tileset", Csv(310), 10},
        {"csv, first tileset", Csv(42), 41},
        {"base64", Base64(300 + 7, false), 7},
        {"base64 zlib", Base64(5, true), 4},
        {"empty cell", Csv(0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TmxLevel level;
        ASSERT_EQ(ParseTmx(Map(c.walls), level), "");
        EXPECT_EQ(level.planes[0][0], c.code);
        EXPECT_EQ(level.name, "Level");
    }
}

TEST(TmxMap, RefusesMapsThatCannotBeALevel) {
    // The flipped tile is 2 with the top bit set, which Tiled uses as a flip flag. The large code
    // is given a single tileset at 1, so 70000 becomes 69999; with the default second tileset at
    // 300 it would be 69700 and the expected reason would not match.
    const struct {
        const char* name;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"unknown layer", Map(Csv(1), "<tileset firstgid=\"1\"/>", "<layer name=\"extra\"/>"), "has the layer 'extra'"},
        {"object layer", Map(Csv(1), "<tileset firstgid=\"1\"/>", "<objectgroup name=\"things\"/>"),
         "objectgroup 'things'"},
        {"flipped tile", Map(Csv(0x80000002u)), "is flipped or rotated"},
        {"code above 65535", Map(Csv(70000), "<tileset firstgid=\"1\"/>"), "holds the code 69999, above 65535"},
        {"short layer", Map("<data encoding=\"csv\">1,2,3</data>"), "holds 3 cells, not 4096"},
        {"gzip", Map("<data encoding=\"base64\" compression=\"gzip\">AAAA</data>"),
         "compression 'gzip' is not supported"},
        {"not 64 x 64", "<map orientation=\"orthogonal\" width=\"32\" height=\"64\"/>",
         "is not a fixed map of 64 by 64"},
        {"isometric", "<map orientation=\"isometric\" width=\"64\" height=\"64\"/>", "is not an orthogonal map"},
        {"no map", "<tileset/>", "is no Tiled map"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TmxLevel level;
        const std::string error = ParseTmx(c.xml, level);
        // Only the telling part of the reason is searched for. An accepted map returns an empty
        // string, in which nothing is found, so that fails here too.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(TmxMap, RefusesNamesTheGameCannotStore) {
    const std::string map = Map(Csv(1));
    // The first name is refused for its length, 19 characters against 16. The second has only six
    // characters, so its refusal can come only from the euro sign, which takes three bytes in
    // UTF-8.
    for (const auto& [name, reason] :
         std::vector<std::pair<std::string, std::string>>{{"A name of seventeen",
                                                           "has a level name of 19 characters; the game keeps 16"},
                                                          {"Euro \xE2\x82\xAC", "the character '\xE2\x82\xAC'"}}) {
        std::string xml = map;
        // 13 is the length of the text being replaced, value="Level" with its quotes.
        xml.replace(xml.find("value=\"Level\""), 13, "value=\"" + name + "\"");
        TmxLevel level;
        const std::string error = ParseTmx(xml, level);
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

}  // namespace
