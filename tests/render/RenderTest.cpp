// SPDX-License-Identifier: GPL-3.0-or-later
// The renderer's geometry on crafted levels with pages of one colour each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "mapeditor/GameFacts.h"
#include "render/RayCaster.h"
#include "render/ViewLevel.h"
#include "resources/EChunk.h"

namespace {

using namespace render;

constexpr int kWallPages = 16;  // walls 1..8, then the eight door pages
constexpr int kFirstDoorPage = kWallPages;
std::uint8_t WallColour(int page) { return static_cast<std::uint8_t>(100 + page); }
std::uint8_t SpriteColour(int sprite) { return static_cast<std::uint8_t>(130 + sprite); }

// Pages of one colour each; sprites are opaque in columns 16..47 only.
struct Pages {
    std::vector<std::unique_ptr<EChunk>> chunks;
    ViewPages view;
    Pages() {
        for (int p = 0; p < kWallPages + 8; ++p) {
            view.walls.push_back(Make(WallColour(p), 0, 63));
        }
        for (int s = 0; s < 64; ++s)
            view.sprites.push_back(Make(SpriteColour(s), 16, 47));
        view.firstDoorPage = kFirstDoorPage;
    }
    const EChunk* Make(std::uint8_t colour, int first, int last) {
        auto c = std::make_unique<EChunk>();
        c->isEmpty = false;
        c->firstColumn = static_cast<std::uint16_t>(first);
        c->lastColumn = static_cast<std::uint16_t>(last);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                c->Pixels()[static_cast<std::size_t>(y * 64 + x)] = x >= first && x <= last ? colour : kTransparent;
        chunks.push_back(std::move(c));
        return chunks.back().get();
    }
};

// A 64 by 64 level of floor inside a border of wall 1; codes set cell by cell.
struct Map {
    int codes[64][64] = {};
    unsigned int objects[64][64] = {};
    Map() {
        for (int i = 0; i < 64; ++i)
            codes[i][0] = codes[i][63] = codes[0][i] = codes[63][i] = 1;
    }
    ViewLevel Build(int difficulty = 3) const {
        return BuildViewLevel(
            [&](int x, int y, int& code, unsigned int& object) {
                code = codes[x][y] ? codes[x][y] : 108;
                object = objects[x][y];
            },
            FactsFor("WL1", 10), 0, difficulty, false);
    }
};

struct Frame {
    int width, height;
    RayCaster caster;
    std::vector<std::uint8_t> pixels;
    Frame(int w, int h) : width(w), height(h), caster(w, h), pixels(static_cast<std::size_t>(w * h)) {}
    void Draw(const ViewLevel& level, const Pages& pages, double x, double y, int angle) {
        caster.Draw(level, pages.view,
                    {static_cast<std::int32_t>(x * 65536), static_cast<std::int32_t>(y * 65536), angle}, pixels.data());
    }
    std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    // How many pixels of column x have `colour`.
    int Count(int x, std::uint8_t colour) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            n += At(x, y) == colour;
        return n;
    }
    std::set<std::uint8_t> Colours(int x) const {
        std::set<std::uint8_t> s;
        for (int y = 0; y < height; ++y)
            s.insert(At(x, y));
        return s;
    }
};

// The rows a wall at `distance` tiles east of a viewer facing east covers, from the game's
// projection facts alone: the focal point 0x5700 behind the viewer, the cosine of 0 degrees
// stored as 0xFFFF / 0x10000, scale = (width / 2) * 0xAF00 / 0x8000, height number =
// 0x10000 * scale / 64, a scaler every two pixels (every sixth above the view's half height).
// Sprites are drawn `forward` nearer than their centre (the game's fudge against walls).
int ExpectedRows(double distance, int width, int height, long forward = 0) {
    const int half = width / 2;  // in whole numbers, as the game
    const long scale = static_cast<long>(half * 44800.0 / 32768);
    const long numerator = 65536 * scale / 64;
    const long behind = 0x5700L * 0xFFFF / 0x10000;
    const long nx = (std::lround(distance * 65536) + behind) * 0xFFFF / 0x10000 - forward;
    const long value = numerator / (nx >> 8);
    const long maxScale = static_cast<long>(width * 1.5) / 2 - 1;
    long index = std::min(value >> 3, maxScale);
    if (index > height / 2)
        index = height / 2 + 3 * ((index - height / 2) / 3);
    return static_cast<int>(std::min<long>(2 * index, height));
}

