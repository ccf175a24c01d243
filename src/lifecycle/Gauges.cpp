// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/Gauges.h"

ProgressGauges Gauges;
