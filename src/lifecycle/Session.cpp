/*
 * Builds the global objects one by one, giving each failed allocation its own code, and takes them
 * down once the workers have ended.
 */
#include "lifecycle/Session.h"

#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Threads.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/Undo.h"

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
        ClipboardManager = std::make_unique<EClipboard>();
    } catch (const std::bad_alloc&) {
        ReportFatal(5, context);
    }
    // The thread constructors bind references to flags inside G, so G must exist by now.
    StartThreads(context);
    try {
        UndoManager = std::make_unique<EUndo>();
    } catch (const std::bad_alloc&) {
        ReportFatal(17, context);
    }
}

void DestroyCore() {
    // Joined first, since running jobs still use Manager and G.
    StopThreads();
    UndoManager.reset();
    ClipboardManager.reset();
    Manager.reset();
    G.reset();
}
