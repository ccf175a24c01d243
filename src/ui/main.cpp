// The editor's entry point.
#include <iostream>

#include "platform/MessageBox.h"
#include "platform/widgets/QtMessageSink.h"
#include "ui/CommandLine.h"
#include "ui/QuorvikApplication.h"
#include "ui/TForm1.h"

namespace {

int RunEditor(int argc, char** argv) {
    QuorvikApplication app(argc, argv);
    EditorOptions options;
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments().mid(1))
        args.push_back(a.toStdString());
    if (const std::string error = ParseEditorOptions(args, options); !error.empty()) {
        std::cerr << "quorvik: " << error << "\n" << kEditorUsage;
        return 2;
    }
    platform::QtMessageSink sink;
    platform::SetMessageSink(&sink);
    int rc = 0;
    {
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

int main(int argc, char** argv) { EndProcess(RunEditor(argc, argv)); }
