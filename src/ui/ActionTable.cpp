/*
 * Supplies three constant tables that describe the main window's commands, its menu bar and its
 * tool bar. The menu and tool bar tables refer to a command by the name string of its row in the
 * action table, so whoever reads them has to look that name up there. The compiler does not check
 * these links: a row renamed in one table must be renamed by hand in the others. Each table is
 * built on the first call of its function, lives until the program ends and is handed out as a
 * read-only reference.
 */
#include "ui/ActionTable.h"

// The name is the key that the other two tables use, so it has to stay unique. A hint is split at
// "|": "Undo|Undo last map change" gives the short text "Undo" and the long text after the bar,
// while a hint without a bar, as in the ProfMode row, serves as both. In a shortcut the last
// character may itself be the key: "Ctrl++" is Ctrl with the plus key.
const std::vector<ActionRow>& ActionTable() {
    // The zoom captions and hints hold a multiplication sign, which is not ASCII, so these strings
    // must be converted with the encoding the compiler uses for narrow literals and not byte by
    // byte.
    static const std::vector<ActionRow> table = {
        {"Connect", "Connect", "Ctrl+O", "Connect|Connect to any Wolfenstein 3D / Spear Of Destiny directory"},
        {"Save_all", "Save all", "Ctrl+S", "Save all|Save all changes including map, graphics and sound changes"},
        {"Level_import", "Import level file", "",
         "Import level(s)|Load one ore more levels from a file and copy them into multi-clipboard"},
        {"Level_export", "Export levels", "", "Export level(s)|Save one or more levels to a file"},
        {"PriorLevel", "Previous level", "Ctrl+P", "Previous level|Switch to previous level"},
        {"NextLevel", "Next level", "Ctrl+N", "Next level|Switch to next level"},
        {"SaveBMP", "Save as BMP", "", "Save bitmap|Save the current map as a bitmap file (*.BMP)"},
        {"PrintMap", "Print level", "", "Print map|Print the map of the active level"},
        {"Cut", "Cut", "Ctrl+X", "Cut|Cut out selection and copy it to multi-clipboard"},
        {"Copy", "Copy", "Ctrl+C", "Copy|Copy selection to multi-clipboard"},
        {"Paste", "Paste", "Ctrl+V", "Paste|Paste the last copied object into map"},
        {"ClpMan", "Clipboard-manager", "Ctrl+M",
         "Clipboard-manager|Open clipboard manager. This allows you to select which previously copied object "
         "you want to insert to the map"},
        {"Delete", "Delete", "Ctrl+Del", "Delete|Delete selection"},
        {"Undo", "Undo", "Ctrl+Z", "Undo|Undo last map change"},
        {"Redo", "Redo", "Ctrl+R", "Redo|Redo last undo"},
        {"AutoInsert", "AutoFloor (tm)", "",
         "Auto-fill floor|Inserts a different floor command in every room you've created in your map"},
        {"Dos", "Dos", "Ctrl+D",
         "Test|Test your new game. This will call a file named \"TEST.BAT\" in the wolf-directory."},
        {"ProfMode", "Professional mode", "",
         "Invoke Quorvik's professional mode to edit the symbol database and adjust the number of levels"},
        {"helponhelp", "Help on help", "", "Give information on how to use the Windows help system"},
        {"HelpTopics", "Help topics", "", "Show table of contents of the Quorvik help system"},
        {"Infobox", "Info...", "", "Show the version and the authors of Quorvik"},
        {"ChunksListerAction", "List VGAGRAPH Chunks", "",
         "List Chunks of the VGAGRAPH file. Useful to rewrite GFXV_xxx header file."},
        {"CheckLevel", "Check level", "",
         "Check level|List what in the current level the game will not play as the map shows it"},
        {"TexturedView", "Textured view", "",
         "Textured view|Show walls, doors and objects in the game's own images instead of symbols"},
        {"ZoomIn", "Zoom in", "Ctrl++", "Zoom in|Show the map larger"},
        {"ZoomOut", "Zoom out", "Ctrl+-", "Zoom out|Show the map smaller"},
        {"Zoom1", "1\u00d7 (7 pixels a cell)", "Ctrl+1", "Zoom 1\u00d7|Show the map at its own size, 7 pixels a cell"},
        {"Zoom2", "2\u00d7 (14 pixels a cell)", "Ctrl+2", "Zoom 2\u00d7|Show the map twice as large"},
        {"Zoom3", "3\u00d7 (21 pixels a cell)", "Ctrl+3", "Zoom 3\u00d7|Show the map three times as large"},
        {"Zoom4", "4\u00d7 (28 pixels a cell)", "Ctrl+4", "Zoom 4\u00d7|Show the map four times as large"},
        {"Playtest", "Play-test level", "F9",
         "Play-test level|Play the current level in the play-test engine, unsaved changes included, without "
         "saving the game folder"},
        {"PlaytestHere", "Play-test from here", "Shift+F9",
         "Play-test from here|Play the current level with the player starting at the cell under the mouse "
         "pointer, facing the direction chosen beside the button"},
        {"PlaytestEngines", "Play-test engines...", "",
         "Play-test engines|Set up the programs that play-test a level: source ports and DOSBox"},
    };
    // The vector is const and static, so references and pointers to its rows stay valid after the
    // call; the strings are literals and nobody has to free them.
    return table;
}

