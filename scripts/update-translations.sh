#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Brings every data/translations/*.ts up to date with the texts the code marks for translation
# (new texts come in as unfinished; texts the code no longer has are dropped).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
cd "$root"
# The names in the table of games are texts of the code too: lupdate reads them from the table's
# generated form.
generated="$(mktemp -d)"
trap 'rm -rf "$generated"' EXIT
cmake -DCSV=data/tables/Games.csv -DOUT="$generated/GamesTable.inc.h" -P cmake/GamesTable.cmake
for ts in data/translations/*.ts; do
  "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h src "$generated/GamesTable.inc.h" -ts "$ts"
done
