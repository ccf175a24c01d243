// The AUDIOT family's connect check and its files.
#include "lifecycle/AudiotFamily.h"

#include <vector>

#include "lifecycle/EManager.h"
#include "lifecycle/LittleEndian.h"

bool EAudiotFamily::OpenAUDIOT() {
    if (!OpenAudiotFiles()) {
        CloseAudiotFiles();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    AudiohedHandle.ReadAll(bytes);
    AudiotChunkCount = static_cast<int>(bytes.size() / 4) - 1;
    AudiotOffsets.fill(0);
    for (std::size_t i = 0; i < AudiotOffsets.size() && i < bytes.size() / 4; ++i)
        AudiotOffsets[i] = LittleEndian(bytes, 4 * i, 4);
    CloseAudiotFiles();
    return true;
}

bool EAudiotFamily::OpenAudiotFiles() {
    return manager_.OpenGameFile(AudiohedHandle, AudiohedName) && manager_.OpenGameFile(AudiotHandle, AudiotName);
}

void EAudiotFamily::CloseAudiotFiles() {
    AudiohedHandle.Close();
    AudiotHandle.Close();
}

void EAudiotFamily::CloseAUDIOT() { CloseAudiotFiles(); }
