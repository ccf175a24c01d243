// SPDX-License-Identifier: GPL-3.0-or-later
#include "playtest/PlaytestRun.h"

#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <unistd.h>

namespace {

// Resolves a play-test engine to a concrete command, runs it as a child process and reports how it
// ended. Both ResolveCommand overloads expand placeholders and meet in Complete, which checks the
// program and the working folder before anything is started. A PlaytestRun holds the scratch
// folder during the run, keeps the last output lines and, when the process finishes, removes the
// folder, stores the end and emits Ended. Start must come before Wait, which otherwise has just a
// default end to return.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The program's path: "~/..." in the home folder, a path as given, a bare name in PATH.
std::optional<std::string> FindProgram(const std::string& program, std::string& error) {
    if (program.empty()) {
        error = "The engine has no program: set one up in Settings, Play-test engines.";
        return std::nullopt;
    }
    std::string path = program;
    // With HOME set to /home/u, "~/bin/game" becomes /home/u/bin/game. Without HOME the path stays
    // as it is and is then checked like any other path.
    if (path.rfind("~/", 0) == 0)
        if (const char* home = std::getenv("HOME"))
            path = std::string(home) + path.substr(1);
    if (path.find('/') == std::string::npos) {
        const QString found = QStandardPaths::findExecutable(Q(path));
        if (found.isEmpty()) {
            error = "The program \"" + program + "\" was not found in PATH.";
            return std::nullopt;
        }
        return found.toStdString();
    }
    // The overloads taking an error code report trouble through their result instead of throwing.
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        error = "The program " + path + " was not found.";
        return std::nullopt;
    }
    // A folder needs its own test, since access with X_OK also succeeds for a folder that may be
    // entered.
    if (fs::is_directory(path, ec) || ::access(path.c_str(), X_OK) != 0) {
        error = "The program " + path + " is not executable.";
        return std::nullopt;
    }
    return path;
}

std::optional<EngineCommand> Complete(const std::string& program, std::vector<std::string> arguments,
                                      const std::string& workingFolder, std::string& error) {
    const auto path = FindProgram(program, error);
    if (!path)
        return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(workingFolder, ec)) {
        error = "The working folder " + workingFolder + " is no folder.";
        return std::nullopt;
    }
    return EngineCommand{*path, std::move(arguments), workingFolder};
}

}  // namespace

// Expands the program, then the arguments, then the folder, and stops at the first failure, so
// `error` describes that one.
std::optional<EngineCommand> ResolveCommand(const PlaytestEngine& engine, const PlaytestValues& values,
                                            std::string& error) {
    const auto program = ExpandWord(engine.program, values, error);
    if (!program)
        return std::nullopt;
    auto arguments = ExpandArguments(engine.arguments, values, error);
    if (!arguments)
        return std::nullopt;
    // An empty working folder means the scratch folder.
    const auto folder = ExpandWord(engine.workingFolder.empty() ? "{dir}" : engine.workingFolder, values, error);
    if (!folder)
        return std::nullopt;
    return Complete(*program, std::move(*arguments), *folder, error);
}

// The words arrive already split, so quotes and blanks in them are kept literally. The working
// folder is always `values.dir`.
std::optional<EngineCommand> ResolveCommand(const std::string& program, const std::vector<std::string>& words,
                                            const PlaytestValues& values, std::string& error) {
    const auto expandedProgram = ExpandWord(program, values, error);
    if (!expandedProgram)
        return std::nullopt;
    std::vector<std::string> arguments;
    for (const std::string& word : words) {
        auto expanded = ExpandWord(word, values, error);
        if (!expanded)
            return std::nullopt;
        arguments.push_back(std::move(*expanded));
    }
    return Complete(*expandedProgram, std::move(arguments), values.dir, error);
}

