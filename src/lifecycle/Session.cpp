#include "lifecycle/Session.h"

#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Threads.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/TypesManager.h"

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
    try {
        TypesManager = std::make_unique<ETypesManager>();
    } catch (const std::bad_alloc&) {
        ReportFatal(3, context);
    }
    try {
        ListManager = std::make_unique<EListManager>();
    } catch (const std::bad_alloc&) {
        ReportFatal(4, context);
    }
    StartThreads(context);
    OpenObjectTypeTables();
}

void DestroyCore() {
    StopThreads();
    ListManager.reset();
    TypesManager.reset();
    Manager.reset();
    G.reset();
}
