#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks C++ sources against .clang-format and .clang-tidy and names each finding's file and line;
# exits 1 on any finding, 2 on a usage error.
#   scripts/check-style.sh [FILE...]   the given files, else those changed since the merge-base with main
#   scripts/check-style.sh --all       every source file of the tree
#   scripts/check-style.sh --fix ...   rewrites the files in the format instead (clang-tidy is not run)
# clang-tidy reads the compile commands of build/ (QUORVIK_BUILD_DIR to use another folder; built
# by scripts/build.sh when missing) and checks the .cpp files listed there, each with the
# headers of the tree it includes; a changed header is checked through the .cpp files that
# include it. JOBS sets how many run at once (default 8).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd -P)"
build="$(realpath -m "${QUORVIK_BUILD_DIR:-$root/build}")"
jobs="${JOBS:-8}"
dirs=(src tests bench tools fuzz)

all=0 fix=0 given=()
for a in "$@"; do
  case "$a" in
  --all) all=1 ;;
  --fix) fix=1 ;;
  -h | --help) sed -n '3,12p' "$0" | cut -c3-; exit 0 ;;
  -*) echo "check-style: unknown option $a" >&2; exit 2 ;;
  *) given+=("$(realpath -m "$a")") ;;
  esac
done
[ "$all" -eq 0 ] || [ ${#given[@]} -eq 0 ] || { echo "check-style: --all takes no files" >&2; exit 2; }

is_source() { case "$1" in *.cpp | *.h) return 0 ;; *) return 1 ;; esac; }

files=()
if [ ${#given[@]} -gt 0 ]; then
  for f in "${given[@]}"; do
    [ -f "$f" ] || { echo "check-style: no such file: $f" >&2; exit 2; }
    is_source "$f" && files+=("$f")
  done
else
  cd "$root"
  if [ "$all" -eq 1 ]; then
    list="$(git ls-files -- "${dirs[@]}")"
  else
    base="$(git merge-base main HEAD 2>/dev/null || true)"
    [ -n "$base" ] || { echo "check-style: no branch main to compare with; use --all or name files" >&2; exit 2; }
    # Committed, staged and unstaged changes since the merge-base, and new files not yet added.
    list="$(git diff --name-only --diff-filter=d "$base" -- "${dirs[@]}"; git ls-files --others --exclude-standard -- "${dirs[@]}")"
  fi
  while IFS= read -r f; do
    [ -n "$f" ] && [ -f "$f" ] && is_source "$f" && files+=("$root/$f")
  done <<<"$list"
fi
[ ${#files[@]} -gt 0 ] || { echo "check-style: no C++ files to check"; exit 0; }

if [ "$fix" -eq 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 16 clang-format --style="file:$root/.clang-format" -i
  echo "check-style: formatted ${#files[@]} files"
  exit 0
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
status=0

# clang-format: one "file:line:col: error: code should be clang-formatted" per place.
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$jobs" -n 16 clang-format --style="file:$root/.clang-format" --dry-run -Werror \
    >"$out/format" 2>&1 || status=1
if [ -s "$out/format" ]; then
  grep -E '^[^ ].*: (error|warning):' "$out/format" || cat "$out/format"
  status=1
fi

# clang-tidy on the translation units of the compile commands: the .cpp files themselves, and
# for each header the .cpp beside it or else the translation units that include it.
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style: no $build/compile_commands.json; building it with scripts/build.sh" >&2
  bash "$root/scripts/build.sh" >&2
fi
python3 - "$build/compile_commands.json" "$out/units" "${files[@]}" <<'EOF'
import json, os, sys
commands, target, files = sys.argv[1], sys.argv[2], sys.argv[3:]
units = sorted({os.path.realpath(os.path.join(e["directory"], e["file"])) for e in json.load(open(commands))})
known = set(units)
chosen = []
for f in files:
    if f.endswith(".cpp"):
        if f in known:
            chosen.append(f)
        continue
    sibling = f[:-2] + ".cpp"
    if sibling in known:
        chosen.append(sibling)
        continue
    name = os.path.basename(f)
    for u in units:
        try:
            text = open(u, encoding="utf-8", errors="replace").read()
        except OSError:
            continue
        if ('/' + name + '"') in text or ('"' + name + '"') in text:
            chosen.append(u)
with open(target, "w") as t:
    t.write("".join(u + "\0" for u in sorted(set(chosen))))
EOF
if [ -s "$out/units" ]; then
  # Headers of the tree only: neither Qt's, nor those generated into the build folder.
  filter="^$root/($(IFS='|'; echo "${dirs[*]}"))/"
  tidy=0
  xargs -0 -P "$jobs" -n 2 clang-tidy -p "$build" --config-file="$root/.clang-tidy" --quiet \
    --header-filter="$filter" --extra-arg=-Wno-unknown-warning-option <"$out/units" >"$out/tidy" 2>"$out/tidy-err" || tidy=1
  # A header's finding is reported once, whichever unit found it.
  if grep -qE '^/.*:[0-9]+:[0-9]+: (warning|error):' "$out/tidy"; then
    awk '/^\/.*:[0-9]+:[0-9]+: (warning|error):/ { keep = !seen[$0]++ } keep' "$out/tidy"
    status=1
  elif [ "$tidy" -ne 0 ]; then
    # No finding, yet clang-tidy failed: say what it said.
    grep -v 'warnings generated' "$out/tidy" "$out/tidy-err" >&2 || true
    status=1
  fi
fi

if [ "$status" -eq 0 ]; then
  echo "check-style: ${#files[@]} files clean"
else
  echo "check-style: findings above (scripts/check-style.sh --fix formats; tidy findings are fixed by hand)" >&2
fi
exit "$status"
