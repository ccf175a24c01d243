/*
 * Holds the pointer through which connecting reaches the installed steps.
 */
#include "lifecycle/ConnectSteps.h"

IConnectSteps* ConnectSteps = nullptr;
