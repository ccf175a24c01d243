#include "lifecycle/Session.h"

#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Threads.h"

void CreateCore(const char* context) {
    try {
        G = std::make_unique<Globals>();
    } catch (const std::bad_alloc&) {
        ReportFatal(1, context);
    }
    try {
        Manager = std::make_unique<EManager>();
    } catch (const std::bad_alloc&) {
        ReportFatal(2, context);
    }
    StartThreads(context);
}

void DestroyCore() {
    StopThreads();
    Manager.reset();
    G.reset();
}
