// SPDX-License-Identifier: GPL-3.0-or-later
// The small VGAGRAPH chunks: texts, end-art texts and recorded demos.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "resources/VgaItem.h"

inline constexpr std::size_t kDemoBytes = 8192;

class EText : public EVgaItem {
public:
    // The text becomes the chunk's bytes up to its first zero byte or its end.
    bool LoadChunk(const std::uint8_t* data, std::size_t length) override;
    // The text's bytes, without terminator.
    std::vector<std::uint8_t> PackChunk() override { return {text.begin(), text.end()}; }
    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    // The text's bytes to a new file; false when it cannot be written.
    bool ExportFile(const std::string& path) const;
    // The file's bytes up to its first zero byte; false (text unchanged) when it cannot be
    // read. The caller marks the VGA files changed.
    bool ImportFile(const std::string& path);

    std::string text;
};

// A text whose chunk begins with "^": a layout of the game's help and end sequences.
class EEndArt : public EText {};

// The demo keeps just its bytes (at most 8192), so that a VGAGRAPH of many small chunks costs no
// 8192-byte area for each.
class EDemo : public EVgaItem {
public:
    // Keeps the first min(length, 8192) bytes; false when there were more.
    bool LoadChunk(const std::uint8_t* data, std::size_t length) override;
    std::vector<std::uint8_t> PackChunk() override;
    // Clears the demo and reads up to 8192 bytes of the file; false (demo unchanged) when it
    // cannot be read. The caller marks the VGA files changed.
    bool ImportFile(const std::string& path);
    // The demo's bytes to a new file; false when it cannot be written.
    bool ExportFile(const std::string& path);
    // The level, counted from 1 (byte 0 holds it counted from 0; 1 without bytes).
    int Level() const { return demo.empty() ? 1 : demo[0] + 1; }
    std::int32_t Length() const { return length; }

    std::vector<std::uint8_t> demo;  // `length` bytes
    std::int32_t length = 0;
};
