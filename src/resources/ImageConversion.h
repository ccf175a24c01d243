// SPDX-License-Identifier: GPL-3.0-or-later
// Any image Qt reads, converted to the game palette for a picture, wall or sprite: the choices
// of the conversion preview and the headless conversion itself.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

enum class ImageTarget { Picture, Wall, Sprite };
enum class ColourMethod { Nearest, Dither };
// Walls and sprites of another size than 64 x 64.
enum class ScaleMode { Refuse, Nearest, Smooth };

struct ImageConversionOptions {
    ColourMethod method = ColourMethod::Nearest;
    ScaleMode scale = ScaleMode::Refuse;
    // Sprites: pixels whose alpha is below this become the transparent index.
    int alphaThreshold = 128;
    // Sprites: pixels of this colour (0xRRGGBB) become transparent too, when set.
    bool useKeyColour = false;
    std::uint32_t keyColour = 0;
    // Pictures: the colour a width not divisible by 4 is padded with on the right (0xRRGGBB).
    std::uint32_t padColour = 0;
};

struct ImageConversion {
    QImage result;        // Format_Indexed8 with the game palette; null when refused
    std::string problem;  // the refusal, for the user; empty when converted
};

// Reads any image the Qt image plugins read; a null image when it cannot be read.
QImage ReadAnyImage(const std::string& path);

// Converts `source` for `target` with the game `palette` (256 colours, 0xAARRGGBB): walls and
// sprites to 64 x 64 (scaled or refused as `options.scale` says), pictures up to 320 x 200
// (larger ones refused) padded on the right to a width divisible by 4. Colours go to the nearest
// palette colour by CIELAB distance, or are dithered by error diffusion. In sprites the
// transparent pixels become index 255 and no opaque pixel does; elsewhere a translucent pixel is
// taken over black.
ImageConversion ConvertImage(const QImage& source, ImageTarget target, const std::vector<std::uint32_t>& palette,
                             const ImageConversionOptions& options);

// True when the file is an 8-bit BMP of a size the import takes as it stands (64 x 64 for walls
// and sprites; up to 320 x 200 with a width divisible by 4 for pictures).
bool FitsBmpRules(const std::string& path, ImageTarget target);
