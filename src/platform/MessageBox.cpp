#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::atomic<MessageSink*> g_sink{nullptr};

MsgResult DefaultAnswer(const MessageRecord& m) {
    if (!m.okText.empty())
        return MsgResult::Cancel;
    switch (m.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return m.icon == MsgIcon::Question ? MsgResult::No : MsgResult::Yes;
    }
    return MsgResult::Ok;
}

}  // namespace

namespace {

MsgResult Show(const MessageRecord& record) {
    if (MessageSink* sink = g_sink.load())
        return sink->Show(record);
    static std::mutex printing;
    std::lock_guard lock(printing);
    std::fprintf(stderr, "%s: %s\n", record.title.c_str(), record.text.c_str());
    return DefaultAnswer(record);
}

}  // namespace

MsgResult ShowMessage(const std::string& text, const std::string& title, MsgIcon icon, MsgButtons buttons) {
    return Show({text, title, icon, buttons});
}

MsgResult ShowChoice(const std::string& text, const std::string& title, MsgIcon icon, const std::string& action) {
    return Show({text, title, icon, MsgButtons::OkCancel, action});
}

void SetMessageSink(MessageSink* sink) { g_sink.store(sink); }

MsgResult RecordingMessageSink::Show(const MessageRecord& message) {
    std::lock_guard lock(mutex_);
    shown.push_back(message);
    if (shown.size() <= answers_.size())
        return answers_[shown.size() - 1];
    return fallback;
}

ScopedMessageRecorder::ScopedMessageRecorder() { SetMessageSink(&sink); }
ScopedMessageRecorder::~ScopedMessageRecorder() { SetMessageSink(nullptr); }

}  // namespace platform
