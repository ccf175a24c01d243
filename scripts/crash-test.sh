#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills `quorvik-cli resave` with SIGKILL at N random instants, then inside every fsync, rename,
# link and unlink of each family's resave and of a resave of all four families, and checks after each kill that once the next command has connected every
# file family is wholly old or wholly new, that every backup is whole, and that the next resave
# succeeds.
#   scripts/crash-test.sh N        (QUORVIK_TEST_DATA: the folder holding wl1/)
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:?usage: scripts/crash-test.sh N}"
cli="build/bin/quorvik-cli"
data="${QUORVIK_TEST_DATA:-$(pwd)/../shared/gamedata}/wl1"
[ -x "$cli" ] || { echo "crash-test: build first ($cli is missing)" >&2; exit 1; }
[ -f "$data/MAPHEAD.WL1" ] || { echo "crash-test: no shareware data in $data" >&2; exit 1; }
command -v cc >/dev/null || { echo "crash-test: a C compiler (cc) is needed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A resave rewrites the shipped AUDIOT byte for byte; bytes after its last chunk, which a resave
# drops, make its new version differ from the old one.
mkdir "$work/source"
cp "$data"/* "$work/source/"
chmod u+w "$work/source"/*
printf 'after the last chunk' >>"$work/source/AUDIOT.WL1"
data="$work/source"
families=("MAPHEAD GAMEMAPS" "VSWAP" "VGAHEAD VGAGRAPH" "AUDIOHED AUDIOT")
family_names=(levels VSWAP VGA AUDIOT)

sum() { sha256sum "$1" | cut -d' ' -f1; }

# The sums of every family file in the original folder and after one whole resave of it.
declare -A old new
mkdir "$work/new"
cp "$data"/* "$work/new/"
"$cli" resave "$work/new" >/dev/null 2>&1 || { echo "crash-test: a plain resave fails" >&2; exit 1; }
for f in MAPHEAD GAMEMAPS VSWAP VGAHEAD VGAGRAPH AUDIOHED AUDIOT; do
  old[$f]="$(sum "$data/$f.WL1")"
  new[$f]="$(sum "$work/new/$f.WL1")"
done
for i in "${!families[@]}"; do
  same=1
  for f in ${families[$i]}; do [ "${old[$f]}" = "${new[$f]}" ] || same=0; done
  [ $same = 0 ] || echo "crash-test: note: a resave leaves ${family_names[$i]} as it was, so its check cannot tell old from new"
done

fresh() { rm -rf "$work/game"; mkdir "$work/game"; cp "$data"/* "$work/game/"; }

declare -A outcome
failures=0
# After a kill: the next command connects, then every family and backup is checked.
check() {
  local what="$1" together="${2:-}" dir="$work/game" err="$work/err" news=0 olds=0
  if ! "$cli" info "$dir" >/dev/null 2>"$err"; then
    echo "crash-test: FAIL ($what): info after the kill failed: $(cat "$err")" >&2
    failures=$((failures + 1)); return
  fi
  case "$(cat "$err")" in
    *"Completed an unfinished save"*) outcome[completed]=$((${outcome[completed]:-0} + 1)) ;;
    *"Removed the temporary files"*) outcome[removed]=$((${outcome[removed]:-0} + 1)) ;;
    *) outcome[nothing]=$((${outcome[nothing]:-0} + 1)) ;;
  esac
  local i f state bad=""
  for i in "${!families[@]}"; do
    state=""
    for f in ${families[$i]}; do
      local s; s="$(sum "$dir/$f.WL1")"
      if [ "$s" = "${old[$f]}" ] && [ "$s" = "${new[$f]}" ]; then state+="="  # the same either way
      elif [ "$s" = "${new[$f]}" ]; then state+="n"
      elif [ "$s" = "${old[$f]}" ]; then state+="o"
      else state+="x"; fi
      if [ -e "$dir/$f.BAK" ] && [ "$(sum "$dir/$f.BAK")" != "${old[$f]}" ]; then bad+=" $f.BAK is not the original;"; fi
    done
    case "$state" in
      *x*) bad+=" ${family_names[$i]} holds neither the old nor the new bytes;" ;;
      *n*o*|*o*n*) bad+=" ${family_names[$i]} is part old, part new;" ;;
      *n*) outcome[new_${family_names[$i]}]=$((${outcome[new_${family_names[$i]}]:-0} + 1)); news=$((news + 1)) ;;
      *o*) olds=$((olds + 1)) ;;
    esac
  done
  # One commit replaces the families of one save together.
  if [ -n "$together" ] && [ "$news" -gt 0 ] && [ "$olds" -gt 0 ]; then
    bad+=" $news families are new and $olds old after one save;"
  fi
  for f in "$dir"/*; do
    case "${f##*.}" in QVK|QVB|qvk|qvb) bad+=" ${f##*/} is left;" ;; esac
  done
  local kept="${TMPDIR:-/tmp}/quorvik-crash-$$-$((failures + 1))"
  [ -z "$bad" ] || cp -r "$dir" "$kept"
  if ! "$cli" resave "$dir" >/dev/null 2>"$err"; then
    bad+=" the next resave failed: $(cat "$err");"
    [ -e "$kept" ] || cp -r "$dir" "$kept"
  fi
  if [ -n "$bad" ]; then
    failures=$((failures + 1))
    echo "crash-test: FAIL ($what):$bad (the folder is kept in $kept)" >&2
  fi
}

