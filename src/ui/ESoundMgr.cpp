#include "ui/ESoundMgr.h"

#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/SoundFiles.h"
#include "platform/MessageBox.h"

std::unique_ptr<ESoundMgr> SoundManager;

platform::PcmFormat DigitizedSoundFormat() { return {6896, 1, 8, true}; }

ESoundMgr::ESoundMgr([[maybe_unused]] QWidget* window) : device_(platform::OpenAudioOutput(DigitizedSoundFormat())) {
    if (device_ && !device_->FormatSupported())
        platform::ShowMessage("Cannot set output wave format!", "DirectSound error", platform::MsgIcon::Error);
}

ESoundMgr::~ESoundMgr() { StopSound(); }

void ESoundMgr::PlayCurrentSound() {
    if (!device_)
        return;
    StopSound();
    const EChunk* sound = Manager ? Manager->Vswap.CurrentChunk(kChunkSound) : nullptr;
    if (!sound || sound->data.empty())
        return;
    device_->Play(sound->data);  // a refused buffer plays nothing, silently
}

void ESoundMgr::StopSound() {
    if (device_)
        device_->Stop();
}

bool ESoundMgr::ImportWav(const std::string& path) {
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
