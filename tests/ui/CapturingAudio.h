// SPDX-License-Identifier: GPL-3.0-or-later
// A sound output backend for the window tests that records what the players hand it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/widgets/AudioOutput.h"

// What the players handed to their output devices.
struct AudioLog {
    bool present = true;
    bool formatSupported = true;
    std::vector<platform::PcmFormat> opened;
    std::vector<std::vector<std::uint8_t>> played;
    int stops = 0;
    int stopsBeforeLastPlay = 0;
    // The stream playing, if any: a test pulls from it as a device would.
    platform::SampleSource stream;
    int streams = 0;
};

class CapturingOutput : public platform::AudioOutput {
public:
    explicit CapturingOutput(AudioLog& log) : log_(log) {}
    bool FormatSupported() const override { return log_.formatSupported; }
    bool Play(const std::vector<std::uint8_t>& samples) override {
        log_.played.push_back(samples);
        log_.stopsBeforeLastPlay = log_.stops;
        return true;
    }
    bool PlayStream(platform::SampleSource source) override {
        log_.stream = std::move(source);
        log_.stopsBeforeLastPlay = log_.stops;
        ++log_.streams;
        return true;
    }
    void Stop() override {
        ++log_.stops;
        log_.stream = nullptr;
    }
    bool Playing() const override { return static_cast<bool>(log_.stream); }

private:
    AudioLog& log_;
};
