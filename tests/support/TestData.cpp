// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// Finds the shareware data, manages scratch folders and builds tiny VGA files. Missing data or a
// folder that could not be made shows as an empty path. The VGA files depend on each other: the
// dictionary makes each byte its own code, so the graphics bytes can be written plain at the
// offsets the head file lists.
fs::path SharewareDir() {
    const char* env = std::getenv("QUORVIK_TEST_DATA");
    fs::path root = env && *env ? fs::path(env) : fs::path(QUORVIK_TEST_DATA_DEFAULT);
    fs::path wl1 = root / "wl1";
    std::error_code ec;
    return fs::exists(wl1 / "MAPHEAD.WL1", ec) ? fs::canonical(wl1) : fs::path();
}

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quorvik-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    path_ = made ? fs::path(made) : fs::path();
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path_.empty())
        fs::remove_all(path_, ec);
}

void TempDir::CopyFrom(const fs::path& source) const {
    for (const auto& entry : fs::directory_iterator(source)) {
        const fs::path target = path_ / entry.path().filename();
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
        // Copies take over the source's permissions, so a read-only source would otherwise leave
        // files a test cannot change.
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

namespace {

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Node of depth d and prefix p: 256 - 2^(d + 1) + p, so the root (d = 0) is node 254.
std::string IdentityDict() {
    std::string dict;
    for (int node = 0; node < 255; ++node) {
        int d = 7;
        while (node >= 256 - (1 << d))
            --d;
        const int p = node - (256 - (1 << (d + 1)));
        for (int bit = 0; bit < 2; ++bit) {
            // Values from 256 up name node value - 256, lower ones are output bytes. The root's 1
            // branch is 512 - 4 + 0 + 1 = 509, node 253; node 5 (d = 7, p = 5) yields bytes 5 and
            // 133. Each level adds its bit at position d, so codes run from the low bit.
            const int child = d + 1 < 8 ? 256 + 256 - (1 << (d + 2)) + p + (bit << d) : p + (bit << 7);
            dict.push_back(static_cast<char>(child & 0xFF));
            dict.push_back(static_cast<char>(child >> 8));
        }
    }
    return dict;
}

}  // namespace

void WriteMinimalVgaFiles(const fs::path& dir, const std::string& ext) {
    using namespace std::string_literals;
    WriteFile(dir / ("VGADICT." + ext), IdentityDict());
    // Three-byte offsets 0, 8, 12, 16 and 24, matching the chunks of 8, 4, 4 and 8 bytes below;
    // the s suffix keeps the embedded zeros.
    WriteFile(dir / ("VGAHEAD." + ext), "\0\0\0\x08\0\0\x0C\0\0\x10\0\0\x18\0\0"s);
    WriteFile(dir / ("VGAGRAPH." + ext),
              "\x04\0\0\0\x04\0\x01\0"s + std::string(8, '\0') + "\x04\0\0\0"s + std::string(4, '\0'));
}
