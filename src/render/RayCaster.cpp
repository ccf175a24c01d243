// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RayCaster.h"

#include <algorithm>
#include <cstring>

#include "resources/EChunk.h"

// The wall refresh follows the published Wolfenstein 3D source: WL_DR_A.ASM (AsmRefresh, the
// ray through each column stepping from grid line to grid line, doors at the middle of their
// tile), WL_DRAW.C (HitVertWall and its kin: texture column, door frame pages, the heights a
// post shares; TransformTile, TransformActor, CalcRotate, DrawScaleds; WallRefresh's focal
// point behind the player) and WL_SCALE.C (the compiled scalers' rows, ScaleShape's clipping
// against the walls).

namespace render {

namespace {

// Renders one frame of the 3D view into a buffer of one byte per pixel. Draw places the focal
// point, paints ceiling and floor, casts one ray per column and finally draws the sprites. The
// casting leaves two results behind: wallHeight_, the wall height of each column, and seen_, the
// tiles that rays passed through. Sprites are chosen by seen_ and clipped against wallHeight_, so
// the walls must be finished first. Columns must be cast from left to right, because the Frame
// carries the current wall post from one column to the next.
constexpr std::int32_t kObjectSize = 0x2000;  // TransformTile's fudge of a static forward
constexpr std::int32_t kActorSize = 0x4000;   // TransformActor's
constexpr int kMaxVisible = 50;
// PageOf turns this into a null page, which DrawWallColumn paints in colour 0.
constexpr int kNoPage = -1;

// a (two's complement, possibly negative) times a 16-bit fraction, rounded toward zero.
std::int32_t MulFraction(std::int32_t a, std::uint16_t fraction) {
    // Works on the magnitude so that the shift rounds toward zero: -3 times 0x8000 gives -1, where
    // shifting the negative product would give -2. The unsigned subtraction also copes with the
    // most negative value, whose negation does not fit in an int32.
    const std::uint32_t m = a < 0 ? 0u - static_cast<std::uint32_t>(a) : static_cast<std::uint32_t>(a);
    const auto p = static_cast<std::uint32_t>((std::uint64_t{m} * fraction) >> 16);
    return static_cast<std::int32_t>(a < 0 ? 0u - p : p);
}

bool Inside(int x, int y) { return x >= 0 && x < 64 && y >= 0 && y < 64; }

// Null for an index out of range, and also for a gap within the list; callers have to handle null
// either way.
const EChunk* PageOf(const std::vector<const EChunk*>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

}  // namespace

// What the steps of one Draw call share. It refers to the caller's level and pages, so it must not
// outlive that call.
struct RayCaster::Frame {
    const ViewLevel& level;
    const ViewPages& pages;
    std::uint8_t* out;
    int width, height;
    int viewAngle, midAngle;
    std::uint32_t viewSin, viewCos;
    // The focal point behind the player, not the player's own position; rays start here and
    // distances are measured from here.
    std::int32_t viewX, viewY;
    int focalTx, focalTy;
    // Distance from the focal point to the next grid line toward higher (Up) or lower (Down)
    // coordinates, as a 16-bit fraction of a tile.
    std::uint16_t xPartialUp, xPartialDown, yPartialUp, yPartialDown;
    // The post being drawn: what the next column is compared with to share its height.
    int lastSide = -1, lastIntercept = 0, lastTileHit = -1, postTexel = -1, postPage = kNoPage;
};

// `out` must have room for Width() times Height() bytes, stored row by row.
void RayCaster::Draw(const ViewLevel& level, const ViewPages& pages, Viewpoint at, std::uint8_t* out) {
    const int w = projection_.Width(), h = projection_.Height();
    wallHeight_.assign(static_cast<std::size_t>(w), 0);
    // Tiles seen in the previous frame would otherwise still let their sprites through.
    seen_.fill(0);
    // The remainder of a negative number is negative in C++, hence the second step: -90 becomes
    // 270.
    const int angle = ((at.angle % kAngles) + kAngles) % kAngles;
    // The values follow the order of Frame's fields. The zeros are placeholders filled in below,
    // and the post fields keep their defaults, which match no wall, so the first column starts a
    // new post.
    Frame f{level, pages, out, w, h, angle, angle * (kFineAngles / kAngles), Sin(angle), Cos(angle), 0, 0,
            0,     0,     0,   0, 0, 0};
    // Steps back from the player by kFocalLength, about a third of a tile, against the view
    // direction. The signs differ because y grows southwards while angles turn from east to north.
    f.viewX = at.x - FixedByFrac(kFocalLength, f.viewCos);
    f.viewY = at.y + FixedByFrac(kFocalLength, f.viewSin);
    f.focalTx = f.viewX >> 16;
    f.focalTy = f.viewY >> 16;
    // With viewX at 0x24000 the focal tile is 2, the part below is 0x4000 and the part above
    // 0xC000.
    f.xPartialDown = static_cast<std::uint16_t>(f.viewX & 0xFFFF);
    f.xPartialUp = static_cast<std::uint16_t>(kTileGlobal - f.xPartialDown);
    f.yPartialDown = static_cast<std::uint16_t>(f.viewY & 0xFFFF);
    f.yPartialUp = static_cast<std::uint16_t>(kTileGlobal - f.yPartialDown);

    // VGAClearScreen: the ceiling over the top half, the floor below.
    const std::size_t half = static_cast<std::size_t>(w) * static_cast<std::size_t>(h / 2);
    // With an odd height the middle row goes to the floor: 5 rows split into 2 and 3.
    std::memset(out, level.ceiling, half);
    std::memset(out + half, level.floor, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) - half);
    for (int x = 0; x < w; ++x)
        CastColumn(f, x);
    DrawSprites(f);
}

void RayCaster::CastColumn(Frame& f, int pixx) {
    // Fine angles are tenths of a degree. The sum is brought back into 0 to 3599, so a view angle
    // of 0 with an offset of -5 gives 3595.
    int a = f.midAngle + projection_.PixelAngle(pixx);
    if (a < 0)
        a += kFineAngles;
    if (a >= kFineAngles)
        a -= kFineAngles;
    const auto& tangent = FineTangent();
    auto tan = [&](int i) { return tangent[static_cast<std::size_t>(i)]; };
    int xTileStep, yTileStep;
    std::int32_t xStep, yStep;
    std::uint16_t xPartial, yPartial;
    // One branch per quadrant, anticlockwise from east. xStep is the change in x per tile of y,
    // yStep the change in y per tile of x. The tangent table covers a single quadrant, so it is
    // read forwards for one step and backwards for the other: a = 450 uses entry 449 for xStep and
    // entry 450 for yStep.
    if (a < 900) {
        xTileStep = 1, yTileStep = -1, xStep = tan(899 - a), yStep = -tan(a);
        xPartial = f.xPartialUp, yPartial = f.yPartialDown;
    } else if (a < 1800) {
        xTileStep = -1, yTileStep = -1, xStep = -tan(a - 900), yStep = -tan(1799 - a);
        xPartial = f.xPartialDown, yPartial = f.yPartialDown;
    } else if (a < 2700) {
        xTileStep = -1, yTileStep = 1, xStep = -tan(2699 - a), yStep = tan(a - 1800);
        xPartial = f.xPartialDown, yPartial = f.yPartialUp;
    } else {
        xTileStep = 1, yTileStep = 1, xStep = tan(a - 2700), yStep = tan(3599 - a);
        xPartial = f.xPartialUp, yPartial = f.yPartialUp;
    }
    // The first crossings: yIntercept is the ray's y on the next vertical grid line, xIntercept
    // its x on the next horizontal one. The first stretch is only part of a tile, so the step is
    // scaled by that part.
    std::int32_t yIntercept = f.viewY + MulFraction(yStep, xPartial);
    std::int32_t xIntercept = f.viewX + MulFraction(xStep, yPartial);
    // The column and row entered on crossing those lines, not the lines themselves. Going west
    // from tile 5, xTile is 4 while the line lies at x = 5.
    int xTile = f.focalTx + xTileStep, yTile = f.focalTy + yTileStep;
    const ViewLevel& level = f.level;

    // Which grid line the ray meets next, the vertical (x = xTile) or the horizontal one.
    bool vertical = true, skipCompare = false;
    int tileHit = 0, side = 0, texel = 0;  // side 1 vertical wall, 0 horizontal, 2 door
    int doorPage = kNoPage;
    bool solidEdge = false;
    for (;;) {
        if (vertical) {
            const int yIntTile = yIntercept >> 16;
            // If the ray has already reached the next row by the time it meets this vertical line,
            // the horizontal line comes first. skipCompare makes the other branch act on the
            // switch without testing again; at a corner both tests can hold, and the two branches
            // would otherwise hand over to each other forever.
            if (!skipCompare && (yTileStep == -1 ? yIntTile <= yTile : yIntTile >= yTile)) {
                vertical = false, skipCompare = true;
                continue;
            }
            skipCompare = false;
            // The ray has left the 64 by 64 map. It ends here, before Tile is asked about a cell
            // that does not exist.
            if (!Inside(xTile, yIntTile)) {
                solidEdge = true;
                xIntercept = xTile << 16;
                side = 1;
                break;
            }
            const std::uint8_t t = level.Tile(xTile, yIntTile);
            if (t) {
                if (t & kDoorTile) {
                    // A door stands in the middle of its tile, half a step beyond the grid line.
                    const std::int32_t mid = yIntercept + (yStep >> 1);
                    const std::size_t n = t & 0x7F;
                    // The ray hits the door only if it is still in the same tile at the middle and
                    // meets the part not slid away. With position 0x8000, a fraction of 0x9000
                    // hits at texture column 4, while 0x4000 passes through the opening and the
                    // ray goes on.
                    if ((mid >> 16) == yIntTile && n < level.doors.size() &&
                        static_cast<std::uint16_t>(mid & 0xFFFF) >= level.doors[n].position) {
                        yIntercept = mid;
                        xIntercept = (xTile << 16) + 0x8000;
                        tileHit = t, side = 2;
                        texel = ((yIntercept - level.doors[n].position) >> 10) & 63;
                        // Doors come in page pairs: the odd page for a door met across a vertical
                        // line, the even one in the horizontal branch. Page 4 or 5 gives 5 here
                        // and 4 there.
                        doorPage = f.pages.firstDoorPage + (level.doors[n].page & ~1) + 1;
                        break;
                    }
                } else {
                    xIntercept = xTile << 16;
                    // Records the tile actually hit; the choice of the page below looks at its
                    // neighbour.
                    yTile = yIntTile;
                    tileHit = t, side = 1;
                    // A tile's 65536 units make 64 texture columns of 1024 each, so a fraction of
                    // 0x8000 is column 32.
                    texel = (yIntercept >> 10) & 63;
                    // Going west the ray meets the tile's east face, one tile further along x, and
                    // the texture is mirrored so that it does not read backwards: column 32
                    // becomes 31.
                    if (xTileStep == -1) {
                        texel = 63 - texel;
                        xIntercept += kTileGlobal;
                    }
                    break;
                }
            }
            // Reached for open tiles and for doors the ray slipped past; a tile that stops the ray
            // is not marked.
            seen_[static_cast<std::size_t>(xTile * 64 + yIntTile)] = 1;
            xTile += xTileStep;
            yIntercept += yStep;
        } else {
            const int xIntTile = xIntercept >> 16;
            if (!skipCompare && (xTileStep == -1 ? xIntTile <= xTile : xIntTile >= xTile)) {
                vertical = true, skipCompare = true;
                continue;
            }
            skipCompare = false;
            if (!Inside(xIntTile, yTile)) {
                solidEdge = true;
                yIntercept = yTile << 16;
                side = 0;
                break;
            }
            const std::uint8_t t = level.Tile(xIntTile, yTile);
            if (t) {
                if (t & kDoorTile) {
                    const std::int32_t mid = xIntercept + (xStep >> 1);
                    const std::size_t n = t & 0x7F;
                    if ((mid >> 16) == xIntTile && n < level.doors.size() &&
                        static_cast<std::uint16_t>(mid & 0xFFFF) >= level.doors[n].position) {
                        xIntercept = mid;
                        yIntercept = (yTile << 16) + 0x8000;
                        tileHit = t, side = 2;
                        texel = ((xIntercept - level.doors[n].position) >> 10) & 63;
                        doorPage = f.pages.firstDoorPage + (level.doors[n].page & ~1);
                        break;
                    }
                } else {
                    xTile = xIntTile;
                    yIntercept = yTile << 16;
                    tileHit = t, side = 0;
                    texel = (xIntercept >> 10) & 63;
                    // The counterpart of the vertical case: going north the ray meets the south
                    // face, one tile further along y, and here it is the other direction that is
                    // mirrored.
                    if (yTileStep == -1)
                        yIntercept += kTileGlobal;
                    else
                        texel = 63 - texel;
                    break;
                }
            }
            seen_[static_cast<std::size_t>(xIntTile * 64 + yTile)] = 1;
            yTile += yTileStep;
            xIntercept += xStep;
        }
    }

    // The distance along the view direction, not along the ray. Using the ray's length would make
    // flat walls bulge in the middle of the view.
    const std::int32_t nx = FixedByFrac(xIntercept - f.viewX, f.viewCos) - FixedByFrac(yIntercept - f.viewY, f.viewSin);
    int height = projection_.HeightOf(nx);
    // No texture beyond the map's edge. Forgetting the last post makes the next column choose its
    // page afresh.
    if (solidEdge) {
        f.lastSide = -1, f.lastTileHit = -1;
        wallHeight_[static_cast<std::size_t>(pixx)] = static_cast<std::uint16_t>(height);
        DrawWallColumn(f, pixx, kNoPage, 0);
        return;
    }
    // A column of the same wall (or door) and texture column as the one before it is part of
    // the same post and takes that column's height; a new wall chooses its page.
    const bool sameWall = side == 2 ? f.lastTileHit == tileHit
                                    : f.lastSide == side && f.lastIntercept == (side == 1 ? xTile : yTile) &&
                                          f.lastTileHit == tileHit;
    if (sameWall) {
        // On the same wall but at another texture column the page is kept and only the height is
        // the column's own.
        if (texel == f.postTexel && pixx > 0)
            height = wallHeight_[static_cast<std::size_t>(pixx - 1)];
        f.postTexel = texel;
    } else {
        f.lastSide = side;
        // A door is recognised by its tile value alone, which contains its number, so no grid line
        // is recorded for it.
        if (side != 2)
            f.lastIntercept = side == 1 ? xTile : yTile;
        f.lastTileHit = tileHit;
        f.postTexel = texel;
        if (side == 2) {
            f.postPage = doorPage;
        } else {
            int code = tileHit;
            bool frame = false;
            // The flag marks a wall next to a door, but only the face toward the door shows the
            // frame. The tile the ray came from decides: moving east into tile 10, that is tile 9.
            if (tileHit & kDoorSide) {
                code = tileHit & ~kDoorSide;
                const int bx = side == 1 ? xTile - xTileStep : xTile, by = side == 1 ? yTile : yTile - yTileStep;
                frame = Inside(bx, by) && (level.Tile(bx, by) & kDoorTile);
            }
            // The game's SetupWalls: horizontal walls show page 2 * (code - 1), vertical ones the
            // next page; the door frame pages are the door pages 2 (horizontal) and 3 (vertical).
            f.postPage = frame ? f.pages.firstDoorPage + (side == 1 ? 3 : 2) : 2 * (code - 1) + (side == 1 ? 1 : 0);
        }
    }
    // Stored before drawing because DrawWallColumn reads the height from here, as do the next
    // column and the sprites.
    wallHeight_[static_cast<std::size_t>(pixx)] = static_cast<std::uint16_t>(height);
    DrawWallColumn(f, pixx, f.postPage, texel);
}

void RayCaster::DrawWallColumn(Frame& f, int pixx, int page, int texel) {
    const int scaled = projection_.ScaledHeight(wallHeight_[static_cast<std::size_t>(pixx)] >> 3);
    const int top = (f.height - scaled) / 2;
    const EChunk* chunk = PageOf(f.pages.walls, page);
    std::uint8_t* column = f.out + pixx;
    for (int r = 0; r < 64; ++r) {
        // Each texture row ends where the next begins, so no gaps appear. At a scaled height of 96
        // rows cover one and two pixels in turn; below 64 some cover none.
        const int y0 = std::max(0, top + ((r * scaled) >> 6)), y1 = std::min(f.height, top + (((r + 1) * scaled) >> 6));
        if (y1 <= 0)
            continue;
        if (y0 >= f.height)
            break;
        const std::uint8_t colour = chunk ? chunk->Pixel(texel, r) : 0;
        for (int y = y0; y < y1; ++y)
            column[static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width)] = colour;
    }
}

