// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapeditor/Session.h"

#include <new>

#include "lifecycle/EManager.h"
#include "lifecycle/Fatal.h"
#include "lifecycle/Globals.h"
#include "lifecycle/Threads.h"
#include "mapeditor/Clipboard.h"
#include "mapeditor/ListManager.h"
#include "mapeditor/MapEditor.h"
#include "mapeditor/TypesManager.h"
#include "mapeditor/Undo.h"

// Only running out of memory becomes false; another exception from the constructor passes through
// to the caller.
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
        MapEditor = std::make_unique<EMapEditor>();
    } catch (const std::bad_alloc&) {
        ReportFatal(2, context);
    }
}

void CreateManagers(const char* context) {
    CreateManager(context);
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
    try {
        ClipboardManager = std::make_unique<EClipboard>();
    } catch (const std::bad_alloc&) {
        ReportFatal(5, context);
    }
}

void CreateUndoManager(const char* context) {
    try {
        UndoManager = std::make_unique<EUndo>();
    } catch (const std::bad_alloc&) {
        ReportFatal(17, context);
    }
}

// The order matters: StartThreads is handed members of Manager, and OpenObjectTypeTables uses both
// G and TypesManager, so all of them must exist by then.
void CreateCore(const char* context) {
    if (!CreateGlobals())
        ReportFatal(1, context);
    CreateManagers(context);
    StartThreads(context, {Manager->Levels, Manager->Vswap, Manager->Vga, Manager->Audiot});
    CreateUndoManager(context);
    OpenObjectTypeTables();
}

// Runs the creation backwards. The threads stop first because they were given members of Manager,
// which must not be destroyed while a thread may still use them. G goes last, after every manager.
void DestroyCore() {
    StopThreads();
    UndoManager.reset();
    ClipboardManager.reset();
    ListManager.reset();
    TypesManager.reset();
    MapEditor.reset();
    Manager.reset();
    G.reset();
}
