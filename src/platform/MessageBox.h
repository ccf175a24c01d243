// Message boxes: one call for every recoverable message and fatal error, with a replaceable sink.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class MsgIcon { None, Error, Exclamation, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRecord {
    std::string text;
    std::string title;
    MsgIcon icon;
    MsgButtons buttons;
    std::string okText = {};  // the Ok button's text in place of "OK", for a choice
};

// Shows one box and returns the button pressed. Implementations may be called from any thread.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgResult Show(const MessageRecord& message) = 0;
};

// Shows a message through the installed sink; without one, prints it to stderr and answers the
// first button (Ok or Yes) for plain boxes and No for questions. A text or title the installed
// translation has is shown translated.
MsgResult ShowMessage(const std::string& text, const std::string& title, MsgIcon icon,
                      MsgButtons buttons = MsgButtons::Ok);

// Asks for a choice between an action, the Ok button labelled `action`, and Cancel; without a
// sink, prints it to stderr and answers Cancel.
MsgResult ShowChoice(const std::string& text, const std::string& title, MsgIcon icon, const std::string& action);

// Installs the sink for the whole process (nullptr restores the stderr default).
void SetMessageSink(MessageSink* sink);

// A sink for tests: answers from a script (then `fallback`) and records every box.
class RecordingMessageSink : public MessageSink {
public:
    MsgResult Show(const MessageRecord& message) override;
    void Script(std::vector<MsgResult> answers) { answers_ = std::move(answers); }
    std::vector<MessageRecord> shown;
    MsgResult fallback = MsgResult::Ok;

private:
    std::mutex mutex_;
    std::vector<MsgResult> answers_;
};

// Installs a recording sink for the lifetime of the object.
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;
    RecordingMessageSink sink;
};

}  // namespace platform
