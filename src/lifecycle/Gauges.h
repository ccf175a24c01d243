// SPDX-License-Identifier: GPL-3.0-or-later
// The four file gauges: workers store positions, the progress window paints them from a timer.
#pragma once

#include <atomic>

struct Gauge {
    std::atomic<int> MinValue{0};
    std::atomic<int> MaxValue{100};
    std::atomic<int> Position{0};

    void SetRange(int max, int position) {
        MaxValue = max;
        Position = position;
    }
    void Advance() { Position.fetch_add(1); }
    // Filled fraction 0..1 (a range of 0 shows full when the position is at its maximum).
    double Fraction() const {
        const int lo = MinValue, hi = MaxValue, pos = Position;
        if (hi <= lo)
            return pos >= hi ? 1.0 : 0.0;
        const double f = double(pos - lo) / double(hi - lo);
        return f < 0 ? 0 : (f > 1 ? 1 : f);
    }
};

struct ProgressGauges {
    Gauge Gamemaps;  // "GAMEMAPS:", driven by ThreadWolf
    Gauge Vgagraph;  // "VGAGRAPH:", ThreadVGA
    Gauge Vswap;     // "VSWAP:", ThreadVSWAP
    Gauge Audiot;    // "AUDIOT:", ThreadAUDIOT

    void ResetAll() {
        for (Gauge* g : {&Gamemaps, &Vgagraph, &Vswap, &Audiot})
            g->Position = 0;
    }
};

// The gauges of the progress window.
extern ProgressGauges Gauges;
