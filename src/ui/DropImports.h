// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the main window: a game folder or game file connects, an image or a sound is
// imported into the current item of the page it was dropped on.
#pragma once

#include <QObject>
#include <string>

class TForm1;

// What a dropped path is taken as.
enum class DropKind { None, GameFolder, Image, Sound };

// A folder or a file named like a game file (MAPHEAD, VSWAP, ... of any extension) is a game
// folder; an image file extension an image; an audio file extension a sound.
DropKind ClassifyDrop(const std::string& path);

// Makes `form` accept drops and handles them; owned by the form.
class DropImports : public QObject {
    Q_OBJECT
public:
    explicit DropImports(TForm1* form);
    // Takes a dropped path as a user's drop on the current page; false when nothing was done.
    bool Drop(const std::string& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1* form_;
};
