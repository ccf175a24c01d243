// The one player of sounds: digitized sounds in their fixed format, and rendered AUDIOT chunks
// streamed block by block.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/AudioOutput.h"

class QWidget;
class SoundRenderer;

// PCM, 1 channel, 8 bits unsigned, 6896 samples per second.
platform::PcmFormat DigitizedSoundFormat();
// PCM, 1 channel, 16 bits signed, 44100 samples per second.
platform::PcmFormat RenderedSoundFormat();

class ESoundMgr {
public:
    // Opens nothing yet: the default output device is opened when a sound is first played (or
    // HasDevice asks), so that starting the editor never wakes the sound system. Without a device
    // nothing is ever played and nothing is said; a device that refuses the format shows "Cannot
    // set output wave format!" once and is kept. `window` is the window the player belongs to;
    // this platform's devices need none.
    explicit ESoundMgr(QWidget* window);
    ~ESoundMgr();
    ESoundMgr(const ESoundMgr&) = delete;
    ESoundMgr& operator=(const ESoundMgr&) = delete;

    // Plays the current sound once from its start, after stopping the previous one; silent
    // without a device, a current sound or samples.
    void PlayCurrentSound();
    // Plays digitized samples once (a conversion's preview); silent without a device.
    void PlaySamples(const std::vector<std::uint8_t>& samples);
    // Stops whatever plays, digitized or rendered.
    void StopSound();
    // Plays the renderer's samples as they are rendered, after stopping any sound; the second
    // device in the rendered format is opened on first use (a refused format shows "Cannot set
    // output wave format!" once). False when nothing plays.
    bool PlayRendered(std::unique_ptr<SoundRenderer> renderer);
    // True while a rendered sound plays.
    bool RenderedPlaying() const { return stream_ && stream_->Playing(); }
    // Replaces the current sound by the WAV's samples and plays it; false after the refusal.
    bool ImportWav(const std::string& path);
    // Writes the current sound as a WAV file; false after "Unable to write to WAV file!".
    bool ExportWav(const std::string& path);

    // Opens the device on first use; false when there is none.
    bool HasDevice();

private:
    void OpenDevice();

    std::unique_ptr<platform::AudioOutput> device_;
    std::unique_ptr<platform::AudioOutput> stream_;
    bool deviceOpened_ = false;
    bool streamOpened_ = false;
};

extern std::unique_ptr<ESoundMgr> SoundManager;

// Creates SoundManager on `window`; out of memory is fatal code 6 with `context`.
void CreateSoundManager(QWidget* window, const char* context);
