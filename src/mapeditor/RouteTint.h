// SPDX-License-Identifier: GPL-3.0-or-later
// The map view's tint of the route check: one translucent colour over the cells the player can
// reach, another over those reachable only through push walls.
#pragma once

#include <QColor>
#include <QImage>

class QPainter;
struct RouteMap;

inline const QColor kReachTint{0, 230, 0, 110};
inline const QColor kSecretTint{255, 0, 255, 140};

// A 64 by 64 premultiplied ARGB image, one pixel per cell, transparent where the route does not
// reach; `image` is reused when it already is one.
void MakeRouteTint(const RouteMap& route, QImage& image);
// Draws the tint with `painter` from its origin, each cell `cellSide` pixels square; only the
// painter's clip (the part of the map in view) is touched.
void PaintRouteTint(QPainter& painter, const QImage& tint, int cellSide);
