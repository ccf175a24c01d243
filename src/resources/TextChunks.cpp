// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/TextChunks.h"

#include <algorithm>

#include "platform/GameFile.h"

namespace {

// Without a zero byte std::find returns the end of the range, so the whole range becomes the text.
std::string UpToZero(const std::uint8_t* data, std::size_t length) {
    const std::uint8_t* end = std::find(data, data + length, 0);
    return std::string(data, end);
}

}  // namespace

bool EText::LoadChunk(const std::uint8_t* data, std::size_t length) {
    text = UpToZero(data, length);
    return true;
}

bool EText::ExportFile(const std::string& path) const {
    return platform::WriteFileBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool EText::ImportFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadFileBytes(path, bytes))
        return false;
    text = UpToZero(bytes.data(), bytes.size());
    return true;
}

// A chunk of 9000 bytes leaves the first 8192 in the demo and returns false, which tells the
// reader that the object does not hold all of it.
bool EDemo::LoadChunk(const std::uint8_t* data, std::size_t size) {
    const std::size_t kept = std::min(size, kDemoBytes);
    demo.assign(data, data + kept);
    length = static_cast<std::int32_t>(kept);
    return kept == size;
}

std::vector<std::uint8_t> EDemo::PackChunk() { return demo; }

bool EDemo::ImportFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    // Reads into a local vector, so that a failure leaves both demo and length as they were.
    if (!platform::ReadFileBytes(path, bytes, kDemoBytes))
        return false;
    demo = std::move(bytes);
    // Taken from demo, as `bytes` has been moved from; demo and length have to change together.
    length = static_cast<std::int32_t>(demo.size());
    return true;
}

bool EDemo::ExportFile(const std::string& path) { return platform::WriteFileBytes(path, PackChunk()); }
