/*
 * Defines the process-wide host pointer, null until a host is installed.
 */
#include "lifecycle/Host.h"

HostPointer Host;