void RayCaster::DrawSprites(Frame& f) {
    struct Visible {
        int x, height, sprite;
    };
    std::vector<Visible> list;
    list.reserve(kMaxVisible);
    // The game keeps at most 50: past that each further one takes the last slot.
    auto add = [&](Visible v) {
        if (static_cast<int>(list.size()) < kMaxVisible)
            list.push_back(v);
        else
            list.back() = v;
    };
    const std::int32_t scale = projection_.Scale();
    // Turns a map position into a screen column and a height value. `size` pulls the object toward
    // the viewer. Anything nearer than kMinDist, or behind the viewer, is refused, which also
    // keeps the division away from zero.
    auto transform = [&](std::int32_t gx, std::int32_t gy, std::int32_t size, int& viewX, int& height) {
        gx -= f.viewX;
        gy -= f.viewY;
        const std::int32_t nx = FixedByFrac(gx, f.viewCos) - FixedByFrac(gy, f.viewSin) - size;
        const std::int32_t ny = FixedByFrac(gy, f.viewCos) + FixedByFrac(gx, f.viewSin);
        if (nx < kMinDist)
            return false;
        // The product is formed in 64 bits because it can exceed 32. Positive ny lies to the right
        // of the centre.
        viewX = projection_.CenterX() + static_cast<int>(std::int64_t{ny} * scale / nx);
        height = projection_.HeightOf(nx);
        return true;
    };
    for (const ViewSprite& s : f.level.statics) {
        if (!Inside(s.tileX, s.tileY) || !Seen(s.tileX, s.tileY))
            continue;
        Visible v{0, 0, s.sprite};
        // A static stands in the middle of its tile. A height of 0 means it is too far away to
        // draw.
        if (transform((s.tileX << 16) + 0x8000, (s.tileY << 16) + 0x8000, kObjectSize, v.x, v.height) && v.height)
            add(v);
    }
    for (const ViewSprite& s : f.level.actors) {
        // An actor can reach into view from a tile no ray crossed, so a seen neighbour will do,
        // provided it is open: a wall or door beside the actor does not count.
        bool visible = Inside(s.tileX, s.tileY) && Seen(s.tileX, s.tileY);
        for (int dx = -1; dx <= 1 && !visible; ++dx)
            for (int dy = -1; dy <= 1 && !visible; ++dy) {
                const int x = s.tileX + dx, y = s.tileY + dy;
                visible = (dx || dy) && Inside(x, y) && Seen(x, y) && !f.level.Tile(x, y);
            }
        if (!visible)
            continue;
        Visible v{0, 0, s.sprite};
        if (!transform(s.x, s.y, kActorSize, v.x, v.height) || !v.height)
            continue;
        if (s.rotates && s.dir >= 0) {
            // CalcRotate: the frame for the actor's direction seen from the viewer.
            int angle = (f.viewAngle + (projection_.CenterX() - v.x) / 8 - 180) - s.dir * (kAngles / 8) + kAngles / 16;
            angle = ((angle % kAngles) + kAngles) % kAngles;
            // Each frame covers 45 degrees. With view angle 0, dir 4 and the actor at the centre,
            // the angle is -338, or 22 after wrapping, which picks the first frame; dir 0 gives
            // 202 and the fifth.
            v.sprite += angle / (kAngles / 8);
        }
        add(v);
    }
    // From the farthest (smallest height) to the nearest; of equals the first listed first.
    std::stable_sort(list.begin(), list.end(), [](const Visible& a, const Visible& b) { return a.height < b.height; });
    for (const Visible& v : list)
        ScaleShape(f, v.x, v.sprite, v.height);
}

