// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/MessageBox.h"

namespace {

// Cuts one fuzz input into files, swallows message boxes, keeps scratch files and turns a false
// condition into an abort. The sink and the scratch folder are function statics, made on first use
// and kept until the process ends.
class SilentSink : public platform::MessageSink {
public:
    platform::MsgResult Show(const platform::MessageRecord&) override { return platform::MsgResult::Ok; }
};

}  // namespace

std::vector<Bytes> SplitFiles(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<Bytes> files;
    std::size_t at = 0;
    for (std::size_t f = 0; f + 1 < count; ++f) {
        std::size_t length = 0;
        // The highest byte is taken first, so 02 01 00 00 gives 258. Header bytes past the end
        // count as zero.
        for (int i = 3; i >= 0; --i)
            length = (length << 8) |
                     (at + static_cast<std::size_t>(i) < size ? data[at + static_cast<std::size_t>(i)] : 0);
        // Clamping the position first keeps size - at from wrapping: 6 bytes announcing a length
        // of 9 give a file of 2.
        at = std::min(size, at + 4);
        length = std::min(length, size - at);
        files.emplace_back(data + at, data + at + length);
        at += length;
    }
    files.emplace_back(data + at, data + size);
    return files;
}

void SilenceMessages() {
    static SilentSink sink;
    platform::SetMessageSink(&sink);
}

std::string ScratchFile(const std::string& name, const Bytes& bytes) {
    static const std::filesystem::path folder = [] {
        static const auto dir = std::filesystem::temp_directory_path() / ("quorvik-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The error code keeps a failed removal from throwing during exit. An abort in Check skips
        // this handler, so the folder then stays.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return dir;
    }();
    const std::string path = (folder / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void Check(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}
