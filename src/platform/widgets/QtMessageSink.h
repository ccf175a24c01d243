// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes shown with QMessageBox on the GUI thread.
#pragma once

#include "platform/MessageBox.h"

class QWidget;

namespace platform {

// The width a window needs to show its whole title, program name included, beside the window
// manager's buttons.
int TitleBarWidth(const QWidget& window);

class QtMessageSink : public MessageSink {
public:
    // Shows the box modally; from another thread it waits until the GUI thread has shown it.
    MsgResult Show(const MessageRecord& message) override;
};

}  // namespace platform
