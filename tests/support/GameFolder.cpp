// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/GameFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/GameFile.h"

namespace {

// Sets up folders of game files for tests, either made from minimal contents or copied from the
// shareware data, and reads them back as bytes. Snapshot maps the file names of a folder to their
// contents through ReadGameFile, so that the states before and after a save can be compared.
void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

}  // namespace

void MakeGameFolder(const fs::path& dir, const std::string& ext, int levels, int mapheadBytes) {
    // A negative count selects the normal size: 10 levels give 2 + 40 = 42 bytes.
    const std::size_t size = mapheadBytes < 0 ? 2 + 4 * static_cast<std::size_t>(levels) : mapheadBytes;
    std::string maphead(size, '\0');
    // The first two bytes are 0xABCD, low byte first; a smaller file has no room for them and
    // stays zero.
    if (size >= 2) {
        maphead[0] = static_cast<char>(0xCD);
        maphead[1] = static_cast<char>(0xAB);
    }
    WriteBytes(dir / ("MAPHEAD." + ext), maphead);
    WriteBytes(dir / ("GAMEMAPS." + ext), "TED5v1.0");
    WriteBytes(dir / ("VSWAP." + ext), std::string(6, '\0'));
    WriteMinimalVgaFiles(dir, ext);
    WriteBytes(dir / ("AUDIOHED." + ext), std::string(8, '\0'));
    WriteBytes(dir / ("AUDIOT." + ext), "");
}

SharewareCopy::SharewareCopy(bool lowerCase) {
    const fs::path source = SharewareDir();
    // Without shareware data the folder stays empty.
    if (source.empty())
        return;
    for (const auto& entry : fs::directory_iterator(source)) {
        std::string name = entry.path().filename().string();
        if (lowerCase)
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        fs::copy_file(entry.path(), dir.path() / name);
        // The copy takes over the source's permissions, so a read-only original would otherwise
        // give a file the tests cannot write.
        fs::permissions(dir.path() / name, fs::perms::owner_write, fs::perm_options::add);
    }
}

fs::path SharewareCopy::File(const std::string& name) const { return dir.path() / name; }

std::vector<std::uint8_t> ReadGameFile(const fs::path& file) {
    std::vector<std::uint8_t> b;
    EXPECT_TRUE(platform::ReadFileBytes(file, b)) << file;
    return b;
}

std::map<std::string, std::vector<std::uint8_t>> Snapshot(const fs::path& dir) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& e : fs::directory_iterator(dir))
        files[e.path().filename().string()] = ReadGameFile(e.path());
    return files;
}
