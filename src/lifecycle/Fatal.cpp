// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/Fatal.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/MessageBox.h"

namespace {

// Builds the text for a code and context and shows it, either ending the process (ReportFatal) or
// letting it go on (ShowWriteFailure). Both use FatalMessage's wording, which WriteFailure stores
// when it is constructed. A code is an index into this table, so entries must keep their places: 9
// gives "Unable to create file(s)", 12 "Open files removed!".
constexpr std::array<const char*, 19> kCodeTexts = {
    "Could not create logical palette",
    "Out of memory (heap)",
    "Unable to create Manager",
    "Unable to create TypesManager",
    "Unable to create ListManager",
    "Unable to create ClipboardManager",
    "Unable to create DirectXManager",
    "Bitmap width not divisable by 4",
    "Unable to set bitmap palette",
    "Unable to create file(s)",
    "Failed to copy some file(s)",
    "Failed to create/spawn MapWindowThread",
    "Open files removed!",
    "Failed to create/spawn WolfThread",
    "Failed to create/spawn VSWAPThread",
    "Failed to create/spawn VGAThread",
    "Failed to create/spawn AUDIOTThread",
    "Failed to create UndoManager",
    "Sprite size exceeds 4096 bytes!",
};

constexpr int kDirectXCode = 17;

// Code 17 carries either a map view failure text ("Unable to ...!") or, from start-up, an
// operation name such as "TForm1::TForm1()"; only the latter gets the undo manager text.
bool IsOperationContext(const std::string& context) {
    return context.find("::") != std::string::npos && context.find("()") != std::string::npos;
}

}  // namespace

std::string FatalCodeText(int code) {
    // Negative codes are rejected before the cast to size_t would turn them into huge indexes; -1
    // does occur, as the Code() of WriteFailure::Saying.
    if (code < 0 || code >= static_cast<int>(kCodeTexts.size()))
        return {};
    return kCodeTexts[static_cast<std::size_t>(code)];
}

std::string FatalMessage(int code, const std::string& context) {
    if (code == kDirectXCode) {
        std::string text = "DirectX failure:\n\n" + context;
        if (IsOperationContext(context))
            text += "\n\nError: " + FatalCodeText(code);
        return text;
    }
    return "Exception raised by calling function: " + context + "\n\nError: " + FatalCodeText(code);
}

void ReportFatal(int code, const std::string& context) {
    platform::ShowMessage(FatalMessage(code, context), kFatalTitle, platform::MsgIcon::Error);
    // _Exit runs no destructors or atexit handlers and need not flush stdio, so buffered output is
    // written out by hand first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(1);
}

void ShowWriteFailure(const WriteFailure& failure) {
    // what() already ends with the detail, so nothing is appended here.
    platform::ShowMessage(failure.what(), kWriteFailureTitle, platform::MsgIcon::Error);
}
