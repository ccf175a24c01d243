// SPDX-License-Identifier: GPL-3.0-or-later
// The fatal error path: fixed texts per code, a message box, then exit code 1.
#pragma once

#include <stdexcept>
#include <QtGlobal>
#include <string>

inline constexpr const char* kFatalTitle = QT_TRANSLATE_NOOP("Quorvik", "Fatal Error - terminating QUORVIK");
// The title of a writer's failure, after which the program goes on.
inline constexpr const char* kWriteFailureTitle = QT_TRANSLATE_NOOP("Quorvik", "Save failed - QUORVIK");

// The text of a fatal code (empty outside 0..18).
std::string FatalCodeText(int code);

// The whole message ReportFatal shows for a code and context.
std::string FatalMessage(int code, const std::string& context);

// Shows the fatal message in an error box and ends the process with exit code 1.
[[noreturn]] void ReportFatal(int code, const std::string& context);

// A writer's failure: shown with the fatal text followed by `detail` (why, and what the game
// files now hold), but the program goes on.
class WriteFailure : public std::runtime_error {
public:
    WriteFailure(int code, std::string context, const std::string& detail = {})
        : std::runtime_error(FatalMessage(code, context) + (detail.empty() ? "" : "\n\n" + detail)), code_(code),
          context_(std::move(context)), detail_(detail) {}
    int Code() const { return code_; }
    const std::string& Context() const { return context_; }
    const std::string& Detail() const { return detail_; }
    // The same failure with `detail` after the fatal text in place of any detail it had.
    WriteFailure WithDetail(const std::string& detail) const { return WriteFailure(code_, context_, detail); }
    // A failure told by `text` alone, without a fatal code's text; its Code() is -1.
    static WriteFailure Saying(const std::string& text) { return WriteFailure(text); }

private:
    explicit WriteFailure(const std::string& text) : std::runtime_error(text), code_(-1), detail_(text) {}

    int code_;
    std::string context_;
    std::string detail_;
};

// Shows a writer's failure in an error box without ending the process.
void ShowWriteFailure(const WriteFailure& failure);
