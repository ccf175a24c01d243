// SPDX-License-Identifier: GPL-3.0-or-later
// The AUDIOT family's connect check, jobs and commit.
#include "lifecycle/AudiotFamily.h"

#include <algorithm>

#include "formats/AudioFiles.h"
#include "formats/Damage.h"
#include "lifecycle/FamilyCommit.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/GameFolder.h"
#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"

// Reads AUDIOHED and AUDIOT into a list of chunks and writes that list back as both files.
// OpenAUDIOT runs first and keeps only the offsets; the read job opens the files again and cuts
// AUDIOT up by those offsets. The request methods just raise flags in G. Edits set the changed
// flag there, without which the write job writes nothing. A write builds both files in memory
// before the commit begins.
bool EAudiotFamily::OpenAUDIOT() {
    if (!OpenAudiotFiles()) {
        CloseAudiotFiles();
        return false;
    }
    std::vector<std::uint8_t> bytes;
    AudiohedHandle.ReadAll(bytes);
    AudiotOffsets = ReadAudiohed(bytes);
    // A chunk lies between two neighbouring offsets, so 5 entries make 4 chunks. The max keeps an
    // empty table at 0 instead of -1.
    AudiotChunkCount = std::max(0, static_cast<int>(AudiotOffsets.size()) - 1);
    CloseAudiotFiles();
    return true;
}

bool EAudiotFamily::OpenAudiotFiles() {
    // AUDIOT is not tried when AUDIOHED fails. When AUDIOT fails, AUDIOHED stays open, which is
    // why OpenAUDIOT closes both after a failure.
    return folder_.OpenGameFile(AudiohedHandle, AudiohedName) && folder_.OpenGameFile(AudiotHandle, AudiotName);
}

void EAudiotFamily::CloseAudiotFiles() {
    AudiohedHandle.Close();
    AudiotHandle.Close();
}

void EAudiotFamily::CloseAUDIOT() { CloseAudiotFiles(); }

void EAudiotFamily::RequestReadAudiot() {
    // The busy flag goes up before the request. The other way round, a worker could finish the job
    // first, and WaitForWorkers would then wait on a busy flag raised too late.
    G->AudiotBusy = true;
    G->ReadAudiotRequest = true;
}

void EAudiotFamily::RequestWriteAudiot() {
    G->AudiotBusy = true;
    G->WriteAudiotRequest = true;
}

void EAudiotFamily::TH_ReadAUDIOT() {
    Gauge& gauge = Gauges.Audiot;
    const char* context = "ThreadAUDIOT::TH_ReadAUDIOT()";
    gauge.SetRange(AudiotChunkCount, 0);
    if (!OpenAudiotFiles())
        ReportFatal(12, context);
    platform::FileBytes audiot;
    if (!AudiotHandle.ReadAll(audiot))
        ReportFatal(12, context);
    std::vector<AudioBytes> chunks = ReadAudiotChunks(AudiotOffsets, audiot.Span(), &ReadDamage);
    audiot.Clear();
    AudiotList.clear();
    G->AudiotAddConfirmed = false;
    AudiotList.reserve(chunks.size());
    for (AudioBytes& bytes : chunks) {
        auto imf = std::make_unique<EImf>();
        imf->LoadChunk(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        bytes = {};
        AudiotList.push_back(std::move(imf));
        gauge.Position = static_cast<int>(AudiotList.size());
    }
    CloseAudiotFiles();
}

std::vector<std::string> EAudiotFamily::DamageLines() const {
    return ::DamageLines(folder_.GameFile(AudiohedName).filename().string(),
                         DescribeAudiotDamage(ReadDamage, folder_.GameFile(AudiotName).filename().string()));
}

void EAudiotFamily::TH_WriteAUDIOT() {
    if (!G->AudiotChanged()) {
        // Position 1 of 1 makes the gauge full although there is nothing to write.
        Gauges.Audiot.SetRange(1, 1);
        return;
    }
    const std::string context = "ThreadAUDIOT::TH_WriteAUDIOT()";
    std::vector<std::uint8_t> audiohed, audiot;
    BuildAudiotFiles(audiohed, audiot, context);
    CommitAudiotFiles(audiohed, audiot, context);
}

void EAudiotFamily::BuildAudiotFiles(std::vector<std::uint8_t>& audiohed, std::vector<std::uint8_t>& audiot,
                                     const std::string& context) {
    Gauge& gauge = Gauges.Audiot;
    gauge.SetRange(static_cast<int>(AudiotList.size()), 0);
    AudiotBuilder builder;
    for (const auto& imf : AudiotList) {
        // The throw comes while both files exist only in memory, which is what makes the message's
        // "unchanged" true.
        if (!builder.AddChunk(imf->Data().data(), imf->Length()))
            throw WriteFailure(9, context + " - AUDIOT.QVK", "AUDIOHED and AUDIOT are unchanged.");
        gauge.Position = static_cast<int>(builder.ChunkCount());
    }
    builder.Finish(audiohed, audiot);
}

void EAudiotFamily::CommitAudiotFiles(const std::vector<std::uint8_t>& audiohed,
                                      const std::vector<std::uint8_t>& audiot, const std::string& context) {
    const std::vector<platform::CommitFile> files = {
        {folder_.GameFile(AudiohedName), audiohed, "AUDIOHED"},
        {folder_.GameFile(AudiotName), audiot, "AUDIOT"},
    };
    // Both files go into one commit, because the offsets in AUDIOHED fit only the AUDIOT they were
    // built with.
    CommitFamily(folder_, files, CommitContexts(context));
}

void EAudiotFamily::AddNewImf() {
    AudiotList.push_back(std::make_unique<EImf>());
    G->SetAudiotChanged(true);
}

bool EAudiotFamily::ImportImf(std::size_t index, const std::string& path) {
    // The index test comes first, so the list is never indexed out of range, and a failed import
    // leaves the changed flag as it was.
    if (index >= AudiotList.size() || !AudiotList[index]->ImportFile(path))
        return false;
    G->SetAudiotChanged(true);
    return true;
}

std::vector<AudioKind> EAudiotFamily::ChunkKinds() const {
    std::vector<bool> tagged;
    tagged.reserve(AudiotList.size());
    for (const auto& imf : AudiotList)
        tagged.push_back(EndsWithIdTag(imf->Data()));
    // A chunk's kind follows from the tags of the whole list, not from its own bytes alone, so a
    // changed chunk ending can shift the kinds of other chunks.
    return KindsFromTags(tagged);
}

bool EAudiotFamily::Changed() const { return G->AudiotChanged(); }

void EAudiotFamily::SetChanged(bool changed) { G->SetAudiotChanged(changed); }

void EAudiotFamily::ReadJob() { TH_ReadAUDIOT(); }

void EAudiotFamily::WriteJob() { TH_WriteAUDIOT(); }
