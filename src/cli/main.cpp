// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik-cli: reads, reports and rewrites a game folder through the editor's own core.
//
// Each command lives in a file of its own (InfoCommand.cpp is the model): it defines
// `const Command& NameCommand()` with the command's name, synopsis, help text, the options it
// takes, its operands and the function that runs it. To add a command, write that file, add it
// to CMakeLists.txt and add its declaration and its row to the table below; the parsing, the
// refusal of options it does not take, the operand count, the help and the usage come from there.
#include <QCoreApplication>
#include <iostream>
#include <variant>

#include "cli/Command.h"
#include "cli/CommandSupport.h"
#include "cli/Dispatch.h"
#include "mapeditor/Session.h"
#include "platform/CommandLineOptions.h"

const Command& InfoCommand();
const Command& ResaveCommand();
const Command& ExportCommand();
const Command& LevelsCommand();
const Command& CheckCommand();
const Command& RenderCommand();
const Command& ImportCommand();
const Command& PlaytestCommand();
const Command& UnpackCommand();
const Command& PackCommand();
const Command& DiffCommand();

namespace {

// The commands in the order the usage lists them.
const Command* const kCommands[] = {
    &InfoCommand(),   &ResaveCommand(),   &ExportCommand(), &LevelsCommand(), &CheckCommand(), &RenderCommand(),
    &ImportCommand(), &PlaytestCommand(), &UnpackCommand(), &PackCommand(),   &DiffCommand(),
};

}  // namespace

// A fault no command handles (out of memory, say) ends the tool as a failure (exit code 1) with
// its reason on standard error, instead of aborting it.
int main(int argc, char** argv) try {
    auto parsed = ParseCommandLine(kCommands, platform::ArgumentList(argc, argv), std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed))
        return *exitCode;
    const Arguments& args = std::get<Arguments>(parsed);
    // The user's copy of the object type tables goes to the same folder as the editor's.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvik"));
    // The host is installed before the worker threads start and cleared after they have stopped.
    CliHost host(Progress());
    const ScopedHost progressHost(host);
    HeadlessSession session;
    CliConnectSteps steps;
    return args.command().run(args);
} catch (const std::exception& e) {
    std::cerr << "quorvik-cli: " << e.what() << "\n";
    return 1;
} catch (...) {
    std::cerr << "quorvik-cli: an unexpected error\n";
    return 1;
}
