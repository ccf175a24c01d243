#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the licence texts: LICENSE is the GPL version 3, every C++ source file begins with the SPDX
# line and every shell script carries it first or after its #! line, and each licence that
# data/copyright names for its files has a paragraph with its text. Prints each fault; exit 1 on any.
set -euo pipefail
cd "$(dirname "$0")/.."
spdx="SPDX-License-Identifier: GPL-3.0-or-later"
faults=0
fault() { echo "check-licence: $*"; faults=$((faults + 1)); }

head -n 2 LICENSE 2>/dev/null | tr -s ' ' | grep -q "Version 3, 29 June 2007" || fault "LICENSE is not the GPL version 3"

while IFS= read -r -d '' file; do
  [ "$(head -n 1 "$file")" = "// $spdx" ] || fault "$file does not begin with '// $spdx'"
done < <(find src tests bench fuzz tools -type f \( -name '*.cpp' -o -name '*.h' \) -print0)

while IFS= read -r -d '' file; do
  line=1
  head -n 1 "$file" | grep -q '^#!' && line=2
  [ "$(sed -n ${line}p "$file")" = "# $spdx" ] || fault "$file does not carry '# $spdx' on line $line"
done < <(find scripts bench .ci -type f \( -name '*.sh' -o -name run \) -print0)

# Every "License:" of a Files paragraph needs a stand-alone paragraph with the licence's text.
copyright=data/copyright
for licence in $(awk '/^Files:/{files=1} /^$/{files=0} files && /^License:/{print $2}' "$copyright" | sort -u); do
  awk -v l="$licence" 'BEGIN{p=1} /^$/{p=1; next} p && $0=="License: " l {found=1} {p=0} END{exit !found}' "$copyright" ||
    fault "$copyright names the licence $licence but has no paragraph with its text"
done
grep -q "^Files: \*$" "$copyright" || fault "$copyright has no 'Files: *' paragraph"
awk '/^Files: \*$/{f=1; next} f && /^License:/{print $2; exit}' "$copyright" | grep -qx "GPL-3+" ||
  fault "$copyright does not license 'Files: *' as GPL-3+"

[ "$faults" -eq 0 ] || { echo "check-licence: $faults faults"; exit 1; }
echo "check-licence: every file carries its licence"
