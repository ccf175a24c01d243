// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/ConnectSteps.h"

// Defines the shared pointer that EManager tests before each use.
IConnectSteps* ConnectSteps = nullptr;
