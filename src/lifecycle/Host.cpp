#include "lifecycle/Host.h"

ILifecycleHost* Host = nullptr;
