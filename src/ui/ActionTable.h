// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's actions and menus as data: captions, shortcuts, hints, menu entries.
#pragma once

#include <vector>

struct ActionRow {
    const char* name;  // objectName of the QAction
    const char* caption;
    const char* shortcut;  // QKeySequence portable text, "" for none
    const char* hint;      // short part "|" long part, or one text for both
};

struct MenuEntryRow {
    const char* caption;  // nullptr: the action's caption; "-": a separator
    const char* action;   // the action it runs; "Exit1" closes the main window
};

struct MenuRow {
    const char* title;
    std::vector<MenuEntryRow> entries;
};

const std::vector<ActionRow>& ActionTable();
const std::vector<MenuRow>& MenuTable();
// The tool bar's actions in order; "-" is a separator.
const std::vector<const char*>& ToolBarTable();
