// SPDX-License-Identifier: GPL-3.0-or-later
// WAV bytes: the RIFF reader in any chunk order and the writers' layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/WavFile.h"
#include "support/RiffBytes.h"

namespace {

using namespace riff;

// Reads low byte first without a range check, so at + 3 must lie inside b. The top byte is widened
// before its shift, since as an int a value of 0x80 or more would run into the sign bit.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

TEST(WavFile, WrittenLayoutWithPadByteForOddLengths) {
    for (std::size_t n : {0u, 1u, 5u, 6u}) {
        SCOPED_TRACE(n);
        const Bytes samples = Samples(n);
        const Bytes f = WavBytes(SoundFormat(), samples.data(), n, static_cast<std::uint32_t>(n));
        // 12 bytes of RIFF header, 24 of fmt chunk, 12 of fact chunk and 8 of data header make 56.
        // An odd n adds the pad byte.
        ASSERT_EQ(f.size(), 56 + n + n % 2);
        EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
        // The RIFF size leaves out the first eight bytes of the file but counts the pad byte. The
        // data size at 52 does not count it.
        EXPECT_EQ(U32(f, 4), 48 + n + n % 2);
        EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(Bytes(f.begin() + 20, f.begin() + 36), SoundFmt());
        EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "fact");
        EXPECT_EQ(U32(f, 40), 4u);
        EXPECT_EQ(U32(f, 44), n);
        EXPECT_EQ(std::string(f.begin() + 48, f.begin() + 52), "data");
        EXPECT_EQ(U32(f, 52), n);
        EXPECT_EQ(Bytes(f.begin() + 56, f.begin() + 56 + static_cast<long>(n)), samples);
        if (n % 2) {
            EXPECT_EQ(f.back(), 0) << "one zero pad byte";
        }

        WavFormat format;
        // A channel count the file does not have, so the 1 checked below must come from its fmt
        // chunk.
        format.Channels = 9;
        Bytes back;
        ASSERT_EQ(ParseWav(f, format, back), kWavOk);
        EXPECT_EQ(back, samples);
        EXPECT_EQ(format.Channels, 1);
    }
}

TEST(WavFile, ReaderFindsChunksInAnyOrderAndRefusesBrokenFiles) {
    const Bytes data = Samples(7);
    Bytes nonPcmFmt = Fmt(2, 1, 6896, 6896, 1, 8);
    // The two-byte count of the extra bytes. Only the three bytes after it may come back in Extra,
    // not the count itself.
    PutLe(nonPcmFmt, 3, 2);
    nonPcmFmt.insert(nonPcmFmt.end(), {0xE1, 0xE2, 0xE3});
    Bytes cutData = Riff({Chunk("fmt ", SoundFmt()), Chunk("data", data)});
    // The chunk header still claims seven bytes. Three are removed because one alone could be just
    // the pad byte.
    cutData.resize(cutData.size() - 3);
    const Bytes fullFmt = SoundFmt();
    const Bytes shortFmt(fullFmt.begin(), fullFmt.begin() + 14);
    Bytes bigFmt = SoundFmt();
    // Four zeros past the 16 bytes must be stepped over and leave Extra empty.
    bigFmt.insert(bigFmt.end(), {0, 0, 0, 0});
    struct Case {
        const char* name;
        Bytes file;
        bool ok;
        Bytes extra;
    } cases[] = {
        {"fmt then data", Riff({Chunk("fmt ", SoundFmt()), Chunk("data", data)}), true, {}},
        {"data first", Riff({Chunk("data", data), Chunk("fmt ", SoundFmt())}), true, {}},
        {"odd chunk before both",
         Riff({Chunk("LIST", Bytes(3, 'x')), Chunk("data", data), Chunk("fmt ", SoundFmt())}),
         true,
         {}},
        {"fmt longer than 16", Riff({Chunk("fmt ", bigFmt), Chunk("data", data)}), true, {}},
        {"non-PCM with extra bytes", Riff({Chunk("fmt ", nonPcmFmt), Chunk("data", data)}), true, {0xE1, 0xE2, 0xE3}},
        {"no fmt", Riff({Chunk("data", data)}), false, {}},
        {"no data", Riff({Chunk("fmt ", SoundFmt())}), false, {}},
        {"fmt of 14 bytes", Riff({Chunk("fmt ", shortFmt), Chunk("data", data)}), false, {}},
        {"data cut short", cutData, false, {}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, {}},
        {"not WAVE", Chunk("RIFF", Bytes{'A', 'V', 'I', ' '}), false, {}},
        {"empty file", {}, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WavFormat format;
        // Neither 42 nor the single byte in read comes from a case, so a refused file shows that
        // both outputs were left alone.
        format.Channels = 42;
        Bytes read = {1};
        const int result = ParseWav(k.file, format, read);
        EXPECT_EQ(result == 0, k.ok) << "result " << result;
        if (k.ok) {
            EXPECT_EQ(read, data);
            EXPECT_EQ(format.Extra, k.extra);
        } else {
            EXPECT_EQ(read, Bytes{1});
            EXPECT_EQ(format.Channels, 42);
        }
    }
}

TEST(WavFile, SixteenBitRenderingHasNoFactChunk) {
    const std::int16_t samples[] = {-2, 0x1234};
    const Bytes f = Wav16Bytes(samples, 2, 22050);
    // Without the fact chunk the samples start at 44 instead of 56, and two samples take four
    // bytes.
    ASSERT_EQ(f.size(), 48u);
    EXPECT_EQ(U32(f, 4), 40u);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    // One channel of two-byte samples at 22050 a second gives 44100 bytes a second and blocks of
    // 2.
    EXPECT_EQ(Bytes(f.begin() + 20, f.begin() + 36), Fmt(1, 1, 22050, 44100, 2, 16));
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(U32(f, 40), 4u);
    // -2 is 0xFFFE as 16 bits and is written low byte first, as FE FF.
    EXPECT_EQ(Bytes(f.begin() + 44, f.end()), (Bytes{0xFE, 0xFF, 0x34, 0x12}));
}

}  // namespace