// `folder_` is read from the member `scratch_`, not from the moved-from parameter, so `scratch_`
// must be declared before it.
PlaytestRun::PlaytestRun(ScratchFolder scratch, bool forward, QObject* parent)
    : QObject(parent), scratch_(std::move(scratch)), folder_(scratch_.Path()), forward_(forward) {
    // Forwarded output goes straight to this process's own streams and is not kept. Merged
    // channels deliver error output through standard output, so one signal covers both.
    process_.setProcessChannelMode(forward ? QProcess::ForwardedChannels : QProcess::MergedChannels);
    connect(&process_, &QProcess::readyReadStandardOutput, this, &PlaytestRun::KeepOutput);
    connect(&process_, &QProcess::finished, this, &PlaytestRun::Finished);
}

PlaytestRun::~PlaytestRun() {
    if (Running()) {
        // Disconnecting first keeps Finished from running, and Ended from being emitted, while the
        // object is being destroyed.
        process_.disconnect(this);
        process_.terminate();
        // The engine gets 3 seconds to end by itself before it is killed; the last wait lets
        // QProcess collect it.
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(1000);
    }
}

bool PlaytestRun::Start(const EngineCommand& command, std::string& error) {
    QStringList arguments;
    for (const std::string& word : command.arguments)
        arguments << Q(word);
    process_.setProgram(Q(command.program));
    process_.setArguments(arguments);
    process_.setWorkingDirectory(Q(command.workingFolder));
    // An engine that reads its input gets end of file at once instead of waiting for or taking the
    // caller's input.
    process_.setStandardInputFile(QProcess::nullDevice());
    // Taken before the launch, so the time Finished measures includes starting the program.
    started_ = std::chrono::steady_clock::now();
    process_.start();
    if (!process_.waitForStarted(10000)) {
        error = "The engine " + command.program + " could not be started: " + process_.errorString().toStdString() +
                ".";
        // QProcess sends no finished signal for a program that fails to start, so Finished would
        // not remove the folder.
        scratch_.Remove();
        return false;
    }
    return true;
}

PlaytestEnd PlaytestRun::Wait() {
    // Waits without a time limit. The finished signal arrives during this call, so Finished has
    // set `end_` before it is read.
    if (Running())
        process_.waitForFinished(-1);
    return end_.value_or(PlaytestEnd{});
}

// Output comes in chunks that can stop in mid-line: "ab\ncd" stores "ab" and leaves "cd" in
// `partial_` until its newline arrives. Old lines are dropped from the front to bound the memory.
void PlaytestRun::KeepOutput() {
    partial_ += process_.readAllStandardOutput().toStdString();
    std::size_t newline;
    while ((newline = partial_.find('\n')) != std::string::npos) {
        lines_.push_back(partial_.substr(0, newline));
        partial_.erase(0, newline + 1);
        if (lines_.size() > kKeptLines)
            lines_.pop_front();
    }
}

void PlaytestRun::Finished(int exitCode, QProcess::ExitStatus status) {
    // Fetches what was still unread when the process ended.
    if (!forward_)
        KeepOutput();
    PlaytestEnd end;
    end.exitCode = exitCode;
    end.crashed = status == QProcess::CrashExit;
    end.atOnce = std::chrono::steady_clock::now() - started_ < kAtOnce;
    // Works on a copy, to which an unfinished last line is added; that can make one line too many,
    // hence the trimming below.
    std::deque<std::string> lines = lines_;
    if (!partial_.empty())
        lines.push_back(partial_);
    while (lines.size() > kKeptLines)
        lines.pop_front();
    for (const std::string& line : lines)
        end.lastLines += line + "\n";
    scratch_.Remove();
    end_ = end;
    // Emitted last, so a slot finds `end_` set and the scratch folder already dealt with.
    emit Ended(end);
}

// A crash is reported without its exit code, which QProcess defines for normal exits only. An
// engine "X" that exits with 2 right away gives: The play-test engine "X" ended at once with exit
// code 2.
std::string PlaytestRun::FailureText(const std::string& engine, const PlaytestEnd& end) {
    std::string text = "The play-test engine \"" + engine + "\" ";
    if (end.crashed)
        text += end.atOnce ? "crashed at once." : "crashed.";
    else
        text += (end.atOnce ? "ended at once with exit code " : "ended with exit code ") +
                std::to_string(end.exitCode) + ".";
    if (!end.lastLines.empty())
        text += "\n\nIts last output:\n" + end.lastLines;
    return text;
}
