// SPDX-License-Identifier: GPL-3.0-or-later
// Rendering AUDIOT chunks: PC speaker tones, AdLib sounds and IMF music on the emulated chip,
// block by block, and the 16-bit WAV files of renderings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "formats/AudioFiles.h"
#include "platform/GameFile.h"
#include "synth/OplRenderers.h"
#include "synth/PcSpeakerRenderer.h"
#include "synth/SoundRenderer.h"
#include "support/TestData.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

// Builds small sound chunks by hand, renders them and checks the samples by length, loudness and
// sign changes, which stand for duration, key state and pitch. Put, PcSound and AdLibSoundChunk
// make the input; Render and RenderInBlocks produce samples for ZeroCrossings and Peak to measure.
// Output runs at 44100 samples a second, so a sound step at 140 a second is 315 samples and a
// music tick at 700 a second is 63. The SharewareAudio tests repeat such checks on real chunks and
// are skipped when the data is absent.
void Put(Bytes& b, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The length field leaves out the closing zero, so a chunk holds 6 + steps + 1 bytes; the length
// test relies on that extra byte.
Bytes PcSound(const Bytes& steps) {
    Bytes b;
    Put(b, static_cast<std::uint32_t>(steps.size()), 4);
    Put(b, 10, 2);
    b.insert(b.end(), steps.begin(), steps.end());
    b.push_back(0);
    return b;
}

// A sine on the carrier (the modulator is muted) that sustains while keyed on, octave block 4.
Bytes AdLibSoundChunk(const Bytes& steps) {
    Bytes b;
    Put(b, static_cast<std::uint32_t>(steps.size()), 4);
    Put(b, 10, 2);
    const Bytes instrument = {0x21, 0x21, 0x3F, 0x00, 0xF2, 0xF2, 0x0F, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0};
    // With the 16 instrument bytes and the block byte after the 6-byte header, the steps start at
    // byte 23.
    b.insert(b.end(), instrument.begin(), instrument.end());
    b.push_back(4);  // block
    b.insert(b.end(), steps.begin(), steps.end());
    return b;
}

// Sign changes, zeros skipped.
int ZeroCrossings(const std::int16_t* s, std::size_t n) {
    int crossings = 0, last = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int sign = (s[i] > 0) - (s[i] < 0);
        // Comparing with the last nonzero sign counts +, 0, - once and +, 0, + not at all.
        if (sign && last && sign != last)
            ++crossings;
        if (sign)
            last = sign;
    }
    return crossings;
}

int Peak(const std::int16_t* s, std::size_t n) {
    int peak = 0;
    for (std::size_t i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(int{s[i]}));
    return peak;
}

Samples Render(AudioKind kind, const Bytes& chunk) {
    auto r = MakeSoundRenderer(kind, chunk);
    // A refused chunk gives no samples, so a test fails on the size instead of dereferencing null.
    return r ? RenderAll(*r) : Samples{};
}

