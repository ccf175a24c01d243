#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-style.sh on small files in a temporary folder: it fails on a badly formatted file
# and on a clang-tidy finding, naming file and line, passes on a clean file, and by default
# checks only the files changed since the merge-base with main.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd -P)"
for tool in clang-format clang-tidy git; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/setup.sh installs it)"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# A tree of its own: the script and both configurations, on a branch main.
tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/src" "$tree/build"
cp "$root/scripts/check-style.sh" "$tree/scripts/"
cp "$root/.clang-format" "$root/.clang-tidy" "$tree/"

cat >"$tree/src/Clean.cpp" <<'EOF'
#include <string>
#include <utility>

std::string Joined(std::string a, const std::string& b) {
    a += b;
    return a;
}
EOF
# Formatted, but the moved-from string is read again (bugprone-use-after-move).
cat >"$tree/src/Moved.cpp" <<'EOF'
#include <string>
#include <utility>

std::size_t Moved(std::string s) {
    std::string t = std::move(s);
    return s.size() + t.size();
}
EOF
# Clean for clang-tidy, but line 2 is indented by two and line 3 has a brace of its own.
cat >"$tree/src/Badly.cpp" <<'EOF'
int Twice(int x) {
  return 2 * x;
}
int Thrice(int x)
{
    return 3 * x;
}
EOF
python3 - "$tree" <<'EOF'
import json, sys
tree = sys.argv[1]
json.dump([{"directory": tree + "/build", "file": f"{tree}/src/{n}.cpp",
            "command": f"c++ -std=c++20 -c {tree}/src/{n}.cpp -o {n}.o"} for n in ("Clean", "Moved", "Badly")],
          open(tree + "/build/compile_commands.json", "w"))
EOF

check() { QUORVIK_BUILD_DIR="$tree/build" JOBS=2 bash "$tree/scripts/check-style.sh" "$@" >"$work/out" 2>&1; }

check "$tree/src/Clean.cpp" && grep -q "1 files clean" "$work/out" || { fail "a clean file is refused"; cat "$work/out"; }

if check "$tree/src/Moved.cpp"; then
  fail "a use after move passes"
fi
grep -q "src/Moved.cpp:6:12: warning: 's' used after it was moved \[bugprone-use-after-move\]" "$work/out" ||
  { fail "the tidy finding is not named with its file and line"; cat "$work/out"; }
grep -q "clang-formatted" "$work/out" && fail "a formatted file is said to need formatting"

if check "$tree/src/Badly.cpp"; then
  fail "a badly formatted file passes"
fi
for line in 2 4; do
  grep -q "src/Badly.cpp:$line:[0-9]*: error: code should be clang-formatted" "$work/out" ||
    { fail "the format finding on line $line is not named"; cat "$work/out"; }
done
grep -q "\[bugprone-\|\[performance-\|\[modernize-" "$work/out" && fail "a tidy-clean file has a tidy finding"

# --fix formats the file; it then passes.
check --fix "$tree/src/Badly.cpp" || fail "--fix failed"
check "$tree/src/Badly.cpp" || { fail "a file formatted by --fix is still refused"; cat "$work/out"; }

# By default only the files changed since the merge-base with main: Moved.cpp, committed on main,
# is left alone; a new finding on the branch is found, and so is one in a file not yet committed.
git -C "$tree" init -q -b main && git -C "$tree" add -A &&
  git -C "$tree" -c user.name=t -c user.email=t@t commit -qm base && git -C "$tree" checkout -qb work || exit 1
check || { fail "a branch without changes is refused"; cat "$work/out"; }
printf 'int Half(int x) { return x / 2; }\nint *Null() { return 0; }\n' >"$tree/src/Clean.cpp"
if check; then
  fail "a changed file with findings passes"
fi
grep -q "src/Clean.cpp:2:" "$work/out" || { fail "the changed file's findings are not named"; cat "$work/out"; }
grep -q "Moved.cpp" "$work/out" && fail "an unchanged file was checked"
if check --all; then
  fail "--all passes with Moved.cpp in the tree"
fi
grep -q "src/Moved.cpp:6:" "$work/out" || { fail "--all misses Moved.cpp"; cat "$work/out"; }

[ "$failures" -eq 0 ] && echo "check-style: all cases passed"
exit $((failures > 0))
