// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a play-test engine in its scratch folder and following it until it ends.
#pragma once

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playtest/Placeholders.h"
#include "playtest/Scratch.h"

// A program ready to start: found, with its words and its working folder.
struct EngineCommand {
    std::string program;  // the resolved path
    std::vector<std::string> arguments;
    std::string workingFolder;
};

// Expands `engine`'s placeholders with `values` and finds its program (a path as given, "~/"
// for the home folder, a bare name in PATH). Nullopt, with `error` set, for a bad placeholder,
// an empty program, a program not found or not executable, or a working folder that is none.
std::optional<EngineCommand> ResolveCommand(const PlaytestEngine& engine, const PlaytestValues& values,
                                            std::string& error);
// The same for a program and its words given one by one (the command line's "--" form); the
// working folder is {dir}.
std::optional<EngineCommand> ResolveCommand(const std::string& program, const std::vector<std::string>& words,
                                            const PlaytestValues& values, std::string& error);

// How a play-test ended.
struct PlaytestEnd {
    int exitCode = 0;
    bool crashed = false;   // killed by a signal (`exitCode` is then the signal)
    bool atOnce = false;    // it ended within kAtOnce of its start
    std::string lastLines;  // the last lines the engine wrote (standard output and error)
    bool Failed() const { return crashed || exitCode != 0; }
};

// One running engine: owns its scratch folder and removes it when the engine has ended.
class PlaytestRun : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kAtOnce{2000};
    static constexpr std::size_t kKeptLines = 12;

    // `forward`: the engine writes to this process's standard output and error (the command
    // line); else its output is kept for the end's report.
    PlaytestRun(ScratchFolder scratch, bool forward, QObject* parent = nullptr);
    ~PlaytestRun() override;

    // Starts the engine; false, with `error` set, when it could not be started.
    bool Start(const EngineCommand& command, std::string& error);
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // Waits until the engine has ended (its scratch folder is gone then).
    PlaytestEnd Wait();
    const fs::path& Folder() const { return folder_; }
    // The text that tells the user how a failed play-test ended.
    static std::string FailureText(const std::string& engine, const PlaytestEnd& end);

signals:
    // The engine has ended and its scratch folder is removed.
    void Ended(const PlaytestEnd& end);

private:
    void Finished(int exitCode, QProcess::ExitStatus status);
    void KeepOutput();

    QProcess process_;
    ScratchFolder scratch_;
    fs::path folder_;
    bool forward_;
    std::chrono::steady_clock::time_point started_;
    std::deque<std::string> lines_;
    std::string partial_;
    std::optional<PlaytestEnd> end_;
};
