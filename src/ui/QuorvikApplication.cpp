// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/QuorvikApplication.h"
#include "platform/Texts.h"
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include <exception>
#include <new>

#include "platform/MessageBox.h"
#include "ui/Pictures.h"
#include "ui/Translations.h"

// Sets up the application's name, icon and translations, and catches what event handlers throw so
// that the event loop goes on.
QuorvikApplication::QuorvikApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quorvik"));
    setApplicationDisplayName(QStringLiteral("Quorvik"));
    setApplicationVersion(QStringLiteral(QUORVIK_VERSION));
    setDesktopFileName(QStringLiteral("quorvik"));
    setWindowIcon(ApplicationIcon());
    InstallTranslations(QLocale::system());
}

// bad_alloc derives from std::exception, so its handler must come first to be reached. After the
// message the event counts as not handled.
bool QuorvikApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "Out of memory."), QT_TRANSLATE_NOOP("Quorvik", "Quorvik"),
                              platform::MsgIcon::Error);
    } catch (const std::exception& e) {
        platform::ShowMessage(e.what(), "Quorvik", platform::MsgIcon::Error);
    } catch (...) {
        platform::ShowMessage(QT_TRANSLATE_NOOP("Quorvik", "An unknown error occurred."),
                              QT_TRANSLATE_NOOP("Quorvik", "Quorvik"), platform::MsgIcon::Error);
    }
    return false;
}

void EndProcess(int code) {
    // _Exit runs no exit handlers and need not flush the standard streams, so buffered output
    // could be lost without these calls.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
}
