// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's File "Unpack to folder..." and "Pack from folder...": the connected game as
// a tree of ordinary files, and a tree packed into the game folder.
#pragma once

#include <QObject>

class TForm1;

class TModTreeMenu : public QObject {
    Q_OBJECT
public:
    explicit TModTreeMenu(TForm1* form);

    // Asks for a folder and writes the connected game into it, the unsaved changes included;
    // false when cancelled or after the failure's message.
    bool UnpackToFolder();
    // Asks for a tree and packs it: into the connected game folder (which is connected again),
    // else into a folder the user chooses, which is then connected. False when cancelled or after
    // the failure's message; the game connected before is connected again then.
    bool PackFromFolder();

private:
    TForm1* form_;
};