// Renders in blocks of the given sizes, round robin, as playback does.
Samples RenderInBlocks(SoundRenderer& r, const std::vector<std::size_t>& sizes) {
    Samples all, block(*std::max_element(sizes.begin(), sizes.end()));
    // Just a zero return ends the loop, so a size of 0 in the list would stop it early.
    for (std::size_t k = 0;; ++k) {
        const std::size_t n = r.Render(block.data(), sizes[k % sizes.size()]);
        if (n == 0)
            break;
        all.insert(all.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return all;
}

TEST(PcSpeaker, ToneHasItsFrequencyAndLength) {
    // 0.1 s of silence, then 0.5 s of step 50 (397.7 Hz) and 0.5 s of step 100 (198.9 Hz).
    Bytes steps(14, 0);
    steps.insert(steps.end(), 70, 50);
    steps.insert(steps.end(), 70, 100);
    const Samples s = Render(AudioKind::PcSpeaker, PcSound(steps));
    ASSERT_EQ(s.size(), steps.size() * 44100 / 140);
    EXPECT_EQ(Peak(s.data(), 4410), 0) << "step 0 is silent";
    // 70 steps of 315 samples, half a second; two crossings a period over 0.5 s make the expected
    // count equal the frequency, 397.7 and then 198.9.
    const std::size_t half = 22050;
    // Two crossings per period; a count may be off by one at the section's edges.
    EXPECT_NEAR(ZeroCrossings(s.data() + 4410, half), 2 * 397.7 / 2, 1.5);
    EXPECT_NEAR(ZeroCrossings(s.data() + 4410 + half, half), 2 * 198.9 / 2, 1.5);
    EXPECT_EQ(Peak(s.data(), s.size()), PcSpeakerRenderer::kAmplitude);
}

TEST(PcSpeaker, LengthIsTheHeaderBoundedByTheChunk) {
    Bytes chunk = PcSound(Bytes(20, 30));
    EXPECT_EQ(Render(AudioKind::PcSpeaker, chunk).size(), 20u * 315);
    chunk[0] = 5;
    EXPECT_EQ(Render(AudioKind::PcSpeaker, chunk).size(), 5u * 315);
    // The chunk is 4 + 2 + 20 + 1 = 27 bytes, so a claimed 255 steps is cut to the 21 bytes after
    // the header, the closing zero among them.
    chunk[0] = 0xFF;
    EXPECT_EQ(Render(AudioKind::PcSpeaker, chunk).size(), 21u * 315) << "every byte after the header";
}

TEST(SoundRenderer, KindsWithoutSoundHaveNoRenderer) {
    EXPECT_EQ(MakeSoundRenderer(AudioKind::Digitized, Bytes(100)), nullptr);
    EXPECT_EQ(MakeSoundRenderer(AudioKind::Unknown, Bytes(100)), nullptr);
    // 5, 22 and 1 bytes are each one short of the fixed part: 6 for PC speaker, 23 for AdLib and 2
    // for music.
    EXPECT_EQ(MakeSoundRenderer(AudioKind::PcSpeaker, Bytes(5)), nullptr);
    EXPECT_EQ(MakeSoundRenderer(AudioKind::AdLib, Bytes(22)), nullptr);
    EXPECT_EQ(MakeSoundRenderer(AudioKind::Music, Bytes(1)), nullptr);
    // A zero length word is a valid song of no events, told apart from a refused chunk.
    const auto empty = MakeSoundRenderer(AudioKind::Music, Bytes{0, 0});
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->TotalSamples(), 0u);
    EXPECT_TRUE(RenderAll(*empty).empty());
}

TEST(AdLib, SoundPlaysForItsStepsAndStopsWhenKeyedOff) {
    Bytes steps(70, 0x80);
    steps.insert(steps.end(), 70, 0);
    const Bytes chunk = AdLibSoundChunk(steps);
    const Samples s = Render(AudioKind::AdLib, chunk);
    ASSERT_EQ(s.size(), 140u * 315);
    EXPECT_GT(Peak(s.data(), 22050), 1000);
    // F-number 0x80 in block 4: 128 * 49716 / 2^16 = 97.1 Hz, two crossings per period.
    EXPECT_NEAR(ZeroCrossings(s.data() + 4410, 17640), 2 * 97.1 * 0.4, 2);
    EXPECT_LT(Peak(s.data() + 44100 - 4410, 4410), 50) << "released after 0.4 s";
    // A second renderer must start from a fresh chip; leftover state would change the samples.
    EXPECT_EQ(Render(AudioKind::AdLib, chunk), s);
}

TEST(Imf, EventsRunForTheirDelays) {
    Bytes chunk;
    // Register, value and delay in ticks of each event. The two 350-tick delays add up to 700, one
    // second; 0x31 and 0x11 differ in 0x20, the chip's key-on bit.
    const std::vector<std::array<std::uint32_t, 3>> events = {{0x20, 0x21, 0},   {0x23, 0x21, 0},  {0x40, 0x10, 0},
                                                              {0x43, 0x00, 0},   {0x60, 0xF2, 0},  {0x63, 0xF2, 0},
                                                              {0x80, 0x0F, 0},   {0x83, 0x0F, 0},  {0xA0, 0x80, 0},
                                                              {0xB0, 0x31, 350}, {0xB0, 0x11, 350}};
    // The length word counts bytes, not events: 11 events give 44.
    Put(chunk, static_cast<std::uint32_t>(4 * events.size()), 2);
    for (const auto& e : events) {
        chunk.push_back(static_cast<std::uint8_t>(e[0]));
        chunk.push_back(static_cast<std::uint8_t>(e[1]));
        Put(chunk, e[2], 2);
    }
    const Samples s = Render(AudioKind::Music, chunk);
    ASSERT_EQ(s.size(), 700u * 63);
    EXPECT_GT(Peak(s.data(), 22050), 1000) << "keyed on for the first half";
    EXPECT_LT(Peak(s.data() + 44100 - 4410, 4410), 50) << "keyed off in the second";
}

class SharewareAudio : public ::testing::Test {
protected:
    void SetUp() override {
        if (SharewareDir().empty())
            GTEST_SKIP() << "shareware game data not found";
        Bytes head, audiot;
        ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "AUDIOHED.WL1", head));
        ASSERT_TRUE(platform::ReadFileBytes(SharewareDir() / "AUDIOT.WL1", audiot));
        chunks = ReadAudiotChunks(ReadAudiohed(head), audiot);
        // The tests index up to 261 without checks, so a short list must stop them here.
        ASSERT_EQ(chunks.size(), 288u);
    }
    std::vector<Bytes> chunks;
};

