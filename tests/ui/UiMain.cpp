// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests inside the editor's own application object (offscreen by default).
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "ui/QuorvikApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Recent folders and window geometry go to a scratch folder, never to the user's settings.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    int rc = 0;
    {
        QuorvikApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    settings.remove();
    EndProcess(rc);
}
