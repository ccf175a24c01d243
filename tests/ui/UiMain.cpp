// Runs the window tests inside the editor's own application object (offscreen by default).
#include <gtest/gtest.h>

#include "ui/QuorvikApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    int rc = 0;
    {
        QuorvikApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    EndProcess(rc);
}
