#include "formats/LevelFiles.h"

#include <algorithm>
#include <cstring>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Read32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

std::uint16_t Read16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The bytes of a plane as far as the file holds them.
Bytes PlaneBytes(const Bytes& file, std::uint32_t offset, std::uint16_t length) {
    if (offset >= file.size())
        return {};
    const std::size_t n = std::min<std::size_t>(length, file.size() - offset);
    return Bytes(file.begin() + offset, file.begin() + offset + n);
}

}  // namespace

StoredLevel ReadStoredLevel(const Bytes& maphead, const Bytes& gamemaps, int index) {
    StoredLevel level;
    const std::size_t entry = 2 + 4 * static_cast<std::size_t>(index);
    if (index < 0 || entry + 4 > maphead.size())
        return level;
    const auto offset = static_cast<std::int32_t>(Read32(maphead, entry));
    level.Absent = offset == 0;
    if (offset <= 0 || static_cast<std::size_t>(offset) + kMapHeaderReadSize > gamemaps.size())
        return level;
    const std::size_t h = static_cast<std::size_t>(offset);

    Bytes planes[3];
    for (int p = 0; p < 3; ++p)
        planes[p] = PlaneBytes(gamemaps, Read32(gamemaps, h + 4 * p), Read16(gamemaps, h + 12 + 2 * p));
    level.Plane0 = ExpandPlane(planes[0].data(), planes[0].size());
    level.Plane1 = ExpandPlane(planes[1].data(), planes[1].size());
    level.Third.Size = static_cast<int>(planes[2].size());
    level.Third.Data = std::move(planes[2]);

    const char* name = reinterpret_cast<const char*>(&gamemaps[h + 22]);
    level.Name.assign(name, strnlen(name, 16));
    return level;
}

void StartLevelFiles(Bytes& maphead, Bytes& gamemaps) {
    maphead.clear();
    gamemaps.clear();
    Put16(maphead, kRlewTag);
    gamemaps.insert(gamemaps.end(), kGamemapsSignature, kGamemapsSignature + 8);
}

void AppendStoredLevel(const StoredLevel& level, Bytes& maphead, Bytes& gamemaps) {
    if (level.Absent) {
        Put32(maphead, 0);
        return;
    }
    const Bytes plane0 = CompressPlane(level.Plane0);
    const Bytes plane1 = CompressPlane(level.Plane1);
    const Bytes& plane2 = level.Third.Data;
    const auto offset0 = static_cast<std::uint32_t>(gamemaps.size());
    const auto offset1 = static_cast<std::uint32_t>(offset0 + plane0.size());
    const auto offset2 = static_cast<std::uint32_t>(offset1 + plane1.size());
    gamemaps.insert(gamemaps.end(), plane0.begin(), plane0.end());
    gamemaps.insert(gamemaps.end(), plane1.begin(), plane1.end());
    gamemaps.insert(gamemaps.end(), plane2.begin(), plane2.end());

    Put32(maphead, static_cast<std::uint32_t>(gamemaps.size()));
    Put32(gamemaps, offset0);
    Put32(gamemaps, offset1);
    Put32(gamemaps, offset2);
    Put16(gamemaps, static_cast<std::uint32_t>(plane0.size()));
    Put16(gamemaps, static_cast<std::uint32_t>(plane1.size()));
    Put16(gamemaps, static_cast<std::uint32_t>(plane2.size()));
    Put16(gamemaps, 64);
    Put16(gamemaps, 64);
    char name[16] = {};
    std::memcpy(name, level.Name.data(), std::min<std::size_t>(level.Name.size(), 16));
    gamemaps.insert(gamemaps.end(), name, name + 16);
    gamemaps.insert(gamemaps.end(), {'!', 'I', 'D', '!'});
}

int MapheadSlots(int levelCount) {
    const bool shipped = levelCount == 10 || levelCount == 60 || levelCount == 21;
    return shipped ? 100 : levelCount;
}

void FinishMaphead(Bytes& maphead, int levelCount) {
    const std::size_t size = 2 + 4 * static_cast<std::size_t>(MapheadSlots(levelCount));
    if (maphead.size() < size)
        maphead.resize(size, 0);
}
