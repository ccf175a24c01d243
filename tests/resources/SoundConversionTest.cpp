// SPDX-License-Identifier: GPL-3.0-or-later
// Audio files of any format converted to digitized sounds: rate, mix-down, length, frequency,
// normalising, and the files that are taken as they stand or refused.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <complex>
#include <fstream>

#include "lifecycle/ConvertedImports.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"
#include "resources/SoundConversion.h"
#include "resources/WavFiles.h"
#include "support/TestData.h"

namespace {

// Builds audio with known tones, converts it and measures the result by length, peak and strongest
// frequency. StereoSine makes the samples and WriteAudio puts them in a file; ReadAudioFile with
// ConvertSound, or LoadImportSound alone, turns that into unsigned 8-bit samples around 128. The
// SoundImport tests see refusals as message boxes in the fixture's recorder, so the test that
// imports several files clears it before each one.
constexpr double kPi = 3.14159265358979323846;

// Writes interleaved 16-bit samples with libsndfile in the given container.
void WriteAudio(const fs::path& file, int format, int rate, int channels, const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    // The count is in frames, not samples: 44100 shorts in two channels are 22050 frames.
    ASSERT_EQ(sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size()) / channels),
              static_cast<sf_count_t>(samples.size()) / channels);
    // Closing completes the header and flushes the file, so it must come before the file is read.
    sf_close(out);
}

// A stereo sine: the same tone in both channels.
std::vector<short> StereoSine(double hz, int rate, std::size_t frames, double amplitude) {
    std::vector<short> s;
    for (std::size_t i = 0; i < frames; ++i) {
        // Amplitude 0.8 scales the peak to about 26214; amplitudes up to 1 fit a short.
        const auto v = static_cast<short>(
            std::lround(amplitude * 32767 * std::sin(2 * kPi * hz * static_cast<double>(i) / rate)));
        s.push_back(v);
        s.push_back(v);
    }
    return s;
}

// The frequency of the largest bin of the samples' spectrum (DC removed).
double DominantFrequency(const std::vector<std::uint8_t>& samples, double rate) {
    const std::size_t n = samples.size();
    double best = 0, bestHz = 0;
    // A plain transform that takes n steps for each of about n / 2 bins, so it suits short sounds
    // only. Bin 0 is the mean and is skipped. The bins lie rate / n apart: 3448 samples at 6896 Hz
    // give steps of 2 Hz, and 1000 Hz is bin 500.
    for (std::size_t k = 1; k < n / 2; ++k) {
        std::complex<double> sum = 0;
        // Taking k * i modulo n drops whole turns, which leaves the angle equivalent and keeps it
        // small enough to stay precise.
        for (std::size_t i = 0; i < n; ++i)
            sum += (samples[i] - 128.0) *
                   std::polar(1.0, -2 * kPi * static_cast<double>(k * i % n) / static_cast<double>(n));
        if (std::abs(sum) > best) {
            best = std::abs(sum);
            bestHz = static_cast<double>(k) * rate / static_cast<double>(n);
        }
    }
    return bestHz;
}

TEST(SoundConversion, AStereo44kWavOfAToneBecomesA6896HzSoundOfThatToneAndLength) {
    TempDir dir;
    const std::size_t frames = 22050;  // half a second
    WriteAudio(dir.path() / "tone.wav", SF_FORMAT_WAV, 44100, 2, StereoSine(1000, 44100, frames, 0.8));
    DecodedAudio audio;
    std::string error;
    ASSERT_TRUE(ReadAudioFile((dir.path() / "tone.wav").string(), audio, error)) << error;
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.rate, 44100);
    // Default options: the peak checks below expect the loudness to stay as it was.
    const std::vector<std::uint8_t> sound = ConvertSound(audio, {});
    const double expected = static_cast<double>(frames) * kDigitizedRate / 44100;  // 3448 samples
    EXPECT_LE(std::abs(static_cast<double>(sound.size()) - expected), 1.0) << sound.size();
    const double hz = DominantFrequency(sound, kDigitizedRate);
    EXPECT_NEAR(hz, 1000, 20);
    // 0.8 of full scale: the peaks near 128 +- 102, never clipped.
    const auto [low, high] = std::minmax_element(sound.begin(), sound.end());
    EXPECT_NEAR(*high, 128 + 102, 4);
    EXPECT_NEAR(*low, 128 - 102, 4);
}