TEST(RenderGeometry, AWallCoversTheRowsOfItsDistance) {
    const Pages pages;
    const struct { int width, height; } sizes[] = {{304, 152}, {640, 400}, {160, 80}};
    for (const auto& size : sizes)
        for (int d = 1; d <= 10; ++d) {
            Map map;
            map.codes[10 + d][32] = 2;  // wall 2, its west face d cells east of the viewer's cell
            Frame frame(size.width, size.height);
            frame.Draw(map.Build(), pages, 10.5, 32.5, 0);
            const int expected = ExpectedRows(d - 0.5, size.width, size.height);
            for (int x : {size.width / 2 - 1, size.width / 2}) {
                // Facing east the ray meets the vertical face: the dark page, 2 * (2 - 1) + 1.
                EXPECT_NEAR(frame.Count(x, WallColour(3)), expected, 0)
                    << size.width << "x" << size.height << " at distance " << d << ", column " << x;
            }
        }
}

TEST(RenderGeometry, LightAndDarkPagesFollowTheSideTheRayMeets) {
    const Pages pages;
    Map map;
    // A wall of code 3 across the north and the east of a room: facing north-east the left of
    // the view meets the north wall's south face (light page 4), the right the east wall's west
    // face (dark page 5), each in one run.
    for (int i = 20; i <= 40; ++i)
        map.codes[i][20] = map.codes[40][i] = 3;
    Frame frame(304, 152);
    frame.Draw(map.Build(), pages, 30.5, 30.5, 45);
    std::vector<int> pageOf;
    for (int x = 0; x < 304; ++x) {
        const std::uint8_t mid = frame.At(x, 76);
        ASSERT_TRUE(mid == WallColour(4) || mid == WallColour(5)) << "column " << x << " shows " << int(mid);
        pageOf.push_back(mid == WallColour(4) ? 4 : 5);
    }
    EXPECT_EQ(pageOf.front(), 4);
    EXPECT_EQ(pageOf.back(), 5);
    EXPECT_TRUE(std::is_sorted(pageOf.begin(), pageOf.end())) << "the faces alternate more than once";
    // Turned to face north, the whole view is the light face; east, the dark one.
    frame.Draw(map.Build(), pages, 30.5, 30.5, 90);
    EXPECT_EQ(frame.At(152, 76), WallColour(4));
    frame.Draw(map.Build(), pages, 30.5, 30.5, 0);
    EXPECT_EQ(frame.At(152, 76), WallColour(5));
}

TEST(RenderGeometry, ADoorShowsItsPageAtTheMiddleOfItsCell) {
    const Pages pages;
    Map map;
    // A vertical door (code 90, page 1 of the door pages) in a north-south wall of code 2, five
    // cells east of the viewer; behind it, far off, the border.
    for (int y = 1; y < 63; ++y)
        map.codes[15][y] = 2;
    map.codes[15][32] = 90;
    ViewLevel level = map.Build();
    Frame frame(640, 400);
    frame.Draw(level, pages, 10.5, 32.5, 0);
    const std::uint8_t doorColour = WallColour(kFirstDoorPage + 1);
    EXPECT_EQ(frame.Count(319, doorColour), ExpectedRows(5.0, 640, 400));  // the plane x = 15.5
    EXPECT_EQ(frame.Count(320, doorColour), ExpectedRows(5.0, 640, 400));
    // Beside the door, the wall's face at x = 15 is nearer and its page dark (vertical).
    EXPECT_EQ(frame.At(0, 200), WallColour(3));

    // Fully open, the middle columns see the border (code 1, dark page) through the doorway.
    level.DoorAt(15, 32)->position = 0xFFFF;
    frame.Draw(level, pages, 10.5, 32.5, 0);
    EXPECT_EQ(frame.Count(320, doorColour), 0);
    EXPECT_EQ(frame.Count(320, WallColour(1)), ExpectedRows(52.5, 640, 400));
    // Half open: the northern half of the doorway (the view's left, facing east) is free, the
    // door fills the southern half.
    level.DoorAt(15, 32)->position = 0x8000;
    frame.Draw(level, pages, 10.5, 32.5, 0);
    EXPECT_EQ(frame.At(300, 200), WallColour(1));
    EXPECT_EQ(frame.At(340, 200), doorColour);
}

