// The command-line tool's AUDIOT part: counts for "info" and the files of "export".
#pragma once

#include <QJsonObject>
#include <string>

#include "cli/ExportBudget.h"

// {"chunks", "pcSpeaker", "adlib", "digitized", "music"}: the chunks and how many of each kind
// the section tags give (0 for every kind when the file has no tags).
QJsonObject AudiotInfoJson();

// Writes every chunk raw as audiot_NNN[_kind[_NAME]].raw into `folder`; with `render`, also a
// .wav of the same name (16-bit mono, 44100 Hz) for every sound and song that holds any sound,
// rendered on `workers` threads (the files do not depend on how many). Empty chunks and chunks
// that only repeat bytes of chunks before them are left out. The raw files are counted in
// `budget`, when given; the renderings, which the user asks for, are not. Returns an error text
// (for a rendering, the one of the lowest chunk number), or empty on success.
std::string ExportAudiot(const std::string& folder, bool render, unsigned workers, ExportBudget* budget = nullptr);