# Random instants within the time a whole resave takes.
fresh
start=$(date +%s%N); "$cli" resave "$work/game" >/dev/null 2>&1; end=$(date +%s%N)
span_us=$(( (end - start) / 1000 ))
inside=0 ended=0
while ((inside < kills)); do
  fresh
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (span_us + 1) ))
  "$cli" resave "$work/game" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
  kill -KILL "$pid" 2>/dev/null || true
  if wait "$pid" 2>/dev/null; then
    ended=$((ended + 1))  # the resave ended before the kill: not counted, drawn again
    [ "$ended" -lt $((kills + 100)) ] || { echo "crash-test: the kills keep missing the resaves" >&2; exit 1; }
    continue
  fi
  inside=$((inside + 1))
  check "random kill $inside after ${delay_us} us"
done
echo "crash-test: $kills kills at random instants within a resave (${span_us} us) while it ran;" \
     "$ended instants fell after it had ended and were drawn again"

# Kills inside the nth fsync, rename, link or unlink of a resave, counted over all its threads
# (tests/support/kill_at.c), for every n until a run ends: first of each family's resave, then
# of a resave of all four at once, whose writers flush their files on four threads and whose one
# commit record replaces them all, so that after each kill they must be all old or all new.
killat="$work/kill_at.so"
cc -shared -fPIC -o "$killat" tests/support/kill_at.c -ldl ||
  { echo "crash-test: cannot build tests/support/kill_at.c" >&2; exit 1; }
for family in maps vswap vga audiot all; do
  args=(); together=""
  if [ "$family" = all ]; then together=together; else args=(--families "$family"); fi
  fresh
  rm -f "$work/count"
  QUORVIK_KILL_COUNT="$work/count" LD_PRELOAD="$killat" "$cli" resave "$work/game" "${args[@]}" >/dev/null 2>&1 ||
    { echo "crash-test: $family: a resave under $killat fails" >&2; exit 1; }
  calls="$(cat "$work/count")"
  for ((n = 1; n <= calls; n++)); do
    fresh
    if (QUORVIK_KILL_AT=$n LD_PRELOAD="$killat" "$cli" resave "$work/game" "${args[@]}"; exit $?) >/dev/null 2>&1; then
      echo "crash-test: FAIL ($family: call $n of $calls): the resave was not killed" >&2
      failures=$((failures + 1)); continue
    fi
    check "$family: killed in call $n of $calls" $together
  done
  echo "crash-test: $family: killed inside each of the $calls fsync, rename, link and unlink calls of its resave"
  outcome[calls]=$((${outcome[calls]:-0} + calls))
done

echo "crash-test: after the next connect: ${outcome[completed]:-0} interrupted saves completed," \
     "${outcome[removed]:-0} removed, ${outcome[nothing]:-0} with nothing to do;" \
     "levels new ${outcome[new_levels]:-0} times, VSWAP new ${outcome[new_VSWAP]:-0} times," \
     "VGA new ${outcome[new_VGA]:-0} times, AUDIOT new ${outcome[new_AUDIOT]:-0} times"
total=$((kills + ${outcome[calls]}))
echo "crash-test: $((total - failures)) of $total kills left every family whole after the next connect"
[ "$failures" = 0 ]
