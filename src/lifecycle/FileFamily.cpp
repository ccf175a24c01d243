// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/FileFamily.h"

// Sets the flag only after the step succeeds; false never clears it.
bool IFileFamily::Edit(const std::function<bool()>& step) {
    const bool changed = step();
    if (changed)
        SetChanged(true);
    return changed;
}
