// The application object: an exception escaping an event handler is shown and the program goes on.
#pragma once

#include <QApplication>

class QuorvikApplication : public QApplication {
    Q_OBJECT
public:
    QuorvikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
