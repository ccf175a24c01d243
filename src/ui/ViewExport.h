// SPDX-License-Identifier: GPL-3.0-or-later
// "Save view as PNG": the current level as the map view shows it, at its zoom, textured or not.
#pragma once

class QImage;

// Asks for a file and writes `shown` (the map view's image) as a PNG; says so when it cannot.
void SaveViewPng(const QImage& shown);
