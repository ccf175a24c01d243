#include "support/TestData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

fs::path ShareWareDir() {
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
        fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
