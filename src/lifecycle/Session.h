// Start-up and shut-down of the headless core: G, Manager and the five threads, in order.
#pragma once

// Creates G, then Manager, then starts the threads; each failure is fatal with its code.
void CreateCore(const char* context);
// The steps of CreateCore, for callers that do more in between: G (false when out of memory,
// nothing shown), Manager (fatal code 2).
bool CreateGlobals();
void CreateManager(const char* context);
// Stops the threads, then destroys Manager (which disconnects), then G.
void DestroyCore();

// The core for the command-line tool and tests, for the lifetime of the object.
class HeadlessSession {
public:
    HeadlessSession() { CreateCore("HeadlessSession::HeadlessSession()"); }
    ~HeadlessSession() { DestroyCore(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
};
