// SPDX-License-Identifier: GPL-3.0-or-later
// What quorvik-cli's commands share: the status line, failure messages, connecting the folder.
#pragma once

#include <string>

#include "cli/CliHost.h"
#include "cli/Command.h"
#include "lifecycle/ConnectSteps.h"

// quorvik-cli's exit codes.
enum ExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1,       // a failure, or findings of check
    kExitUsage = 2,         // a usage error
    kExitNotConnected = 3,  // the game folder could not be connected
};

// The "schemaVersion" of every --json output; docs/json-schema/ describes each. Raise it when a
// key is renamed or removed or changes its meaning.
inline constexpr int kJsonSchemaVersion = 1;

// The connected game folder as an absolute path without "." or ".." parts.
std::string AbsoluteGameFolder();

// The status line on standard error.
TerminalProgress& Progress();

// Clears the status line, prints "quorvik-cli: message" to standard error and returns kExitFailure.
int Fail(const std::string& message);

// Connects to the game folder `args.Operand(0)`, recognising the game unless --user-defined was
// given; `readOnly` for commands that only read, which share the folder with each other, never
// with a writer. Returns false with the reason on standard error; the command then exits with
// kExitNotConnected.
bool ConnectFolder(const Arguments& args, bool readOnly);

// The statistics and the map images take their object categories and symbols from the object
// type tables: false, with the reason on standard error, when they are not usable.
bool TablesUsable(const std::string& command);

// Connecting from the command line, where nobody can answer the question that registers an
// object type: a game whose level count no type serves connects without one.
class CliConnectSteps : public IConnectSteps {
public:
    CliConnectSteps();
    ~CliConnectSteps() override;
    CliConnectSteps(const CliConnectSteps&) = delete;
    CliConnectSteps& operator=(const CliConnectSteps&) = delete;

    void ClearHistory() override { editor_->ClearHistory(); }
    bool ConnectObjectType() override;

private:
    IConnectSteps* editor_;
};
