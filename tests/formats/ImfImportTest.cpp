// SPDX-License-Identifier: GPL-3.0-or-later
// IMF files of both types, with and without a trailer, as AUDIOT music chunks.
#include <gtest/gtest.h>

#include <cstring>

#include "formats/ImfImport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Events(int count) {
    Bytes b;
    for (int i = 0; i < count; ++i)
        b.insert(b.end(), {static_cast<std::uint8_t>(0x20 + i), static_cast<std::uint8_t>(i), 5, 0});
    return b;
}

// The trailer of the shipped music chunks: two bytes, the name in 16 bytes, then 70 more.
Bytes Trailer(const char* name) {
    Bytes t(88, 0);
    std::memcpy(t.data() + 2, name, std::strlen(name));
    return t;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(ImfImport, BothTypesWithAndWithoutTrailerBecomeALengthEventsAndTrailer) {
    const Bytes events = Events(3);                         // 12 bytes
    const Bytes typeZero = Concat({{0, 0, 0, 0}, events});  // a type 0 file begins with an empty event
    const Bytes length12 = {12, 0}, length16 = {16, 0};
    struct Case {
        const char* name;
        Bytes file;
        Bytes chunk;
        const char* song;
    } cases[] = {
        {"type 0", typeZero, Concat({length16, typeZero}), ""},
        {"type 0 with a cut-off event", Concat({typeZero, {1, 2}}), Concat({length16, typeZero}), ""},
        {"type 1", Concat({length12, events}), Concat({length12, events}), ""},
        {"type 1 with a trailer", Concat({length12, events, Trailer("CORNER")}),
         Concat({length12, events, Trailer("CORNER")}), "CORNER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        const auto music = MusicChunkFromImf(c.file, problem);
        ASSERT_TRUE(music) << problem;
        EXPECT_EQ(music->chunk, c.chunk);
        EXPECT_EQ(music->name, c.song);
    }
}

TEST(ImfImport, FilesWithoutEventsOrTooLongAreRefused) {
    for (const Bytes& file : {Bytes{}, Bytes{0, 0, 0}, Bytes(70000, 0)}) {
        std::string problem;
        EXPECT_FALSE(MusicChunkFromImf(file, problem)) << file.size();
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
