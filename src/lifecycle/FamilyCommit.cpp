// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/FamilyCommit.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "lifecycle/GameFolder.h"
#include "platform/GameFile.h"
#include "platform/MessageBox.h"

namespace {

// Commits the files of one family, or of every family in a Save all, and turns a failed step into
// a WriteFailure. CommitFamily takes one of three routes: new files in a write target's folder,
// staging in the running batch, or an immediate commit. Both game folder routes pass through
// InGameFolder, which may ask about a link and try once more. Staged files replace nothing until
// CommitBatch::Commit runs, so every writer must have added its files by then. The link policy is
// atomic because writers read it on their own threads.
std::atomic<OutsideLinks> g_outsideLinks{OutsideLinks::Ask};

}  // namespace

// The lambdas capture a copy of the job text, not this object, so they stay valid when the
// contexts are copied or moved into a batch. They read the member job, which is initialised first
// because it is declared first.
CommitContexts::CommitContexts(std::string jobName)
    : job(std::move(jobName)),
      temporary([job = job](const std::string& label) { return job + " - " + label + ".QVK"; }),
      backup([job = job](const std::string& label) { return job + " - " + label; }),
      rename([job = job](const std::string& label) { return job + " - rename(" + label + ")"; }) {}

WriteFailure CommitError(const platform::CommitFailure& failure, const CommitContexts& contexts) {
    std::string detail = failure.reason;
    // A reason "no space left" becomes "No space left. " in front of the state text; an empty
    // reason leaves the state text alone. The cast is needed because toupper is undefined for
    // negative char values.
    if (!detail.empty()) {
        detail[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(detail[0])));
        detail += ". ";
    }
    detail += failure.state;
    using Step = platform::CommitStep;
    // Steps that make the temporary file give code 9, steps on the backup or the final name give
    // code 10. Rename and Sync break out to the return below the switch, which also catches a step
    // not listed here.
    switch (failure.step) {
    case Step::GameFile: return WriteFailure(12, contexts.job, detail);
    case Step::Create:
    case Step::Write:
    case Step::Flush: return WriteFailure(9, contexts.temporary(failure.label), detail);
    case Step::Record:
    case Step::Link: return WriteFailure(9, contexts.job + " - " + failure.label, detail);
    case Step::Backup: return WriteFailure(10, contexts.backup(failure.label), detail);
    case Step::Rename:
    case Step::Sync: break;
    }
    return WriteFailure(10, contexts.rename(failure.label), detail);
}

void SetOutsideLinks(OutsideLinks policy) { g_outsideLinks.store(policy); }

std::string OutsideLinkQuestion(const platform::CommitFailure& failure) {
    return failure.reason + ". Saving " + failure.label +
           " through it would change that file.\n\nReplace the link by a file in the game folder? The file it "
           "links to is left as it is.";
}

namespace {

// `commit` in the game folder, asking about a link out of it when so set.
template <typename Commit>
void InGameFolder(const GameFolder& folder, const CommitContexts& contexts, Commit commit) {
    // Ask and Refuse both start without replacing links, so the first attempt is the same for them
    // and only the handling of a Link failure differs.
    platform::CommitOptions options{folder.FamilyFiles(), g_outsideLinks.load() == OutsideLinks::Replace};
    auto failure = commit(options);
    if (failure && failure->step == platform::CommitStep::Link && g_outsideLinks.load() == OutsideLinks::Ask &&
        platform::ShowChoice(OutsideLinkQuestion(*failure), "Link out of the game folder", platform::MsgIcon::Question,
                             kReplaceLinkAction) == platform::MsgResult::Ok) {
        options.replaceOutsideLinks = true;
        // The second result overwrites the first, so a failure of the retry is thrown without
        // another question. When the user declines, the first failure is still held and is thrown.
        failure = commit(options);
    }
    if (failure)
        throw CommitError(*failure, contexts);
}

// During Save all the files are staged for the one commit of every family, else committed.
void CommitInGameFolder(const GameFolder& folder, const std::vector<platform::CommitFile>& files,
                        const CommitContexts& contexts) {
    if (CommitBatch* batch = folder.SaveBatch()) {
        platform::StagedFiles staged;
        InGameFolder(folder, contexts, [&](const platform::CommitOptions& options) {
            return platform::StageFiles(folder.Directory, files, options, staged);
        });
        // Reached only when staging succeeded, since InGameFolder throws otherwise; a family that
        // failed never enters the batch.
        batch->Add(std::move(staged), contexts);
        return;
    }
    InGameFolder(folder, contexts, [&](const platform::CommitOptions& options) {
        return platform::CommitFiles(folder.Directory, files, options);
    });
}

}  // namespace

void CommitFamily(const GameFolder& folder, const std::vector<platform::CommitFile>& files,
                  const CommitContexts& contexts) {
    // The write target is tested before the batch, so while one is set nothing is staged or
    // committed in the game folder.
    const FolderTarget* target = folder.WriteTarget();
    if (!target) {
        CommitInGameFolder(folder, files, contexts);
        return;
    }
    // Stops at the first file that fails and leaves the files written before it in the target
    // folder.
    for (const platform::CommitFile& file : files) {
        const platform::fs::path path = target->FileFor(file.game);
        platform::ExclusiveFile out;
        if (!out.CreateNew(path, 0644) || !out.Write(file.bytes.data(), file.bytes.size()))
            throw WriteFailure(9, contexts.temporary(file.label),
                               "Cannot write " + path.string() + ": " + std::strerror(errno) +
                                   ". The game folder is unchanged.");
    }
}

CommitBatch::~CommitBatch() {
    for (platform::StagedFiles& staged : staged_)
        platform::DiscardStaged(staged);
}

// Both vectors grow under one lock, so a family's files and its contexts share an index even when
// writers finish together. Commit relies on that.
void CommitBatch::Add(platform::StagedFiles files, CommitContexts contexts) {
    std::lock_guard lock(mutex_);
    staged_.push_back(std::move(files));
    contexts_.push_back(std::move(contexts));
}

void CommitBatch::Commit(const GameFolder& folder) {
    std::lock_guard lock(mutex_);
    // The labels are copied beforehand because staged_ is cleared before the failure is matched to
    // a family.
    std::vector<std::vector<std::string>> labels;
    for (const platform::StagedFiles& staged : staged_)
        labels.push_back(staged.Labels());
    const auto failure = platform::CommitStaged(folder.Directory, staged_);
    // Cleared on success and failure alike, so the destructor does not discard files the commit
    // has already dealt with.
    staged_.clear();
    if (!failure)
        return;
    // With labels {A, B} and {C}, a failure on C selects index 1. A label found in no list keeps
    // index 0, the family added first.
    std::size_t family = 0;
    for (std::size_t f = 0; f < labels.size(); ++f)
        if (std::find(labels[f].begin(), labels[f].end(), failure->label) != labels[f].end())
            family = f;
    throw CommitError(*failure, contexts_[family]);
}
