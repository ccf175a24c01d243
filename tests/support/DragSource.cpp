// SPDX-License-Identifier: GPL-3.0-or-later
// A drag source for driving drops under Xvfb: a small window at X,Y that, when pressed, drags
// PATH as a file URL with the platform's real drag and drop, then quits 5 s later.
//   quorvik_drag_source PATH X Y
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {

class Source : public QLabel {
public:
    explicit Source(QString path) : QLabel(path), path_(std::move(path)) {
        setFrameShape(QFrame::Box);
        setMinimumSize(160, 60);
        setWindowTitle(QStringLiteral("drag source"));
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(path_)});
        drag->setMimeData(mime);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        qInfo("drop %s", done == Qt::IgnoreAction ? "refused" : "accepted");
        // The target may still be reading the dragged data.
        QTimer::singleShot(5000, qApp, &QApplication::quit);
    }

private:
    QString path_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    Source source(QString::fromLocal8Bit(argv[1]));
    source.move(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    source.show();
    return app.exec();
}
