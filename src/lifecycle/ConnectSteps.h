// SPDX-License-Identifier: GPL-3.0-or-later
// What connecting needs from the map editing core, which installs it.
#pragma once

class IConnectSteps {
public:
    virtual ~IConnectSteps() = default;
    // Called first: the undo history of the previous folder is dropped.
    virtual void ClearHistory() = 0;
    // Finds the object type of the game just read; false when the user gave up.
    virtual bool ConnectObjectType() = 0;
};

// The installed steps, or null (connecting then skips them).
extern IConnectSteps* ConnectSteps;
