// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions of imports: a 320 x 200 RGB picture to the game palette (nearest colour and
// dithered) and a 10 s 44.1 kHz stereo WAV to a digitized sound.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <random>

#include "lifecycle/DisplayPalette.h"
#include "resources/ImageConversion.h"
#include "resources/SoundConversion.h"

namespace {

// Times the two conversions an import makes, on input generated here, so no game data is needed.
// Convert builds the picture and palette once and times only ConvertImage, with the colour method
// as the one difference between the two picture benchmarks. The sound benchmark writes a WAV to
// the temporary folder, then reads and converts it in each timed pass and removes it at the end.
std::vector<std::uint32_t> GamePalette() {
    std::vector<std::uint32_t> p;
    // The OR sets the alpha byte to opaque and leaves the lower 24 bits of the colour as they are.
    for (std::uint32_t c : kDisplayColors)
        p.push_back(0xFF000000u | c);
    return p;
}

// A drawn picture's worst case: smooth gradients with noise, nearly every pixel its own colour.
QImage Picture() {
    QImage image(320, 200, QImage::Format_RGB32);
    // The fixed seed gives the same picture in every run, which keeps the timings comparable.
    std::mt19937 random(1);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // The remainder 0 to 8 less 4 gives noise from -4 to 4. The divisors below are the
            // largest x, y and x + y (319, 199, 518), so each gradient spans 0 to 255 and the
            // clamp catches what the noise pushes past either end.
            const int noise = static_cast<int>(random() % 9) - 4;
            image.setPixel(x, y,
                           qRgb(std::clamp(x * 255 / 319 + noise, 0, 255), std::clamp(y * 255 / 199 - noise, 0, 255),
                                std::clamp((x + y) * 255 / 518 + noise, 0, 255)));
        }
    return image;
}

void Convert(benchmark::State& state, ColourMethod method) {
    const QImage image = Picture();
    const std::vector<std::uint32_t> palette = GamePalette();
    ImageConversionOptions options;
    options.method = method;
    for (auto _ : state) {
        ImageConversion c = ConvertImage(image, ImageTarget::Picture, palette, options);
        benchmark::DoNotOptimize(c.result.constBits());
    }
}

void BM_ConvertPictureNearest(benchmark::State& state) { Convert(state, ColourMethod::Nearest); }
void BM_ConvertPictureDithered(benchmark::State& state) { Convert(state, ColourMethod::Dither); }
BENCHMARK(BM_ConvertPictureNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPictureDithered)->Unit(benchmark::kMillisecond);

// Reading the file with libsndfile and converting it, as an import does.
void BM_ConvertTenSecondStereoWav(benchmark::State& state) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "quorvik-bench-10s.wav";
    {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        if (!out) {
            state.SkipWithError("cannot write the WAV");
            return;
        }
        // 10 s at 44100 frames a second is 441000 frames, each a left and a right sample side by
        // side.
        std::vector<short> frames(2 * 441000);
        // Both channels carry the same 440 Hz tone. Its peak of 20000 fits a 16-bit sample; frame
        // 25, almost a quarter of a cycle in, comes to 19999.
        for (std::size_t i = 0; i < 441000; ++i)
            frames[2 * i] = frames[2 * i + 1] = static_cast<short>(
                20000 * std::sin(2 * 3.14159265358979 * 440 * static_cast<double>(i) / 44100));
        // The count is in frames, not samples, hence 441000 and not the vector's size.
        sf_writef_short(out, frames.data(), 441000);
        sf_close(out);
    }
    // The file is closed by now, so each pass reads a complete WAV.
    for (auto _ : state) {
        DecodedAudio audio;
        std::string error;
        if (!ReadAudioFile(file.string(), audio, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        std::vector<std::uint8_t> sound = ConvertSound(audio, {});
        benchmark::DoNotOptimize(sound.data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ConvertTenSecondStereoWav)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