TEST(RenderGeometry, TheWallsBesideAnOpenDoorShowTheDoorFrame) {
    const Pages pages;
    Map map;
    // A horizontal door (code 91) between walls of code 2 to its west and east; looking north
    // through the open doorway from just south of it, the walls' faces towards the door cell
    // are vertical faces and show the frame page 3 of the door pages.
    for (int x = 1; x < 63; ++x)
        map.codes[x][20] = 2;
    map.codes[32][20] = 91;
    ViewLevel level = map.Build();
    level.DoorAt(32, 20)->position = 0xFFFF;
    Frame frame(304, 152);
    frame.Draw(level, pages, 32.5, 21.2, 90);
    const auto left = frame.Colours(10), right = frame.Colours(293);
    EXPECT_TRUE(left.count(WallColour(kFirstDoorPage + 3))) << "west side";
    EXPECT_TRUE(right.count(WallColour(kFirstDoorPage + 3))) << "east side";
    EXPECT_FALSE(left.count(WallColour(3)));  // not the wall's own dark page
}

TEST(RenderSprites, ASpriteInFrontOfAWallIsDrawnOverItOneBehindIsHidden) {
    const Pages pages;
    const int lamp = 26;  // static "Floor lamp", sprite 5
    // A wall across the view behind the lamp: the lamp covers it in the middle.
    {
        Map map;
        for (int y = 1; y < 63; ++y)
            map.codes[20][y] = 2;
        map.objects[16][32] = lamp;
        Frame frame(304, 152);
        frame.Draw(map.Build(), pages, 10.5, 32.5, 0);
        EXPECT_EQ(frame.At(152, 76), SpriteColour(5));
        EXPECT_EQ(frame.At(0, 76), WallColour(3));
    }
    // A wall in front of the lamp's tile: no ray reaches the tile, nothing is drawn.
    {
        Map map;
        for (int y = 1; y < 63; ++y)
            map.codes[14][y] = 2;
        map.objects[16][32] = lamp;
        Frame frame(304, 152);
        frame.Draw(map.Build(), pages, 10.5, 32.5, 0);
        EXPECT_EQ(frame.Count(152, SpriteColour(5)), 0);
    }
    // A wall ending beside the line of sight hides the part of the lamp behind it, column by
    // column: with the wall, the lamp keeps only columns it had without it, loses some, and
    // each lost column shows the wall.
    Map open, walled;
    open.objects[18][33] = walled.objects[18][33] = lamp;
    for (int y = 1; y <= 32; ++y)
        walled.codes[14][y] = 2;
    Frame without(304, 152), with(304, 152);
    without.Draw(open.Build(), pages, 10.5, 32.5, 0);
    with.Draw(walled.Build(), pages, 10.5, 32.5, 0);
    int kept = 0, lost = 0;
    for (int x = 0; x < 304; ++x) {
        const bool before = without.Count(x, SpriteColour(5)) > 0, after = with.Count(x, SpriteColour(5)) > 0;
        EXPECT_FALSE(after && !before) << "column " << x;
        if (before && after)
            ++kept;
        if (before && !after) {
            ++lost;
            EXPECT_EQ(with.At(x, 76), WallColour(3)) << "column " << x;
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(lost, 0);
}

TEST(RenderSprites, AnActorShowsTheFrameOfItsFacingAndSpawnsByDifficulty) {
    const Pages pages;
    // Guards stand on codes 108 (east), 109 (north), 110 (west), 111 (south); their standing
    // frames are sprites 50..57, frame 0 facing the viewer, then turning in eighths.
    const struct {
        unsigned int code;
        int frame;
    } cases[] = {{110, 0}, {108, 4}, {109, 2}, {111, 6}};
    for (const auto& c : cases) {
        Map map;
        map.objects[16][32] = c.code;
        Frame frame(304, 152);
        frame.Draw(map.Build(), pages, 10.5, 32.5, 0);
        EXPECT_GT(frame.Count(152, SpriteColour(50 + c.frame)), 0) << "code " << c.code;
    }
    // A level 3 guard (code 146) appears from difficulty 2, a level 4 one (182) at 3 only.
    for (int difficulty = 0; difficulty <= 3; ++difficulty) {
        Map map;
        map.objects[16][31] = 146;
        map.objects[16][33] = 182;
        const ViewLevel level = map.Build(difficulty);
        EXPECT_EQ(level.actors.size(), static_cast<std::size_t>((difficulty >= 2) + (difficulty >= 3))) << difficulty;
    }
}

TEST(RenderSprites, ASpriteIsScaledByItsDistanceLessTheGamesFudge) {
    const Pages pages;
    // A static object counts 0x2000 nearer than its cell's centre, an actor 0x4000.
    const struct {
        unsigned int code;
        int sprite;
        long forward;
    } cases[] = {{26, 5, 0x2000}, {110, 50, 0x4000}};
    for (const auto& c : cases)
        for (int d : {2, 4, 7}) {
            Map map;
            map.objects[10 + d][32] = c.code;
            Frame frame(640, 400);
            frame.Draw(map.Build(), pages, 10.5, 32.5, 0);
            EXPECT_EQ(frame.Count(320, SpriteColour(c.sprite)), ExpectedRows(d, 640, 400, c.forward))
                << "code " << c.code << " at distance " << d;
        }
}

TEST(RenderSprites, TheNearerOfTwoSpritesIsDrawnOverTheFarther) {
    const Pages pages;
    Map map;
    map.objects[14][32] = 26;  // sprite 5, near
    map.objects[18][32] = 24;  // sprite 3, far: larger on screen only if drawn last by mistake
    Frame frame(304, 152);
    frame.Draw(map.Build(), pages, 10.5, 32.5, 0);
    EXPECT_GT(frame.Count(152, SpriteColour(5)), 0);
    EXPECT_EQ(frame.Count(152, SpriteColour(3)), 0);
}

TEST(RenderLevel, ThePlayerStartAndTheCeilingComeFromTheLevel) {
    Map map;
    map.objects[5][7] = 21;  // start facing south
    const ViewLevel level = BuildViewLevel(
        [&](int x, int y, int& code, unsigned int& object) {
            code = map.codes[x][y] ? map.codes[x][y] : 108;
            object = map.objects[x][y];
        },
        FactsFor("WL6", 60), 9, 2, false);
    ASSERT_TRUE(level.hasStart);
    EXPECT_EQ(level.startX, 5 * 65536 + 32768);
    EXPECT_EQ(level.startY, 7 * 65536 + 32768);
    EXPECT_EQ(level.startAngle, 270);
    const Pages pages;
    Frame frame(304, 152);
    frame.caster.Draw(level, pages.view, {level.startX, level.startY, level.startAngle}, frame.pixels.data());
    // Level 10 of the first episode has its own ceiling; the floor is the same everywhere.
    EXPECT_EQ(frame.At(0, 0), 0xbf);
    EXPECT_EQ(frame.At(0, 151), kFloorColour);
}

}  // namespace
