// The command-line tool's VGA part: counts for "info" and the files of "export".
#pragma once

#include <QJsonObject>
#include <string>

#include "cli/ExportBudget.h"

// {"chunks", "pictures", "fonts", "kinds"}: the chunks the writer writes, the pictures and fonts
// loaded, and the chunk lister's type label of every chunk from chunk 0 ("STRUCTPIC", "FONT",
// "PICTURE", "RAW", ...).
QJsonObject VgaInfoJson();

// Writes into `folder`, NNN the chunk's number: picture_NNN.bmp (8-bit, game palette),
// font_NNN.wsf, endscreen_NNN.rsd and endscreen_NNN.png, endart_NNN.txt, text_NNN.txt,
// demo_NNN.raw and palette_NNN.raw. Chunks kept as stored are left out, and so are chunks that
// only repeat bytes of chunks before them. Every file is counted in `budget`, when given. Returns
// an error text, or empty on success.
std::string ExportVga(const std::string& folder, ExportBudget* budget = nullptr);
