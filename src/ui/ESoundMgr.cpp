// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ESoundMgr.h"
#include "platform/Texts.h"
#include <QtGlobal>

#include <algorithm>
#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/SoundFiles.h"
#include "platform/MessageBox.h"
#include "synth/SoundRenderer.h"

// Plays sounds through two output devices that are opened on demand: device_ takes whole buffers
// of digitized samples, while stream_ pulls rendered samples through a callback. Before anything
// new is played StopSound halts both devices, so a sound of one kind silences the other. A flag
// per device records that opening was tried, so a missing device is not looked for again.
std::unique_ptr<ESoundMgr> SoundManager;

namespace {

void ReportRefusedFormat() {
    platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "Cannot set output wave format!"),
                          QT_TRANSLATE_NOOP("Quorvik", "DirectSound error"), platform::MsgIcon::Error);
}

}  // namespace

platform::PcmFormat DigitizedSoundFormat() { return {6896, 1, 8, true}; }

platform::PcmFormat RenderedSoundFormat() { return {kRenderRate, 1, 16, false}; }

ESoundMgr::ESoundMgr([[maybe_unused]] QWidget* window) {}

void ESoundMgr::OpenDevice() {
    if (deviceOpened_)
        return;
    // Set before the attempt, so neither a failed open nor the refusal message repeats with later
    // sounds.
    deviceOpened_ = true;
    device_ = platform::OpenAudioOutput(DigitizedSoundFormat());
    if (device_ && !device_->FormatSupported())
        ReportRefusedFormat();
}

bool ESoundMgr::HasDevice() {
    OpenDevice();
    return device_ != nullptr;
}

ESoundMgr::~ESoundMgr() { StopSound(); }

void ESoundMgr::PlayCurrentSound() {
    if (!HasDevice())
        return;
    // Stopping comes before the lookup, so an empty current sound still silences the previous one;
    // PlaySamples leaves it playing when given no samples.
    StopSound();
    const EChunk* sound = Manager ? Manager->Vswap.CurrentChunk(kChunkSound) : nullptr;
    if (!sound || sound->data.empty())
        return;
    device_->Play(sound->data);  // a refused buffer plays nothing, silently
}

void ESoundMgr::PlaySamples(const std::vector<std::uint8_t>& samples) {
    if (!HasDevice() || samples.empty())
        return;
    StopSound();
    device_->Play(samples);
}

void ESoundMgr::StopSound() {
    if (device_)
        device_->Stop();
    if (stream_)
        stream_->Stop();
}

bool ESoundMgr::PlayRendered(std::unique_ptr<SoundRenderer> renderer) {
    StopSound();
    if (!streamOpened_) {
        streamOpened_ = true;
        stream_ = platform::OpenAudioOutput(RenderedSoundFormat());
        if (stream_ && !stream_->FormatSupported())
            ReportRefusedFormat();
    }
    if (!stream_ || !renderer || renderer->Finished())
        return false;
    // A lambda holding the unique_ptr could not be copied; shared ownership allows it and keeps
    // the renderer alive as long as the callback.
    std::shared_ptr<SoundRenderer> source(std::move(renderer));
    return stream_->PlayStream([source](std::uint8_t* buffer, std::size_t bytes) -> std::size_t {
        std::int16_t block[4096];
        std::size_t done = 0;
        // Each sample takes two bytes: a request for 10001 bytes renders 4096 and then 904 samples
        // and returns 10000.
        while (done + 2 <= bytes) {
            const std::size_t n = source->Render(block, std::min<std::size_t>(4096, (bytes - done) / 2));
            if (n == 0)
                break;
            for (std::size_t i = 0; i < n; ++i) {
                // Low byte first: -2 is written as FE FF.
                buffer[done++] = static_cast<std::uint8_t>(block[i] & 0xFF);
                buffer[done++] = static_cast<std::uint8_t>((block[i] >> 8) & 0xFF);
            }
        }
        return done;
    });
}

bool ESoundMgr::ImportWav(const std::string& path) {
    // Without the leading :: the member would call itself.
    if (!::ImportWav(path))
        return false;
    PlayCurrentSound();
    return true;
}

bool ESoundMgr::ExportWav(const std::string& path) { return ::ExportWav(path); }

void CreateSoundManager(QWidget* window, const char* context) {
    try {
        SoundManager = std::make_unique<ESoundMgr>(window);
    } catch (const std::bad_alloc&) {
        ReportFatal(6, context);
    }
}
