// SPDX-License-Identifier: GPL-3.0-or-later
// The AUDIOT family: AUDIOHED and AUDIOT, the chunks read from them, their jobs and commit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/AudioChunks.h"
#include "formats/AudioFiles.h"
#include "lifecycle/FileFamily.h"
#include "platform/GameFile.h"
#include "resources/EImf.h"

class EAudiotFamily : public IFileFamily {
public:
    using IFileFamily::IFileFamily;

    std::vector<std::string> FileNames() const override { return {AudiohedName, AudiotName}; }
    bool Open() override { return OpenAUDIOT(); }
    void Close() override { CloseAUDIOT(); }
    void Free() override { AudiotList.clear(); }
    void RequestRead() override { RequestReadAudiot(); }
    void RequestWrite() override { RequestWriteAudiot(); }
    void ReadJob() override;
    void WriteJob() override;
    bool Changed() const override;
    void SetChanged(bool changed) override;

    // Reads every offset of AUDIOHED, then closes the files; false (both closed) when one of
    // them cannot be opened.
    bool OpenAUDIOT();
    bool OpenAudiotFiles();
    void CloseAudiotFiles();
    void CloseAUDIOT();

    void RequestReadAudiot();
    void RequestWriteAudiot();
    // Reads every chunk into AudiotList, each the bytes of AUDIOT its offsets bound inside the
    // file; fatal (code 12) when the files cannot be read.
    void TH_ReadAUDIOT();
    // Writes both files when AUDIOT changed; throws WriteFailure when they cannot be written,
    // the game files are then unchanged.
    void TH_WriteAUDIOT();
    // AUDIOHED and AUDIOT as TH_WriteAUDIOT writes them; throws WriteFailure when the chunks do
    // not fit the file's offsets.
    void BuildAudiotFiles(std::vector<std::uint8_t>& audiohed, std::vector<std::uint8_t>& audiot,
                          const std::string& context);
    // Replaces both game files through flushed temporary files, backups and atomic renames;
    // throws WriteFailure and leaves the game files as they were when any step fails.
    void CommitAudiotFiles(const std::vector<std::uint8_t>& audiohed, const std::vector<std::uint8_t>& audiot,
                           const std::string& context);

    // Appends an empty chunk and marks AUDIOT changed.
    void AddNewImf();
    // Replaces chunk `index` by the bytes of the file and marks AUDIOT changed; false, and
    // nothing changes, for an index outside the list or a file that cannot be read.
    bool ImportImf(std::size_t index, const std::string& path);
    // The kind of every chunk from the section tags of the file; empty when they are missing.
    std::vector<AudioKind> ChunkKinds() const;

    const std::string AudiohedName = "AUDIOHED.";
    const std::string AudiotName = "AUDIOT.";

    int AudiotChunkCount = 0;
    std::vector<std::uint32_t> AudiotOffsets;  // every entry of AUDIOHED
    platform::ExclusiveFile AudiohedHandle, AudiotHandle;
    std::vector<std::unique_ptr<EImf>> AudiotList;
    // What the last read found damaged in AUDIOHED, and the line that says so naming the file
    // (none when whole).
    AudiotDamage ReadDamage;
    std::vector<std::string> DamageLines() const override;
};
