// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: an exception escaping an event handler is shown and the program goes on.
#pragma once

#include <QApplication>

// Ends the process with `code` once the application object is gone, without the static
// teardown: Qt Multimedia's PulseAudio backend (Qt 6.4) can abort in it when a sound server
// is running.
[[noreturn]] void EndProcess(int code);

class QuorvikApplication : public QApplication {
    Q_OBJECT
public:
    QuorvikApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
