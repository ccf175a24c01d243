// The editor's entry point.
#include <iostream>

#include "platform/MessageBox.h"
#include "platform/widgets/QtMessageSink.h"
#include "ui/CommandLine.h"
#include "ui/InstallCheck.h"
#include "ui/QuorvikApplication.h"
#include "ui/TForm1.h"

namespace {

// --help and --version, answered before any window system is touched.
bool AnswerInfo(int argc, char** argv) {
    const EditorInfo info = EditorInfoRequest(std::vector<std::string>(argv + 1, argv + argc));
    if (info == EditorInfo::Help)
        std::cout << kEditorUsage << "\n" << kEditorHelp;
    else if (info == EditorInfo::Version)
        std::cout << "quorvik " << QUORVIK_VERSION << "\n";
    return info != EditorInfo::None;
}

int RunEditor(int argc, char** argv) {
    // The application object comes first, because the argument list below is read through Qt and
    // the windows need it. Qt takes its own options, such as -platform, out of that list, so
    // ParseEditorOptions does not meet them.
    QuorvikApplication app(argc, argv);
    EditorOptions options;
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments().mid(1))
        args.push_back(a.toStdString());
    if (const std::string error = ParseEditorOptions(args, options); !error.empty()) {
        std::cerr << "quorvik: " << error << "\n" << kEditorUsage;
        return 2;
    }
    if (options.checkInstall)
        return CheckInstall(std::cout);  // messages go to stderr: no sink installed
    platform::QtMessageSink sink;
    // The sink is a local object, so it must be unregistered before this function returns, or the
    // pointer would dangle.
    platform::SetMessageSink(&sink);
    int rc = 0;
    {
        // The inner block destroys the window while the sink is still installed, so messages
        // raised during its destruction still have somewhere to go.
        TForm1 window;
        window.show();
        if (!options.folder.empty())
            window.ConnectAtStart(options.folder, options.userDefined, options.levels, options.extension);
        rc = QApplication::exec();
    }
    platform::SetMessageSink(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (AnswerInfo(argc, argv))
        EndProcess(0);
    EndProcess(RunEditor(argc, argv));
}
