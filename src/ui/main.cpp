// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's entry point.
#include <iostream>

#include "lifecycle/Globals.h"
#include "platform/CommandLineOptions.h"
#include "platform/MessageBox.h"
#include "platform/widgets/ExitWhenPainted.h"
#include "platform/widgets/QtMessageSink.h"
#include "ui/CommandLine.h"
#include "ui/InstallCheck.h"
#include "ui/QuorvikApplication.h"
#include "ui/TForm1.h"

namespace {

int RunEditor(int argc, char** argv, const EditorOptions& options) {
    // The check starts the editor's core without showing it: it needs no display.
    if (options.checkInstall)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuorvikApplication app(argc, argv);
    if (options.checkInstall)
        return CheckInstall(std::cout);  // messages go to stderr: no sink installed
    platform::QtMessageSink sink;
    platform::SetMessageSink(&sink);
    int rc = 0;
    {
        TForm1 window;
        window.show();
        platform::ExitWhenPaintedIfAsked(&window,
                                         [&options] { return options.folder.empty() || (G && G->ConnectState == 1); });
        if (!options.folder.empty())
            window.ConnectAtStart(options.folder, options.userDefined, options.levels, options.extension);
        rc = QApplication::exec();
    }
    platform::SetMessageSink(nullptr);
    return rc;
}

}  // namespace

// The options are checked before the application object exists: a usage error, --help and
// --version need no display.
int main(int argc, char** argv) {
    EditorOptions options;
    std::vector<std::string> args;
    for (const QString& a : platform::ArgumentList(argc, argv))
        args.push_back(a.toStdString());
    if (const std::string error = ParseEditorOptions(args, options); !error.empty()) {
        std::cerr << "quorvik: " << error << "\n" << kEditorUsage;
        EndProcess(2);
    }
    if (options.help)
        std::cout << kEditorUsage << "\n" << kEditorHelp;
    else if (options.version)
        std::cout << "quorvik " << QUORVIK_VERSION << "\n";
    if (options.help || options.version)
        EndProcess(0);
    EndProcess(RunEditor(argc, argv, options));
}
