/*
 * Holds the single set of gauges shared by workers and progress window.
 */
#include "lifecycle/Progress.h"

ProgressGauges Gauges;
