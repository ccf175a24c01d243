// A family's commit through the crash-safe helper, its failures turned into the family's fatal
// codes and contexts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lifecycle/Fatal.h"
#include "platform/Commit.h"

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

// Commits `files` in the game folder `dir`; throws CommitError's failure when a step fails.
void CommitFamily(const std::string& dir, const std::vector<platform::CommitFile>& files,
                  const CommitContexts& contexts);

class EManager;
// The writers' commit: in the manager's game folder, or during EManager::WriteAllTo as new
// files in its folder (no backups, no commit record); throws the family's failure.
void CommitFamily(const EManager& manager, const std::vector<platform::CommitFile>& files,
                  const CommitContexts& contexts);
