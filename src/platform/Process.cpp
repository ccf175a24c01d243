// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Process.h"

#include <QProcess>
#include <QStringList>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

// Starts programs through a replaceable process-wide launcher, or through QProcess when none is
// set. StartTerminal goes through StartDetached for each candidate, so an installed launcher sees
// those tries too. This mutex guards g_launcher.
std::mutex g_mutex;
Launcher g_launcher;

bool StartWithQt(const LaunchRequest& r) {
    QStringList args;
    for (const std::string& a : r.arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(r.program), args, QString::fromStdString(r.workingDirectory));
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    return value && *value ? std::string(value) : std::string();
}

}  // namespace

bool StartDetached(const LaunchRequest& request) {
    // The launcher is copied so that it runs without the lock held and may itself call
    // SetLauncher.
    Launcher launcher;
    {
        std::lock_guard lock(g_mutex);
        launcher = g_launcher;
    }
    return launcher ? launcher(request) : StartWithQt(request);
}

void SetLauncher(Launcher launcher) {
    std::lock_guard lock(g_mutex);
    g_launcher = std::move(launcher);
}

std::string UserShell() {
    const std::string shell = Env("SHELL");
    return shell.empty() ? "/bin/sh" : shell;
}

bool StartTerminal(const std::string& directory) {
    std::vector<std::string> candidates;
    if (const std::string t = Env("TERMINAL"); !t.empty())
        candidates.push_back(t);
    for (const char* t : {"x-terminal-emulator", "gnome-terminal", "konsole", "xfce4-terminal", "xterm"})
        candidates.emplace_back(t);
    // The first program that starts ends the search, so $TERMINAL goes before the usual ones.
    for (const std::string& program : candidates)
        if (StartDetached({program, {}, directory}))
            return true;
    return false;
}

}  // namespace platform