// Test an entry's caption before its action, because a separator is {"-", nullptr} and has no name
// to look up. A null caption falls back on the action's own, while a given one replaces it: the
// Dos row is captioned "Dos" but appears in the File menu as "&Test your project!". Exit1 has no
// row in the action table, so it brings its own caption and a lookup of it finds nothing.
const std::vector<MenuRow>& MenuTable() {
    // An "&" marks the following letter as the keyboard mnemonic. The letters of the titles differ
    // (F, M, E, V, x, S, H), and a new menu should keep them distinct.
    static const std::vector<MenuRow> menus = {
        {"&File",
         {{nullptr, "Connect"},
          {nullptr, "Save_all"},
          {"&Test your project!", "Dos"},
          {"-", nullptr},
          {"&Import level", "Level_import"},
          {"&Export level", "Level_export"},
          {"-", nullptr},
          {"E&xit", "Exit1"}}},
        {"&Map",
         {{nullptr, "PriorLevel"},
          {nullptr, "NextLevel"},
          {"-", nullptr},
          {nullptr, "SaveBMP"},
          {nullptr, "PrintMap"},
          {"-", nullptr},
          {nullptr, "CheckLevel"},
          {"-", nullptr},
          {nullptr, "Playtest"},
          {nullptr, "PlaytestHere"}}},
        {"&Edit",
         {{nullptr, "Cut"},
          {nullptr, "Copy"},
          {nullptr, "Paste"},
          {nullptr, "ClpMan"},
          {nullptr, "Delete"},
          {"-", nullptr},
          {nullptr, "Undo"},
          {nullptr, "Redo"}}},
        {"&View",
         {{nullptr, "TexturedView"},
          {"-", nullptr},
          {nullptr, "ZoomIn"},
          {nullptr, "ZoomOut"},
          {"-", nullptr},
          {nullptr, "Zoom1"},
          {nullptr, "Zoom2"},
          {nullptr, "Zoom3"},
          {nullptr, "Zoom4"}}},
        {"E&xtra", {{nullptr, "AutoInsert"}, {nullptr, "ProfMode"}, {nullptr, "ChunksListerAction"}}},
        {"&Settings", {{nullptr, "PlaytestEngines"}}},
        {"&Help", {{nullptr, "HelpTopics"}, {nullptr, "helponhelp"}, {"-", nullptr}, {nullptr, "Infobox"}}},
    };
    return menus;
}

// Entries are C strings, so "-" has to be recognised by comparing the text; == on the pointers
// would compare addresses. Unlike the menus, which name every action row once, the bar carries
// only a selection.
const std::vector<const char*>& ToolBarTable() {
    // Separators stand between groups only: seven of them divide eight groups, and none follows
    // the last.
    static const std::vector<const char*> bar = {
        "Level_import", "Level_export", "-", "PriorLevel", "NextLevel", "-", "SaveBMP", "PrintMap", "-",
        "Cut", "Copy", "Paste", "ClpMan", "Delete", "-", "Undo", "Redo", "-",
        "AutoInsert", "ProfMode", "ChunksListerAction", "-",
        "TexturedView", "ZoomIn", "ZoomOut", "CheckLevel", "-",
        "Playtest", "PlaytestHere",
    };
    return bar;
}
