// SPDX-License-Identifier: GPL-3.0-or-later
// WAV import into and export from the current digitized sound, with their messages.
#pragma once

#include <string>
#include <QtGlobal>

inline constexpr const char* kWavImportRefusedText =
    QT_TRANSLATE_NOOP("Quorvik",
                      "Unable to import file (unsupported format?)\n\nNOTE: The files __MUST__ be 8-bit unsigned MONO "
                      "with 6896 Hz!\nLength of WAV-data __MUST NOT EXCEED__ 65535 bytes!");
inline constexpr const char* kWavExportFailedText = QT_TRANSLATE_NOOP("Quorvik", "Unable to write to WAV file!");

// Replaces the current sound's samples by the WAV's data and sets VswapChanged. A file that
// cannot be read or is of another format or too long shows the refusal ("Error", error icon)
// and returns false with the sound unchanged; without a current sound returns false silently.
bool ImportWav(const std::string& path);

// Writes the current sound as a WAV file; false after "Unable to write to WAV file!".
bool ExportWav(const std::string& path);
