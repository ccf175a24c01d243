// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliHost.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

#include "lifecycle/Gauges.h"
#include "lifecycle/Globals.h"

// Keeps one status line on a terminal and lets the main thread sleep while workers run. WaitStep
// blocks until WakeWaitStep is called or, on a terminal, until 100 ms pass, then draws the gauges
// of the busy families.
TerminalProgress::TerminalProgress() : enabled_(::isatty(STDERR_FILENO) == 1) {}

void TerminalProgress::Show(const std::string& text) {
    if (!enabled_)
        return;
    std::fprintf(stderr, "\r\033[K%s", text.c_str());
    std::fflush(stderr);
    shown_ = true;
}

void TerminalProgress::Clear() {
    if (!shown_)
        return;
    std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
    shown_ = false;
}

void CliHost::WakeWaitStep() {
    woken_ = true;
    wake_.Notify();
}

void CliHost::WaitStep() {
    // The exchange reads and clears the flag in one step, so a wake that came before the wait
    // still ends it, and ends only one.
    auto woken = [this] { return woken_.exchange(false); };
    if (progress_.Enabled())
        wake_.WaitFor(std::chrono::milliseconds(100), woken);
    else
        wake_.Wait(woken);
    const auto now = std::chrono::steady_clock::now();
    if (!progress_.Enabled() || now - last_ < std::chrono::milliseconds(100))
        return;
    last_ = now;
    const struct {
        const char* name;
        const Gauge& gauge;
        bool busy;
    } gauges[] = {{"GAMEMAPS", Gauges.Gamemaps, G->MapsBusy},
                  {"VGAGRAPH", Gauges.Vgagraph, G->VgaBusy},
                  {"VSWAP", Gauges.Vswap, G->VswapBusy},
                  {"AUDIOT", Gauges.Audiot, G->AudiotBusy}};
    std::string line;
    for (const auto& g : gauges)
        if (g.busy)
            line += std::string(line.empty() ? "" : "  ") + g.name + " " +
                    std::to_string(std::lround(g.gauge.Fraction() * 100)) + "%";
    progress_.Show(line);
}
