// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageBox.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/Texts.h"

namespace platform {
namespace {

// Passes each message to one process-wide sink or, without one, prints it to stderr and picks an
// answer from the record. ShowMessage and ShowChoice translate the texts and build the record that
// Show hands on. The sink is not owned here and must stay alive while installed;
// ScopedMessageRecorder holds its own as a member for that.
std::atomic<MessageSink*> g_sink{nullptr};

MsgResult DefaultAnswer(const MessageRecord& m) {
    // A text for the Ok button marks a choice, and with nobody to ask, the action must not count
    // as agreed.
    if (!m.okText.empty())
        return MsgResult::Cancel;
    switch (m.buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return m.icon == MsgIcon::Question ? MsgResult::No : MsgResult::Yes;
    }
    return MsgResult::Ok;
}

// The text in the user's language when a translation has it (texts the code marks for
// translation where it writes them); composed texts stay as they are.
std::string Translated(const std::string& text) {
    // Translators belong to the application object, so without one there is nothing to look up.
    if (text.empty() || !QCoreApplication::instance())
        return text;
    const QString translated = Quorvik::tr(text.c_str());
    return translated == QString::fromUtf8(text) ? text : translated.toStdString();  // bytes kept as given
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
    return Show({Translated(text), Translated(title), icon, buttons});
}

MsgResult ShowChoice(const std::string& text, const std::string& title, MsgIcon icon, const std::string& action) {
    return Show({Translated(text), Translated(title), icon, MsgButtons::OkCancel, Translated(action)});
}

void SetMessageSink(MessageSink* sink) { g_sink.store(sink); }

MsgResult RecordingMessageSink::Show(const MessageRecord& message) {
    std::lock_guard lock(mutex_);
    shown.push_back(message);
    // shown already holds this box, so box n takes answer n - 1: with two scripted answers, the
    // third box gets the fallback.
    if (shown.size() <= answers_.size())
        return answers_[shown.size() - 1];
    return fallback;
}

ScopedMessageRecorder::ScopedMessageRecorder() { SetMessageSink(&sink); }
// Goes back to the stderr default, not to a sink installed earlier.
ScopedMessageRecorder::~ScopedMessageRecorder() { SetMessageSink(nullptr); }

}  // namespace platform
