// Start-up and shut-down of the headless core: G, Manager and the five threads, in order.
#pragma once

// Creates G, Manager and ClipboardManager, starts the threads, creates UndoManager; each
// failure is fatal with its code.
void CreateCore(const char* context);
// Stops the threads, then destroys UndoManager, ClipboardManager, Manager (which disconnects), G.
void DestroyCore();

// The core for the command-line tool and tests, for the lifetime of the object.
class HeadlessSession {
public:
    HeadlessSession() { CreateCore("HeadlessSession::HeadlessSession()"); }
    ~HeadlessSession() { DestroyCore(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
};
