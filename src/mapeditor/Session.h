// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and shut-down of the headless core: G, Manager and the five threads, in order.
#pragma once

// Creates G, Manager with MapEditor, TypesManager, ListManager and ClipboardManager, starts the threads,
// creates UndoManager and opens the object type tables; each failure to create is fatal with
// its code.
void CreateCore(const char* context);
// The steps of CreateCore, for callers that do more in between: G (false when out of memory,
// nothing shown), Manager and MapEditor (fatal code 2).
bool CreateGlobals();
void CreateManager(const char* context);
// Manager with MapEditor, TypesManager, ListManager and ClipboardManager (fatal codes 2, 3, 4, 5).
void CreateManagers(const char* context);
// UndoManager (fatal code 17).
void CreateUndoManager(const char* context);
// Stops the threads, then destroys UndoManager, ClipboardManager, the list and types managers,
// MapEditor, Manager (which disconnects), G.
void DestroyCore();

// The core for the command-line tool and tests, for the lifetime of the object.
class HeadlessSession {
public:
    HeadlessSession() { CreateCore("HeadlessSession::HeadlessSession()"); }
    ~HeadlessSession() { DestroyCore(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
};
