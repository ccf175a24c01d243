// The AUDIOT family: AUDIOHED and AUDIOT; for now the check made when connecting.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/GameFile.h"

class EManager;

class EAudiotFamily {
public:
    explicit EAudiotFamily(EManager& manager) : manager_(manager) {}
    EAudiotFamily(const EAudiotFamily&) = delete;
    EAudiotFamily& operator=(const EAudiotFamily&) = delete;

    // Reads the chunk offsets from AUDIOHED, then closes the files; false (both closed) when
    // one of them cannot be opened.
    bool OpenAUDIOT();
    bool OpenAudiotFiles();
    void CloseAudiotFiles();
    void CloseAUDIOT();

    const std::string AudiohedName = "AUDIOHED.";
    const std::string AudiotName = "AUDIOT.";

    int AudiotChunkCount = 0;
    std::array<std::uint32_t, 1024> AudiotOffsets{};
    platform::ExclusiveFile AudiohedHandle, AudiotHandle;

private:
    EManager& manager_;
};
