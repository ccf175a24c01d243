#include "lifecycle/Session.h"

#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Threads.h"

bool CreateGlobals() {
    try {
        G = std::make_unique<Globals>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CreateManager(const char* context) {
    try {
        Manager = std::make_unique<EManager>();
    } catch (const std::bad_alloc&) {
        ReportFatal(2, context);
    }
}

void CreateCore(const char* context) {
    if (!CreateGlobals())
        ReportFatal(1, context);
    CreateManager(context);
    StartThreads(context);
}

void DestroyCore() {
    StopThreads();
    Manager.reset();
    G.reset();
}
