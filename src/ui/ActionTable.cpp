// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ActionTable.h"
#include "platform/Texts.h"

const std::vector<ActionRow>& ActionTable() {
    static const std::vector<ActionRow> table = {
        {"Connect", QT_TRANSLATE_NOOP("Quorvik", "Connect"), "Ctrl+O", QT_TRANSLATE_NOOP("Quorvik", "Connect|Connect to any Wolfenstein 3D / Spear Of Destiny directory")},
        {"Save_all", QT_TRANSLATE_NOOP("Quorvik", "Save all"), "Ctrl+S", QT_TRANSLATE_NOOP("Quorvik", "Save all|Save all changes including map, graphics and sound changes")},
        {"Level_import", QT_TRANSLATE_NOOP("Quorvik", "Import level file"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Import level(s)|Load one ore more levels from a file and copy them into multi-clipboard")},
        {"Level_export", QT_TRANSLATE_NOOP("Quorvik", "Export levels"), "", QT_TRANSLATE_NOOP("Quorvik", "Export level(s)|Save one or more levels to a file")},
        {"UnpackTree", QT_TRANSLATE_NOOP("Quorvik", "Unpack to folder\u2026"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Unpack to folder|Write the whole game into a folder of ordinary files: levels as Tiled maps, images as PNG")},
        {"PackTree", QT_TRANSLATE_NOOP("Quorvik", "Pack from folder\u2026"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Pack from folder|Build the game files from a folder of ordinary files written by Unpack to folder")},
        {"PriorLevel", QT_TRANSLATE_NOOP("Quorvik", "Previous level"), "Ctrl+P", QT_TRANSLATE_NOOP("Quorvik", "Previous level|Switch to previous level")},
        {"NextLevel", QT_TRANSLATE_NOOP("Quorvik", "Next level"), "Ctrl+N", QT_TRANSLATE_NOOP("Quorvik", "Next level|Switch to next level")},
        {"SaveBMP", QT_TRANSLATE_NOOP("Quorvik", "Save as BMP"), "", QT_TRANSLATE_NOOP("Quorvik", "Save bitmap|Save the current map as a bitmap file (*.BMP)")},
        {"PrintMap", QT_TRANSLATE_NOOP("Quorvik", "Print level"), "", QT_TRANSLATE_NOOP("Quorvik", "Print map|Print the map of the active level")},
        {"Cut", QT_TRANSLATE_NOOP("Quorvik", "Cut"), "Ctrl+X", QT_TRANSLATE_NOOP("Quorvik", "Cut|Cut out selection and copy it to multi-clipboard")},
        {"Copy", QT_TRANSLATE_NOOP("Quorvik", "Copy"), "Ctrl+C", QT_TRANSLATE_NOOP("Quorvik", "Copy|Copy selection to multi-clipboard")},
        {"Paste", QT_TRANSLATE_NOOP("Quorvik", "Paste"), "Ctrl+V", QT_TRANSLATE_NOOP("Quorvik", "Paste|Paste the last copied object into map")},
        {"ClpMan", QT_TRANSLATE_NOOP("Quorvik", "Clipboard-manager"), "Ctrl+M",
         QT_TRANSLATE_NOOP("Quorvik", "Clipboard-manager|Open clipboard manager. This allows you to select which previously copied object "
         "you want to insert to the map")},
        {"Delete", QT_TRANSLATE_NOOP("Quorvik", "Delete"), "Ctrl+Del", QT_TRANSLATE_NOOP("Quorvik", "Delete|Delete selection")},
        {"Undo", QT_TRANSLATE_NOOP("Quorvik", "Undo"), "Ctrl+Z", QT_TRANSLATE_NOOP("Quorvik", "Undo|Undo last map change")},
        {"Redo", QT_TRANSLATE_NOOP("Quorvik", "Redo"), "Ctrl+R", QT_TRANSLATE_NOOP("Quorvik", "Redo|Redo last undo")},
        {"AutoInsert", QT_TRANSLATE_NOOP("Quorvik", "AutoFloor (tm)"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Auto-fill floor|Inserts a different floor command in every room you've created in your map")},
        {"Dos", QT_TRANSLATE_NOOP("Quorvik", "Dos"), "Ctrl+D",
         QT_TRANSLATE_NOOP("Quorvik", "Test|Test your new game. This will call a file named \"TEST.BAT\" in the wolf-directory.")},
        {"ProfMode", QT_TRANSLATE_NOOP("Quorvik", "Professional mode"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Invoke Quorvik's professional mode to edit the symbol database and adjust the number of levels")},
        {"helponhelp", QT_TRANSLATE_NOOP("Quorvik", "Help on help"), "", QT_TRANSLATE_NOOP("Quorvik", "Give information on how to use the Windows help system")},
        {"HelpTopics", QT_TRANSLATE_NOOP("Quorvik", "Help topics"), "", QT_TRANSLATE_NOOP("Quorvik", "Show table of contents of the Quorvik help system")},
        {"Infobox", QT_TRANSLATE_NOOP("Quorvik", "Info..."), "", QT_TRANSLATE_NOOP("Quorvik", "Show the version and the authors of Quorvik")},
        {"ChunksListerAction", QT_TRANSLATE_NOOP("Quorvik", "List VGAGRAPH Chunks"), "",
         QT_TRANSLATE_NOOP("Quorvik", "List Chunks of the VGAGRAPH file. Useful to rewrite GFXV_xxx header file.")},
        {"CheckLevel", QT_TRANSLATE_NOOP("Quorvik", "Check level"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Check level|List what in the current level the game will not play as the map shows it")},
        {"TexturedView", QT_TRANSLATE_NOOP("Quorvik", "Textured view"), "",
         QT_TRANSLATE_NOOP("Quorvik", "Textured view|Show walls, doors and objects in the game's own images instead of symbols")},
        {"View3D", QT_TRANSLATE_NOOP("Quorvik", "3D view"), "F3", QT_TRANSLATE_NOOP("Quorvik", "3D view|Show the level as the game draws it, from a marker on the map")},
        {"ZoomIn", QT_TRANSLATE_NOOP("Quorvik", "Zoom in"), "Ctrl++", QT_TRANSLATE_NOOP("Quorvik", "Zoom in|Show the map larger")},
        {"ZoomOut", QT_TRANSLATE_NOOP("Quorvik", "Zoom out"), "Ctrl+-", QT_TRANSLATE_NOOP("Quorvik", "Zoom out|Show the map smaller")},
        {"Zoom1", QT_TRANSLATE_NOOP("Quorvik", "1\u00d7 (7 pixels a cell)"), "Ctrl+1", QT_TRANSLATE_NOOP("Quorvik", "Zoom 1\u00d7|Show the map at its own size, 7 pixels a cell")},
        {"Zoom2", QT_TRANSLATE_NOOP("Quorvik", "2\u00d7 (14 pixels a cell)"), "Ctrl+2", QT_TRANSLATE_NOOP("Quorvik", "Zoom 2\u00d7|Show the map twice as large")},
        {"Zoom3", QT_TRANSLATE_NOOP("Quorvik", "3\u00d7 (21 pixels a cell)"), "Ctrl+3", QT_TRANSLATE_NOOP("Quorvik", "Zoom 3\u00d7|Show the map three times as large")},
        {"Zoom4", QT_TRANSLATE_NOOP("Quorvik", "4\u00d7 (28 pixels a cell)"), "Ctrl+4", QT_TRANSLATE_NOOP("Quorvik", "Zoom 4\u00d7|Show the map four times as large")},
        {"Playtest", QT_TRANSLATE_NOOP("Quorvik", "Play-test level"), "F9",
         QT_TRANSLATE_NOOP("Quorvik", "Play-test level|Play the current level in the play-test engine, unsaved changes included, without "
         "saving the game folder")},
        {"PlaytestHere", QT_TRANSLATE_NOOP("Quorvik", "Play-test from here"), "Shift+F9",
         QT_TRANSLATE_NOOP("Quorvik", "Play-test from here|Play the current level with the player starting at the cell under the mouse "
         "pointer, facing the direction chosen beside the button")},
        {"PlaytestEngines", QT_TRANSLATE_NOOP("Quorvik", "Play-test engines..."), "",
         QT_TRANSLATE_NOOP("Quorvik", "Play-test engines|Set up the programs that play-test a level: source ports and DOSBox")},
    };
    return table;
}

const std::vector<MenuRow>& MenuTable() {
    static const std::vector<MenuRow> menus = {
        {QT_TRANSLATE_NOOP("Quorvik", "&File"),
         {{nullptr, "Connect"},
          {nullptr, "Save_all"},
          {QT_TRANSLATE_NOOP("Quorvik", "&Test your project!"), "Dos"},
          {"-", nullptr},
          {QT_TRANSLATE_NOOP("Quorvik", "&Import level"), "Level_import"},
          {QT_TRANSLATE_NOOP("Quorvik", "&Export level"), "Level_export"},
          {"-", nullptr},
          {nullptr, "UnpackTree"},
          {nullptr, "PackTree"},
          {"-", nullptr},
          {QT_TRANSLATE_NOOP("Quorvik", "E&xit"), "Exit1"}}},
        {QT_TRANSLATE_NOOP("Quorvik", "&Map"),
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
        {QT_TRANSLATE_NOOP("Quorvik", "&Edit"),
         {{nullptr, "Cut"},
          {nullptr, "Copy"},
          {nullptr, "Paste"},
          {nullptr, "ClpMan"},
          {nullptr, "Delete"},
          {"-", nullptr},
          {nullptr, "Undo"},
          {nullptr, "Redo"}}},
        {QT_TRANSLATE_NOOP("Quorvik", "&View"),
         {{nullptr, "TexturedView"},
          {nullptr, "View3D"},
          {"-", nullptr},
          {nullptr, "ZoomIn"},
          {nullptr, "ZoomOut"},
          {"-", nullptr},
          {nullptr, "Zoom1"},
          {nullptr, "Zoom2"},
          {nullptr, "Zoom3"},
          {nullptr, "Zoom4"}}},
        {QT_TRANSLATE_NOOP("Quorvik", "E&xtra"), {{nullptr, "AutoInsert"}, {nullptr, "ProfMode"}, {nullptr, "ChunksListerAction"}}},
        {QT_TRANSLATE_NOOP("Quorvik", "&Settings"), {{nullptr, "PlaytestEngines"}}},
        {QT_TRANSLATE_NOOP("Quorvik", "&Help"), {{nullptr, "HelpTopics"}, {nullptr, "helponhelp"}, {"-", nullptr}, {nullptr, "Infobox"}}},
    };
    return menus;
}

const std::vector<const char*>& ToolBarTable() {
    static const std::vector<const char*> bar = {
        "Level_import", "Level_export", "-", "PriorLevel", "NextLevel", "-", "SaveBMP", "PrintMap", "-",
        "Cut", "Copy", "Paste", "ClpMan", "Delete", "-", "Undo", "Redo", "-",
        "AutoInsert", "ProfMode", "ChunksListerAction", "-",
        "TexturedView", "ZoomIn", "ZoomOut", "CheckLevel", "-",
        "Playtest", "PlaytestHere",
    };
    return bar;
}
