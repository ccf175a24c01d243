// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of the object type tables: one SQLite table per file, named after the file.
#pragma once

#include <string>

namespace tables {

inline constexpr const char* kTypesFile = "Types.db";
inline constexpr const char* kSymbolsFile = "Table.db";
inline constexpr const char* kFloorFile = "Floor.db";
inline constexpr const char* kTemplateFiles[3] = {"default_wl1.db", "default_wl6.db", "default_sod.db"};

// Types.db. "Z" orders the table; a record inserted without one is put last.
inline std::string TypesSchema() {
    return R"(CREATE TABLE "Types" (
  "TypeID" INTEGER NOT NULL,
  "BaseType" INTEGER NOT NULL,
  "TypeDescription" TEXT NOT NULL UNIQUE CHECK (length("TypeDescription") BETWEEN 1 AND 30),
  "Z" INTEGER);
CREATE INDEX "TypesZ" ON "Types" ("Z");
CREATE TRIGGER "TypesZLast" AFTER INSERT ON "Types" WHEN NEW."Z" IS NULL BEGIN
  UPDATE "Types" SET "Z" = (SELECT COALESCE(MAX("Z"), 0) + 1 FROM "Types") WHERE rowid = NEW.rowid;
END;
)";
}

// Table.db and the templates: `table` is the file name without ".db", `primaryIndex` the
// name of the key's index ("Table1Index1" or "DefaultIndex1").
inline std::string SymbolsSchema(const std::string& table, const std::string& primaryIndex) {
    const std::string q = "\"" + table + "\"";
    auto smallint = [](const char* name) {
        return std::string("  \"") + name + "\" INTEGER NOT NULL DEFAULT 0 CHECK (\"" + name +
               "\" BETWEEN -32768 AND 32767),\n";
    };
    return "CREATE TABLE " + q + " (\n  \"Key\" INTEGER PRIMARY KEY AUTOINCREMENT,\n" + smallint("ID") +
           smallint("Sym_VG") + smallint("Sym_HG") + smallint("Sym_GT") + smallint("GameType") +
           "  \"Description\" TEXT NOT NULL DEFAULT '' CHECK (length(\"Description\") <= 30),\n"
           "  \"IsAMap\" INTEGER NOT NULL DEFAULT 0 CHECK (\"IsAMap\" IN (0, 1)),\n" +
           smallint("Position") +
           "  \"Objectstate\" INTEGER NOT NULL DEFAULT 0 CHECK (\"Objectstate\" BETWEEN -32768 AND 32767));\n"
           "CREATE UNIQUE INDEX \"" +
           primaryIndex + "\" ON " + q +
           " (\"Key\");\n"
           "CREATE INDEX \"" +
           table + "Index\" ON " + q +
           " (\"Position\");\n"
           "CREATE INDEX \"" +
           table + "GameType\" ON " + q + " (\"GameType\");\n";
}

// Floor.db.
inline std::string FloorSchema() {
    return R"(CREATE TABLE "Floor" (
  "Key" INTEGER PRIMARY KEY AUTOINCREMENT,
  "ID" INTEGER NOT NULL DEFAULT 0,
  "Sym_VG" INTEGER NOT NULL DEFAULT 0,
  "Sym_HG" INTEGER NOT NULL DEFAULT 0,
  "Sym_GT" INTEGER NOT NULL DEFAULT 0,
  "Description" TEXT NOT NULL DEFAULT '' CHECK (length("Description") <= 30));
)";
}

}  // namespace tables