void RayCaster::ScaleShape(Frame& f, int xcenter, int sprite, int height) {
    const EChunk* shape = PageOf(f.pages.sprites, sprite);
    const int scale = height >> 3;
    // A sprite larger than the biggest scaler is left out, whereas ScaledHeight would clamp it as
    // it does for walls.
    if (!shape || shape->isEmpty || scale == 0 || scale > projection_.MaxScale())
        return;
    const int scaled = projection_.ScaledHeight(scale);
    shape->Pixels();  // a sprite's first use decodes it, which sets its columns
    const int left = shape->firstColumn, right = std::min<int>(shape->lastColumn, 63);
    if (left > right)
        return;
    // Rounded like the texture rows, so the widths of all 64 columns add up to `scaled`.
    auto widthOf = [&](int c) { return (((c + 1) * scaled) >> 6) - ((c * scaled) >> 6); };
    // A wall of equal height hides the sprite. x must be a column of the view, which is why both
    // loops clip before asking.
    auto hidden = [&](int x) { return wallHeight_[static_cast<std::size_t>(x)] >= height; };
    const int viewWidth = f.width;

    // From the centre leftwards, column 31 down to the first one.
    int x = xcenter;
    // x is the left edge of what has been placed so far; each column is put to the left of it.
    for (int c = 31; c >= left && x > 0; --c) {
        int w = widthOf(c);
        if (w == 0)
            continue;
        if (w == 1) {
            --x;
            if (x < viewWidth && !hidden(x))
                DrawSpriteColumns(f, *shape, c, x, 1, scaled);
            continue;
        }
        // The part beyond the right edge is cut off. In a view 304 wide, x = 306 and a width of 4
        // leave x = 302 and a width of 2.
        if (x > viewWidth) {
            x -= w;
            w = viewWidth - x;
            if (w < 1)
                continue;
        } else {
            // Stops at the left edge: with x = 3 a width of 5 shrinks to 3, x becomes 0 and the
            // loop ends.
            w = std::min(w, x);
            x -= w;
        }
        const bool leftVisible = !hidden(x), rightVisible = !hidden(x + w - 1);
        if (leftVisible) {
            // Trims from the right up to the wall's edge. It ends because the leftmost pixel is
            // known to be visible.
            while (!rightVisible && hidden(x + w - 1))
                --w;
            DrawSpriteColumns(f, *shape, c, x, w, scaled);
        } else {
            if (!rightVisible)
                continue;
            int from = x, width = w;
            while (hidden(from))
                ++from, --width;
            DrawSpriteColumns(f, *shape, c, from, width, scaled);
            break;  // the rest of the shape is behind the wall
        }
    }

    // From the centre rightwards, column 32 (or the first) up to the last.
    x = xcenter;
    int w = 0;
    // The condition also moves x past the previous column, even after a continue. Clipping on the
    // left must therefore keep x + w at that column's right edge.
    for (int c = left < 31 ? 32 : left; c <= right && (x += w) < viewWidth; ++c) {
        w = widthOf(c);
        if (w == 0)
            continue;
        if (w == 1) {
            if (x >= 0 && !hidden(x))
                DrawSpriteColumns(f, *shape, c, x, 1, scaled);
            continue;
        }
        // Cuts off what lies left of the view: x = -3 with a width of 5 becomes x = 0 with a width
        // of 2.
        if (x < 0) {
            if (w <= -x)
                continue;
            w += x;
            x = 0;
        } else if (x + w > viewWidth) {
            w = viewWidth - x;
        }
        const bool leftVisible = !hidden(x), rightVisible = !hidden(x + w - 1);
        if (leftVisible) {
            if (rightVisible) {
                DrawSpriteColumns(f, *shape, c, x, w, scaled);
            } else {
                // A wall begins within this column, so the visible part is drawn and the columns
                // further right are given up.
                while (hidden(x + w - 1))
                    --w;
                DrawSpriteColumns(f, *shape, c, x, w, scaled);
                break;
            }
        } else if (rightVisible) {
            while (hidden(x))
                ++x, --w;
            DrawSpriteColumns(f, *shape, c, x, w, scaled);
        }
    }
}

// Clips rows but not columns: the caller must keep x to x + width within the view, or the memset
// would spill into the neighbouring row. Rows are placed as in DrawWallColumn, so a sprite and a
// wall of equal height line up.
void RayCaster::DrawSpriteColumns(Frame& f, const EChunk& shape, int column, int x, int width, int scaled) {
    const int top = (f.height - scaled) / 2;
    for (int r = 0; r < 64; ++r) {
        const std::uint8_t colour = shape.Pixel(column, r);
        if (colour == kTransparent)
            continue;
        const int y0 = std::max(0, top + ((r * scaled) >> 6)), y1 = std::min(f.height, top + (((r + 1) * scaled) >> 6));
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* row = f.out + static_cast<std::size_t>(y) * static_cast<std::size_t>(f.width);
            std::memset(row + x, colour, static_cast<std::size_t>(width));
        }
    }
}

}  // namespace render
