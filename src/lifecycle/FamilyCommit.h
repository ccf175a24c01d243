// SPDX-License-Identifier: GPL-3.0-or-later
// A family's commit through the crash-safe helper, its failures turned into the family's fatal
// codes and contexts.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "lifecycle/Fatal.h"
#include "platform/Commit.h"

class GameFolder;

// The context texts of a family's commit failures, each from the failing file's label.
struct CommitContexts {
    using Text = std::function<std::string(const std::string& label)>;
    explicit CommitContexts(std::string job);
    std::string job;  // code 12, game files gone: the job's name, e.g. "ThreadWolf::TH_WriteWolf()"
    Text temporary;   // code 9; by default job + " - <label>.QVK"
    Text backup;      // code 10; by default job + " - <label>"
    Text rename;      // code 10; by default job + " - rename(<label>)"
};

// The fatal code and context of a failed step, with the system's reason and what the game files
// now hold after the fatal text.
WriteFailure CommitError(const platform::CommitFailure& failure, const CommitContexts& contexts);

// What a save does with a game file that links to a file outside the game folder: asks whether
// to replace the link by a file in the folder (the default), replaces it, or refuses.
enum class OutsideLinks { Ask, Replace, Refuse };
void SetOutsideLinks(OutsideLinks policy);

// The text and the action of the question about a game file linked outside the folder.
inline constexpr const char* kReplaceLinkAction = "Replace the link by a file in the game folder";
std::string OutsideLinkQuestion(const platform::CommitFailure& failure);

// The writers' commit: in the game folder, or while the folder has a write target (during
// EManager::WriteAllTo) as new files in the target's folder (no backups, no commit record);
// throws the family's failure.
void CommitFamily(const GameFolder& folder, const std::vector<platform::CommitFile>& files,
                  const CommitContexts& contexts);

// The families of one Save all, committed together: each writer stages its files on its own
// thread (CommitFamily), then SaveAll commits them all with one commit record.
class CommitBatch {
public:
    CommitBatch() = default;
    CommitBatch(const CommitBatch&) = delete;
    CommitBatch& operator=(const CommitBatch&) = delete;
    // Removes the temporary files of families that were staged and not committed.
    ~CommitBatch();
    // Adds a family's staged files, with the contexts its failures are told in; any thread.
    void Add(platform::StagedFiles files, CommitContexts contexts);
    // Commits every added family at once; throws the failure in the contexts of the family whose
    // file it names. Every family's files are then as the failure's text says.
    void Commit(const GameFolder& folder);

private:
    std::mutex mutex_;
    std::vector<platform::StagedFiles> staged_;
    std::vector<CommitContexts> contexts_;
};
