// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/QtMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QThread>

namespace platform {
namespace {

// Shows a message record as a modal Qt message box and turns the pressed button back into the
// program's own result. Show picks the thread: on the GUI thread it runs the box directly, and
// from another thread it hands the work over and blocks until the answer is there. The overloads
// here translate icons and buttons to Qt, and FromQt translates the answer back.
QMessageBox::Icon ToQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Ok and any value not listed count as Ok.
MsgResult FromQt(int button) {
    switch (button) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}

MsgResult ShowOnThisThread(const MessageRecord& m) {
    QMessageBox box(ToQt(m.icon), QString::fromStdString(m.title), QString::fromStdString(m.text), ToQt(m.buttons),
                    QApplication::activeWindow());
    // The first button is the default, as in the message boxes the program was written for;
    // a choice of an action defaults to Cancel.
    const bool yes = m.buttons == MsgButtons::YesNo || m.buttons == MsgButtons::YesNoCancel;
    // A record with `okText` needs both Ok and Cancel among its buttons: Cancel becomes the
    // default here and Ok is renamed below.
    box.setDefaultButton(!m.okText.empty() ? QMessageBox::Cancel : yes ? QMessageBox::Yes : QMessageBox::Ok);
    if (!m.okText.empty())
        box.button(QMessageBox::Ok)->setText(QString::fromStdString(m.okText));
    // Wide enough for the title beside the window manager's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return FromQt(box.exec());
}

}  // namespace

// The program name is added unless the title already ends in it: with the program "Editor", "Open"
// is measured as "Open — Editor". The 160 pixels are added on top of the text width.
int TitleBarWidth(const QWidget& window) {
    QString title = window.windowTitle();
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;  // as the platform window shows it
    QFont bold = window.font();
    bold.setBold(true);  // as window managers draw titles
    return QFontMetrics(bold).horizontalAdvance(title) + 160;
}

MsgResult QtMessageSink::Show(const MessageRecord& message) {
    // The thread check is required: a blocking queued call to the thread it is made from would
    // deadlock.
    if (!qApp || QThread::currentThread() == qApp->thread())
        return ShowOnThisThread(message);
    MsgResult result = MsgResult::Ok;
    // Capturing `result` by reference works because this call does not return before the lambda
    // has run.
    QMetaObject::invokeMethod(
        qApp, [&] { result = ShowOnThisThread(message); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace platform
