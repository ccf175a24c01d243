// The editor's entry point.
#include <QApplication>

#include "platform/MessageBox.h"
#include "platform/widgets/QtMessageSink.h"
#include "ui/TForm1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvik"));
    platform::QtMessageSink sink;
    platform::SetMessageSink(&sink);
    TForm1 window;
    window.show();
    const int rc = QApplication::exec();
    platform::SetMessageSink(nullptr);
    return rc;
}
