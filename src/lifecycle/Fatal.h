// The fatal error path: fixed texts per code, a message box, then exit code 1.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/Commit.h"

inline constexpr const char* kFatalTitle = "Fatal Error - terminating QUORVIK";

// The text of a fatal code (empty outside 0..18).
std::string FatalCodeText(int code);

// The whole message ReportFatal shows for a code and context.
std::string FatalMessage(int code, const std::string& context);

// Shows the fatal message in an error box and ends the process with exit code 1.
[[noreturn]] void ReportFatal(int code, const std::string& context);

// A writer's failure: shown with the fatal text, but the program goes on and nothing is lost.
class WriteFailure : public std::runtime_error {
public:
    WriteFailure(int code, std::string context)
        : std::runtime_error(FatalMessage(code, context)), code_(code), context_(std::move(context)) {}
    int Code() const { return code_; }
    const std::string& Context() const { return context_; }

private:
    int code_;
    std::string context_;
};

// The failure of a commit step as its writer reports it: code 12 for a game file gone, 9 for a
// temporary file ("<context> - <FILE>.QVK") or the commit record, 10 for a backup
// ("<context> - <FILE>") or a rename ("<context> - rename(<FILE>)").
WriteFailure CommitWriteFailure(const platform::CommitFailure& failure, const std::string& context);

// Shows a writer's failure in the fatal error box without ending the process.
void ShowWriteFailure(const WriteFailure& failure);
