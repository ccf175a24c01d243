// SPDX-License-Identifier: GPL-3.0-or-later
// Timing the start as a whole process: with QUORVIK_EXIT_WHEN_PAINTED set in the environment the
// process ends right after a window has been painted in the state the caller waits for.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>

namespace platform {

// Watches `window` and its native window (create it first, e.g. by showing it) and ends the
// process with exit code 0, without closing anything, once a paint of it (an expose or an update request, whichever the
// platform sends) has been handled while `ready` holds. Does nothing unless QUORVIK_EXIT_WHEN_PAINTED is set.
inline void ExitWhenPaintedIfAsked(QWidget* window, std::function<bool()> ready) {
    if (qEnvironmentVariableIsEmpty("QUORVIK_EXIT_WHEN_PAINTED") || !window->windowHandle())
        return;
    class Watch : public QObject {
    public:
        Watch(QObject* parent, std::function<bool()> ready) : QObject(parent), ready_(std::move(ready)) {}
        bool eventFilter(QObject*, QEvent* event) override {
            const bool paint = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
            if (paint && !quitting_ && ready_()) {
                quitting_ = true;
                QTimer::singleShot(0, QCoreApplication::instance(), [] { std::_Exit(0); });  // after this paint
            }
            return false;
        }

    private:
        std::function<bool()> ready_;
        bool quitting_ = false;
    };
    auto* watch = new Watch(window->windowHandle(), std::move(ready));
    window->windowHandle()->installEventFilter(watch);
    window->installEventFilter(watch);
}

}  // namespace platform
