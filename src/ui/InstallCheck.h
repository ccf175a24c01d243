// SPDX-License-Identifier: GPL-3.0-or-later
// quorvik --check-install: starts the editor's core without showing it and reports where it found
// its shipped data.
#pragma once

#include <ostream>

// Prints the program, data, table and help folders to `out`; returns 0 when the object type
// tables opened and the help pages were found, else 1. Needs the application object.
int CheckInstall(std::ostream& out);