TEST(SoundConversion, ChannelsAreAveragedAndPeakNormalisingReachesFullScale) {
    // Left a quiet tone, right silence: the mix is half as loud; normalised it fills the range.
    std::vector<short> left;
    for (std::size_t i = 0; i < 6896; ++i) {
        // The vector is interleaved, a left sample and then a 0 for the right, so one second makes
        // 13792 values.
        left.push_back(
            static_cast<short>(std::lround(0.2 * 32767 * std::sin(2 * kPi * 500 * static_cast<double>(i) / 6896))));
        left.push_back(0);
    }
    DecodedAudio audio;
    audio.channels = 2;
    // Already the target rate, so 6896 frames must give exactly 6896 samples.
    audio.rate = 6896;
    for (short v : left)
        audio.samples.push_back(static_cast<float>(v) / 32768.0f);
    const std::vector<std::uint8_t> plain = ConvertSound(audio, {false});
    const std::vector<std::uint8_t> loud = ConvertSound(audio, {true});
    ASSERT_EQ(plain.size(), 6896u);
    ASSERT_EQ(loud.size(), 6896u);
    // 0.2 averaged with silence is 0.1, and 0.1 * 128 is about 13.
    EXPECT_NEAR(*std::max_element(plain.begin(), plain.end()), 128 + 13, 1);
    EXPECT_GE(*std::max_element(loud.begin(), loud.end()), 254);
    EXPECT_LE(*std::min_element(loud.begin(), loud.end()), 1);
}

class SoundImport : public ::testing::Test {
protected:
    platform::ScopedMessageRecorder recorder;
    TempDir dir;
};

TEST_F(SoundImport, AWavOfTheSoundFormatIsTakenByteForByte) {
    std::vector<std::uint8_t> data;
    // The values wrap at 256: i = 7 gives 259, stored as 3. 777 is odd, so a RIFF padding byte
    // taken for a sample would make 778.
    for (int i = 0; i < 777; ++i)
        data.push_back(static_cast<std::uint8_t>(i * 37));
    const std::string path = (dir.path() / "fits.wav").string();
    ASSERT_EQ(WriteWavFile(path, SoundFormat(), data.data(), data.size(), static_cast<std::uint32_t>(data.size())),
              kWavOk);
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(LoadImportSound(path, {true}, samples)) << "normalising is for converted files only";
    EXPECT_EQ(samples, data);
    EXPECT_TRUE(recorder.sink.shown.empty());
}

TEST_F(SoundImport, OtherFormatsAreConvertedTooLongOrUnreadableOnesRefused) {
    // 0.1 s at 48 kHz becomes 689.6 samples, hence 690 in the table.
    WriteAudio(dir.path() / "short.flac", SF_FORMAT_FLAC, 48000, 1, std::vector<short>(4800, 1000));
    WriteAudio(dir.path() / "long.wav", SF_FORMAT_WAV, 44100, 2, StereoSine(440, 44100, 441000, 0.5));
    WriteAudio(dir.path() / "u8-stereo.wav", SF_FORMAT_WAV, 6896, 2, StereoSine(440, 6896, 100, 0.5));
    // The temporary stream closes at the end of the statement, so the text is written before the
    // import.
    std::ofstream(dir.path() / "text.wav") << "not a sound";
    struct Case {
        const char* file;
        std::size_t samples;  // 0: refused
        const char* message;  // part of the refusal
    } cases[] = {
        {"short.flac", 690, nullptr},
        {"u8-stereo.wav", 100, nullptr},
        {"long.wav", 0, "9.5 s fit"},
        {"text.wav", 0, "Unable to import file"},
        {"missing.wav", 0, "Unable to import file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        recorder.sink.shown.clear();
        std::vector<std::uint8_t> samples;
        const bool ok = LoadImportSound((dir.path() / c.file).string(), {}, samples);
        // Accepted cases have no message; the continue keeps their null pointer away from find
        // below.
        if (c.samples) {
            ASSERT_TRUE(ok);
            EXPECT_NEAR(static_cast<double>(samples.size()), static_cast<double>(c.samples), 1.0);
            EXPECT_TRUE(recorder.sink.shown.empty());
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(recorder.sink.shown.size(), 1u);
        EXPECT_NE(recorder.sink.shown[0].text.find(c.message), std::string::npos) << recorder.sink.shown[0].text;
        EXPECT_EQ(recorder.sink.shown[0].icon, platform::MsgIcon::Error);
    }
    // 10 s at 44.1 kHz are 68960 samples at 6896 Hz.
    EXPECT_NE(SoundTooLongText(68960).find("10.0 s"), std::string::npos);
}

}  // namespace
