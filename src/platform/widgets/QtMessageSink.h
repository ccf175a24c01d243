// Message boxes shown with QMessageBox on the GUI thread.
#pragma once

#include "platform/MessageBox.h"

namespace platform {

class QtMessageSink : public MessageSink {
public:
    // Shows the box modally; from another thread it waits until the GUI thread has shown it.
    MsgResult Show(const MessageRecord& message) override;
};

}  // namespace platform