TEST_F(SharewareAudio, AdLibSoundsSoundForTheirLength) {
    for (std::size_t i : {87u, 88u, 120u, 173u}) {
        SCOPED_TRACE(i);
        const auto sound = ParseAdLibSound(chunks[i]);
        ASSERT_TRUE(sound);
        const Samples s = Render(AudioKind::AdLib, chunks[i]);
        EXPECT_EQ(s.size(), std::size_t{sound->Length} * 315);
        EXPECT_GT(Peak(s.data(), s.size()), 500);
        EXPECT_EQ(Render(AudioKind::AdLib, chunks[i]), s);
    }
}

TEST_F(SharewareAudio, FirstSongLastsTheSumOfItsDelaysTheSameEveryTime) {
    auto first = MakeSoundRenderer(AudioKind::Music, chunks[261]);
    ASSERT_NE(first, nullptr);
    // 42893 ticks of 63 samples are 2702259 samples, about 61 seconds.
    EXPECT_EQ(first->TotalSamples(), 42893u * 63);
    const Samples whole = RenderAll(*first);
    ASSERT_EQ(whole.size(), 42893u * 63);
    EXPECT_TRUE(first->Finished());
    // A finished renderer must return before it touches the buffer, since this one is null.
    EXPECT_EQ(first->Render(nullptr, 100), 0u);
    // Loud throughout: every 5 seconds hold music.
    for (std::size_t at = 0; at + 220500 <= whole.size(); at += 220500)
        EXPECT_GT(Peak(whole.data() + at, 220500), 1000) << "at sample " << at;

    auto second = MakeSoundRenderer(AudioKind::Music, chunks[261]);
    // 63 samples are one tick; 1 and 7 can stop inside a tick, and 4096 covers 65 ticks plus one
    // sample, so block edges fall at many points of a tick.
    const Samples blocks = RenderInBlocks(*second, {4096, 1, 63, 1000, 7});
    EXPECT_TRUE(blocks == whole) << "the same samples whatever the blocks";
}

TEST_F(SharewareAudio, PcSpeakerSoundsAreTones) {
    const Samples s = Render(AudioKind::PcSpeaker, chunks[0]);
    EXPECT_EQ(s.size(), 8u * 315);
    EXPECT_GT(ZeroCrossings(s.data(), s.size()), 10);
}

TEST(RenderedWav, SixteenBitMonoAt44100) {
    TempDir dir;
    const auto path = dir.path() / "tone.wav";
    auto r = MakeSoundRenderer(AudioKind::PcSpeaker, PcSound(Bytes(3, 40)));
    ASSERT_TRUE(WriteRenderedWav(path.string(), *r));
    Bytes f;
    ASSERT_TRUE(platform::ReadFileBytes(path, f));
    // 3 steps of 315 samples at 2 bytes each, 1890 bytes after a 44-byte header.
    const std::size_t data = 3 * 315 * 2;
    ASSERT_EQ(f.size(), 44 + data);
    auto u32 = [&](std::size_t at) {
        // The top byte is widened first because shifting it by 24 as an int could reach the sign
        // bit.
        return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (std::uint32_t(f[at + 3]) << 24);
    };
    auto u16 = [&](std::size_t at) { return f[at] | (f[at + 1] << 8); };
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36 + data);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 1);  // mono
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(f.begin() + 36, f.begin() + 40), "data");
    EXPECT_EQ(u32(40), data);
    EXPECT_EQ(static_cast<std::int16_t>(u16(44)), PcSpeakerRenderer::kAmplitude);
    // Step 40 is 397.7 * 50 / 40 = 497 Hz, so 945 samples hold about 10.65 periods and the last
    // one falls in a low half.
    EXPECT_EQ(static_cast<std::int16_t>(u16(44 + data - 2)), static_cast<std::int16_t>(-PcSpeakerRenderer::kAmplitude));
    EXPECT_FALSE(WriteRenderedWav((dir.path() / "missing" / "x.wav").string(), *r));
}

}  // namespace
